// The K051316 on each board that wires it: an 8-bit CPU's window onto its RAM (Ajax's 6809, '88
// Games and Bottom of the Ninth behind their select bits, Chequered Flag's two chips), a 68000's
// high bytes (Over Drive) and low bytes (Hot Chase). Map tile 0 of each chip where its start
// registers put it, one map pixel a screen pixel, with the board's own drawing offsets, facing as
// its colour byte gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/machine.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int at_x = 200, at_y = 100;

struct Chip {
    const char* game;
    std::function<void(BoardRig&)> setup;
    std::function<void(BoardRig&, u32, u8)> ram, reg;
    int x_offset, y_offset;
    int set;
    u8 color_byte;
    u32 color;  // the colour code the board's callback makes of it
    bool flipped;
};

std::function<void(BoardRig&, u32, u8)> bytes_at(u32 base, int cpu = 0) {
    return [=](BoardRig& b, u32 at, u8 v) { b.write(base + at, v, cpu); };
}
std::function<void(BoardRig&, u32, u8)> high_bytes_at(u32 base) {
    return [=](BoardRig& b, u32 at, u8 v) { b.write<u16>(base + 2 * at, u16(v << 8)); };
}
std::function<void(BoardRig&, u32, u8)> low_bytes_at(u32 base) {
    return [=](BoardRig& b, u32 at, u8 v) { b.write<u16>(base + 2 * at, v); };
}

const std::function<void(BoardRig&)> as_started = [](BoardRig&) {};

const Chip chips[] = {
    // Ajax: colour 6 + bit 3, code bits 8-10 from bits 0-2.
    {"ajax", as_started, bytes_at(0x0000, 1), bytes_at(0x0800, 1), 0, 0, 2, 0x08, 7, false},
    // '88 Games: 48 + bits 3-5 + bit 7 as 8; bit 6 flips in x. Its window at 0x3800 shows the
    // chip while the bank lines' bit 4 is clear.
    {"88games", as_started, bytes_at(0x3800), bytes_at(0x5fc0), 0, 0, 2, 0x08, 49, false},
    {"88games", as_started, bytes_at(0x3800), bytes_at(0x5fc0), 0, 0, 2, 0xc8, 57, true},
    // Bottom of the Ninth: 48 + bits 2-5; bit 6 flips in x. 0x0000 shows the chip while 0x1f90
    // bit 5 is clear.
    {"bottom9", as_started, bytes_at(0x0000), bytes_at(0x1ff0), 0, 0, 2, 0x04, 49, false},
    {"bottom9", as_started, bytes_at(0x0000), bytes_at(0x1ff0), 0, 0, 2, 0x44, 49, true},
    // Chequered Flag: chip 0 behind 0x3002 bit 5, x offset 7, colour 16 + bits 2-5; chip 1 of
    // eight bits a pixel, colour 2 + bit 4.
    {"chqflag", [](BoardRig& b) { b.write(0x3002, 0x20); }, bytes_at(0x1000), bytes_at(0x3500), 7,
     0, 1, 0x04, 17, false},
    {"chqflag", as_started, bytes_at(0x2800), bytes_at(0x3600), 0, 0, 2, 0x10, 3, false},
    // Over Drive: the chips' bytes in the high halves of the words; offsets (14, -1) and (15, 0);
    // colour the K053251's base (0 at the start) + bits 2-5, bit 6 flipping in x.
    {"overdriv", as_started, high_bytes_at(0x210000), high_bytes_at(0x1c0000), 14, -1, 2, 0x44, 1,
     true},
    {"overdriv", as_started, high_bytes_at(0x218000), high_bytes_at(0x1c8000), 15, 0, 3, 0x04, 1,
     false},
    // Hot Chase: the low halves; offsets (-88, -16) for both; the picture on with 140004 bit 6.
    // Chip 0's colour is bits 2-7, chip 1's bits 0-5 doubled with code bit 7.
    {"hotchase", [](BoardRig& b) { b.write<u16>(0x140004, 0x40); }, low_bytes_at(0x100000),
     low_bytes_at(0x101000), -88, -16, 1, 0x04, 1, false},
    {"hotchase", [](BoardRig& b) { b.write<u16>(0x140004, 0x40); }, low_bytes_at(0x102000),
     low_bytes_at(0x103000), -88, -16, 2, 0x02, 4, false},
};

