// Comad's pinball board: sprites of square groups of tiles, their blinking, and the bitmap's
// fixed colours.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 sprites = 0x880000;

// Fills sprite entry 0 only; the words are attributes, first tile code, colour and size, y, then
// x.
void sprite(BoardRig& board, std::array<u16, 5> words) {
    for (u32 i = 0; i < 5; ++i) board.write<u16>(sprites + 2 * i, words[i]);
}

TEST(Galspnbl, SpriteTilesInterleaveTheirColumnAndRowBits) {
    BoardRig board("galspnbl", graphics_of(0x00));
    board.write<u16>(0xa80050, 0x0004);             // no scroll
    sprite(board, {0x0004, 0x10, 0x0031, 50, 40});  // 2 x 2 tiles, colour 3
    // Code bit 0 steps a column and bit 1 a row: 0x10 + 1 lies at x 40 + 8, 0x10 + 2 at y 50 + 8.
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11, .color = 3}), pixel(48, 50));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x12, .color = 3}), pixel(40, 58));
    sprite(board, {0x0005, 0x10, 0x0031, 50, 40});  // flipped across
    // The columns swap and each tile mirrors, so a tile's corner is its right edge: 40 + 7 = 47
    // for 0x11, 48 + 7 = 55 for 0x10.
    EXPECT_EQ(corner_of({.set = 1, .code = 0x11, .color = 3}), pixel(47, 50));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x10, .color = 3}), pixel(55, 50));
    sprite(board, {0x0000, 0x10, 0x0031, 50, 40});  // not enabled
    EXPECT_EQ(corner_of({.set = 1, .code = 0x10, .color = 3}), nowhere);
    board.write<u16>(0xa80050, 0x0005);  // scrolled one pixel left
    sprite(board, {0x0004, 0x10, 0x0031, 50, 40});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x10, .color = 3}), pixel(39, 50));
}

TEST(Galspnbl, BitmapWordsNameFixedColours) {
    BoardRig board("galspnbl", graphics_of(0x00));
    // 0x3e00 splits into five-bit green 15, red 16 and blue 0, widened to 0x7b, 0x84 and 0.
    EXPECT_EQ(palette_get_color(0x400 + 0x3e00), (Rgb{0x84, 0x7b, 0x00}));
    board.write<u16>(0xa80050, 0x0004);
    // Rows are 512 words apart, and a word's bit 0 is dropped: 0x7c01 >> 1 = 0x3e00.
    board.write<u16>(0x980000 + 2 * (512 * 20 + 7), 0x7c01);
    board.draw();
    EXPECT_EQ(board.color_at(7, 20), Machine->pens[0x400 + 0x3e00]);
    EXPECT_EQ(board.color_at(8, 20), Machine->pens[0x400]) << "cleared RAM is fixed colour 0";
}

}  // namespace
}  // namespace vesk
