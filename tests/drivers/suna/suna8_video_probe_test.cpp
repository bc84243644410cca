// SunA's 8-bit sprite video against its description: the tiles' planes and pixels, each kind of
// block in the sprite list and the text strips with the screen upright and flipped, and the
// colours of both palette wirings, also through a loaded state.
#include <gtest/gtest.h>

#include "core/state_image.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Planes 3 and 2 in the second half of the region, 1 and 0 in the first; each byte holds four
// pixels right to left in its high nibble's plane and four in its low one's.
TEST(Suna8VideoProbe, TilesAreTheirPlanesAndPixelsInverted) {
    {
        const BoardRig rig("hardhead");
        const std::vector<u32> row = {3, 2, 1, 0, 11, 10, 9, 8};
        expect_layout({.set = 0,
                       .region = REGION_TYPE_GFX1,
                       .region_bytes = 0x40000,
                       .count = 0x2000,
                       .planes = {0x100000, 0x100004, 0, 4},
                       .x = row,
                       .y = run(0, 8, 16),
                       .element_bits = 128,
                       .first_color = 0,
                       .colors = 16});
    }

    // The ROMs are stored inverted: a byte of ones in the first half clears planes 1 and 0 of
    // pixels 0-3, so they read pen 12 and the rest the clear pen 15.
    BoardRig inverted("hardhead", graphics_with({{REGION_TYPE_GFX1, 0, {0xff}}}));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(decoded_pen(0, 0, x, 0), x < 4 ? 12u : 15u) << x;
}

// The text boards (Hard Head: 12 lines of text): a 2 x 32 column from the bank of tile words its
// code gives, placed 256 to the left by bank bit 6; a chained column 16 pixels right of it,
// whatever its own x; a 2 x 2 block from rows 6 and 7; and two strips of a text entry, from the
// top rows and from the bottom ones of its columns.
TEST(Suna8VideoProbe, TheTextBoardsBlocksAndStripsLandWhereTheirBytesSay) {
    expect_places(
        {"hardhead",
         writes({
             writes_at(0xfd00, {0, 0x93, 250, 0x42}),    // column: bank 1, columns 6-7
             writes_at(0xe000 + 0x9c6, {0x40, 5 << 2}),  // its (1, 3)
             writes_at(0xfd04, {8, 0xd1, 99, 0x00}),     // chained: bank 1, columns 2-3
             writes_at(0xe000 + 0x88a, {0x41, 6 << 2}),  // its (0, 5)
             writes_at(0xfd08, {100, 0x07, 40, 0x01}),   // 2 x 2: columns 14-15, rows 6-7
             writes_at(0xe000 + 0x38c, {0x23, 0x09}),    // its (0, 0), code bit 8
             writes_at(0xf900, {0x20, 0x85, 60, 0x03}),  // a strip, y >> 4 = 2
             writes_at(0xe000 + 0x2ce, {0x12, 0x81}),    // line 3, right: flipped in y
             writes_at(0xe000 + 0x2bc, {0x13, 1 << 2}),  // line 6 from row 26, left
         }),
         [](BoardRig& b, bool flipped) { b.write(0xdb80, flipped ? 0x04 : 0x00); },
         {{"column", {.code = 0x840, .color = 5}, pixel(2, 24), pixel(253, 231)},
          {"chained", {.code = 0x041, .color = 6}, pixel(10, 32), pixel(245, 223)},
          {"2 x 2", {.code = 0x523, .color = 2}, pixel(40, 140), pixel(215, 115)},
          {"strip top", {.code = 0xd12, .color = 0}, pixel(68, 31), pixel(187, 224)},
          {"strip bottom", {.code = 0xc13, .color = 1}, pixel(60, 208), pixel(195, 47)}}});
}

