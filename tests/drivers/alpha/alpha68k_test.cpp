// Alpha Denshi's 68000 boards: a column tile of an element set the board lacks, the II board's
// character banks and inverted controls, and how the II and V boards step down a sprite list.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(Alpha68kVideo, AKoukouyakyuhTileOfTheMissingFourthSetDrawsNothing) {
    BoardRig board("kouyakyu", graphics_of(0x00));
    constexpr u32 sprites = 0x0c0000;
    board.write<u16>(sprites + 2, 0xe010);      // list 1, column 0: x 16, y 32
    board.write<u16>(sprites + 0x800, 0x0405);  // set 1, tile 5, colour 8
    EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 8}), pixel(16, 32));

    board.write<u16>(sprites + 0x802, 0x0040);  // a tile the board skips
    board.draw();
    const std::vector<u32> skipped = draw_picture();
    board.write<u16>(sprites + 0x802, 0x0c05);  // set 3
    EXPECT_EQ(draw_picture(), skipped);
}

TEST(Alpha68kVideo, TheSecondLatchGroupPicksBankSeven) {
    BoardRig board("timesold", graphics_of(0x00));
    for (const u32 offset : {0x30, 0x34, 0x38}) board.write<u16>(0x0c0000 + 2 * offset, 0);
    board.write<u16>(0x100008, 0x12);  // tile 2: column 0, row 2
    board.write<u16>(0x10000a, 3);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x712, .color = 3}), pixel(0, 16));
}

// List 1's first entry at x 16, y 32, then its first two tiles.
void two_tiles(BoardRig& board, u16 first_color, u16 first_tile) {
    constexpr u32 sprites = 0x200000;
    board.write<u16>(sprites + 2 * 4, 8);
    board.write<u16>(sprites + 2 * 5, 0x1e0);
    const u16 tiles[] = {first_color, first_tile, 5, 0x123};
    for (u32 n = 0; n < 4; ++n) board.write<u16>(sprites + 2 * (0x1000 + n), tiles[n]);
}

TEST(Alpha68kVideo, TheIIBoardStepsDownOverATileOfColourZero) {
    BoardRig board("timesold", graphics_of(0x00));
    two_tiles(board, 0, 0x100);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(16, 48));
}

TEST(Alpha68kVideo, TheVBoardNeitherDrawsNorStepsOverACodePastItsTiles) {
    BoardRig board("gangwars", graphics_of(0x00));
    two_tiles(board, 5, 0x5000);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x123, .color = 5}), pixel(16, 32));
}

TEST(Alpha68kInputs, TheFirstRevisionReadsEveryInputWordComplemented) {
    u16 rotary = 0;
    {
        BoardRig plain("timesold");
        plain.run_frames(1);
        rotary = plain.read<u16>(0x0c0000);
        EXPECT_EQ(rotary, 0xfe00 | input_port_read(3));  // the dial at rest, and the switches
    }
    BoardRig inverted("timesol1");
    inverted.run_frames(1);
    EXPECT_EQ(inverted.read<u16>(0x0c0000), u16(~rotary));
    EXPECT_EQ(inverted.read<u16>(0x0d0000), u16(~0xff00));
}

}  // namespace
}  // namespace vesk
