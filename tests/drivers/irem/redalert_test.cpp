#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Cell 1 lies at x 248-255, y 8-15. Pen 1 of bitmap colour c is colour table entry 2c + 1.
constexpr int cell_x = 248, cell_y = 8;
constexpr u32 cell_1_row_0 = 0x2000 + 8;

TEST(RedAlert, ABitmapWriteTakesTheLatchedColourEvenUnchanged) {
    BoardRig board("redalert");
    board.write(0xc150, 1);
    board.write(cell_1_row_0, 0xff);
    board.draw();
    EXPECT_EQ(board.color_at(cell_x, cell_y), 6u);
    board.write(0xc150, 2);
    board.write(cell_1_row_0, 0xff);
    board.draw();
    EXPECT_EQ(board.color_at(cell_x, cell_y), 2u);
}

// Codes from 0xc0 show their two-bit character behind the bitmap's set pixels; below, in front.
// Pen 3 of two-bit colours 2 and 3 is colour 1.
TEST(RedAlert, TheHighCodesLieBehindTheBitmap) {
    BoardRig board("redalert");
    for (const u32 character : {0x08u, 0x48u}) {
        for (u32 row = 0; row < 8; ++row) {
            board.write(0x4400 + character * 8 + row, 0xff);  // both planes
            board.write(0x4c00 + character * 8 + row, 0xff);
        }
    }
    board.write(0xc150, 1);
    board.write(cell_1_row_0, 0xf0);  // the left half of the cell's first row

    board.write(0x4001, 0xc8);
    board.draw();
    EXPECT_EQ(board.color_at(cell_x, cell_y), 6u);
    EXPECT_EQ(board.color_at(cell_x + 4, cell_y), 1u);

    board.write(0x4001, 0x88);
    board.draw();
    EXPECT_EQ(board.color_at(cell_x, cell_y), 1u);
    EXPECT_EQ(board.color_at(cell_x + 4, cell_y), 1u);
}

// The sound CPU selects a register and writes it through the one latch, and reads it back.
TEST(RedAlert, TheSoundCpuReachesTheAy8910ThroughItsLatch) {
    BoardRig board("redalert");
    constexpr int sound = 1;
    board.write(0x1001, 7, sound);
    board.write(0x1000, 3, sound);  // select
    board.write(0x1001, 0x3f, sound);
    board.write(0x1000, 2, sound);  // write
    board.write(0x1000, 1, sound);  // read
    EXPECT_EQ(board.read(0x1001, sound), 0x3f);
}

}  // namespace
}  // namespace vesk
