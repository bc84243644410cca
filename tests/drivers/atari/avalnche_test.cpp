// Avalanche: the bitmap written a byte at a time, and the picture's polarity.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Avalanche, APictureByteLightsItsPixelsFromTheRight) {
    BoardRig board("avalnche");
    board.write(20 * 32 + 3, 0x81);  // line 20, pixels 24 and 31
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{24, 31, 20, 20}));
    EXPECT_EQ(board.color_at(25, 20), 0u);
}

TEST(Avalanche, BytesBelowThePictureAreOnlyRam) {
    BoardRig board("avalnche");
    board.write(0x01ff, 0xff);
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());
    EXPECT_EQ(board.read(0x01ff), 0xff);
}

}  // namespace
}  // namespace vesk
