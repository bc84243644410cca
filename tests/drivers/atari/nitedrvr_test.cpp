// Night Driver: video RAM behind its mirrors, and the road markers' sizes.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(NightDriver, EveryWindowReachesTheSameVideoRam) {
    BoardRig board("nitedrvr");
    board.write(0x0280, 0x21);
    EXPECT_EQ(board.read(0x8000), 0x21);
    EXPECT_EQ(board.read(0x8080), 0x21);
    board.write(0x03ff, 0x12);
    EXPECT_EQ(board.read(0x807f), 0x12);
}

// Blank characters, so that only the markers and the bonnet show.
void blank_characters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

TEST(NightDriver, AMarkerIsAsWideAsItsHighNibbleAndSixteenLessItsLowOneTall) {
    BoardRig board("nitedrvr", blank_characters);
    board.write(0x0400, 100);   // marker 0 from x 100
    board.write(0x0410, 50);    // and y 50
    board.write(0x0420, 0x3c);  // 3 wide, 4 tall
    board.write(0x0421, 0x00);  // marker 1: no width, nothing drawn
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{0x40, 0xbf, 50, 0xff}));  // the marker and the bonnet
    EXPECT_EQ(board.color_at(100, 50), 1u);
    EXPECT_EQ(board.color_at(102, 53), 1u);
    EXPECT_EQ(board.color_at(103, 53), 0u);
    EXPECT_EQ(board.color_at(102, 54), 0u);
}

}  // namespace
}  // namespace vesk
