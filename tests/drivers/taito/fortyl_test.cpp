#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Fortyl, TheBarrelShifterPicksEightBitsOfTheLastTwoBytes) {
    BoardRig board("40love");
    board.write(0x8801, 3);
    board.write(0x8803, 0x81);
    board.write(0x8803, 0x42);
    EXPECT_EQ(board.read(0x8803), 0x14);
    board.write(0x8801, 0);
    EXPECT_EQ(board.read(0x8803), 0x42);
}

// Colour 0x16c shows where a pixel of value 2 (plane 0 alone) was written.
TEST(Fortyl, ThePixelRamShownIsTheBankTheProgramDoesNotReach) {
    BoardRig board("40love", patterned_rom_with({{"gfx1.bin", {}}, {"gfx2.bin", {}}}));
    board.write(0x880c, 0x04);             // the program reaches bank 1; bank 0 is shown
    board.write(0xc000 + 100 * 32, 0x01);  // plane 0's first pixel of row 100
    board.draw();
    EXPECT_TRUE(board.extent_of(0x16c).empty());

    board.write(0x880c, 0x00);  // and now the other way round
    board.draw();
    EXPECT_EQ(board.extent_of(0x16c), (Rectangle{383, 383, 155, 155}));  // turned round
}

TEST(Fortyl, TheSoundCpuAnswersWithAFlag) {
    BoardRig board("40love");
    EXPECT_EQ(board.read(0x8805), 0xfd);
    board.write(0xd800, 0x5a, 1);
    EXPECT_EQ(board.read(0x8805), 0xff);
    EXPECT_EQ(board.read(0x8804), 0x5a);
    EXPECT_EQ(board.read(0x8805), 0xfd);
}

}  // namespace
}  // namespace vesk
