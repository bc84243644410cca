#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Bit 5 of the second control port turns both bitmaps round; the first bitmap's colour 0 shows
// the second's through.
TEST(Route16, TheFlipTurnsThePictureRound) {
    BoardRig board("route16");
    board.write(0x8000, 0x11);  // pixels 3, 0, 0, 0 at the top left
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3);
    EXPECT_EQ(board.color_at(1, 0), 4);

    board.write(0x5000, 0x20);
    board.draw();
    EXPECT_EQ(board.color_at(255, 255), 3);
    EXPECT_EQ(board.color_at(254, 255), 4);
    EXPECT_EQ(board.color_at(0, 0), 4);
}

// With both bitmaps switched off the screen is black, whatever the frame before showed.
TEST(Route16, WithBothBitmapsOffTheScreenIsBlack) {
    BoardRig board("route16");
    board.write(0x8000, 0x11);
    board.draw();
    ASSERT_EQ(board.color_at(0, 0), 3);

    board.write(0x4800, 0x02);
    board.write(0x5000, 0x02);
    board.draw();
    EXPECT_TRUE(board.extent_of(3).empty());
    EXPECT_TRUE(board.extent_of(4).empty());
}

TEST(Route16, SpeakAndRescuesVoiceTimerCountsItsReads) {
    BoardRig board("speakres");
    board.write(0x5800, 0);
    std::vector<u8> reads;
    for (int i = 0; i < 800; ++i) reads.push_back(board.read(0x6000));
    EXPECT_EQ(reads[0], 0xff);
    EXPECT_EQ(reads[511], 0xff);
    EXPECT_EQ(reads[512], 0xfd);
    EXPECT_EQ(reads[767], 0xfd);
    EXPECT_EQ(reads[768], 0xf8);
    board.write(0x5800, 0);
    EXPECT_EQ(board.read(0x6000), 0xff);
}

// Only a select of one bit reads a row of keys, which at rest read ones.
TEST(Route16, TTMahjongReadsOneRowOfKeysAtATime) {
    BoardRig board("ttmahjng");
    for (const auto& [select, keys] : {std::pair{1, 0x3f}, {8, 0x0f}, {3, 0x00}, {0, 0x00}}) {
        board.write(0x5800, u8(select));
        EXPECT_EQ(board.read(0x5800), keys) << select;
    }
}

}  // namespace
}  // namespace vesk