// The banked boards (Hard Head 2): 4 x 32 turned in x by code bit 0; a chained 2 x 32; a 4 x 4
// block whose rows and flip come from the bank byte, its tile words in the second 8 KB; and a
// 2 x 2 block, rows from the bank byte too.
TEST(Suna8VideoProbe, TheBankedBoardsFourKindsOfBlockLandWhereTheirBytesSay) {
    expect_places(
        {"hardhea2",
         writes({
             writes_at(0xfd00, {0, 0xe5, 100, 0x05}),     // 4 x 32, bank 2, columns 8-11
             writes_at(0xe000 + 0x12c8, {0x77, 2 << 2}),  // column 11, row 4: its (0, 4)
             writes_at(0xfd04, {0x10, 0xa3, 7, 0x81}),    // chained 2 x 32, bank 2, columns 6-7
             writes_at(0xe000 + 0x11d4, {0x31, 3 << 2}),  // its (1, 10)
             writes_at(0xfd08, {50, 0x52, 30, 0x92}),     // 4 x 4, bank 5, rows 20-23 upside down
             writes_at(0xfd0c, {60, 0x29, 200, 0x07}),  // 2 x 2, bank 2, columns 18-19, rows 14-15
             writes_at(0xe000 + 0x14de, {0x66, 8 << 2}),  // its (1, 1)
             writes_at(0xc200, {0x02}),                   // the second 8 KB
             writes_at(0xe000 + 0x09ae, {0x55, 4 << 2}),  // column 6, row 23: the 4 x 4's (2, 0)
             writes_at(0xc200, {0x00}),
         }),
         [](BoardRig& b, bool flipped) { b.write(0xc300, flipped ? 0x01 : 0x00); },
         {{"4 x 32", {.code = 0x1477, .color = 2}, pixel(107, 32), pixel(148, 223)},
          {"chained", {.code = 0x0431, .color = 3}, pixel(124, 64), pixel(131, 191)},
          {"4 x 4", {.code = 0x0855, .color = 4}, pixel(46, 181), pixel(209, 74)},
          {"2 x 2", {.code = 0x0c66, .color = 8}, pixel(208, 188), pixel(47, 67)}}});
}

// Two 2 x 2 blocks at one place: the later entry lies on top, whatever their colours; a text
// strip lies over both; where nothing is drawn the screen shows pen 255.
TEST(Suna8VideoProbe, LaterEntriesAndTextLieOnTop) {
    const auto blocks = [](u8 first, u8 second) {
        return writes({writes_at(0xfd00, {216, first, 40, 0x01}),
                       writes_at(0xfd04, {216, second, 40, 0x01})});
    };
    const auto tiles = [](u8 left, u8 right) {
        return writes({writes_at(0xe000 + 0x38c, {0x01, u8(left << 2)}),     // code 0x07's
                       writes_at(0xe000 + 0x40c, {0x02, u8(right << 2)})});  // code 0x08's
    };
    const Stack stacks[] = {
        {"the second entry's", writes({blocks(0x07, 0x08), tiles(2, 3)}), 3 * 16 + 1},
        {"order swapped", writes({blocks(0x08, 0x07), tiles(2, 3)}), 2 * 16 + 1},
        {"colours swapped", writes({blocks(0x07, 0x08), tiles(3, 2)}), 2 * 16 + 1},
        {"text over both",
         writes({blocks(0x07, 0x08), tiles(2, 3), writes_at(0xf900, {0x20, 0x85, 40, 0x01}),
                 writes_at(0xe000 + 0x28e, {0x03, 4 << 2})}),
         4 * 16 + 1},
        {"nothing", [](BoardRig&) {}, 255},
    };
    expect_stacks("hardhead", stacks, 40, 24, {{0, 0x401}, {0, 0x402}, {0, 0x403}});
}

Rgb gray_levels(int r, int g, int b) { return {u8(17 * r), u8(17 * g), u8(17 * b)}; }

