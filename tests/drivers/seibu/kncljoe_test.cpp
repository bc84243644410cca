// Knuckle Joe: the tile bank of the control register, the band of 64 lines that keeps sprites
// out, and the sprites' flip y that their bit gives when it is clear.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 tiles = 0xc000, control = 0xd801, sprites = 0xe800;

// Column 5, row 10 of the 64 x 32 layer.
constexpr u32 cell = 10 * 64 + 5;

TEST(Kncljoe, TheControlRegistersBankAddsToEveryTile) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(tiles + 2 * cell, 0x12);
    board.write(tiles + 2 * cell + 1, 0x43);
    board.write(control, 0x01);  // the layer turned along x only
    EXPECT_EQ(corner_of({.set = 0, .code = 0x112, .color = 3}), pixel(255 - 40, 80));
    board.write(control, 0x11);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x512, .color = 3}), pixel(255 - 40, 80));
}

TEST(Kncljoe, SpritesStayOutOfTheTopSixtyFourLines) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(control, 0x00);
    board.write_bytes(sprites, {10, 0x85, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 5}), nowhere);
    board.write_bytes(sprites, {100, 0x85, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x21, .color = 5}), pixel(100, 100));
}

TEST(Kncljoe, ASpriteIsFlippedAlongYWhileItsTopBitIsClear) {
    BoardRig board("kncljoe", graphics_of(0x00));
    board.write(control, 0x00);
    board.write_bytes(sprites, {100, 0x05 | 0x20, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x121, .color = 5}), pixel(100, 115));
    board.write_bytes(sprites, {100, 0x05 | 0x10 | 0x40 | 0x80, 0x21, 100});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x221, .color = 5}), pixel(115, 100));
}

}  // namespace
}  // namespace vesk
