// The early Technos 6502 boards' video against their descriptions (Mat Mania and Mania
// Challenge, Syusse Oozumou, Mysterious Stones, Tag Team Wrestling): each layer's element where
// its cell or entry puts it, its three planes and pixels told apart. Every layout here keeps a
// row of eight pixels in one byte of each plane, bit 7 leftmost; a 16 x 16 element's left column
// is its second 16 bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Pixel 0 of the top plane, pixel 1 of the middle and pixel 2 of the bottom plane set: pens 4, 2
// and 1; for a 16 x 16 element also pixel 8 of the bottom plane.
void three_planes(std::vector<GraphicsBytes>& fills, int region, std::array<u32, 3> plane_bytes,
                  u32 code, int size) {
    const u32 at = code * u32(size * size / 8) + (size == 16 ? 16 : 0);
    fills.push_back({region, plane_bytes[0] + at, {0x80}});
    fills.push_back({region, plane_bytes[1] + at, {0x40}});
    fills.push_back({region, plane_bytes[2] + at, {0x20}});
    if (size == 16) fills.push_back({region, plane_bytes[2] + at - 16, {0x80}});
}

struct Pen {
    int x, y;
    u32 color;
};

// Pens 4, 2, 1 along the row from (x, y), and 1 at x + 8 for a 16 x 16 element; an opaque
// layer's pen 0 after them.
// With the screen flipped, each pixel turned round within the 256 x 256 screen.
std::vector<Pen> planes_at(int x, int y, u32 first_pen, int size, bool opaque = false,
                           bool flipped = false) {
    std::vector<Pen> pens{
        {x, y, first_pen + 4}, {x + 1, y, first_pen + 2}, {x + 2, y, first_pen + 1}};
    if (opaque) pens.push_back({x + 3, y, first_pen});
    if (size == 16) pens.push_back({x + 8, y, first_pen + 1});
    if (flipped) {
        for (Pen& p : pens) p = {255 - p.x, 255 - p.y, p.color};
    }
    return pens;
}

void append(std::vector<Pen>& pens, const std::vector<Pen>& more) {
    pens.insert(pens.end(), more.begin(), more.end());
}

void expect_pens(BoardRig& board, const std::vector<Pen>& pens) {
    board.draw();
    for (const Pen& p : pens) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
}

void clear(BoardRig& board, u32 from, u32 count) {
    for (u32 i = 0; i < count; ++i) board.write(from + i, 0);
}

