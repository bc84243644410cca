// Sauro's foreground: the rewired low bits of its scroll, and the blank tile it never draws.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// Tile 34 is column 1, row 2.
constexpr u32 tile = 34;

TEST(Sauro, TheForegroundScrollsByItsRewiredLowBits) {
    BoardRig board("sauro", graphics_of(0x00));
    board.write(0xf800 + tile, 0x05);
    board.write(0xfc00 + tile, 0x10);  // colour 1
    board.out(0xa1, 0x06);             // its low bits reach the counter as 0
    EXPECT_EQ(corner_of({.set = 0, .code = 0x05, .color = 1}), pixel(8, 16));
    board.out(0xa1, 0x13);  // 0x13 itself
    EXPECT_EQ(corner_of({.set = 0, .code = 0x05, .color = 1}), pixel((8 - 0x13) & 0xff, 16));
}

TEST(Sauro, TheBlankForegroundTileIsNeverDrawn) {
    BoardRig board("sauro", graphics_of(0x00));
    board.write(0xf800 + tile, 0x19);
    board.write(0xfc00 + tile, 0x10);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x19, .color = 1}), nowhere);
    board.write(0xfc00 + tile, 0x11);  // code 0x119
    EXPECT_EQ(corner_of({.set = 0, .code = 0x119, .color = 1}), pixel(8, 16));
}

TEST(Sauro, SoundCommandsCarryBitSevenAndAreTakenOnce) {
    BoardRig board("sauro");
    board.out(0x80, 0x05);
    board.run_frames(1);  // the command lands once the sound CPU has caught up
    EXPECT_EQ(board.read(0xe000, 1), 0x85);
    EXPECT_EQ(board.read(0xe000, 1), 0x00);
}

}  // namespace
}  // namespace vesk
