// The Double Dragon video against its description, on each of its wirings (Double Dragon, Double
// Dragon II, China Gate): the text, the background and a sprite where their bytes put them, with
// the screen flipped and not, each of their pixels in its plane's pen (the text's four planes at
// bits 0, 2, 4 and 6 of each byte, two pixels a byte; the tiles' planes in the region's upper half
// and at bits 0 and 4 of the lower, four pixels a byte).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr u32 text_code = 0x105, tile_code = 0x234;

struct Wiring {
    const char* game;
    u32 text_ram, background_ram, sprite_ram;
    u32 flip_register;  // bit 2 clear flips the screen
    u8 flip_extra;      // the register's other bits, written alongside
    u8 text_attribute;  // code 0x105 in colour 2
    u32 sprite_code;    // colour 5
    u8 sprite_byte2;    // that code's high bits and colour
    u32 sprite_half;    // half the sprite region's bytes
};

// Double Dragon's text attribute is colour << 5 | code bits 8-10, China Gate's colour << 4 |
// code bits 8-11; the sprite's third byte colour << 4 | code bits 8-11, Double Dragon II's
// colour << 5 | code bits 8-12. Bit 4 of 0x3808 keeps the sub CPU asleep.
const Wiring wirings[] = {
    {"ddragon", 0x1800, 0x3000, 0x2800, 0x3808, 0x10, 0x41, 0x345, 0x53, 0x40000},
    {"ddragon2", 0x1800, 0x3000, 0x2800, 0x3808, 0x10, 0x41, 0x1345, 0xb3, 0x60000},
    {"chinagat", 0x2000, 0x2800, 0x3800, 0x3f00, 0x00, 0x21, 0x345, 0x53, 0x40000},
};

// Text: row 0's first byte gives pixel 0 plane 0 (bit 6) and pixel 1 plane 1 (bit 5), the byte
// 8 on pixel 2 plane 2 (bit 2) and pixel 3 plane 3 (bit 1); bit 0 of row 1's byte is its pixel
// 0 of plane 3. Pens 8, 4, 2, 1 along row 0, 1 below the first.
std::vector<GraphicsBytes> text_bytes() {
    const u32 at = text_code * 32;
    return {{REGION_TYPE_GFX1, at, {0x60, 0x01}}, {REGION_TYPE_GFX1, at + 8, {0x06}}};
}

// Tiles: in the lower half, bit 4 of row 0's first byte is pixel 0 of plane 2 and bit 1 pixel 1
// of plane 3; in the upper half, bit 2 is pixel 2 of plane 1 and bit 7 pixel 3 of plane 0; bit 0
// of the byte 16 on is pixel 4 of plane 3. Pens 2, 1, 4, 8, 1 along row 0.
void tile_bytes(std::vector<GraphicsBytes>& fills, int region, u32 code, u32 half) {
    const u32 at = code * 64;
    fills.push_back({region, at, {0x12}});
    fills.push_back({region, at + 16, {0x01}});
    fills.push_back({region, half + at, {0x84}});
}

struct Pen {
    int x, y;
    u32 color;
};