// Mat Mania's page 0 cell 0x21 (column 1 from the right, row 1) at (224, 16), code 0x105
// (colour byte bit 3, or Mania Challenge's bits 0-1) in colour 2 of set 1 (base 32); a sprite of
// code 0x123 (attribute bits 4-7 the high bits) in colour 1 at (239 - 100, 240 - 100) of set 2
// (base 64); the text cell 0x43 at (8 x 29, 24), code 0x105 in colour 3 of set 0. Mat Mania's
// planes: tiles 0x8000, 0x4000, 0 bytes from the top plane down, sprites 0x38000, 0x1c000, 0;
// Mania Challenge's tiles 0x10000, 0x8000, 0 and sprites the other way, 0, 0x1c000, 0x38000.
TEST(TechnosVideoProbe, MatManiaLayersPixelByPixel) {
    struct Case {
        const char* game;
        u8 page_color;
        std::array<u32, 3> tiles, sprites;
    } const cases[] = {
        {"matmania", 0x28, {0x8000, 0x4000, 0}, {0x38000, 0x1c000, 0}},
        {"maniach", 0x21, {0x10000, 0x8000, 0}, {0, 0x1c000, 0x38000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        std::vector<GraphicsBytes> fills;
        three_planes(fills, REGION_TYPE_GFX1, {0x4000, 0x2000, 0}, 0x105, 8);
        three_planes(fills, REGION_TYPE_GFX2, c.tiles, 0x105, 16);
        three_planes(fills, REGION_TYPE_GFX3, c.sprites, 0x123, 16);
        BoardRig board(c.game, graphics_with(fills));
        clear(board, 0x0780, 0x60);
        clear(board, 0x1000, 0x800);
        clear(board, 0x2000, 0x800);
        board.write(0x3000, 0);
        board.write(0x3020, 0);
        board.write(0x2021, 0x05);
        board.write(0x2221, c.page_color);
        board.write_bytes(0x0780, {0x19, 0x23, 100, 100});
        board.write(0x1043, 0x05);
        board.write(0x1443, 0x31);
        std::vector<Pen> pens = planes_at(224, 16, 32 + 2 * 8, 16, true);
        append(pens, planes_at(139, 140, 64 + 8, 16));
        append(pens, planes_at(232, 24, 3 * 8, 8));
        expect_pens(board, pens);
    }
}

// Syusse Oozumou: the background cell 0x21 at (224, 16), code 0x45 in colour 2 of set 1 (base
// 32); the foreground cell 0x43 at (232, 24), code 0x105 in colour 3 of set 0; a sprite of code
// 0x423 in colour 1 at (139, 140) of set 2 (base 64). Planes 0x4000, 0x2000 and 0 bytes from the
// top down, the sprites' 0x14000, 0xa000 and 0.
TEST(TechnosVideoProbe, SyusseOozumouLayersPixelByPixel) {
    std::vector<GraphicsBytes> fills;
    three_planes(fills, REGION_TYPE_GFX1, {0x4000, 0x2000, 0}, 0x105, 8);
    three_planes(fills, REGION_TYPE_GFX2, {0x4000, 0x2000, 0}, 0x45, 16);
    three_planes(fills, REGION_TYPE_GFX3, {0x14000, 0xa000, 0}, 0x423, 16);
    BoardRig board("ssozumo", graphics_with(fills));
    clear(board, 0x0780, 0x80);
    clear(board, 0x2000, 0x800);
    clear(board, 0x3000, 0x400);
    board.write(0x4020, 0);
    board.write(0x3021, 0x45);
    board.write(0x3221, 0x20);
    board.write(0x2043, 0x05);
    board.write(0x2443, 0x31);
    board.write_bytes(0x0780, {0x49, 0x23, 100, 100});
    std::vector<Pen> pens = planes_at(224, 16, 32 + 2 * 8, 16, true);
    append(pens, planes_at(139, 140, 64 + 8, 16));
    append(pens, planes_at(232, 24, 3 * 8, 8));
    expect_pens(board, pens);
}

// Mysterious Stones, upright and flipped (bit 7 of 0x2000, which also takes the foreground's
// colour from bits 0 and 1 swapped: 0x01 is colour 2): the background (16 x 32 cells, columns
// from the right) cell 0x21 at (224, 16), code 0x105 (attribute bit 0) of set 1 (base 16); the
// foreground cell 0x43 at (232, 24), code 0x105 of set 0 (base 24) in colour 2; a sprite of code
// 0x123 (attribute bit 4) in colour 1 at (140, 140) of set 2 (base 0). Planes a third, two thirds
// and none of each region from the top down.
TEST(TechnosVideoProbe, MysteriousStonesLayersPixelByPixelFlippedAndNot) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        std::vector<GraphicsBytes> fills;
        three_planes(fills, REGION_TYPE_GFX1, {0x4000, 0x8000, 0}, 0x105, 8);
        three_planes(fills, REGION_TYPE_GFX2, {0x4000, 0x8000, 0}, 0x105, 16);
        three_planes(fills, REGION_TYPE_GFX1, {0x4000, 0x8000, 0}, 0x123, 16);
        BoardRig board("mystston", graphics_with(fills));
        clear(board, 0x0780, 0x60);
        clear(board, 0x1000, 0xc00);
        board.write(0x2020, 0);
        board.write(0x2000, flipped ? 0x81 : 0x01);
        board.write(0x1821, 0x05);
        board.write(0x1a21, 0x01);
        board.write(0x1043, 0x05);
        board.write(0x1443, 0x01);
        board.write_bytes(0x0780, {0x19, 0x23, 100, 100});
        std::vector<Pen> pens = planes_at(224, 16, 16, 16, true, flipped);
        append(pens, planes_at(140, 140, 8, 16, false, flipped));
        append(pens, planes_at(232, 24, 24 + 2 * 8, 8, false, flipped));
        expect_pens(board, pens);
    }
}