// Brick Zone's guns take the word's bits out of order, from the bank of 512 bytes its register
// chose; either byte's write sets the colour from both.
TEST(Suna8VideoProbe, BrickZonesGunsTakeTheirBitsFromTheWholeWord) {
    struct Case {
        u16 word;
        Rgb color;
    };
    const Case cases[] = {
        {1 << 12, gray_levels(1, 0, 0)}, {1 << 11, gray_levels(2, 0, 0)},
        {1 << 14, gray_levels(4, 0, 0)}, {1 << 15, gray_levels(8, 0, 0)},
        {1 << 8, gray_levels(0, 1, 0)},  {1 << 9, gray_levels(0, 2, 0)},
        {1 << 10, gray_levels(0, 4, 0)}, {1 << 13, gray_levels(0, 8, 0)},
        {1 << 4, gray_levels(0, 0, 1)},  {1 << 3, gray_levels(0, 0, 2)},
        {1 << 6, gray_levels(0, 0, 4)},  {1 << 7, gray_levels(0, 0, 8)},
        {0x0007, gray_levels(0, 0, 0)},
    };
    BoardRig board("brickzn");
    const Rgb other_half = palette_get_color(0x08);
    board.write(0xc0a0, 0x02);
    for (const Case& c : cases) {
        board.write(0xc600 + 0x10, u8(c.word >> 8));
        board.write(0xc600 + 0x11, u8(c.word));
        EXPECT_EQ(palette_get_color((0x10 + 0x200) / 2), c.color) << std::hex << c.word;
    }
    // The even byte alone changes the colour; the bank's other half is untouched.
    board.write(0xc600 + 0x10, 0x10);
    EXPECT_EQ(palette_get_color(0x108), gray_levels(1, 0, 0));
    EXPECT_EQ(palette_get_color(0x08), other_half);
    EXPECT_EQ(board.read(0xc600 + 0x10), 0x10);
    board.write(0xc0a0, 0x00);
    EXPECT_EQ(board.read(0xc600 + 0x10), 0x00);
}

// Brick Zone's palette window, 0xc600-0xc7ff, reaches the bank that bit 1 of 0xc0a0 chooses: its
// first and last byte in each bank hold values of their own, and each pair makes its bank's colour.
TEST(Suna8VideoProbe, ThePaletteWindowsEndsReachTheChosenBank) {
    BoardRig board("brickzn");
    constexpr u8 values[2][2] = {{0x11, 0x22}, {0x33, 0x44}};
    for (u8 bank = 0; bank < 2; ++bank) {
        board.write(0xc0a0, u8(bank << 1));
        board.write(0xc600, values[bank][0]);
        board.write(0xc7ff, values[bank][1]);
    }
    for (u8 bank = 0; bank < 2; ++bank) {
        board.write(0xc0a0, u8(bank << 1));
        EXPECT_EQ(board.read(0xc600), values[bank][0]) << "bank " << int(bank);
        EXPECT_EQ(board.read(0xc7ff), values[bank][1]) << "bank " << int(bank);
    }
    EXPECT_NE(palette_get_color(0x000), palette_get_color(0x100)) << "the banks' first colours";
    EXPECT_NE(palette_get_color(0x0ff), palette_get_color(0x1ff)) << "the banks' last colours";
}

// The text boards' colours are 4-4-4 in a big-endian byte pair; every board's come back with a
// loaded state.
TEST(Suna8VideoProbe, EachWiringsColoursComeBackWithALoadedState) {
    struct Case {
        const char* game;
        u32 address, color;
        Rgb before, after;
    };
    const Case cases[] = {
        {"hardhead", 0xd800 + 2 * 7, 7, gray_levels(1, 2, 3), gray_levels(15, 0, 4)},
        {"rranger", 0xc600 + 2 * 7, 7, gray_levels(1, 2, 3), gray_levels(15, 0, 4)},
        {"hardhea2", 0xc600 + 2 * 7, 7, gray_levels(1, 2, 3), gray_levels(15, 0, 4)},
        {"brickzn", 0xc600 + 2 * 7, 7, gray_levels(4, 0, 0), gray_levels(0, 0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const bool brick_zone = std::string_view(c.game) == "brickzn";
        board.write(c.address, brick_zone ? 0x40 : 0x12);
        board.write(c.address + 1, brick_zone ? 0x00 : 0x30);
        EXPECT_EQ(palette_get_color(c.color), c.before);
        const std::vector<u8> state = state_image_save();
        board.write(c.address, brick_zone ? 0x00 : 0xf0);
        board.write(c.address + 1, brick_zone ? 0x80 : 0x40);
        EXPECT_EQ(palette_get_color(c.color), c.after);
        ASSERT_TRUE(state_image_load(state));
        EXPECT_EQ(palette_get_color(c.color), c.before);
    }
}

}  // namespace
}  // namespace vesk
