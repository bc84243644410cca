// New York New York: a colour for each byte of eight pixels, and page 0 in front of page 1.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Nyny, EachByteOfPixelsTakesOneColour) {
    BoardRig board("nyny");
    constexpr u32 offset = 0x21 + 32 * 8;  // row 9, pixels 8-15
    board.write(0x0000 + offset, 0x81);    // the leftmost pixel in bit 0
    board.write(0x2000 + offset, 0x0e);
    board.draw();
    EXPECT_EQ(board.color_at(8, 9), 6u);
    EXPECT_EQ(board.color_at(15, 9), 6u);
    EXPECT_EQ(board.extent_of(6), (Rectangle{8, 15, 9, 9}));
    EXPECT_EQ(board.color_at(9, 9), 0u);

    board.write(0x4000 + offset, 0x02);  // page 1, behind
    board.write(0x6000 + offset, 0x03);
    board.draw();
    EXPECT_EQ(board.color_at(9, 9), 3u) << "page 0's unlit pixel shows page 1";
    EXPECT_EQ(board.color_at(8, 9), 6u);
}

}  // namespace
}  // namespace vesk