// Tag Team Wrestling: the character cell 0x83 (row 4, column 3 from the right) at (224, 32),
// code 0x105 (the colour RAM's byte its high bits) of set 0 in colour 0; a sprite (the list's
// first entry) of code 0x123 (attribute bits 4-5 the bank) in colour 2 x 0 + 1 at (140, 140) of
// set 1. Planes 0xc000, 0x6000 and 0 bytes from the top down.
TEST(TechnosVideoProbe, TagTeamLayersPixelByPixel) {
    std::vector<GraphicsBytes> fills;
    three_planes(fills, REGION_TYPE_GFX1, {0xc000, 0x6000, 0}, 0x105, 8);
    three_planes(fills, REGION_TYPE_GFX1, {0xc000, 0x6000, 0}, 0x123, 16);
    BoardRig board("bigprowr", graphics_with(fills));
    clear(board, 0x4800, 0x800);
    board.write(0x4883, 0x05);
    board.write(0x4c83, 0x01);
    board.write_bytes(0x4800, {0x11, 0x23, 100, 100});
    std::vector<Pen> pens = planes_at(224, 32, 0, 8, true);
    append(pens, planes_at(140, 140, 8, 16));
    expect_pens(board, pens);
}

// Renegade. The text (three planes at bits 2, 4 and 6 of each byte, two pixels a byte: pixel 0's
// at bits 4, 2 and 0, pixel 1's at 5, 3 and 1, pixel 2's in the byte 8 on) cell (3, 2) at (24,
// 16), code 0x105 (attribute bits 0-1) in colour 2 (bits 6-7). The background's layouts A and C
// (planes {4, 0x40000, 0x40004} and {0x20004, 0x80000, 0x80004} bits from the set's start, four
// pixels a byte, pixel 0 at bit 3 of each): cell (49, 1) in set 1 (layout A) and cell (50, 1) in
// set 7 (layout C from 0x18000), colour 1 (bits 5-7) at base 192, the layer's offset of 256
// bringing them round its 1024 pixels to (16, 16) and (32, 16) at scroll 0; a sprite (y, attribute,
// code, x) of set 9 + attribute bits 0-3 in colour attribute bits 4-5 at base 128, at (x, 256 - y);
// with the screen flipped (0x3803 written 0) the text and the sprite turn round within the 240
// lines shown.
TEST(TechnosVideoProbe, RenegadeLayersPixelByPixel) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        const auto layout_a = [](std::vector<GraphicsBytes>& fills, int region, u32 top, u32 lower,
                                 u32 code) {
            fills.push_back({region, top + code * 64, {0x01}});       // pixel 0 pen 4
            fills.push_back({region, top + code * 64 + 16, {0x01}});  // pixel 4 pen 4
            fills.push_back({region, lower + code * 64, {0x24}});     // pixel 1 pen 2, 2 pen 1
        };
        std::vector<GraphicsBytes> fills{{REGION_TYPE_GFX1, 0x105 * 32, {0x18}},
                                         {REGION_TYPE_GFX1, 0x105 * 32 + 8, {0x01}}};
        layout_a(fills, REGION_TYPE_GFX2, 0, 0x8000, 0x45);
        layout_a(fills, REGION_TYPE_GFX2, 0x1c000, 0x28000, 0x46);
        layout_a(fills, REGION_TYPE_GFX3, 0, 0x8000, 0x23);
        BoardRig board("renegade", graphics_with(fills));
        clear(board, 0x1800, 0x1800);
        board.write(0x3800, 0);
        board.write(0x3801, 0);
        board.write(0x3803, 1);
        board.write(0x1800 + 0x43, 0x05);
        board.write(0x1c00 + 0x43, 0x81);
        board.write(0x2800 + 64 + 49, 0x45);
        board.write(0x2c00 + 64 + 49, 0x20);
        board.write(0x2800 + 64 + 50, 0x46);
        board.write(0x2c00 + 64 + 50, 0x26);
        board.write_bytes(0x2000, {100, 0x10, 0x23, 100});
        std::vector<Pen> pens{{24, 16, 16 + 4}, {25, 16, 16 + 2}, {26, 16, 16 + 1}};
        for (const int x : {16, 32}) {
            append(pens, {{x, 16, 200 + 4},
                          {x + 1, 16, 200 + 2},
                          {x + 2, 16, 200 + 1},
                          {x + 3, 16, 200},
                          {x + 4, 16, 200 + 4}});
        }
        append(
            pens,
            {{100, 156, 136 + 4}, {101, 156, 136 + 2}, {102, 156, 136 + 1}, {104, 156, 136 + 4}});
        if (flipped) {
            board.write(0x3803, 0);
            board.draw();
            for (Pen& p : pens) {
                // The text and the sprite turn round within the 240 lines shown, the text's y
                // offset of 16 taking up the 16 that are not.
                if (p.color < 192) p = {255 - p.x, 239 - p.y, p.color};
                if (p.color >= 192) continue;
                EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
            }
            continue;
        }
        expect_pens(board, pens);
    }
}

