#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The first big sprite shows on either monitor that its enable bits choose, and a zoom of 0
// hides it whatever they say.
TEST(PunchOut, AZoomOfZeroHidesTheFirstBigSprite) {
    BoardRig board("punchout");
    board.write_bytes(0xdff0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03});
    const std::vector<u32> hidden = draw_picture();
    board.write(0xdff0, 0x40);
    EXPECT_NE(draw_picture(), hidden);
    board.write(0xdff7, 0x00);
    EXPECT_EQ(draw_picture(), hidden);
}

// The bottom palette bank redraws the bottom layer in the other half of its colours.
TEST(PunchOut, TheBottomPaletteBankRedrawsTheBottomLayer) {
    BoardRig board("punchout");
    const std::vector<u32> first = draw_picture();
    board.write(0xdffd, 0x01);
    EXPECT_NE(draw_picture(), first);
    board.write(0xdffd, 0x00);
    EXPECT_EQ(draw_picture(), first);
}

}  // namespace
}  // namespace vesk
