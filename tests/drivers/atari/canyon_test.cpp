// Canyon Bomber: the objects' bytes at the end of video RAM leave the characters alone.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(CanyonBomber, AnObjectWriteLeavesTheCharactersClean) {
    BoardRig board("canyon");
    board.draw();
    board.write(0x0bd5, 0x42);
    EXPECT_EQ(spriteram[5], 0x42);
    EXPECT_EQ(videoram_dirty[0x3d5], 0);
    board.write(0x0bc5, 0x42);
    EXPECT_EQ(videoram_dirty[0x3c5], 1);
}

TEST(CanyonBomber, TheSwitchesComeTwoAtATimeFromTheTop) {
    BoardRig board("canyon");
    EXPECT_EQ(board.read(0x1800), 0x02);  // "Game Cost": 1 coin a player
    EXPECT_EQ(board.read(0x1803), 0x00);  // "Language": English
}

}  // namespace
}  // namespace vesk
