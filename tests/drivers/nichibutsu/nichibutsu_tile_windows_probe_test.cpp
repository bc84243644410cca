// Where the Nichibutsu scrolling boards keep a tile's attributes apart from its code, a write to
// the attribute alone redraws the tile it belongs to: the first and last tile that shows of each
// page and of each case of a map of its own, against the places their descriptions give.
#include <gtest/gtest.h>

#include <functional>

#include "support/redraw_probe.h"

namespace vesk {
namespace {

constexpr u32 armedf_text = 0x68000;

// A text tile of the 68000 boards: the code's low byte in word `code_word`, its top bits and the
// colour (bits 4-7) in the low byte of word `attribute_word`. The text alone is on (bit 8 of the
// control word at `control`).
Redraw text_tile(const char* what, const char* game, u32 control, u32 code_word, u32 attribute_word,
                 std::pair<int, int> at) {
    const auto attribute = [=](u8 color) {
        return [=](BoardRig& b) {
            b.write<u16>(armedf_text + 2 * attribute_word, u16(color << 4 | 1));
        };
    };
    return {what,
            game,
            0,
            [=](BoardRig& b) {
                b.write<u16>(control, 0x0100);
                b.write<u16>(armedf_text + 2 * code_word, 0x55);
                attribute(1)(b);
            },
            attribute(2),
            {0, 0x155, 1},
            {0, 0x155, 2},
            at,
            at};
}

// Cop 01's background: codes at 0xd000, attributes (colour in bits 2-4) 0x800 on; unscrolled, tile
// (column, row) at (8 column, 8 row). The foreground's clear pen is 15.
Redraw cop01_tile(const char* what, u32 index, std::pair<int, int> at) {
    const auto attribute = [=](u8 color) {
        return [=](BoardRig& b) { b.write(0xd800 + index, u8(color << 2 | 1)); };
    };
    return {what,
            "cop01",
            1,
            [=](BoardRig& b) {
                b.write(0xd000 + index, 0x23);
                attribute(1)(b);
            },
            attribute(2),
            {1, 0x123, 1},
            {1, 0x123, 2},
            at,
            at,
            true,
            graphics_of(0xff)};
}

// Clash Road's background A: row r's 128 bytes at 0xc000 + 128 r hold layer B's pairs of code and
// colour, then A's; unscrolled, A's tile (c, r) lies at (16 c - 48, 16 r).
Redraw clshroad_a_tile(const char* what, u32 offset, std::pair<int, int> at) {
    const auto color = [=](u8 c) { return [=](BoardRig& b) { b.write(0xc001 + offset, c); }; };
    return {what,
            "clshroad",
            1,
            [=](BoardRig& b) {
                b.write(0xc000 + offset, 0x45);
                color(1)(b);
            },
            color(2),
            {1, 0x45, 1},
            {1, 0x45, 2},
            at,
            at};
}

// Clash Road's foreground: codes at 0xa800, attributes (colour in bits 0-3, the code's top in 4-7)
// 0x400 on, through its mapper: the columns 0-1 and 34-35 take the memory of the hidden rows.
Redraw clshroad_fg_tile(const char* what, u32 index, std::pair<int, int> at) {
    const auto attribute = [=](u8 color) {
        return [=](BoardRig& b) { b.write(0xac00 + index, u8(0x10 | color)); };
    };
    return {what,
            "clshroad",
            2,
            [=](BoardRig& b) {
                b.write(0xa800 + index, 0x67);
                attribute(1)(b);
            },
            attribute(2),
            {2, 0x167, 1},
            {2, 0x167, 2},
            at,
            at};
}

// Terra Cresta's background word w = 32 c + r: code in bits 0-8, colour in 11-14, at (16 c, 16 r);
// its colour byte (the high one) written alone.
Redraw terracre_tile(const char* what, u32 word, std::pair<int, int> at) {
    const auto color = [=](u8 c) {
        return [=](BoardRig& b) { b.write<u8>(0x22000 + 2 * word, u8(c << 3 | 1)); };
    };
    return {what,
            "terracre",
            1,
            [=](BoardRig& b) {
                b.write<u8>(0x22001 + 2 * word, 0x89);
                color(1)(b);
            },
            color(2),
            {1, 0x189, 1},
            {1, 0x189, 2},
            at,
            at,
            true,
            graphics_of(0xff)};
}

TEST(NichibutsuTileWindowsProbe, AnAttributeWrittenAloneRedrawsItsTile) {
    const Redraw redraws[] = {
        // Column-major, 32 tiles a column; the attributes 0x800 words on. Visible x 96-415, y
        // 8-247.
        text_tile("Armed Formation's text, column 12 row 1", "armedf", 0x6d000, 12 * 32 + 1,
                  0x800 + 12 * 32 + 1, {96, 8}),
        text_tile("Armed Formation's text, column 51 row 30", "armedf", 0x6d000, 51 * 32 + 30,
                  0x800 + 51 * 32 + 30, {408, 240}),
        // Two pages of 32 columns, each from the bottom row up with its attributes 0x400 words
        // on: column c, row r at 0x800 (c / 32) + 32 (31 - r) + c % 32, so row 30 of column 0 is
        // word 0x020 and row 1 of column 63 is 0x800 + 0x3c0 + 31 = 0xbdf. The layer is scrolled
        // 128 right, so that page 1's last column shows at x 120.
        text_tile("Terra Force's text, page 0's column 0 row 30", "terraf", 0x7c000, 0x020, 0x420,
                  {128, 240}),
        text_tile("Terra Force's text, page 1's column 31 row 1", "terraf", 0x7c000, 0xbdf, 0xfdf,
                  {120, 8}),
        cop01_tile("Cop 01's background, column 0 row 2", 2 * 64, {0, 16}),
        cop01_tile("Cop 01's background, column 31 row 29", 29 * 64 + 31, {248, 232}),
        clshroad_a_tile("Clash Road's background A, column 3 row 1", 128 + 64 + 6, {0, 16}),
        clshroad_a_tile("Clash Road's background A, column 20 row 14", 14 * 128 + 64 + 40,
                        {272, 224}),
        // Columns 0-1 read row r of memory rows 30-31, columns 34-35 of rows 0-1; column c of
        // 2-33 is byte 32 r + c - 2.
        clshroad_fg_tile("Clash Road's foreground, column 0 row 2", 32 * 30 + 2, {0, 16}),
        clshroad_fg_tile("Clash Road's foreground, column 2 row 2", 32 * 2, {16, 16}),
        clshroad_fg_tile("Clash Road's foreground, column 33 row 29", 32 * 29 + 31, {264, 232}),
        clshroad_fg_tile("Clash Road's foreground, column 35 row 29", 32 * 1 + 29, {280, 232}),
        terracre_tile("Terra Cresta's background, column 0 row 1", 1, {0, 16}),
        terracre_tile("Terra Cresta's background, column 15 row 14", 32 * 15 + 14, {240, 224}),
    };
    expect_redraws(redraws);
}

}  // namespace
}  // namespace vesk
