// Dominos: the port window's bits and the attract flag in the sync read.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Dominos, ThePortWindowAnswersOneBitAnAddress) {
    BoardRig board("dominos");
    EXPECT_EQ(board.read(0x0820), 0xff);  // nothing there
    EXPECT_EQ(board.read(0x0810), 0x40);  // "Points To Win": 4
    EXPECT_EQ(board.read(0x0811), 0x80);  // "Cost": 1 coin a player
    EXPECT_EQ(board.read(0x081e), 0x80);  // player 2's unknown bit 6, high at rest
}

TEST(Dominos, TheAttractFlagShowsInBitSixOfTheSync) {
    BoardRig board("dominos");
    const u8 before = board.read(0x0c00) & 0x40;
    board.write(0x0c00, 0x01);
    EXPECT_EQ(board.read(0x0c00) & 0x40, 0x40);
    board.write(0x0c00, 0x00);
    EXPECT_EQ(board.read(0x0c00) & 0x40, before);
}

}  // namespace
}  // namespace vesk
