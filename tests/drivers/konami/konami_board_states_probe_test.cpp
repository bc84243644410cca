// What Konami's 1985-1988 boards keep drawn or copied between frames (tile layers, character
// bitmaps, decoded characters, sprite buffers, banks), after a state load: the picture is the
// saved run's, and stays so when the program writes the same values again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/namco/layout_probe.h"
#include "support/state_entries.h"
#include "ui/ui.h"
#include "video/palette.h"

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

// Each row's picture, saved with the state, shown again after the load and after the same
// writes.
void expect_kept(std::span<const Kept> rows) {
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
    expect_kept(rows);
}

// Konami's 8-bit boards of 1982-1986 and Kaneko's Fast Freddie: the characters each keeps drawn
// in its bitmap or tilemap, the registers that redraw them (flips, banks, palette banks), the
// scrolls and the picture bytes of the bitmap boards. Cell 394 is column 10 of row 12 of a map of
// 32 columns.
TEST(KonamiBoardStates, AnEightBitBoardsLoadedStateShowsTheSavedRunsPicture) {
    const auto character = [](const char* game, u32 videoram) {
        return Kept{game, "a character", {}, {{videoram + 394, 0x41}}, {{videoram + 394, 0x42}}};
    };
    const auto latch = [](const char* game, const char* what, u32 address, u8 saved, u8 changed) {
        return Kept{game, what, {}, {{address, saved}}, {{address, changed}}};
    };
    const Kept rows[] = {
        character("timeplt", 0xa400),
        latch("timeplt", "the flip", 0xc302, 1, 0),
        character("pooyan", 0x8400),
        latch("pooyan", "the flip", 0xa187, 0, 1),
        character("rocnrope", 0x4c00),
        latch("rocnrope", "the flip", 0x8080, 1, 0),
        // A picture byte of row 128, and the scroll that moves it.
        latch("tutankhm", "a picture byte", 0x4000, 0x12, 0x34),
        {"tutankhm", "the scroll", {{0x4000, 0x12}}, {{0x8100, 3}}, {{0x8100, 5}}},
        latch("junofrst", "a picture byte", 0x4000, 0x12, 0x34),
        character("trackfld", 0x3000),
        latch("trackfld", "a row's scroll", 0x1840 + 12, 3, 5),
        latch("trackfld", "the flip", 0x1080, 0, 1),
        character("hyperspt", 0x2000),
        latch("hyperspt", "a row's scroll", 0x10c0 + 24, 3, 5),
        latch("hyperspt", "the flip", 0x1480, 0, 1),
        character("sbasketb", 0x3400),
        latch("sbasketb", "the scroll", 0x3f80, 3, 5),
        character("mikie", 0x3c00),
        latch("mikie", "the palette bank", 0x2200, 0, 1),
        latch("mikie", "the flip", 0x2006, 0, 1),
        {"yiear",
         "a character",
         {},
         {{0x5800 + 2 * 394 + 1, 0x41}},
         {{0x5800 + 2 * 394 + 1, 0x42}}},
        latch("yiear", "the flip", 0x4000, 0, 1),
        character("circusc", 0x3400),
        latch("circusc", "the scroll", 0x1c00, 3, 5),
        character("tp84", 0x4000),
        latch("tp84", "a side panel's character", 0x4400 + 12 * 32, 0x41, 0x42),
        latch("tp84", "the colour group", 0x2800, 0, 1),
        latch("tp84", "the scroll", 0x3c00, 3, 5),
        character("megazone", 0x2000),
        latch("megazone", "the panel's character", 0x2400 + 12 * 32 + 1, 0x41, 0x42),
        latch("megazone", "the flip", 0x0005, 0, 1),
        latch("megazone", "the scroll", 0x1000, 3, 5),
        {"gberet",
         "a character",
         {},
         {{0xc800 + 12 * 64 + 10, 0x41}},
         {{0xc800 + 12 * 64 + 10, 0x42}}},
        latch("gberet", "a row's scroll", 0xe000 + 12, 3, 5),
        latch("gberet", "the flip", 0xe044, 0, 8),
        {"jailbrek",
         "a character",
         {},
         {{0x0800 + 12 * 64 + 10, 0x41}},
         {{0x0800 + 12 * 64 + 10, 0x42}}},
        latch("jailbrek", "a row's scroll", 0x2000 + 12, 3, 5),
        {"jailbrek", "the scroll's direction", {{0x2000 + 12, 3}}, {{0x2042, 0}}, {{0x2042, 4}}},
        latch("jailbrek", "the flip", 0x2044, 0, 8),
        character("finalizr", 0x2400),
        latch("finalizr", "the character bank", 0x0003, 0, 1),
        latch("finalizr", "the scroll", 0x0001, 3, 5),
        latch("finalizr", "a panel's character", 0x2c00 + 12 * 32 + 1, 0x41, 0x42),
        character("ironhors", 0x2400),
        latch("ironhors", "the character bank", 0x0003, 0, 1),
        latch("ironhors", "the palette bank", 0x0a00, 0, 1),
        latch("ironhors", "a row's scroll", 0x0020 + 12, 3, 5),
        character("pingpong", 0x8400),
        character("shaolins", 0x3c00),
        latch("shaolins", "the palette bank", 0x1800, 0, 1),
        latch("shaolins", "the scroll", 0x2000, 3, 5),
        character("gyruss", 0x8400),
        latch("gyruss", "the flip", 0xc185, 0, 1),
        character("pandoras", 0x1400),
        latch("pandoras", "the scroll", 0x1a00, 3, 5),
        latch("pandoras", "the flip", 0x1805, 0, 1),
        character("fastfred", 0xd000),
        latch("fastfred", "a column's colour", 0xd800 + 21, 1, 2),
        latch("fastfred", "a column's scroll", 0xd800 + 20, 3, 5),
        latch("fastfred", "a character bank", 0xf004, 0, 1),
        latch("fastfred", "a colour bank", 0xf002, 0, 1),
        latch("fastfred", "the flip", 0xf006, 0, 1),
    };
    expect_kept(rows);
}