void expect_pens(BoardRig& board, const std::vector<Pen>& pens) {
    board.draw();
    for (const Pen& p : pens) {
        EXPECT_EQ(board.color_at(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    }
}

// Unflipped, the text cell (3, 4) at (24, 32), the background cell (5, 3) (quadrant index 0x35)
// at (80, 48) and a sprite with x byte 100 and y byte 120 at (140, 120); flipped, each turned
// round within the 256 x 256 screen, the first pixel at (255 - x, 255 - y).
TEST(DdragonVideoProbe, EachLayerShowsItsPixelsWhereItsBytesSayFlippedAndNot) {
    for (const Wiring& w : wirings) {
        for (const bool flipped : {false, true}) {
            SCOPED_TRACE(std::string(w.game) + (flipped ? " flipped" : ""));
            std::vector<GraphicsBytes> fills = text_bytes();
            tile_bytes(fills, REGION_TYPE_GFX3, tile_code, 0x20000);
            tile_bytes(fills, REGION_TYPE_GFX2, w.sprite_code, w.sprite_half);
            BoardRig board(w.game, graphics_with(fills));
            for (u32 i = 0; i < 0x800; ++i) {
                board.write(w.text_ram + i, 0);
                board.write(w.background_ram + i, 0);
            }
            for (u32 i = 0; i < 64 * 5; ++i) board.write(w.sprite_ram + i, 0);
            board.write(w.flip_register, u8(w.flip_extra | (flipped ? 0 : 0x04)));
            board.write_bytes(w.text_ram + 2 * (4 * 32 + 3), {w.text_attribute, 0x05});
            board.write_bytes(w.background_ram + 2 * 0x35, {0x1a, 0x34});  // colour 3
            board.write_bytes(w.sprite_ram, {120, 0x80, w.sprite_byte2, u8(w.sprite_code), 100});

            const auto at = [flipped](int x, int y, u32 color) {
                return flipped ? Pen{255 - x, 255 - y, color} : Pen{x, y, color};
            };
            const u32 text = 2 * 16, tile = 256 + 3 * 16, sprite = 128 + 5 * 16;
            expect_pens(board, {at(24, 32, text + 8), at(25, 32, text + 4), at(26, 32, text + 2),
                                at(27, 32, text + 1), at(24, 33, text + 1), at(28, 32, 256),
                                at(80, 48, tile + 2), at(81, 48, tile + 1), at(82, 48, tile + 4),
                                at(83, 48, tile + 8), at(84, 48, tile + 1), at(80, 49, tile),
                                at(140, 120, sprite + 2), at(141, 120, sprite + 1),
                                at(142, 120, sprite + 4), at(143, 120, sprite + 8),
                                at(144, 120, sprite + 1), at(140, 121, 256)});
        }
    }
}

// The background's scroll: 0x3809 (China Gate 0x3e07) x and 0x380a (0x3e06) y, bits 0 and 1 of
// 0x3808 (0x3f00) their bit 8; a cell at (16 col, 16 row) shows at (16 col - x, 16 row - y).
TEST(DdragonVideoProbe, TheScrollBytesAndTheirHighBitsMoveTheBackground) {
    struct Case {
        const char* game;
        u32 x_lo, y_lo, high;
        u8 x, y, high_bits;
        u32 cell;  // quadrant index
        Rectangle corner;
    } const cases[] = {
        {"ddragon", 0x3809, 0x380a, 0x3808, 3, 5, 0x00, 0x035, pixel(77, 43)},
        {"ddragon", 0x3809, 0x380a, 0x3808, 3, 5, 0x01, 0x135, pixel(77, 43)},  // column 21
        {"ddragon", 0x3809, 0x380a, 0x3808, 3, 5, 0x02, 0x235, pixel(77, 43)},  // row 19
        {"chinagat", 0x3e07, 0x3e06, 0x3f00, 3, 5, 0x00, 0x035, pixel(77, 43)},
        {"chinagat", 0x3e07, 0x3e06, 0x3f00, 3, 5, 0x03, 0x335, pixel(77, 43)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.cell));
        BoardRig board(c.game);
        const u32 background = std::string(c.game) == "chinagat" ? 0x2800 : 0x3000;
        for (u32 i = 0; i < 0x800; ++i) board.write(background + i, 0);
        board.write_bytes(background + 2 * c.cell, {0x1a, 0x34});
        board.write(c.high, u8(0x14 | c.high_bits));
        board.write(c.x_lo, c.x);
        board.write(c.y_lo, c.y);
        fill_element(0, 0, 0);
        EXPECT_EQ(corner_of({.set = 2, .code = tile_code, .color = 3}), c.corner);
    }
}

// A sprite of four tiles: code, + 1, + 2 and + 3 at (x - 16, y - 16), (x - 16, y), (x, y - 16)
// and (x, y); with the screen flipped at 240 less each, stepping +16, each tile turned round.
TEST(DdragonVideoProbe, AFourTileSpritesTilesTurnWithTheScreen) {
    struct Case {
        bool flipped;
        Rectangle corners[4];
    } const cases[] = {
        {false, {pixel(124, 104), pixel(124, 120), pixel(140, 104), pixel(140, 120)}},
        {true, {pixel(131, 151), pixel(131, 135), pixel(115, 151), pixel(115, 135)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flipped ? "flipped" : "upright");
        BoardRig board("ddragon");
        for (u32 i = 0; i < 64 * 5; ++i) board.write(0x2800 + i, 0);
        board.write(0x3808, c.flipped ? 0x10 : 0x14);
        board.write_bytes(0x2800, {120, 0xb0, 0x53, 0x40, 100});
        fill_element(0, 0, 0);
        for (u32 k = 0; k < 4; ++k) {
            EXPECT_EQ(corner_of({.set = 1, .code = 0x340 + k, .color = 5}), c.corners[k]) << k;
        }
    }
}

// Xain'd Sleena: the same text and tile formats, each layer's codes at n and attributes at
// n | 0x400 (text: code bits 8-9, colour bits 5-7; backgrounds: code bits 8-10, colour bits 4-6):
// the text cell (3, 4) at (24, 32), background 0's quadrant cell 0x35 at (80, 48) of set 2 (base
// 384), background 1's cell 0x36 at (96, 48) of set 1 (base 256), and a sprite (y, attribute,
// code, x; colour bits 3-5, code bits 8-10) at (239 - 100, 240 - 120) of set 3 (base 128). With
// the screen flipped (0x3a0d bit 0) the layers and the sprite turn round with the screen.
TEST(DdragonVideoProbe, XainsLayersShowTheirPixelsWhereTheirBytesSayFlippedAndNot) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        std::vector<GraphicsBytes> fills = text_bytes();
        tile_bytes(fills, REGION_TYPE_GFX3, tile_code, 0x20000);
        tile_bytes(fills, REGION_TYPE_GFX2, tile_code, 0x20000);
        tile_bytes(fills, REGION_TYPE_GFX4, 0x345, 0x20000);
        BoardRig board("xsleena", graphics_with(fills));
        for (u32 i = 0; i < 0x1800; ++i) board.write(0x2000 + i, 0);
        for (u32 i = 0; i < 0x180; ++i) board.write(0x3800 + i, 0);
        board.write(0x3a0d, flipped ? 1 : 0);
        board.write(0x2000 + 4 * 32 + 3, 0x05);
        board.write(0x2400 + 4 * 32 + 3, 0x41);  // colour 2, code bit 8
        board.write(0x3035, 0x34);
        board.write(0x3435, 0x32);  // colour 3, code bit 9
        board.write(0x2836, 0x34);
        board.write(0x2c36, 0x52);                          // colour 5
        board.write_bytes(0x3800, {120, 0x2b, 0x45, 100});  // colour 5, code bits 8-10 = 3

        const auto at = [flipped](int x, int y, u32 color) {
            return flipped ? Pen{255 - x, 255 - y, color} : Pen{x, y, color};
        };
        const u32 text = 2 * 16, bg0 = 384 + 3 * 16, bg1 = 256 + 5 * 16, sprite = 128 + 5 * 16;
        const int sx = 139;
        expect_pens(board, {at(24, 32, text + 8),
                            at(25, 32, text + 4),
                            at(26, 32, text + 2),
                            at(27, 32, text + 1),
                            at(24, 33, text + 1),
                            at(80, 48, bg0 + 2),
                            at(81, 48, bg0 + 1),
                            at(82, 48, bg0 + 4),
                            at(83, 48, bg0 + 8),
                            at(84, 48, bg0 + 1),
                            at(80, 49, bg0),
                            at(96, 48, bg1 + 2),
                            at(97, 48, bg1 + 1),
                            at(98, 48, bg1 + 4),
                            at(99, 48, bg1 + 8),
                            at(100, 48, bg1 + 1),
                            at(96, 49, 384),
                            at(sx, 120, sprite + 2),
                            at(sx + 1, 120, sprite + 1),
                            at(sx + 2, 120, sprite + 4),
                            at(sx + 3, 120, sprite + 8),
                            at(sx + 4, 120, sprite + 1)});
    }
}

