#include <gtest/gtest.h>

#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 objects = 0x8000;

void put_object(BoardRig& board, u32 k, u8 x, u8 y, u8 code, u8 flags) {
    board.write(objects + k, x);
    board.write(objects + 0x100 + k, y);
    board.write(objects + 0x200 + k, code);
    board.write(objects + 0x300 + k, flags);
}

// Bit 5 of port 0 shows the second half of the object list in place of the first.
TEST(SpaceFirebird, TheObjectBankChoosesWhichHalfIsDrawn) {
    BoardRig board("spacefb");
    const std::vector<u32> blank = draw_picture();
    put_object(board, 0, 0x80, 0x80, 0x10, 0x41);
    const std::vector<u32> first = draw_picture();
    EXPECT_NE(first, blank);
    board.out(0x00, 0x20);
    EXPECT_EQ(draw_picture(), blank);
    put_object(board, 128, 0x80, 0x80, 0x10, 0x41);
    EXPECT_EQ(draw_picture(), first);
}

// Flags with neither the bullet nor the sprite bit draw nothing.
TEST(SpaceFirebird, AnObjectWithoutItsKindIsNotDrawn) {
    BoardRig board("spacefb");
    const std::vector<u32> blank = draw_picture();
    put_object(board, 5, 0x80, 0x80, 0x10, 0x03);
    EXPECT_EQ(draw_picture(), blank);
    put_object(board, 5, 0x80, 0x80, 0x10, 0x43);
    EXPECT_NE(draw_picture(), blank);
}

// The sound CPU sees the latch's bits on its port 2 and test inputs.
TEST(SpaceFirebird, TheSoundLatchReachesTheSoundCpu) {
    BoardRig board("spacefb");
    board.out(0x01, 0x3e);
    EXPECT_EQ(board.in(MCS48_PORT_P2, 1), 0x30);
    EXPECT_EQ(board.in(MCS48_PORT_T0, 1), 0x20);
    EXPECT_EQ(board.in(MCS48_PORT_T1, 1), 0x04);
}

}  // namespace
}  // namespace vesk