// Battle Lane Vol. 5. A tile (planes at bits 0x40004, 4 and 0 from the top down, a row four
// bytes, pixel 0 at bit offset 24) of set 1, code 0x45 in colour 2 at base 32, cell 0x35 at (80,
// 48), drawn mirrored: its pixel 0 at x 95. A sprite (planes a third of the region apart, pixel
// 0 at bit 0 of its row's byte, the bottom row first) of code 0x123 (attribute bit 5) in
// colour 1 at (240 - 100, 240 - 100), attribute bits 1 and 2 set leaving it unmirrored.
TEST(TechnosVideoProbe, BattleLaneTilesAndSpritesPixelByPixel) {
    const u32 tile = 0x45 * 64, sprite = 0x123 * 32;
    BoardRig board("battlane", graphics_with({{REGION_TYPE_GFX2, 0x8000 + tile + 3, {0x08}},
                                              {REGION_TYPE_GFX2, tile + 2, {0x80, 0x24}},
                                              {REGION_TYPE_GFX1, sprite + 15, {0x01}},
                                              {REGION_TYPE_GFX1, 0x8000 + sprite + 15, {0x02}},
                                              {REGION_TYPE_GFX1, 0x10000 + sprite + 15, {0x04}},
                                              {REGION_TYPE_GFX1, 0x10000 + sprite + 31, {0x01}}}));
    clear(board, 0x1000, 0x800);
    clear(board, 0x1800, 0x100);
    clear(board, 0x1c00, 3);
    board.write(0x1c03, 0x0e);
    board.write(0x1000 + 0x35, 0x45);
    board.write(0x1400 + 0x35, 0x04);
    board.write_bytes(0x1800, {100, 0x2f, 100, 0x23});
    expect_pens(board, {{95, 48, 48 + 4},
                        {94, 48, 48 + 2},
                        {93, 48, 48 + 1},
                        {92, 48, 48},
                        {91, 48, 48 + 1},
                        {140, 140, 8 + 4},
                        {141, 140, 8 + 2},
                        {142, 140, 8 + 1},
                        {148, 140, 8 + 1},
                        {143, 140, 32}});
}

