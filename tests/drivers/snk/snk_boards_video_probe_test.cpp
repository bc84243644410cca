// The pictures of the SNK and Rock-Ola 6502 boards, Lasso's family and Munch Mobile against their
// description: characters of two planes told apart (Sasuke's in the other order), each layer
// where it lands with the screen flipped and not, the colour tables' pens, and Munch Mobile's
// doubled pixels, each worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Pen {
    int x, y;
    u32 color;  // the palette's number
};

void expect_pens(BoardRig& board, const std::vector<Pen>& pens) {
    board.draw();
    for (const Pen& p : pens) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
}

std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

u32 rgb(u32 color) {
    const Rgb c = palette_get_color(color);
    return u32(c.red) << 16 | u32(c.green) << 8 | c.blue;
}

void fill(BoardRig& board, u32 from, u32 to, u8 value, int cpu = 0) {
    for (u32 at = from; at <= to; ++at) board.write(at, value, cpu);
}

struct RockolaCase {
    const char* game;
    const char* low_plane;   // the background ROM of plane offset 0
    const char* high_plane;  // and of half the region
    u32 control;             // the flip's register
    u8 unflipped, flipped;   // its values
    u32 scroll_x;            // 0 where the board has none
    // Background: ROM plane 0 (0x80) and the other (0x40) of code 1 row 0, pixel 7 of row 7 in
    // plane 0; cell 161 (x 8, y 40) in colour 2, pen 0 the background colour.
    u32 bg_pen0, bg_pen1, bg_pen2;
    // Foreground: character RAM 0x1000 0xa0 and 0x1800 0x60 for code 5, cell 162 (x 16, y 40)
    // in colour 3: pixels 0, 1, 2.
    u32 fg0, fg1, fg2;
};

// Vanguard: background colour (colour RAM >> 3) & 7 at base 32, 4 pens each, pen 0 the chosen
// background colour; foreground colour RAM & 7 at base 0; the plane at 0 the pen's high bit.
// Satan of Saturn: colour (RAM >> 2) & 3 and RAM & 3, pen and code exchanged in the tables (pen p
// of colour c is colour 4p + c, the background's 16 on); Sasuke as Satan of Saturn, its planes in
// the other order. Flipped, a cell goes to (8 (31 - column), 8 (31 - row)), turned both ways.
TEST(RockolaVideoProbe, LayersPlanesAndFlips) {
    const RockolaCase cases[] = {
        {"vanguard", "sk5_ic50.bin", "sk5_ic51.bin", 0x3103, 0x08, 0x88, 0x3200, 32, 32 + 8 + 1,
         32 + 8 + 2, 12 + 2, 12 + 1, 12 + 3},
        {"satansat", "zarz135.73", "zarz136.75", 0xb002, 0x00, 0x01, 0, 16, 16 + 4 + 2, 16 + 8 + 2,
         8 + 3, 4 + 3, 12 + 3},
        {"sasuke", "mcs_c", "mcs_d", 0xb002, 0x00, 0x01, 0, 16, 16 + 8 + 2, 16 + 4 + 2, 4 + 3,
         8 + 3, 12 + 3},
    };
    for (const RockolaCase& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game,
                       patterned_rom_with({{c.low_plane, bytes_at(0x800, {{8, 0x80}, {15, 0x01}})},
                                           {c.high_plane, bytes_at(0x800, {{8, 0x40}})}}));
        fill(board, 0x0400, 0x0fff, 0);  // foreground codes, background codes and colours
        fill(board, 0x1000, 0x1fff, 0);
        board.write(c.control, c.unflipped);
        const bool satansat = std::string(c.game) != "vanguard";
        board.write(0x0800 + 161, 1);
        board.write(0x0c00 + 161, satansat ? 0x08 : 0x10);
        board.write(0x0400 + 162, 5);
        board.write(0x0c00 + 162, 0x03);
        board.write(0x1000 + 5 * 8, 0xa0);
        board.write(0x1800 + 5 * 8, 0x60);
        const u32 bg2 = c.bg_pen2, bg1 = c.bg_pen1;
        expect_pens(board, {{8, 40, bg2},
                            {9, 40, bg1},
                            {10, 40, c.bg_pen0},
                            {15, 47, bg2},
                            {16, 40, c.fg0},
                            {17, 40, c.fg1},
                            {18, 40, c.fg2},
                            {19, 40, c.bg_pen0}});
        board.write(c.control, c.flipped);
        expect_pens(board, {{247, 215, bg2},
                            {246, 215, bg1},
                            {240, 208, bg2},
                            {239, 215, c.fg0},
                            {238, 215, c.fg1},
                            {237, 215, c.fg2}});
        if (c.scroll_x) {
            board.write(c.control, c.unflipped);
            board.write(c.scroll_x, 4);
            board.write(c.scroll_x + 0x100, 8);
            expect_pens(board, {{4, 32, bg2}, {5, 32, bg1}, {16, 40, c.fg0}});
            board.write(c.control, c.flipped);  // the scroll goes the other way
            expect_pens(board, {{251, 223, bg2}, {250, 223, bg1}});
        }
    }
}

