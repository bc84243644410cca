#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Pixel i of a byte takes bits i and i + 4 of plane A, then the same of plane B.
TEST(Royalmah, EachPixelTakesTwoBitsOfEachPlane) {
    BoardRig board("royalmah");
    board.write(0x8000 + 64 + 1, 0x11);  // row 1, pixels 4 to 7: pixel 4 gets pens 1 and 2
    board.draw();
    EXPECT_EQ(board.color_at(4, 1), 3u);
    board.write(0xc000 + 64 + 1, 0x80);  // plane B, bit 7: pixel 7 gets pen 8
    board.draw();
    EXPECT_EQ(board.color_at(7, 1), 8u);
    EXPECT_EQ(board.color_at(4, 1), 3u);
}

}  // namespace
}  // namespace vesk