// Bogey Manor's text and background take two planes from the nibbles of a byte, the left four
// pixels 0x2000 bytes on from the right four, pixel 0 at bit 3 of its nibble. Text set 0 (planes
// 0x40004, 0, 4) and background set 3 (the same over 16 x 16): pixel 0 of the top plane at bit 0
// of the byte 0xa000 on, pixels 1 and 2 of the others at bits 5 and 2 of the byte 0x2000 on,
// pixel 4 of the middle plane at bit 4 of the element's first byte: pens 4, 2, 1 and 2. Set 1
// (planes 0x40000, 0x8000, 0x8004) and set 6 (the same from byte 0x4000): the top plane's pixel 0
// at bit 4 of 0xa000 on, the others' at 0x3000 and 0x1000 on. The text cell 0x43 at (24, 16)
// with code 53 (colour 1) from set 0, cell 0x44 at (32, 16) with code 0x220 (colour 1) from set
// 1, at base 16; the background cell 0x35 at (80, 48) in set 3 and 0x36 at (96, 48) in set 6
// (attribute bit 0 and code bit 7), at base 144; a sprite at (100, 240 - 100) of code 0x123
// (attribute bit 6) in colour 1, unmirrored with attribute bit 2 set.
TEST(TechnosVideoProbe, BogeyManorLayersPixelByPixel) {
    // The top planes' bytes lie in ROMs loaded in pieces of 0x1000 (0x8000 and 0xa000; 0x8000
    // to 0xe000): a piece's bytes are given at its place in the ROM, 0x1000 a piece.
    const auto nibbles = [](std::vector<GraphicsBytes>& fills, int region, u32 top_in_rom,
                            u8 top_bits, u32 lower, u32 at) {
        fills.push_back({region, top_in_rom + at, {top_bits}});
        fills.push_back({region, lower + 0x2000 + at, {0x24}});
        fills.push_back({region, lower + at, {0x10}});
    };
    std::vector<GraphicsBytes> fills;
    nibbles(fills, REGION_TYPE_GFX1, 0x9000, 0x01, 0, 53 * 8);         // 0xa000
    nibbles(fills, REGION_TYPE_GFX1, 0x9000, 0x10, 0x1000, 0x20 * 8);  // 0xa000
    nibbles(fills, REGION_TYPE_GFX3, 0x9000, 0x01, 0, 5 * 32);         // 0xa000
    nibbles(fills, REGION_TYPE_GFX3, 0xb000, 0x10, 0x5000, 5 * 32);    // 0xe000
    three_planes(fills, REGION_TYPE_GFX2, {0x8000, 0x4000, 0}, 0x123, 16);
    BoardRig board("bogeyman", graphics_with(fills));
    clear(board, 0x1800, 0x800);
    clear(board, 0x2000, 0x200);
    clear(board, 0x2800, 0x400);
    board.write(0x1800 + 0x43, 53);
    board.write(0x1800 + 0x44, 0x20);
    board.write(0x1c00 + 0x44, 0x02);
    board.write(0x2035, 0x05);
    board.write(0x2135, 0x04);  // colour 2
    board.write(0x2036, 0x85);
    board.write(0x2136, 0x03);  // colour 1
    board.write_bytes(0x2800, {0x4d, 0x23, 100, 100});
    std::vector<Pen> pens;
    const auto nibble_pens = [&pens](int x, int y, u32 first, bool opaque) {
        append(pens, {{x, y, first + 4},
                      {x + 1, y, first + 2},
                      {x + 2, y, first + 1},
                      {x + 4, y, first + 2}});
        if (opaque) pens.push_back({x + 3, y, first});
    };
    nibble_pens(24, 16, 16 + 8, false);
    nibble_pens(32, 16, 16 + 8, false);
    nibble_pens(80, 48, 144 + 16, true);
    nibble_pens(96, 48, 144 + 8, true);
    append(pens, planes_at(100, 140, 8, 16));
    expect_pens(board, pens);
}

