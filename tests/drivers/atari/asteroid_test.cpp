// Asteroids, Asteroids Deluxe and Lunar Lander: the EAROM across runs, the players' pages, the
// switches and the zero page.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(AsteroidsDeluxe, EaromKeepsAByteFromOneRunToTheNext) {
    BoardRig board("astdelux");
    board.write(0x3200 + 0x21, 0xb7);
    board.write(0x3a00, 0x0c);  // store
    board.write(0x3200 + 0x22, 0x11);
    board.restart();

    board.write(0x3200 + 0x21, 0);
    board.write(0x3a00, 0x01);  // fetch
    EXPECT_EQ(board.read(0x2c40), 0xb7);
    board.write(0x3200 + 0x22, 0);
    board.write(0x3a00, 0x01);
    EXPECT_EQ(board.read(0x2c5f), 0x00);  // written to the latch, never stored
}

TEST(Asteroids, BankBitExchangesThePlayersPages) {
    BoardRig board("asteroid");
    board.write(0x0210, 0x11);
    board.write(0x0310, 0x22);
    for (const auto& [bank, first, second] :
         {std::tuple{0x04, 0x22, 0x11}, {0x04, 0x22, 0x11}, {0x00, 0x11, 0x22}}) {
        board.write(0x3200, u8(bank));
        EXPECT_EQ(board.read(0x0210), first);
        EXPECT_EQ(board.read(0x0310), second);
    }
}

TEST(Asteroids, SwitchesReadTwoToAnAddress) {
    BoardRig board("asteroid");
    // The default switches: English, 3 lives, 1 coin for 1 credit.
    EXPECT_EQ(board.read(0x2800), 0xfe);
    EXPECT_EQ(board.read(0x2801), 0xfc);
    EXPECT_EQ(board.read(0x2802), 0xfd);
    EXPECT_EQ(board.read(0x2803), 0xfc);
}

TEST(LunarLander, ZeroPageIsSeenTwice) {
    BoardRig board("llander");
    board.write(0x0142, 0x5a);
    EXPECT_EQ(board.read(0x0042), 0x5a);
    board.write(0x0007, 0xa5);
    EXPECT_EQ(board.read(0x0107), 0xa5);
}

}  // namespace
}  // namespace vesk