// The colours the program writes: Tutankham's and Juno First's palette RAM, and Fast Freddie's
// background, palette entry 0, which its e000 sets from a PROM colour. After a load each shows
// in the next frame what it showed when the state was saved.
TEST(KonamiBoardStates, AnEightBitBoardsLoadedStateKeepsTheColoursTheProgramWrote) {
    struct Colour {
        const char* game;
        u32 address, entry;
        u8 saved, changed;
    };
    const Colour colours[] = {
        {"tutankhm", 0x8001, 1, 0x07, 0x38},
        {"junofrst", 0x800f, 15, 0xc0, 0x07},
        {"fastfred", 0xe000, 0, 0x11, 0x22},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.write(c.address, c.saved);
        board.draw();
        const Rgb saved = palette_get_color(c.entry);
        const std::vector<u8> image = state_image_save();
        board.write(c.address, c.changed);
        board.draw();
        EXPECT_NE(palette_get_color(c.entry), saved) << "the two colours are alike";
        ASSERT_TRUE(state_image_load(image));
        board.draw();
        EXPECT_EQ(palette_get_color(c.entry), saved);
    }
}

// Time Pilot, Time Pilot '84 and Gyruss draw their sprites from a copy of the sprite list taken
// at each line as the beam reaches it. A state saved in the middle of a frame and loaded into a
// fresh run draws the next frame as the saved run does: the lines the beam had already passed
// hold the saved run's copies, not the fresh run's empty ones.
TEST(KonamiBoardStates, AStateSavedMidFrameDrawsTheSavedRunsNextFrameInAFreshRun) {
    struct MidFrame {
        const char* game;
        int cpu;  // the one that reads the line counter
        u32 line_counter;
        std::vector<std::pair<u32, u32>> lists;  // each sprite RAM, from and to
    };
    const MidFrame rows[] = {
        {"timeplt", 0, 0xc000, {{0xb010, 0xb03f}, {0xb410, 0xb43f}}},
        {"tp84", 1, 0x2000, {{0x67a0, 0x67ff}}},
        {"gyruss", 1, 0x0000, {{0x4040, 0x40ff}}},
    };
    for (const MidFrame& row : rows) {
        SCOPED_TRACE(row.game);
        std::vector<u8> image;
        std::vector<u32> saved_run;
        {
            BoardRig board(row.game, scrambled_graphics());
            board.run_frames(1);
            // Every entry on the screen somewhere, most of them in its upper half.
            for (const auto& [from, to] : row.lists) {
                for (u32 a = from; a <= to; ++a) {
                    board.write(a, u8(a * 37 + 11), row.cpu);
                }
            }
            board.run_frames(1);
            // The counter stands at the last line of the frame before until the beam starts again.
            while (board.read(row.line_counter, row.cpu) == 255) scheduler_run_slice();
            while (board.read(row.line_counter, row.cpu) < 160) scheduler_run_slice();
            image = state_image_save();
            board.run_frames(1);  // to the end of the frame
            saved_run = draw_picture();
        }
        BoardRig fresh(row.game, scrambled_graphics());
        ASSERT_TRUE(state_image_load(image));
        fresh.run_frames(1);
        EXPECT_EQ(draw_picture(), saved_run);
    }
}

// A state saved before those copies were kept holds the board's other entries alone: no bytes of
// the copies, and the signature of that shorter list. The loader refuses it whole, with a message,
// and the running machine goes on as it was: nothing of the file reaches it. Made here from this
// run's own image less the copies' bytes, once with the signature this run gives (so that only
// the length tells it apart) and once with a signature of another list of entries.
TEST(KonamiBoardStates, AStateSavedBeforeTheLineCopiesIsRefusedWholeWithAMessage) {
    struct Older {
        const char* game;
        std::vector<std::string> copies;  // the entries it lacks
    };
    const Older rows[] = {
        {"timeplt", {"timeplt 0 1", "timeplt 0 2"}},
        {"tp84", {"tp84 0 2"}},
        {"gyruss", {"gyruss 0 4"}},
    };
    for (const Older& row : rows) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game, scrambled_graphics());
        board.run_frames(2);
        const std::vector<u8> image = state_image_save();
        std::vector<u8> older;
        for (size_t at = 0; at < image.size(); ++at) {
            const std::string entry = state_save_entry_at(at);
            if (std::ranges::find(row.copies, entry) == row.copies.end())
                older.push_back(image[at]);
        }
        ASSERT_LT(older.size(), image.size());
        board.run_frames(1);
        for (const bool same_signature : {true, false}) {
            std::vector<u8> file = older;
            if (!same_signature) file[20] ^= 0x5a;
            const std::vector<u8> before = state_image_save();
            EXPECT_FALSE(state_image_load(file)) << same_signature;
            const std::string_view message = ui_last_popup();
            if (same_signature) {
                EXPECT_EQ(message, "Error: This save file is incomplete");
            } else {
                EXPECT_TRUE(message.starts_with("Error: Incompatible save file")) << message;
            }
            EXPECT_EQ(differing_state_entries(state_image_save(), before), "") << same_signature;
        }
        ASSERT_TRUE(state_image_load(image)) << "this run's own image still loads";
    }
}

}  // namespace
}  // namespace vesk
