// Food Fight: the NVRAM's four bits, the digital latch's low byte, and objects that wrap round the
// screen's edges.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(FoodFight, NvramHasFourBits) {
    BoardRig board("foodf");
    board.write<u16>(0x900010, 0x1235);
    EXPECT_EQ(board.read<u16>(0x900010), 0xfff5);
}

TEST(FoodFight, ObjectsWrapRoundTheEdges) {
    const std::vector<u8> ones(0x2000, 0xff);
    BoardRig board(
        "foodf", patterned_rom_with({{"foodf.6lm", {0}}, {"foodf.4d", ones}, {"foodf.4e", ones}}));
    for (u32 n = 0; n < 0x800; n += 4)
        board.write<u16>(0x01c000 + n + 2, 0x00ff);   // below the screen
    board.write<u16>(0x01c000, 0x0000);               // code 0, colour 0
    board.write<u16>(0x01c002, u16(250 << 8 | 139));  // x 250, y 100
    board.draw();
    EXPECT_EQ(board.color_at(252, 100), 3u);
    EXPECT_EQ(board.color_at(9, 115), 3u);  // the six columns past the right edge, and on
    EXPECT_EQ(board.color_at(10, 100), 0u);
    EXPECT_EQ(board.color_at(249, 100), 0u);
}

// A write of the upper byte alone leaves the flip as it is.
TEST(FoodFight, TheDigitalLatchTakesTheLowByte) {
    BoardRig board("foodf");
    board.write<u8>(0x948000, 0x01);  // the upper byte: nothing
    board.write<u16>(0x800000 + 2 * 33, 0x0001);
    board.draw();
    const u32 unflipped = board.color_at(8 * 2, 8);
    board.write<u8>(0x948001, 0x01);
    board.draw();
    EXPECT_NE(board.color_at(8 * 2, 8), unflipped);
}

}  // namespace
}  // namespace vesk
