// Ultra Tank: the tanks and shells drawn from zero page.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Blank characters, so that only the objects show.
void blank_characters(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX1) std::ranges::fill(bytes, 0);
}

Rectangle around(int x, int y) { return {x - 16, x - 1, y - 16, y - 1}; }

// Tank 1 at (100, 60) and shell 1 at (200, 160), both in colour 0 (white on grey).
TEST(UltraTank, TheTanksVanishWhileTheFlagIsSetButTheShellsStay) {
    BoardRig board("ultratnk", blank_characters);
    board.write_bytes(0x90, {100, 0, 0, 0x00, 0, 0, 200, 0});
    board.write_bytes(0x98, {60, 0x08, 0, 0, 0, 0, 160, 0x08});
    board.draw();
    EXPECT_FALSE(board.extent_of(1).intersect(around(100, 60)).empty());
    EXPECT_FALSE(board.extent_of(1).intersect(around(200, 160)).empty());
    board.write(0x93, 0x80);
    board.draw();
    const Rectangle white = board.extent_of(1);
    EXPECT_TRUE(white.intersect(around(100, 60)).empty()) << white.min_x << " " << white.min_y;
    EXPECT_FALSE(white.intersect(around(200, 160)).empty());
}

TEST(UltraTank, OnlyTheOddCollisionAddressesAreSet) {
    BoardRig board("ultratnk");
    EXPECT_EQ(board.read(0x2040), 0x00);
    EXPECT_EQ(board.read(0x2041), 0x80);
    EXPECT_EQ(board.read(0x2043), 0x80);
}

}  // namespace
}  // namespace vesk