// Xain'd Sleena's line is 256 pixels round: a sprite whose x (239 - byte 3, 256 on when below -6)
// runs past a side edge shows its rest at the other, upright and flipped. Byte 3 250 puts the
// sprite at 245, its last five columns at 0-4; byte 3 243 at -4, its first four at 252-255.
// Flipped, each lands at the mirror: 250 at -5 (columns 0-10) and 251, 243 at 244 and 0-3.
TEST(DdragonVideoProbe, XainsSpritesAcrossASideEdgeShowTheirRestAtTheOther) {
    struct Case {
        u8 x_byte;
        bool flipped;
        std::vector<int> shown, hidden;  // columns of row 125
    };
    const Case cases[] = {
        {250, false, {0, 4, 245, 255}, {5, 244}},
        {243, false, {0, 11, 252, 255}, {12, 251}},
        {250, true, {0, 10, 251, 255}, {11, 250}},
        {243, true, {0, 3, 244, 255}, {4, 243}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.x_byte) << (c.flipped ? " flipped" : ""));
        BoardRig board("xsleena", graphics_of(0));
        fill_element(3, 0x45, 6);
        for (u32 i = 0; i < 0x180; ++i) board.write(0x3800 + i, 0);
        board.write(0x3a0d, c.flipped ? 1 : 0);
        board.write_bytes(0x3800, {120, 0x00, 0x45, c.x_byte});  // colour 0, one tile
        board.draw();
        const int y = c.flipped ? 255 - 125 : 125;
        for (const int x : c.shown) EXPECT_EQ(board.color_at(x, y), 128u + 6) << "at " << x;
        for (const int x : c.hidden) EXPECT_NE(board.color_at(x, y), 128u + 6) << "at " << x;
    }
}