// Each board's scroll registers: a background element whose own first pixel stands at (x, y)
// unscrolled shows at (x - scroll x, y - scroll y), the high bits adding 256. Syusse Oozumou's
// and Mat Mania's pages scroll up by 0x4020 and 0x3020, Mysterious Stones' background by 0x2020;
// Battle Lane's by 0x1c01 and 0x1c02 with bit 0 of 0x1c00 and of 0x1c03 above them (its tiles
// mirrored, their first pixel at x + 15); Renegade's by 0x3800 and 0x3801 less the layer's offset
// of 256; V'ball's by its scroll's - 4 - 0x100c, bit 1 of 0x1008 adding 256.
TEST(TechnosVideoProbe, EachScrollRegisterMovesItsLayer) {
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u8>> writes;
        ElementUse element;
        Rectangle corner;
    } const cases[] = {
        {"ssozumo", {{0x3021, 0x45}, {0x3221, 0x20}, {0x4020, 8}}, {1, 0x45, 2}, pixel(224, 8)},
        {"matmania", {{0x2021, 0x05}, {0x2221, 0x28}, {0x3020, 8}}, {1, 0x105, 2}, pixel(224, 8)},
        {"mystston", {{0x1821, 0x05}, {0x1a21, 0x01}, {0x2020, 8}}, {1, 0x105, 0}, pixel(224, 8)},
        {"battlane",
         {{0x1035, 0x45}, {0x1435, 0x04}, {0x1c01, 3}, {0x1c02, 5}},
         {1, 0x45, 2},
         pixel(92, 43)},
        {"battlane",
         {{0x1135, 0x45}, {0x1535, 0x04}, {0x1c00, 0x01}, {0x1c01, 3}, {0x1c02, 5}},
         {1, 0x45, 2},
         pixel(92, 43)},  // column 21
        {"battlane",
         {{0x1235, 0x45}, {0x1635, 0x04}, {0x1c03, 0x0f}, {0x1c01, 3}, {0x1c02, 5}},
         {1, 0x45, 2},
         pixel(92, 43)},  // row 19
        {"renegade", {{0x2800 + 64 + 49, 0x45}, {0x3800, 3}}, {1, 0x45, 0}, pixel(13, 16)},
        {"renegade",
         {{0x2800 + 64 + 1, 0x45}, {0x3800, 3}, {0x3801, 1}},
         {1, 0x45, 0},
         pixel(13, 16)},
        {"vball", {{0x2883, 0x05}, {0x3883, 0x41}, {0x100c, 3}}, {0, 0x105, 2}, pixel(17, 32)},
        {"vball",
         {{0x2c83, 0x05}, {0x3c83, 0x41}, {0x100c, 3}, {0x1008, 0x02}},
         {0, 0x105, 2},
         pixel(17, 32)},  // column 35
    };
    const std::vector<std::pair<const char*, std::vector<std::pair<u32, u32>>>> clears = {
        {"ssozumo", {{0x3000, 0x400}, {0x2000, 0x800}, {0x0780, 0x80}}},
        {"matmania", {{0x2000, 0x800}, {0x1000, 0x800}, {0x0780, 0x60}}},
        {"mystston", {{0x1000, 0xc00}, {0x0780, 0x60}}},
        {"battlane", {{0x1000, 0x800}, {0x1800, 0x100}, {0x1c00, 4}}},
        {"renegade", {{0x1800, 0x1800}}},
        {"vball", {{0x2800, 0x800}, {0x3800, 0x800}, {0x0800, 0x100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.writes.back().first));
        BoardRig board(c.game);
        for (const auto& [game, ranges] : clears) {
            if (std::string(game) != c.game) continue;
            for (const auto& [from, count] : ranges) clear(board, from, count);
        }
        if (std::string(c.game) == "battlane") board.write(0x1c03, 0x0e);
        for (const auto& [address, value] : c.writes) board.write(address, value);
        if (c.element.set != 0) fill_element(0, 0, 0);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// Scrambled Egg and Dommy through the Burger Time video: the character cell 0x43 (column 2 from
// the right, row 3) at (232, 24), code 0x105 (the colour RAM's bits 0-1 its high bits) of set 0,
// planes 0x4000, 0x2000 and 0 bytes from the top down; sprite 0 (flags at video RAM 0, code at
// 0x20, y at 0x40, x at 0x60) at (240 - 100, 240 - 100) from set 1. With the screen flipped (bit
// 0 of 0x2000, Dommy's 0x4001) each stands turned round.
TEST(TechnosVideoProbe, ScrambledEggsCharactersAndSpritesFlippedAndNot) {
    struct Case {
        const char* game;
        u32 video, color, flip;
    } const cases[] = {{"scregg", 0x1000, 0x1400, 0x2000}, {"dommy", 0x2000, 0x2400, 0x4001}};
    for (const Case& c : cases) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(std::string(c.game) + (flipped ? " flipped" : ""));
            std::vector<GraphicsBytes> fills;
            three_planes(fills, REGION_TYPE_GFX1, {0x4000, 0x2000, 0}, 0x105, 8);
            three_planes(fills, REGION_TYPE_GFX1, {0x4000, 0x2000, 0}, 0x23, 16);
            BoardRig board(c.game, graphics_with(fills));
            clear(board, c.video, 0x800);
            board.write(c.flip, flipped ? 1 : 0);
            board.write(c.video + 0x43, 0x05);
            board.write(c.color + 0x43, 0x01);
            for (const auto& [at, value] :
                 {std::pair{0x00, 0x01}, {0x20, 0x23}, {0x40, 100}, {0x60, 100}}) {
                board.write(c.video + u32(at), u8(value));
            }
            std::vector<Pen> pens = planes_at(232, 24, 0, 8, true, flipped);
            append(pens, planes_at(140, 140, 0, 16, false, flipped));
            expect_pens(board, pens);
        }
    }
}