// Vanguard's control register: bits 0-2 the background colour (pens 32 + 4 x colour), bit 3
// clear the second bank of background characters; Satan of Saturn's background colour register
// picks pen 16 + colour.
TEST(RockolaVideoProbe, BackgroundColourAndBank) {
    {
        BoardRig board("fantasy",
                       patterned_rom_with({{"fs10ic50.bin", bytes_at(0x1000, {{0x808, 0x80}})},
                                           {"fs11ic51.bin", bytes_at(0x1000, {})}}));
        fill(board, 0x0400, 0x0fff, 0);
        fill(board, 0x1000, 0x1fff, 0);
        board.write(0x0800 + 161, 1);
        board.write(0x2103, 0x0a);  // colour 2, the first bank
        expect_pens(board, {{8, 40, 32 + 8}, {9, 40, 32 + 8}});
        board.write(0x2103, 0x02);  // the second bank: code 0x101
        expect_pens(board, {{8, 40, 32 + 2}, {9, 40, 32 + 8}});
    }
    BoardRig board("satansat");
    fill(board, 0x0800, 0x0fff, 0);
    board.write(0xb003, 0x03);
    fill_element(1, 0, 0);
    expect_pens(board, {{100, 100, 16 + 3}});
}

// Lasso's sprites: 4 bytes (y, attributes, colour, x), code 64 x bank + attr & 0x3f, at (x, 240 -
// y) turned by attr bits 6 (x) and 7 (y); with the screen flipped at (240 - x, y) and both turned
// the other way. The characters of the background flip with the screen.
TEST(LassoVideoProbe, SpritesAndTilesWithTheScreenFlippedAndNot) {
    struct Case {
        const char* game;
        u32 sprites;
        u32 tiles;
        u8 control, attr;
        Rectangle sprite, tile;
    } const cases[] = {
        {"lasso", 0x0c00, 0x0400, 0x00, 0x05, pixel(50, 140), pixel(8, 40)},
        {"lasso", 0x0c00, 0x0400, 0x00, 0x45, pixel(65, 140), pixel(8, 40)},
        {"lasso", 0x0c00, 0x0400, 0x00, 0x85, pixel(50, 155), pixel(8, 40)},
        {"lasso", 0x0c00, 0x0400, 0x01, 0x05, pixel(205, 115), pixel(247, 215)},
        {"lasso", 0x0c00, 0x0400, 0x01, 0xc5, pixel(190, 100), pixel(247, 215)},
        {"chameleo", 0x1000, 0x0400, 0x01, 0x05, pixel(205, 115), pixel(247, 215)},
        {"wwjgtin", 0x1000, 0x0800, 0x05, 0x05, pixel(205, 115), pixel(247, 215)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game + std::string(" ") + std::to_string(c.control) + " " +
                     std::to_string(c.attr));
        BoardRig board(c.game);
        board.write(0x1802, c.control);
        fill(board, c.sprites, c.sprites + 0x7f, 0);
        board.write_bytes(c.sprites, {100, c.attr, 3, 50});
        board.write(c.tiles + 161, 7);
        board.write(c.tiles + 0x400 + 161, 5);
        // Wai Wai Jockey's characters lie over its sprites.
        if (std::string(c.game) == "wwjgtin") fill_element(0, 0, 0);
        EXPECT_EQ(corner_of({.set = 1, .code = 5, .color = 3}), c.sprite);
        EXPECT_EQ(corner_of({.set = 0, .code = 7, .color = 5}), c.tile);
    }
}

