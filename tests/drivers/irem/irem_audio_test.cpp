// The Irem sound board: commands through the latch, and the AY-3-8910 bus on the M6803's ports.
#include <gtest/gtest.h>

#include "cpu/m6800/m6800.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Port 2's bits: 0 the strobe, whose falling edge makes the cycle; 2 an address cycle; 3 and 4
// the two chips.
constexpr u8 strobe = 0x01, address = 0x04, chip0 = 0x08;

// Reads the first AY's port A, where the command waits, as the sound program does.
u8 command_seen(BoardRig& board) {
    board.out(M6801_PORT1, 14, 1);
    board.out(M6801_PORT2, strobe | address | chip0, 1);
    board.out(M6801_PORT2, chip0, 1);
    return board.in(M6801_PORT1, 1);
}

TEST(IremAudio, ACommandWithBit7OnlyInterrupts) {
    BoardRig board("kungfum");
    board.out(0x00, 0x12);
    board.run_frames(1);
    EXPECT_EQ(command_seen(board), 0x12);
    board.out(0x00, 0x85);
    board.run_frames(1);
    EXPECT_EQ(command_seen(board), 0x12);
}

TEST(IremAudio, TheBusMovesOnlyOnTheStrobesFallingEdge) {
    BoardRig board("kungfum");
    board.out(0x00, 0x34);
    board.run_frames(1);
    // Select register 14, then a second address without a falling edge: 14 stays selected.
    command_seen(board);
    board.out(M6801_PORT1, 2, 1);
    board.out(M6801_PORT2, address | chip0, 1);
    board.out(M6801_PORT2, chip0, 1);
    EXPECT_EQ(board.in(M6801_PORT1, 1), 0x34);

    board.out(M6801_PORT2, 0x00, 1);  // neither chip selected
    EXPECT_EQ(board.in(M6801_PORT1, 1), 0xff);
}

}  // namespace
}  // namespace vesk
