#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Blank characters, so that only the sprite shows.
void blank_characters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

// A sprite that stands still is drawn in every frame, not only in the one after it moved.
TEST(Meadows, AStillSpriteStaysOnTheScreen) {
    BoardRig board("deadeye", blank_characters);
    board.write(0x0d00, 18 + 50);
    board.write(0x0d04, 14 + 60);
    board.write(0x0d08, 0x01);
    board.draw();
    const Rectangle first = board.extent_of(1);
    ASSERT_FALSE(first.empty());
    EXPECT_GE(first.min_x, 50);
    EXPECT_LE(first.max_y, 60 + 15);
    board.draw();
    EXPECT_EQ(board.extent_of(1), first);
}

TEST(LazerCommand, TheMarkerLiesOnTheLinesItsRegistersChoose) {
    BoardRig board("lazercmd");
    board.write(0x1f02, 0x10);  // from column 15
    board.write(0x1f01, 0x08);  // the first row's first two lines
    board.draw();
    EXPECT_EQ(board.extent_of(2), (Rectangle{15, 18, 0, 1}));
    board.write(0x1f01, 0x04);  // above the screen: not drawn at all
    board.draw();
    EXPECT_TRUE(board.extent_of(2).empty());
}

}  // namespace
}  // namespace vesk