// Xain'd Sleena's four scroll registers, each a low byte and a high byte (high x 256 + low):
// background 1's x at 0x3a00-0x3a01 and y at 0x3a02-0x3a03, background 0's x at 0x3a04-0x3a05
// and y at 0x3a06-0x3a07, each layer's cell at (16 col - x, 16 row - y) round its 512 x 512 map.
// Background 0's cell (21, 19), index 0x335 of the quadrant scan, at (336, 304) less (0x110,
// 0x108) shows at (64, 40); background 1's cell (22, 20), index 0x346, at (352, 320) less (0x130,
// 0x118) at (48, 40). Each tile all pen 7, background 0's in colour 3 (set 2, base 384),
// background 1's in colour 5 (set 1, base 256), its square from the corner on and nothing before.
TEST(DdragonVideoProbe, XainsScrollRegistersMoveEachTheirOwnLayerAndAxis) {
    BoardRig board("xsleena", graphics_of(0));
    for (u32 i = 0; i < 0x1800; ++i) board.write(0x2000 + i, 0);
    fill_element(2, 0x09, 7);
    fill_element(1, 0x0a, 7);
    board.write(0x3000 + 0x335, 0x09);
    board.write(0x3400 + 0x335, 0x30);
    board.write(0x2800 + 0x346, 0x0a);
    board.write(0x2c00 + 0x346, 0x50);
    for (const auto& [address, value] : {std::pair{0x3a00u, 0x30},
                                         {0x3a01u, 0x01},
                                         {0x3a02u, 0x18},
                                         {0x3a03u, 0x01},
                                         {0x3a04u, 0x10},
                                         {0x3a05u, 0x01},
                                         {0x3a06u, 0x08},
                                         {0x3a07u, 0x01}}) {
        board.write(address, u8(value));
    }
    board.draw();
    struct Tile {
        const char* layer;
        int x, y;
        u32 pen;
    } const tiles[] = {{"background 0", 64, 40, 384 + 3 * 16 + 7},
                       {"background 1", 48, 40, 256 + 5 * 16 + 7}};
    for (const Tile& t : tiles) {
        SCOPED_TRACE(t.layer);
        EXPECT_EQ(board.color_at(t.x, t.y), t.pen);
        EXPECT_EQ(board.color_at(t.x + 15, t.y + 15), t.pen);
        EXPECT_NE(board.color_at(t.x - 1, t.y), t.pen);
        EXPECT_NE(board.color_at(t.x, t.y - 1), t.pen);
        EXPECT_NE(board.color_at(t.x + 16, t.y + 15), t.pen);
        EXPECT_NE(board.color_at(t.x + 15, t.y + 16), t.pen);
    }
}