// Lasso's overlay (colour 63 for every set bit, bit 7 leftmost) turns with the screen; its
// background colour register sets pen 0 of every group of four (red 33, 71, 151 in bits 0-2, green
// in 3-5, blue 79 and 168 in 6-7); Wai Wai Jockey's track, when off, leaves colour 64.
TEST(LassoVideoProbe, OverlayColoursAndTheTrack) {
    {
        BoardRig board("lasso");
        board.write(0x2000 + 100 * 32 + 2, 0x80, 1);
        board.write(0x1802, 0x00);
        board.draw();
        EXPECT_EQ(board.color_at(16, 100), 63u);
        board.write(0x1802, 0x01);
        board.draw();
        EXPECT_EQ(board.color_at(239, 155), 63u);
        board.write(0x1801, 0x53);
        for (const u32 color : {0u, 4u, 60u}) EXPECT_EQ(rgb(color), 104u << 16 | 71u << 8 | 79);
    }
    BoardRig board("wwjgtin");
    board.write(0x1c01, 0xc0);  // colour 62: blue 79 + 168
    EXPECT_EQ(rgb(62), 247u);
    board.write(0x1802, 0x04);  // the track off, the first bank
    fill(board, 0x0800, 0x0bff, 0);
    fill(board, 0x1000, 0x10ff, 0);
    fill_element(0, 0, 0);
    expect_pens(board, {{100, 100, 64}});
}

// Munch Mobile: 8 x 8 tiles of four planes (offsets 8, 12, 0, 4 within each 16-bit row), each bit
// two pixels wide, from the block table at GFX2; a block i at (32 (i / 16), 32 (i % 16)) scrolled
// by -208. The 32 x 32 sprites of three planes 8 KB apart (the highest the pen's bit 2), each bit
// two pixels wide from bit 0 up, the right half 4 KB on; pen 7 clear, colour 4 x bank + 3 - (attr
// & 3) at base 128.
TEST(MunchMobileVideoProbe, TilesAndSpritesPixelByPixel) {
    const std::vector<u8> table = bytes_at(0x1000, {{12, 0x21}});  // block 3's first tile
    const std::vector<u8> tiles = bytes_at(0x1000, {{0x21 * 16 + 1, 0x84}, {0x21 * 16, 0x21}});
    BoardRig board(
        "joyfulr",
        patterned_rom_with({{"b1.2c", table},
                            {"b2.2b", tiles},
                            {"f3j.5g", bytes_at(0x2000, {{160, 0x01}})},
                            {"f2j.3g", bytes_at(0x2000, {{160, 0x02}})},
                            {"f1j.1g", bytes_at(0x2000, {{160, 0x04}, {0x1000 + 160, 0x80}})},
                            {"h", bytes_at(0x2000, {{160, 0x01}})}}));
    fill(board, 0xa800, 0xabff, 0xff);  // no sprites
    fill(board, 0xb800, 0xb8ff, 0);
    board.write(0xb800 + 7 * 16 + 1, 3);
    expect_pens(board, {{16, 32, 64 + 8},
                        {17, 32, 64 + 8},
                        {18, 32, 64 + 4},
                        {19, 32, 64 + 4},
                        {20, 32, 64 + 2},
                        {21, 32, 64 + 2},
                        {22, 32, 64 + 1},
                        {23, 32, 64 + 1}});

    // Sprite 70: its row of 64 at 32 down, 5 more from the attributes; tile 0x7a is code 5.
    board.write(0xa000 + 70, 0x40);
    board.write(0xa800 + 70, 0x7a);
    board.write(0xb000 + 70, 0x80 | 5 << 2 | 1);
    expect_pens(board, {{240, 37, 144 + 4},
                        {241, 37, 144 + 4},
                        {242, 37, 144 + 2},
                        {244, 37, 144 + 1},
                        {246, 37, 144},
                        {270, 37, 144 + 1},
                        {271, 37, 144 + 1}});
    board.write(0xbf07, 0x40);  // the other set: one bit in all three planes
    expect_pens(board, {{242, 37, 144 + 0}});
    EXPECT_NE(board.color_at(240, 37), 144u + 7);
}

// Munch Mobile's status columns: 32 codes each down the screen, at x 304 and 312 from 64 and 96
// of their RAM, at 0 and 8 from 0 and 32.
TEST(MunchMobileVideoProbe, StatusColumnsLand) {
    struct Case {
        u32 offset;
        Rectangle corner;
    } const cases[] = {{64 + 3, pixel(304, 24)},
                       {96 + 4, pixel(312, 32)},
                       {5, pixel(0, 40)},
                       {32 + 6, pixel(8, 48)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        BoardRig board("joyfulr");
        fill(board, 0xbc00, 0xbc7f, 0);
        board.write(0xbc00 + c.offset, 0x41);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x41, .color = 0}), c.corner);
    }
}

}  // namespace
}  // namespace vesk
