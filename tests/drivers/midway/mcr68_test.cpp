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

// An expiry stays in the status until the program has seen it there: a counter read before the
// status read leaves it, the one after clears it and, with no other counter expired, the
// interrupt flag with it.
TEST(Mcr68Timer, ACounterReadClearsOnlyAnExpiryTheStatusShowed) {
    BoardRig board("xenophob");
    ptm_write(board, 1, 0x42);  // counter 1: interrupts on, the E clock
    ptm_write(board, 4, 0x00);
    ptm_write(board, 5, 0x10);  // expires after 17 clocks, once
    board.run_frames(1);
    const auto counter_1 = [&] { return u8(board.read<u16>(ptm + 2 * 4) >> 8); };
    counter_1();
    EXPECT_EQ(ptm_status(board), 0x82) << "the read before the status read";
    counter_1();
    EXPECT_EQ(ptm_status(board), 0x00);
    EXPECT_EQ(u8(board.read<u16>(ptm + 2 * 5) >> 8), 16) << "the count left after its pass";
}

}  // namespace
}  // namespace vesk
