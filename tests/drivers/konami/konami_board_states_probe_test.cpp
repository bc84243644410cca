// What Konami's 1985-1988 boards keep drawn or copied between frames (tile layers, character
// bitmaps, decoded characters, sprite buffers, banks), after a state load: the picture is the
// saved run's, and stays so when the program writes the same values again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/namco/layout_probe.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u16 value;
};

using Writes = std::vector<Write>;

struct Kept {
    const char* game;
    const char* what;
    Writes setup, saved, changed;
    bool words = false;  // the 68000's
};

void apply(BoardRig& board, const Writes& writes, bool words) {
    for (const Write& w : writes) {
        if (words) {
            board.write<u16>(w.address, w.value);
        } else {
            board.write(w.address, u8(w.value));
        }
    }
}

TEST(KonamiBoardStates, ALoadedStateShowsTheSavedRunsPicture) {
    const Writes contra_sprite = {{0x3000, 0x11}, {0x3001, 0x20}, {0x3002, 100},
                                  {0x3003, 80},   {0x3004, 0x06}, {0x0003, 0x08}};
    const Kept rows[] = {
        {"contra", "a foreground tile", {}, {{0x2400 + 394, 0x41}}, {{0x2400 + 394, 0x42}}},
        {"contra", "a text tile", {}, {{0x2c00 + 386, 0x41}}, {{0x2c00 + 386, 0x42}}},
        {"contra",
         "a background tile's bank",
         {{0x4000 + 394, 0x08}},
         {{0x0065, 0x00}},
         {{0x0065, 0x01}}},
        {"contra", "the buffered sprites", {}, contra_sprite, {{0x3000, 0x13}, {0x0003, 0x08}}},
        {"combasc",
         "circuit 1's tile",
         {{0x0410, 0x40}},
         {{0x2400 + 399, 0x41}},
         {{0x2400 + 399, 0x42}}},
        {"combasc", "the video bank", {{0x2000 + 399, 0x80}}, {{0x040c, 0x11}}, {{0x040c, 0x22}}},
        {"hcastle", "a playfield tile", {}, {{0x2400 + 399, 0x41}}, {{0x2400 + 399, 0x42}}},
        {"hcastle", "the graphics bank", {}, {{0x0418, 0x00}}, {{0x0418, 0x02}}},
        {"mx5000", "a playfield tile", {}, {{0x2400 + 394, 0x41}}, {{0x2400 + 394, 0x42}}},
        {"fastlane", "a strip tile", {}, {{0x2c00 + 386, 0x41}}, {{0x2c00 + 386, 0x42}}},
        {"labyrunr", "a playfield tile", {}, {{0x3400 + 394, 0x41}}, {{0x3400 + 394, 0x42}}},
        {"fastlane", "a row's scroll in the register RAM", {}, {{0x0024, 0x03}}, {{0x0024, 0x05}}},
        {"combasc",
         "a row's scroll in circuit 0's scroll RAM",
         {{0x0001, 0x02}},
         {{0x0024, 0x03}},
         {{0x0024, 0x05}}},
        {"jackal", "the scroll registers", {}, {{0x0001, 0x03}}, {{0x0001, 0x05}}},
        {"jackal", "a character", {}, {{0x2400 + 130, 0x41}}, {{0x2400 + 130, 0x42}}},
        {"ddribble", "a foreground tile", {}, {{0x2400 + 130, 0x41}}, {{0x2400 + 130, 0x42}}},
        {"ddribble", "the background's bank", {}, {{0x0803, 0x00}}, {{0x0803, 0x01}}},
        {"rockrage", "a layer 0 tile", {}, {{0x0800 + 202, 0x41}}, {{0x0800 + 202, 0x42}}},
        {"rockrage", "the video register", {}, {{0x2f00, 0x00}}, {{0x2f00, 0x0c}}},
        {"bladestl", "a layer 1 tile", {}, {{0x1800 + 202, 0x41}}, {{0x1800 + 202, 0x42}}},
        // A tile of character 1, whose first word the program writes.
        {"nemesis",
         "a character's pixels",
         {{0x053000 + 2 * 258, 1}, {0x055000 + 2 * 258, 3}},
         {{0x040000 + 32, 0x1234}},
         {{0x040000 + 32, 0x4321}},
         true},
        {"salamand",
         "a character's pixels",
         {{0x101000 + 2 * 258, 1}, {0x103000 + 2 * 258, 3}},
         {{0x120000 + 32, 0x1234}},
         {{0x120000 + 32, 0x4321}},
         true},
        // A 16 x 16 sprite of code 2 (its tile 1, from byte 128): its tile decoded again.
        {"nemesis",
         "a sprite tile's pixels",
         {{0x056002, 0x38},
          {0x056004, 0x80},
          {0x056006, 2},
          {0x056008, 3 << 1},
          {0x05600a, 50},
          {0x05600c, 60}},
         {{0x040000 + 128, 0x1234}},
         {{0x040000 + 128, 0x4321}},
         true},
    };
    for (const Kept& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " " + row.what);
        BoardRig board(row.game, scrambled_graphics());
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        apply(board, row.setup, row.words);
        apply(board, row.saved, row.words);
        const std::vector<u32> saved = draw_picture();
        const std::vector<u8> image = state_image_save();
        apply(board, row.changed, row.words);
        const bool changed = draw_picture() != saved;
        const bool loaded = state_image_load(image);
        const std::vector<u32> after_load = draw_picture();
        apply(board, row.saved, row.words);
        EXPECT_TRUE(changed) << "the two draw alike";
        EXPECT_TRUE(loaded);
        EXPECT_EQ(after_load, saved) << "after the load";
        EXPECT_EQ(draw_picture(), saved) << "after the same values are written again";
    }
}

}  // namespace
}  // namespace vesk
