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

}  // namespace
}  // namespace vesk
