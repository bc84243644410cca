#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A colour's two bytes lie in two planes, and bit 5 of the control picks which of two banks of
// colours the program reaches.
TEST(Flstory, ThePaletteIsTwoBanksOfTwoPlanes) {
    BoardRig board("flstory");
    board.write(0xdd05, 0x12);  // colour 5, low byte
    board.write(0xde05, 0x03);  // and high byte
    EXPECT_EQ(board.read(0xdd05), 0x12);
    EXPECT_EQ(board.read(0xde05), 0x03);

    board.write(0xdf03, 0x20);  // the second bank
    EXPECT_EQ(board.read(0xdd05), 0x00);
    board.write(0xdd05, 0x44);
    board.write(0xdf03, 0x00);
    EXPECT_EQ(board.read(0xdd05), 0x12);
}

}  // namespace
}  // namespace vesk
