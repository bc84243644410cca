#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The MC6840 sits on the high byte of eight words from here.
constexpr u32 ptm = 0x0a0000;

void ptm_write(BoardRig& board, u32 reg, u8 data) {
    board.write<u16>(ptm + 2 * reg, u16(data << 8));
}
u8 ptm_status(BoardRig& board) { return u8(board.read<u16>(ptm + 2) >> 8); }

// Counter 0's external clock is the frame: a latch of 2 expires on the third.
TEST(Mcr68Timer, CounterZeroCountsFrames) {
    BoardRig board("xenophob");
    ptm_write(board, 1, 0x01);  // counter 1's bit 0: offset 0 now reaches counter 0
    ptm_write(board, 0, 0x40);  // interrupts on, external clock, one 16-bit counter
    ptm_write(board, 2, 0x00);
    ptm_write(board, 3, 0x02);
    board.run_frames(2);
    EXPECT_EQ(ptm_status(board) & 0x01, 0);
    board.run_frames(1);
    EXPECT_EQ(ptm_status(board) & 0x81, 0x81);
}

// With counter 1's bit 0 clear, offset 0 is counter 2's control.
TEST(Mcr68Timer, OffsetZeroReachesCounterTwoUnlessCounterOneSaysSo) {
    BoardRig board("xenophob");
    ptm_write(board, 1, 0x00);
    ptm_write(board, 0, 0x42);  // counter 2: interrupts on, the E clock
    ptm_write(board, 6, 0x00);
    ptm_write(board, 7, 0x00);  // expires after one clock
    board.run_frames(1);
    EXPECT_EQ(ptm_status(board) & 0x84, 0x84);
}

}  // namespace
}  // namespace vesk
