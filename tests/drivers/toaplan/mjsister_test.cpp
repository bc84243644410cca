// Mahjong Sisters: the two bitmap layers and the colour bank.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(MahjongSisters, TheFrontLayerLetsZeroThroughAndTheColourBankRecoloursBoth) {
    BoardRig board("mjsister");
    board.out(0x30, 11);  // the video on
    board.out(0x30, 5);   // colour bank 1
    const u32 row = 0x8000 + 20 * 128;
    board.write(row + 2, 0x21);  // pixels 4 and 5 of the back layer
    board.out(0x30, 15);         // writes go to the front layer
    board.write(row + 2, 0x30);  // its pixel 4 clear, pixel 5 colour 3, shown 2 to the right
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), Machine->pens[32 + 1]);
    EXPECT_EQ(board.color_at(5, 20), Machine->pens[32 + 2]);
    EXPECT_EQ(board.color_at(6, 20), Machine->pens[32 + 0]);
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[32 + 16 + 3]);

    board.out(0x30, 7);  // colour bank 3
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), Machine->pens[96 + 1]);
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[96 + 16 + 3]);
}

// Flipped, both layers turn about the 256 x 256 bitmap, the front one still 2 to the right: pixel
// x of a row lands at 255 - x, or 257 - x. The four columns past 255 take the colour bank's first
// pen; with the video off everything is black.
TEST(MahjongSisters, TheFlipTurnsBothLayersAndTheBorderTakesTheBanksFirstPen) {
    BoardRig board("mjsister");
    board.out(0x30, 11);
    board.out(0x30, 9);  // colour bank 4
    const u32 row = 0x8000 + 20 * 128;
    board.write(row + 10, 0x21);  // pixels 20 and 21 of the back layer
    board.out(0x30, 15);
    board.write(row + 9, 0x30);  // the front layer's pixels 18 and 19, shown at 20 and 21
    board.out(0x30, 3);          // flipped
    board.draw();
    constexpr u32 bank = 4 * 32;
    EXPECT_EQ(board.color_at(255 - 20, 255 - 20), Machine->pens[bank + 1]);
    EXPECT_EQ(board.color_at(257 - 19, 255 - 20), Machine->pens[bank + 16 + 3]);
    EXPECT_EQ(board.color_at(255 - 21, 255 - 20), Machine->pens[bank + 2]);
    EXPECT_EQ(board.color_at(257 - 18, 255 - 20), Machine->pens[bank + 0]);
    for (int x = 256; x < 260; ++x) EXPECT_EQ(board.color_at(x, 100), Machine->pens[bank]);

    board.out(0x30, 2);  // upright again
    board.draw();
    EXPECT_EQ(board.color_at(20, 20), Machine->pens[bank + 1]);
    EXPECT_EQ(board.color_at(21, 20), Machine->pens[bank + 16 + 3]);

    board.out(0x30, 10);  // the video off
    board.draw();
    EXPECT_EQ(board.color_at(20, 20), palette_black_pen());
    EXPECT_EQ(board.color_at(257, 100), palette_black_pen());
}

}  // namespace
}  // namespace vesk