// Map pixel x = (256 start x - (89 + x offset) step + screen x . step) << 5 >> 16 with a step of
// 0x800: start x / 8 - 89 - x offset + screen x; and y = start y / 8 - 16 - y offset + screen y.
void put_first_tile(BoardRig& board, const Chip& c, u8 code) {
    c.setup(board);
    const u16 start_x = u16(8 * (89 + c.x_offset - at_x));
    const u16 start_y = u16(8 * (16 + c.y_offset - at_y));
    const u8 registers[12] = {u8(start_x >> 8), u8(start_x), 0x08, 0x00, 0x00, 0x00,
                              u8(start_y >> 8), u8(start_y), 0x00, 0x00, 0x08, 0x00};
    for (u32 r = 0; r < 12; ++r) c.reg(board, r, registers[r]);
    c.ram(board, 0x000, code);
    c.ram(board, 0x400, c.color_byte);
}

TEST(K051316BoardPlaces, EachChipsFirstTileLiesWhereItsStartAndOffsetsPutIt) {
    for (const Chip& c : chips) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, graphics_of(0x00));
        put_first_tile(board, c, 0x21);
        EXPECT_EQ(corner_of({.set = c.set, .code = 0x21, .color = c.color}),
                  pixel(c.flipped ? at_x + 15 : at_x, at_y))
            << "colour byte " << int(c.color_byte);
    }
}