// Dommy shows x 0-247 and lines 8-247; flipped (0x4001 bit 0) the shown area is their mirror, x
// 8-255. Its sprites lie at x = 240 - X and y = 240 - Y, flipped at x = X and y = Y with both own
// flips inverted. So a sprite placed left of the screen (X 248 gives -8, X 255 gives -15) shows its
// right part from column 0, as on no board that shows x 8-247; X 0 shows its column 7 at 247 and
// column 8 nowhere; Y 240 its row 8 on line 8 and Y 0 its row 7 on line 247. Flipped, X 248 shows
// column 7 at 255, X 0 column 8 at 8, and Y 0 and Y 240 the top and bottom as upright. Each in its
// four own flips (flags bit 2 x, bit 1 y).
TEST(TechnosVideoProbe, DommysSpritePartlyOffEachEdgeShowsItsPartThere) {
    const struct {
        const char* what;
        bool flipped;
        u8 x, y;
        int column, row, past_column, past_row;  // of the sprite as drawn
        Rectangle seen;
    } cases[] = {
        {"left edge, x -8", false, 248, 140, 8, 0, 7, 0, pixel(0, 100)},
        {"left edge, x -15", false, 255, 140, 15, 0, 14, 0, pixel(0, 100)},
        {"right edge", false, 0, 140, 7, 0, 8, 0, pixel(247, 100)},
        {"top edge", false, 140, 240, 0, 8, 0, 7, pixel(100, 8)},
        {"bottom edge", false, 140, 0, 0, 7, 0, 8, pixel(100, 247)},
        {"flipped, right edge", true, 248, 100, 7, 0, 8, 0, pixel(255, 100)},
        {"flipped, left edge", true, 0, 100, 8, 0, 7, 0, pixel(8, 100)},
        {"flipped, top edge", true, 100, 0, 0, 8, 0, 7, pixel(100, 8)},
        {"flipped, bottom edge", true, 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    };
    for (const auto& c : cases) {
        for (u32 flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << c.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : ""));
            BoardRig board("dommy", graphics_of(0x00));
            clear(board, 0x2000, 0x800);
            board.write(0x4001, c.flipped ? 1 : 0);
            const u8 bytes[] = {u8(1 | (flip_y ? 2 : 0) | (flip_x ? 4 : 0)), 0x45, c.y, c.x};
            for (u32 k = 0; k < 4; ++k) board.write(0x2000 + 0x20 * k, bytes[k]);
            const auto own = [&](int column, int row) {
                return own_pixel_of({.set = 1, .code = 0x45, .color = 0},
                                    flip_x != c.flipped ? 15 - column : column,
                                    flip_y != c.flipped ? 15 - row : row);
            };
            EXPECT_EQ(own(c.column, c.row), c.seen);
            EXPECT_EQ(own(c.past_column, c.past_row), nowhere);
        }
    }
}

}  // namespace
}  // namespace vesk
