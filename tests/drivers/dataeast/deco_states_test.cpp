// What a write fills on Data East's boards, and whether a loaded state brings it back: the
// pictures that the 8-bit boards keep of their characters, backgrounds and bitmaps, the elements
// the 6502 boards and the cassette system decode from RAM, the sprite copies that a DMA or the end
// of a frame makes, the tile banks that a register selects and that redraw a layer when they
// change, Lemmings' layers of pixels written by the program, and the bytes Hippodrome's sub-CPU
// writes to playfield 3's registers. The picture after the load is the one the saved run showed.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u32 data;
    int width = 16;  // of the access, in bits
    int cpu = 0;
};

struct Case {
    const char* game;
    std::vector<Write> saved;                          // before the save
    std::vector<Write> then;                           // after it, undone by the load
    std::vector<std::tuple<int, u32, u8>> solid = {};  // elements (set, code) of one pen
    int frames = 0;  // run after each group, for what the end of a frame copies
};

void write_all(BoardRig& board, const std::vector<Write>& writes) {
    for (const Write& write : writes) {
        if (write.width == 8) board.write<u8>(write.address, u8(write.data), write.cpu);
        if (write.width == 16) board.write<u16>(write.address, u16(write.data), write.cpu);
        if (write.width == 32) board.write<u32>(write.address, write.data, write.cpu);
    }
}

const Case cases[] = {
    // Characters drawn through the back bitmap, and Bump 'n' Jump's background drawn into its
    // bitmap: cells redrawn only when written.
    {"btime", {{0x1000 + 33, 5, 8}}, {{0x1000 + 33, 6, 8}}, {{0, 5, 1}, {0, 6, 2}}},
    {"bnj",
     {{0x5400, 0x01, 8}, {0x5000 + 5, 0x30, 8}},
     {{0x5000 + 5, 0x40, 8}},
     {{2, 0x23, 1}, {2, 0x24, 2}}},
    // Characters decoded again from the RAM the program writes.
    {"disco", {{0x8000 + 33, 5, 8}, {0x2000 + 5 * 8, 0xff, 8}}, {{0x2000 + 5 * 8, 0x0f, 8}}},
    {"ctsttape", {{0xc000 + 33, 5, 8}, {0x6000 + 5 * 8, 0xff, 8}}, {{0x6000 + 5 * 8, 0x0f, 8}}},
    // A playfield's scroll registers, and Karnov's background drawn into its bitmap.
    {"cobracom",
     {{0x0800 + 2 * 50, 0x71, 8}, {0x0801 + 2 * 50, 0x23, 8}, {0x3811, 0x10, 8}},
     {{0x3811, 0x20, 8}},
     {{2, 0x123, 1}}},
    {"karnov",
     {{0x0a1000 + 2 * 33, 0x3025}},
     {{0x0a1000 + 2 * 33, 0x3026}},
     {{1, 0x25, 1}, {1, 0x26, 2}}},
    // Astro Fighter's bitmap, plotted as each byte is written in the colour the latch then held.
    {"astrof",
     {{0x8005, 0x00, 8}, {0x8003, 0x02, 8}, {0x4000 + 0x1345, 0xff, 8}},
     {{0x4000 + 0x1345, 0x0f, 8}}},
    // The sprite DMA's copy.
    {"robocop",
     {{0xffc000, 0x8000 | 112}, {0xffc002, 0x123}, {0xffc004, 0x3000 | 112}, {0x30c012, 0}},
     {{0xffc004, 0x3000 | 40}, {0x30c012, 0}},
     {{3, 0x123, 1}}},
    // Bytes of playfield 3's registers from the HuC6280: the scroll's low byte, then its high.
    {"hippodrm",
     {{0x24d000 + 2 * 50, 0x3123}, {0x1a0010, 0x20, 8, 2}, {0x1a0011, 0x00, 8, 2}},
     {{0x1a0011, 0x01, 8, 2}},
     {{2, 0x123, 1}}},
    {"vaportra",
     {{0x2c0000, 0x80},
      {0xff8000, 0x8000 | 112},
      {0xff8002, 0x123},
      {0xff8004, 0x3000 | 112},
      {0x30c000, 0}},
     {{0xff8004, 0x3000 | 40}, {0x30c000, 0}},
     {{4, 0x123, 1}}},
    // A bank of pf3's and pf4's tiles, chosen by block A's word 7.
    {"cninja",
     {{0x150000 + 14, 0x0101}, {0x154000 + 196, 0x3123}, {0x156000 + 196, 0x3123}},
     {{0x150000 + 14, 0x0000}},
     {{1, 0x123, 1}, {1, 0x1123, 2}},
     1},
    {"robocop2",
     {{0x150000 + 14, 0x2911}, {0x1f0000, 4}, {0x154000 + 196, 0x0123}, {0x156000 + 196, 0x0123}},
     {{0x150000 + 14, 0x0000}, {0x1f0000, 0}},
     {{1, 0x123, 1}, {1, 0x1123, 2}, {1, 0x2123, 3}, {4, 0x123, 4}, {4, 0x1123, 5}, {4, 0x2123, 6}},
     1},
    {"captaven",
     {{0x1c0000 + 4 * 5, 0x80, 32}, {0x1c0000 + 4 * 7, 0x20, 32}, {0x1d0000 + 4 * 98, 0x0123, 32}},
     {{0x1c0000 + 4 * 7, 0x00, 32}},
     {{2, 0x123, 1}, {2, 0x4123, 2}},
     1},
    // Lemmings' bitmap layer and character pixels, as the program writes them, and a sprite of
    // the copy that the end of a frame makes.
    {"lemmings",
     {{0x300000 + 2 * (40 * 1024 + 20), 0x0305},
      {0x380000 + 2 * (40 * 256 + 20), 0x0a0b},
      {0x200000 + 2 * (5 + 32 * 5), 0x1000 | (5 * 32 + 5)},
      {0x120000, 100},
      {0x120002, 0x123},
      {0x120004, 0x600 | 100},
      {0x1c0000, 0}},
     {{0x300000 + 2 * (40 * 1024 + 20), 0x0909},
      {0x380000 + 2 * (40 * 256 + 20), 0x0101},
      {0x120004, 0x600 | 40},
      {0x1c0000, 0}},
     {{0, 0x123, 1}},
     1},
};

TEST(DecoStates, ALoadedStateShowsWhatTheSavedRunShowed) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        for (const auto& [set, code, pen] : c.solid) fill_element(set, code, pen);
        write_all(board, c.saved);
        board.run_frames(c.frames);
        const std::vector<u32> saved_picture = draw_picture();
        const std::vector<u8> image = state_image_save();
        write_all(board, c.then);
        board.run_frames(c.frames);
        const std::vector<u32> changed = draw_picture();
        EXPECT_NE(changed, saved_picture) << "the second writes change nothing";
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(draw_picture(), saved_picture);
    }
}

// A machine reset starts the CPUs again but makes nothing of the video anew: the registers, the
// copies and the RAMs the program wrote keep what they held, and the picture with them.
TEST(DecoStates, AResetLeavesThePictureAsItWas) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        for (const auto& [set, code, pen] : c.solid) fill_element(set, code, pen);
        write_all(board, c.saved);
        board.run_frames(1);
        const std::vector<u32> before = draw_picture();
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(draw_picture(), before);
    }
}

}  // namespace
}  // namespace vesk