// Chequered Flag draws chip 1's back half (pens without both bits 6 and 7), the sprites of
// priority 0, chip 1's front half, those of priority 1, then chip 0; Ultraman chip 2, chip 1, the
// sprites of priority 0, chip 0, those of priority 1. A sprite at (200, 100) over a tile of one
// chip there: it shows or not. The priority is Chequered Flag's colour bit 4, Ultraman's bit 7.
TEST(K051316BoardPlaces, EachSpritePriorityLiesBetweenTheChipsInItsBoardsOrder) {
    const Chip ultraman[3] = {
        {"ultraman", as_started, low_bytes_at(0x204000), low_bytes_at(0x207f80), 8, 0, 1, 0x08, 1},
        {"ultraman", as_started, low_bytes_at(0x205000), low_bytes_at(0x207fa0), 8, 0, 2, 0x08, 65},
        {"ultraman", as_started, low_bytes_at(0x206000), low_bytes_at(0x207fc0), 8, 0, 3, 0x08,
         129}};
    struct Case {
        const Chip* chip;
        u8 pen;  // of the tile
        u8 sprite_color;
        bool shows;
    };
    const Chip& chq0 = chips[5];
    const Chip& chq1 = chips[6];
    const Case cases[] = {
        {&chq1, 0x41, 0x00, true},         {&chq1, 0xc1, 0x00, false},
        {&chq1, 0xc1, 0x10, true},         {&chq0, 0x01, 0x10, false},
        {&ultraman[2], 0x01, 0x00, true},  {&ultraman[1], 0x01, 0x00, true},
        {&ultraman[1], 0x01, 0x80, true},  {&ultraman[0], 0x01, 0x80, true},
        {&ultraman[0], 0x01, 0x00, false},
    };
    for (const Case& c : cases) {
        const bool on_ultraman = c.chip->game == ultraman[0].game;
        BoardRig board(c.chip->game, graphics_of(0x00));
        put_first_tile(board, *c.chip, 0x21);
        fill_element(c.chip->set, 0x21, c.pen);
        fill_element(0, 0x10, 1);
        const u32 y_field = 256 - at_y;
        const u8 entry[8] = {0x80, 0, 0x10, c.sprite_color, u8(y_field >> 8), u8(y_field), 0, at_x};
        for (u32 i = 0; i < 8; ++i) {
            if (on_ultraman) {
                board.write<u16>(0x304800 + 2 * i, entry[i]);
            } else {
                board.write(0x2400 + i, entry[i]);
            }
        }
        board.draw();
        const u32 sprite_pen =
            16 * (on_ultraman ? 192 + ((c.sprite_color >> 1) & 0x3f) : c.sprite_color & 0x0f) + 1;
        EXPECT_EQ(board.color_at(at_x + 4, at_y + 4) == sprite_pen, c.shows)
            << c.chip->game << " set " << c.chip->set << " pen " << std::hex << int(c.pen)
            << " sprite colour " << int(c.sprite_color);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Over Drive draws chip 0 opaque, chip 1 into the priority map with 1, then its K053247 sprites:
// a colour word with any of bits 5-15 set gives the mask 2, which hides the sprite behind chip 1's
// pixels and not behind chip 0's; a colour word below 0x20 gives 0. A 1 x 1 sprite at the place
// (its centre 8 right and down), the K053246's offsets chosen for its words as the chip's own
// probe does: x = word 3 + 77 - x offset, y = -(word 2 + 22 + y offset).
TEST(K051316BoardPlaces, OverDrivesSpritesHideBehindTheUpperChipByTheirColourWord) {
    struct Case {
        u16 color;
        bool upper_tile;
        bool shows;
    };
    const Case cases[] = {
        {0x0003, true, true}, {0x0023, true, false}, {0x0023, false, true}, {0x8003, true, false}};
    const Chip& upper = chips[8];
    for (const Case& c : cases) {
        BoardRig board("overdriv", graphics_of(0x00));
        if (c.upper_tile) {
            put_first_tile(board, upper, 0x21);
            fill_element(upper.set, 0x21, 1);
        }
        const int x_word = -50, y_word = 20;
        board.write<u16>(0x130000, u16(x_word + 77 - (at_x + 8)), 1);
        board.write<u16>(0x130002, u16(-((at_y + 8) + y_word + 22)), 1);
        const u16 entry[8] = {0xc005, 0x0040, u16(y_word), u16(x_word), 0x40, 0x40, c.color, 0};
        for (u32 k = 0; k < 8; ++k) board.write<u16>(0x118000 + 2 * k, entry[k], 1);
        fill_element(4, 0x40, 1);
        board.draw();
        EXPECT_EQ(board.color_at(at_x + 4, at_y + 4) == 16 * 3 + 1u, c.shows)
            << std::hex << c.color << (c.upper_tile ? " over chip 1" : " over chip 0");
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Ultraman's 1c0018: for chip n, bit 2n wraps its map round and bit 2n + 1 is bit 11 of its tiles'
// codes. Each chip's tile 0 (code 0x21) put where map pixel 512 would lie, 512 pixels on from the
// corner of the map: only a wrapped map shows it there.
TEST(K051316BoardPlaces, UltramansControlWrapsEachChipAndBanksItsTiles) {
    struct Case {
        int chip;
        u16 control;
        u32 code;
        bool beyond;  // the tile put 512 map pixels on
        bool shows;
    };
    const Case cases[] = {
        {0, 0x00, 0x021, false, true}, {0, 0x02, 0x821, false, true}, {1, 0x08, 0x821, false, true},
        {2, 0x20, 0x821, false, true}, {2, 0x08, 0x021, false, true}, {0, 0x00, 0x021, true, false},
        {0, 0x01, 0x021, true, true},  {1, 0x04, 0x021, true, true},  {1, 0x01, 0x021, true, false},
    };
    const u32 rams[3] = {0x204000, 0x205000, 0x206000};
    const u32 registers[3] = {0x207f80, 0x207fa0, 0x207fc0};
    for (const Case& c : cases) {
        BoardRig board("ultraman", graphics_of(0x00));
        board.write<u16>(0x1c0018, c.control);
        const u16 start_x = u16(8 * (89 + 8 - at_x + (c.beyond ? 512 : 0)));
        const u16 start_y = u16(8 * (16 - at_y));
        const u8 r[12] = {u8(start_x >> 8), u8(start_x), 8, 0, 0, 0,
                          u8(start_y >> 8), u8(start_y), 0, 0, 8, 0};
        const u32 chip = u32(c.chip);
        for (u32 i = 0; i < 12; ++i) board.write<u16>(registers[chip] + 2 * i, r[i]);
        board.write<u16>(rams[chip], 0x21);
        board.write<u16>(rams[chip] + 2 * 0x400, 0x08);
        const ElementUse tile{.set = c.chip + 1, .code = c.code, .color = 64 * chip + 1};
        EXPECT_EQ(corner_of(tile), c.shows ? pixel(at_x, at_y) : nowhere)
            << "chip " << c.chip << " control " << std::hex << c.control;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The chip's start and steps at their extremes, on Rollergames (offsets 22 across and 1 down, the
// wrap in 0x0010 bit 5, the visible area columns 112-399 and lines 16-239). The map point at
// screen (x, y) is, in 2048ths of a map pixel, 256 start - (16 + 1) line step - (89 + 22) pixel
// step + x pixel step + y line step, in each axis, as plain numbers; it shows when it lies in the
// 512 x 512 map, or taken round it when the map wraps. One pixel of the map is marked (its tile
// code 0x21 at its cell, colour byte 0): the screen pixels that show it, by those sums.
TEST(K051316BoardPlaces, TheStartAndStepsAtTheirExtremesShowTheMapPointTheirSumsGive) {
    struct Case {
        const char* what;
        u16 start_x, step_xx, step_yx, start_y, step_xy, step_yy;  // registers 0, 2, 4, 6, 8, 10
        int map_x, map_y;                                          // the marked pixel
    };
    constexpr u16 one = 0x0800;  // a map pixel a screen pixel
    const Case cases[] = {
        {"the map's left edge one pixel in", 0xfff0, one, 0, 0x0008, 0, one, 0, 5},
        {"left of the map's left edge", 0xfff0, one, 0, 0x0008, 0, one, 511, 5},
        {"the map's right edge at the last pixel but one", 0x0700, one, 0, 0x0008, 0, one, 511, 5},
        {"right of the map's right edge", 0x0700, one, 0, 0x0008, 0, one, 0, 5},
        {"the map's top edge two lines down", 0x0000, one, 0, 0xfff8, 0, one, 1, 0},
        {"above the map's top edge", 0x0000, one, 0, 0xfff8, 0, one, 1, 511},
        {"above the map's top edge, the line before", 0x0000, one, 0, 0xfff8, 0, one, 1, 510},
        {"the map's bottom edge at the last line but one", 0x0000, one, 0, 0x0910, 0, one, 1, 511},
        {"below the map's bottom edge", 0x0000, one, 0, 0x0910, 0, one, 1, 0},
        {"the most negative start", 0x8000, one, 0, 0x8000, 0, one, 1, 1},
        {"the most positive start", 0x7fff, one, 0, 0x7fff, 0, one, 0, 0},
        {"every step 0", 0x0320, 0, 0, 0x0640, 0, 0, 100, 200},
        {"every step 0, the pixel beside", 0x0320, 0, 0, 0x0640, 0, 0, 101, 200},
        {"no step across", 0x0320, 0, 0, 0x0008, 0, one, 100, 7},
        {"the largest step across", 0x0000, 0x7fff, 0, 0x0008, 0, one, 15, 7},
        {"the largest step across, further on", 0x0000, 0x7fff, 0, 0x0008, 0, one, 511, 7},
        {"the most negative step across", 0x0fff, 0x8000, 0, 0x0008, 0, one, 495, 7},
        {"the most negative step across, past the left", 0x0fff, 0x8000, 0, 0x0008, 0, one, 511, 7},
        {"the largest step down", 0x0008, one, 0, 0x0000, 0, 0x7fff, 6, 31},
        {"the most negative step down", 0x0008, one, 0, 0x0fff, 0, 0x8000, 6, 479},
        {"every step at an extreme, turned", 0x0100, 0x7fff, 0x8000, 0x0100, 0x7fff, 0x7fff, 79,
         47},
        {"every step at an extreme, turned the other way", 0x0f00, 0x8000, 0x7fff, 0x0f00, 0x8000,
         0x8000, 432, 464},
    };
    const Rectangle visible{112, 399, 16, 239};
    const auto map_point = [](i64 start, int pixel_step, int line_step, int x, int y) {
        const i64 sum = 256 * start - 17 * i64{line_step} - 111 * i64{pixel_step} +
                        x * i64{pixel_step} + y * i64{line_step};
        return sum >= 0 ? sum / 2048 : -((-sum + 2047) / 2048);  // rounded down
    };
    for (const Case& c : cases) {
        for (const bool wrap : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (wrap ? ", the map wrapped" : ""));
            Rectangle seen = nowhere;
            for (int y = visible.min_y; y <= visible.max_y; ++y) {
                for (int x = visible.min_x; x <= visible.max_x; ++x) {
                    i64 mx = map_point(i16(c.start_x), i16(c.step_xx), i16(c.step_yx), x, y);
                    i64 my = map_point(i16(c.start_y), i16(c.step_xy), i16(c.step_yy), x, y);
                    if (wrap) {
                        mx = (mx % 512 + 512) % 512;
                        my = (my % 512 + 512) % 512;
                    }
                    if (mx != c.map_x || my != c.map_y) continue;
                    seen = seen.empty()
                               ? pixel(x, y)
                               : Rectangle{std::min(seen.min_x, x), std::max(seen.max_x, x),
                                           std::min(seen.min_y, y), std::max(seen.max_y, y)};
                }
            }
            BoardRig board("rollerg", graphics_of(0x00));
            ASSERT_EQ(Machine->visible_area, visible);
            board.write(0x0010, wrap ? 0x20 : 0x00);
            const u16 r[6] = {c.start_x, c.step_xx, c.step_yx, c.start_y, c.step_xy, c.step_yy};
            for (u32 i = 0; i < 6; ++i) {
                board.write(0x0200 + 2 * i, u8(r[i] >> 8));
                board.write(0x0200 + 2 * i + 1, u8(r[i]));
            }
            const u32 cell = u32(c.map_y / 16 * 32 + c.map_x / 16);
            board.write(0x0800 + cell, 0x21);
            EXPECT_EQ(
                own_pixel_of({.set = 1, .code = 0x21, .color = 0}, c.map_x % 16, c.map_y % 16),
                seen);
        }
    }
}

}  // namespace
}  // namespace vesk
