#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

void solid_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU1) std::ranges::fill(bytes, 0xff);
}

// Positions are written inverted: ship 1 at (x, y), ship 2 at (x + dx, y).
void place_ships(BoardRig& board, u8 x, u8 y, int dx) {
    board.out(0, u8(~x));
    board.out(1, u8(~y));
    board.out(2, u8(~(x + dx)));
    board.out(3, u8(~y));
}

TEST(StarCruiser, ShipsCollideOnlyWithin16Pixels) {
    BoardRig board("starcrus", solid_graphics);
    place_ships(board, 100, 100, 15);
    board.draw();
    EXPECT_EQ(board.in(2) & 0x08, 0);
    place_ships(board, 100, 100, 16);
    board.draw();
    EXPECT_EQ(board.in(2), 0xff);
}

// A projectile counts in the checks only with its picture's bit 3 set, but is drawn either way.
TEST(StarCruiser, AProjectileCountsOnlyWithBit3) {
    BoardRig board("starcrus", solid_graphics);
    place_ships(board, 20, 20, 100);
    board.out(4, u8(~24));
    board.out(5, u8(~24));
    board.out(10, 0x03);
    board.draw();
    EXPECT_EQ(board.in(2), 0xff);
    EXPECT_EQ(board.color_at(38, 38), 1u);  // the projectile alone
    board.out(10, 0x0b);
    board.draw();
    EXPECT_EQ(board.in(2), 0xff ^ 0x02);
}

TEST(StarCruiser, AnInvertedPositionOfAllOnesIsTheLeftEdge) {
    BoardRig board("starcrus", solid_graphics);
    place_ships(board, 0, 50, 100);
    board.out(0, 0xff);
    board.draw();
    EXPECT_EQ(board.color_at(0, 55), 1u);
}

}  // namespace
}  // namespace vesk