// Super Dodge Ball and V'ball keep the text format for their 64 x 32 tile layers (codes at n,
// attributes at n + 0x800 or at 0x3800 + n; the right half's cells 0x400 on) and the tile format
// for their sprites (y, attribute, code, x; code bits 8-10 and colour bits 3-5 in the attribute,
// bit 6 clear mirroring it). Super Dodge Ball's cell (3, 4) in colour 2 + 8 x the tile bank
// (0x3006 bits 4-5) lands at (24 - 5, 32), every band scrolled by 5; its sprite at (x, 240 - y)
// in colour 5 + 8 x the sprite bank (bits 6-7) at base 512, both turned round with the screen
// (0x3006 bit 0). V'ball's cell at (24 - 4, 32), moved by its scroll's - 4; its sprite at base 128.
TEST(DdragonVideoProbe, TheSixtyFourColumnLayersAndTheirSprites) {
    struct Case {
        const char* game;
        u32 codes, attributes, sprites, control;
        u8 control_value;  // upright
        u32 text_color, sprite_color;
        int text_x;
        bool flips;
    } const cases[] = {
        {"spdodgeb", 0x2000, 0x2800, 0x1000, 0x3006, 0x50, (2 + 8) * 16, 512 + 13 * 16, 19, true},
        {"vball", 0x2800, 0x3800, 0x0800, 0x1009, 0x20, 2 * 16, 128 + 5 * 16, 20, false},
    };
    for (const Case& c : cases) {
        for (const bool flipped : {false, true}) {
            if (flipped && !c.flips) continue;
            SCOPED_TRACE(std::string(c.game) + (flipped ? " flipped" : ""));
            std::vector<GraphicsBytes> fills = text_bytes();
            tile_bytes(fills, REGION_TYPE_GFX2, 0x345, 0x20000);
            BoardRig board(c.game, graphics_with(fills));
            for (u32 i = 0; i < 0x800; ++i) {
                board.write(c.codes + i, 0);
                board.write(c.attributes + i, 0);
            }
            for (u32 i = 0; i < 0x100; ++i) board.write(c.sprites + i, 0);
            board.write(c.control, u8(c.control_value | (flipped ? 1 : 0)));
            board.write(c.codes + 0x83, 0x05);
            board.write(c.attributes + 0x83, 0x41);
            board.write_bytes(c.sprites, {120, 0x6b, 0x45, 100});
            board.draw();
            const auto at = [flipped](int x, int y, u32 color) {
                return flipped ? Pen{255 - x, 255 - y, color} : Pen{x, y, color};
            };
            std::vector<Pen> pens{
                at(100, 120, c.sprite_color + 2), at(101, 120, c.sprite_color + 1),
                at(102, 120, c.sprite_color + 4), at(103, 120, c.sprite_color + 8),
                at(104, 120, c.sprite_color + 1)};
            const int x = c.text_x;
            const u32 t = c.text_color;
            pens.insert(pens.end(), {at(x, 32, t + 8), at(x + 1, 32, t + 4), at(x + 2, 32, t + 2),
                                     at(x + 3, 32, t + 1), at(x, 33, t + 1), at(x + 4, 32, t)});
            expect_pens(board, pens);
        }
    }
}

