// Stadium Hero's control registers: the coin port answers in both bytes of its word, and a word
// written to the sound register reaches the sound CPU's latch.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(StadiumHero, ControlsReadTheCoinPortTwiceAndPassTheCommand) {
    BoardRig board("stadhero");
    const u16 coins = u16(input_port_read(2) & 0xff);
    EXPECT_EQ(board.read<u16>(0x30c002), u16(coins << 8 | coins));
    board.write<u16>(0x30c006, 0x1234);
    board.run_frames(1);  // the latch takes the command between two slices
    EXPECT_EQ(board.read(0x3000, 1), 0x34);
}

}  // namespace
}  // namespace vesk
