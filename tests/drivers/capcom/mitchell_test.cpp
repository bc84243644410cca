// Mitchell's boards: the window that the video bank turns to the object RAM, the palette bank,
// and the frame's phase in the system port.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(Mitchell, AnyVideoBankButZeroShowsTheObjectRam) {
    BoardRig board("pang");
    board.out(0x07, 2);
    board.write(0xd010, 0x5a);
    EXPECT_EQ(board.read(0xd010), 0x5a);
    board.out(0x07, 0);
    EXPECT_EQ(board.read(0xd010), 0x00);
    board.out(0x07, 1);
    EXPECT_EQ(board.read(0xd010), 0x5a);
}

TEST(Mitchell, ThePaletteBankReachesTheUpperColoursOnThePangBoardOnly) {
    {
        BoardRig board("pang");
        board.out(0x00, 0x20);
        board.write(0xc000, 0x0f);
        EXPECT_EQ(palette_get_color(1024), (Rgb{0, 0, 255}));
        EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 0}));
    }
    BoardRig board("mgakuen");
    board.out(0x00, 0x20);
    board.write(0xc000, 0x0f);
    EXPECT_EQ(palette_get_color(0), (Rgb{0, 0, 255}));
}

// Before the first frame runs, the board stands between the vertical blank and the mid-frame
// interrupt.
TEST(Mitchell, Mgakuen2ReadsTheFramesPhaseWithBit3Inverted) {
    {
        BoardRig board("pang");
        EXPECT_EQ(board.in(0x05) & 0x09, 0x01);
    }
    BoardRig board("mgakuen2");
    EXPECT_EQ(board.in(0x05) & 0x09, 0x09);
}

}  // namespace
}  // namespace vesk