// Two sprites over each other, codes 0x10 in colour 1 and 0x20 in colour 2 (Double Dragon II's
// colour in bits 5-7): drawn in RAM order, the later entry stands in front, whichever its colour;
// with the entries' order swapped the other one does.
TEST(DdragonVideoProbe, TheLaterOfTwoSpritesStandsInFront) {
    for (const Wiring& w : wirings) {
        const int color_shift = std::string(w.game) == "ddragon2" ? 5 : 4;
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(w.game) + (swapped ? " swapped" : ""));
            BoardRig board(w.game);
            for (u32 i = 0; i < 64 * 5; ++i) board.write(w.sprite_ram + i, 0);
            for (u32 i = 0; i < 0x800; ++i) board.write(w.text_ram + i, 0);
            board.write(w.flip_register, u8(w.flip_extra | 0x04));
            fill_element(0, 0, 0);
            fill_element(1, 0x10, 1);
            fill_element(1, 0x20, 1);
            const auto entry = [&](u32 at, u8 color) {
                board.write_bytes(at, {120, 0x80, u8(color << color_shift), u8(color * 0x10), 100});
            };
            entry(w.sprite_ram, swapped ? 2 : 1);
            entry(w.sprite_ram + 5, swapped ? 1 : 2);
            board.draw();
            EXPECT_EQ(board.color_at(145, 125), 128 + (swapped ? 1 : 2) * 16 + 1);
        }
    }
}

// WWF Superstars keeps the formats in words: the text cell (3, 4) (first word code bits 8-11 and
// colour bits 4-7, second word the code's low byte) at (24, 32); the background's quadrant cell
// 0x35 (colour bits 4-6) at (80, 48) of set 2 (base 256); a sprite of code 0x345 in colour 5 at
// base 128, x byte 0x80 and y byte 0x90 at ((0x100 - byte) & 0x1ff) - 16: (112, 96). With the
// screen flipped (0x18000a bit 0) each stands turned round.
TEST(DdragonVideoProbe, WwfSuperstarsLayersFlippedAndNot) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        std::vector<GraphicsBytes> fills = text_bytes();
        tile_bytes(fills, REGION_TYPE_GFX3, tile_code, 0x40000);
        tile_bytes(fills, REGION_TYPE_GFX2, 0x345, 0x100000);
        BoardRig board("wwfsstar", graphics_with(fills));
        for (u32 i = 0; i < 0x1000; i += 2) {
            board.write<u16>(0x080000 + i, 0);
            board.write<u16>(0x0c0000 + i, 0);
        }
        for (u32 i = 0; i < 0x400; i += 2) board.write<u16>(0x100000 + i, 0);
        board.write<u16>(0x18000a, flipped ? 1 : 0);
        board.write<u16>(0x080000 + 4 * (4 * 32 + 3), 0x21);
        board.write<u16>(0x080000 + 4 * (4 * 32 + 3) + 2, 0x05);
        board.write<u16>(0x0c0000 + 4 * 0x35, 0x32);
        board.write<u16>(0x0c0000 + 4 * 0x35 + 2, 0x34);
        for (const auto& [word, value] :
             {std::pair{0, 0x90}, {1, 0x51}, {2, 0x03}, {3, 0x45}, {4, 0x80}}) {
            board.write<u16>(0x100000 + 2 * u32(word), u16(value));
        }
        const auto at = [flipped](int x, int y, u32 color) {
            return flipped ? Pen{255 - x, 255 - y, color} : Pen{x, y, color};
        };
        const u32 text = 2 * 16, tile = 256 + 3 * 16, sprite = 128 + 5 * 16;
        expect_pens(board, {at(24, 32, text + 8), at(25, 32, text + 4), at(26, 32, text + 2),
                            at(27, 32, text + 1), at(24, 33, text + 1), at(80, 48, tile + 2),
                            at(81, 48, tile + 1), at(82, 48, tile + 4), at(83, 48, tile + 8),
                            at(84, 48, tile + 1), at(80, 49, tile), at(112, 96, sprite + 2),
                            at(113, 96, sprite + 1), at(114, 96, sprite + 4),
                            at(115, 96, sprite + 8), at(116, 96, sprite + 1)});
    }
}

}  // namespace
}  // namespace vesk
