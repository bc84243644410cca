// Jack the Giantkiller: the characters in columns from the bottom up, the flip that the address
// chooses, the palette RAM's inverted bytes and the sprites' ninth code bit and flips.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0xb000, flip = 0xb506, palette = 0xb600, codes = 0xb800,
              attributes = 0xbc00;

// Column 3, row 5 from the bottom.
constexpr u32 cell = 3 * 32 + 5;

TEST(Jack, CharactersRunUpEachColumnAndTurnWithTheScreen) {
    BoardRig board("jack", graphics_of(0x00));
    board.write(codes + cell, 0x21);
    board.write(attributes + cell, 0x1b);  // code bits 8-9 and colour 3
    EXPECT_EQ(corner_of({.set = 0, .code = 0x321, .color = 3}), pixel(24, 208));
    EXPECT_EQ(board.read(flip + 1), 0);  // a read flips as a write would
    EXPECT_EQ(corner_of({.set = 0, .code = 0x321, .color = 3}), pixel(231, 47));
    board.write(flip, 0x55);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x321, .color = 3}), pixel(24, 208));
}

TEST(Jack, ASpriteTakesItsNinthCodeBitAndBothFlipsFromItsLastByte) {
    BoardRig board("jack", graphics_of(0x00));
    board.write_bytes(sprites, {100, 50, 0x12, 0xc8 | 5});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x112, .color = 5}), pixel(57, 107));
    board.write_bytes(sprites, {100, 50, 0x12, 0x05});
    EXPECT_EQ(corner_of({.set = 0, .code = 0x012, .color = 5}), pixel(50, 100));
}

TEST(Jack, PaletteBytesAreStoredInverted) {
    BoardRig board("jack");
    board.write(palette + 5, 0x00);
    EXPECT_EQ(palette_get_color(5), (Rgb{0xff, 0xff, 0xde}));  // blue has two bits
    board.write(palette + 5, 0xff);
    EXPECT_EQ(palette_get_color(5), (Rgb{0, 0, 0}));
    board.write(palette + 6, u8(~0x07));
    EXPECT_EQ(palette_get_color(6), (Rgb{0xff, 0, 0}));
}

}  // namespace
}  // namespace vesk
