#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Of the video registers only three are stored; the bank port reads back what was written.
TEST(Gladiatr, OnlyThreeVideoRegistersAreKept) {
    BoardRig board("gladiatr");
    for (const u32 offset : {0x000u, 0x080u, 0x100u, 0x200u, 0x300u, 0x3ffu}) {
        board.write(0xcc00 + offset, 0xa5);
    }
    EXPECT_EQ(board.read(0xcc80), 0xa5);
    EXPECT_EQ(board.read(0xcd00), 0xa5);
    EXPECT_EQ(board.read(0xcf00), 0xa5);
    for (const u32 offset : {0x000u, 0x200u, 0x3ffu}) EXPECT_EQ(board.read(0xcc00 + offset), 0);

    board.out(0x02, 0x03);
    EXPECT_EQ(board.in(0x02), 0x03);
}

// Disabling the display blanks the screen rather than leaving the last picture on it.
TEST(Gladiatr, TheDisplayDisabledIsBlack) {
    BoardRig board("gladiatr");
    board.write(0xcc80, 0x20);
    board.draw();
    EXPECT_NE(board.color_at(100, 100), 512u);

    board.write(0xcc80, 0x00);
    board.draw();
    for (const int y : {16, 100, 239}) {
        for (const int x : {0, 100, 255}) EXPECT_EQ(board.color_at(x, y), 512u) << x << "," << y;
    }
}

}  // namespace
}  // namespace vesk
