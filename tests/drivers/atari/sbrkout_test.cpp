// Super Breakout: the switches read in pairs, and the paddle over a byte of zero page.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(SuperBreakout, TheSwitchPairsComeInTheBoardsOrder) {
    BoardRig board("sbrkout");
    EXPECT_EQ(board.read(0x0830), 0x00);  // "Language": English
    EXPECT_EQ(board.read(0x0831), 0x80);  // "Coinage": 1 coin 1 credit
    EXPECT_EQ(board.read(0x0832), 0x80);  // "Lives" and the top bit of "Extended Play"
    EXPECT_EQ(board.read(0x0833), 0x00);  // the rest of "Extended Play"
}

TEST(SuperBreakout, TheGameSelectStartsProgressive) {
    BoardRig board("sbrkout");
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0828), 0);
    EXPECT_EQ(board.read(0x082f), 0);
}

TEST(SuperBreakout, ZeroPageByte1fReadsThePaddle) {
    BoardRig board("sbrkout");
    board.write(0x001f, 0x55);
    EXPECT_EQ(board.read(0x001f), 0x00);
    EXPECT_EQ(board.read(0x001e), 0x00);
    board.write(0x001e, 0x55);
    EXPECT_EQ(board.read(0x001e), 0x55);
}

}  // namespace
}  // namespace vesk
