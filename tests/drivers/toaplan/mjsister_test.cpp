// Mahjong Sisters: the two bitmap layers and the colour bank.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"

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

}  // namespace
}  // namespace vesk
