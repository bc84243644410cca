// The Pit: each cell's own colour behind its characters and before the lower sprites, the columns'
// scrolls, the sprites' places, and Intrepid's bank of graphics.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "video/generic.h"

namespace vesk {
namespace {

constexpr u32 colors = 0x8800, codes = 0x9000, scrolls = 0x9800, sprites = 0x9840;

// Column 5, row 10.
constexpr u32 cell = 10 * 32 + 5;

// Pen 1 of sprite colour 2, after the eight fixed colours.
constexpr u32 sprite_pen = 8 + 4 * 2 + 1;

TEST(Thepit, ACellsColourShowsThroughPenZeroAndHidesTheLowerSprites) {
    struct Case {
        u8 cell_color;
        u8 sprite_class;
        u32 shown;
    };
    for (const Case& c : {Case{0x35, 0x00, 3}, Case{0x35, 0x08, sprite_pen},
                          Case{0xb5, 0x00, sprite_pen}, Case{0x05, 0x00, sprite_pen}}) {
        BoardRig board("thepit", graphics_of(0x00));
        board.write(colors + cell, c.cell_color);
        board.draw();
        EXPECT_EQ(board.color_at(40, 80), c.cell_color & 0x70u ? 3u : 0u);
        fill_element(1, 0x07, 1);
        board.write_bytes(sprites + 16, {240 - 80, 0x07, u8(c.sprite_class | 2), 40 - 1});
        board.draw();
        EXPECT_EQ(board.color_at(40, 80), c.shown) << "colour " << int(c.cell_color);
    }
}

TEST(Thepit, EachColumnScrollsUpByItsEvenByte) {
    BoardRig board("thepit", graphics_of(0x00));
    board.write(codes + 10 * 32 + 2, 0x21);
    board.write(colors + 10 * 32 + 2, 0x01);
    board.write(scrolls + 4, 8);
    board.write(scrolls + 5, 0x40);  // the odd byte shows nothing
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 1}), pixel(16, 72));
}

// The first four entries are drawn a line lower than the others.
TEST(Thepit, TheFirstFourSpritesSitALineLower) {
    BoardRig board("thepit", graphics_of(0x00));
    board.write_bytes(sprites, {100, 0x01, 0x03, 60});
    board.write_bytes(sprites + 16, {100, 0x02, 0x03, 120});
    board.write_bytes(sprites + 20, {0, 0x03, 0x03, 160});  // not drawn
    EXPECT_EQ(corner_of({.set = 1, .code = 0x01, .color = 3}), pixel(61, 141));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x02, .color = 3}), pixel(121, 140));
    EXPECT_EQ(corner_of({.set = 1, .code = 0x03, .color = 3}), nowhere);
}

// Only the lowest bit of the byte reaches the bank: the sets are 0 and 2.
TEST(Thepit, IntrepidsBankTakesTheLowestBit) {
    BoardRig board("intrepid", graphics_of(0x00));
    board.write(0x9000 + cell, 0x21);
    board.write(0x9400 + cell, 0x01);
    board.write(0xb005, 0xff);
    EXPECT_EQ(corner_of({.set = 2, .code = 0x21, .color = 1}), pixel(40, 80));
    board.write(0xb005, 0x02);
    EXPECT_EQ(corner_of({.set = 0, .code = 0x21, .color = 1}), pixel(40, 80));
}

// Any byte but 0 turns the screen, and with it the controls read at 0xa000 become player 2's.
TEST(Thepit, AnyNonzeroByteFlipsTheScreen) {
    BoardRig board("thepit");
    for (const u8 data : {0x01, 0x02, 0x80}) {
        board.write(0xb006, data);
        EXPECT_NE(screen_flipped_x, 0) << int(data);
        board.write(0xb006, 0x00);
        EXPECT_EQ(screen_flipped_x, 0);
    }
    board.write(0xb007, 0x40);
    EXPECT_NE(screen_flipped_y, 0);
}

}  // namespace
}  // namespace vesk
