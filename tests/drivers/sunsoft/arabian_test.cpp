#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Four pixels of value 1 in the first group of the graphics, four of value 8 (transparent) in
// the second: the low bits come from the first 16 KB, the high ones from the second.
void two_groups(const RomFile& file, std::span<u8> bytes) {
    if (file.region->region != REGION_TYPE_GFX1) return;
    bytes[0x0000] = 0x0f;
    bytes[0x4001] = 0xf0;
}

// With bank 0 neither layer is enabled, and layer A's blue bit alone gives colour 3.
TEST(Arabian, TheBlitterWrapsRoundItsGraphicsAndLeavesValue8Out) {
    BoardRig board("arabian", two_groups);
    // Layer A, from group 0x4000 (past the 64 KB, so group 0), to row 20 at x = 8, one group.
    board.write_bytes(0xe000, {0x01, 0x00, 0x40, 20, 2, 0, 0});
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{8, 11, 20, 20}));

    board.write_bytes(0xe000, {0x01, 0x01, 0x00, 20, 2, 0, 0});  // the transparent group
    board.draw();
    EXPECT_EQ(board.extent_of(3), (Rectangle{8, 11, 20, 20}));
}

// The microcontroller's ports lie over the top of RAM; with it off, the RAM shows.
TEST(Arabian, TheMicrocontrollerAnswersOverTheTopOfRam) {
    BoardRig board("arabian");
    board.write(0xd7f7, 0x5a);
    EXPECT_EQ(board.read(0xd7f8), 0x5a);
    EXPECT_EQ(board.read(0xd7f7), 0x00);
    EXPECT_EQ(board.read(0xd7f6), 1);
    EXPECT_EQ(board.read(0xd7f6), 0);
    board.out(0xc800, 0x07);  // the AY-8910's ports are outputs
    board.out(0xca00, 0xc0);
    board.out(0xc800, 0x0f);  // port B's bit 4 clear turns the microcontroller off
    board.out(0xca00, 0x00);
    EXPECT_EQ(board.read(0xd7f7), 0x5a);
}

}  // namespace
}  // namespace vesk
