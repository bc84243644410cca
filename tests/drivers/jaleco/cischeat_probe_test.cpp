// The Cisco Heat family against the values its description gives: every set pixel by pixel and
// the sprite ROM's interleaved halves; each board's colour windows and the palette word's guns; a
// tile through each board's layer registers; a flat road line's scroll and wrap, a zoomed line's
// steps; sprites of both formats, their grids, flips, sizes and signed places; which of two
// sprites is in front; each board's order of roads, sprites and layers by class; the control
// registers' reads, the gear, the input select; the interrupts a frame; the reset lines and sound
// commands; Cisco Heat's sub CPUs' data; Scud Hammer's ports; the sound levels.
#include <gtest/gtest.h>

#include <string_view>

#include "audio/sound_latch.h"
#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/jaleco/counting_sound_program.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/heard.h"
#include "support/interrupt_log.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "support/sprite_order_probe.h"
#include "video/blit.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 control = 0x080000;  // the driving boards' control registers
constexpr u32 sprites = 0x0f8000;
constexpr int road0_cpu = 1, road1_cpu = 2, sound_cpu = 3;

struct Sets {
    const char* game;
    std::array<int, 6> first_color, colors;
    bool quarters = false;  // Scud Hammer's sprites are four 8x8 quarters
};

TEST(CischeatProbe, EverySetPixelByPixel) {
    const Sets boards[] = {
        {"bigrun", {0, 256, 3584, 2560, 1536, 512}, {16, 16, 16, 64, 64, 64}},
        {"cischeat", {0, 512, 1024, 3584, 1536, 2560}, {32, 32, 32, 128, 64, 64}},
        {"f1gpstar", {0, 256, 512, 2816, 768, 1792}, {16, 16, 16, 128, 64, 64}},
        {"scudhamm", {0, 0, 256, 512, 0, 0}, {16, 16, 16, 128, 0, 0}, true},
    };
    for (const Sets& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const int regions[] = {REGION_TYPE_GFX1, b.quarters ? REGION_TYPE_GFX1 : REGION_TYPE_GFX2,
                               REGION_TYPE_GFX3, REGION_TYPE_GFX4,
                               REGION_TYPE_GFX5, REGION_TYPE_GFX6};
        for (int set = 0; set < (b.quarters ? 4 : 6); ++set) {
            const u32 bytes = region_length(regions[set]);
            Layout layout{set,
                          regions[set],
                          bytes,
                          0,
                          bytes / 32,
                          {0, 1, 2, 3},
                          run(0, 8, 4),
                          run(0, 8, 32),
                          256,
                          b.first_color[size_t(set)],
                          b.colors[size_t(set)]};
            if (set == 3) {
                layout.count = bytes / 128;
                layout.element_bits = 1024;
                layout.x = b.quarters ? run(0, 8, 4) + run(512, 8, 4) : run(0, 16, 4);
                layout.y = b.quarters ? run(0, 16, 32) : run(0, 16, 64);
            } else if (set >= 4) {
                layout.x = run(0, 64, 4);
                layout.y = {0};
            }
            expect_layout(layout);
        }
    }
}

// In each 128-byte block of the driving boards' sprite ROM, dword k holds row k / 2's left or
// right half: dwords 0-15 the left halves of rows 0-15... as the ROM has them, dword 2k the input
// dword k and 2k + 1 the input dword k + 16. So byte 4 (input dword 1) is row 1's first pixels,
// byte 64 (dword 16) row 0's pixels 8-9 and byte 65 pixels 10-11.
TEST(CischeatProbe, TheSpriteRomsHalvesInterleave) {
    for (const char* game : {"bigrun", "cischeat", "f1gpstar"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, graphics_with({{REGION_TYPE_GFX4, 4, {0x50}},
                                            {REGION_TYPE_GFX4, 64, {0x30}},
                                            {REGION_TYPE_GFX4, 65, {0x07}},
                                            {REGION_TYPE_GFX4, 128 + 127, {0x0c}}}));
        EXPECT_EQ(decoded_pen(3, 0, 0, 1), 5u);
        EXPECT_EQ(decoded_pen(3, 0, 8, 0), 3u);
        EXPECT_EQ(decoded_pen(3, 0, 11, 0), 7u);
        EXPECT_EQ(decoded_pen(3, 0, 0, 0), 0u);
        EXPECT_EQ(decoded_pen(3, 1, 15, 15), 12u);
    }
}

// Word 0xa5c6: red 1010 and bit 3 (0), green 0101 and bit 2 (1), blue 1100 and bit 1 (1): guns
// 20, 11 and 25, times 8.
TEST(CischeatProbe, EachBoardsWindowsLayItsColours) {
    const struct {
        const char* game;
        u32 palette;
        std::vector<std::pair<u32, u32>> windows;  // word offset, colour
        std::vector<u32> outside;
    } boards[] = {
        {"bigrun",
         0x09c000,
         {{0x0700, 0x000},
          {0x07ff, 0x0ff},
          {0x0b00, 0x100},
          {0x0c00, 0x200},
          {0x17ff, 0xdff},
          {0x1b00, 0xe00},
          {0x1bff, 0xeff}},
         {0x0800, 0x1a00}},
        {"cischeat",
         0x0b8000,
         {{0x0e00, 0x000},
          {0x0fff, 0x1ff},
          {0x1600, 0x200},
          {0x3600, 0x400},
          {0x37ff, 0x5ff},
          {0x1c00, 0x600},
          {0x2400, 0xa00},
          {0x2fff, 0x15ff}},
         {0x2000, 0x3000}},
        {"f1gpstar",
         0x0b8000,
         {{0x0f00, 0x000},
          {0x1700, 0x100},
          {0x3700, 0x200},
          {0x1c00, 0x300},
          {0x1fff, 0x6ff},
          {0x2400, 0x700},
          {0x2fff, 0x12ff}},
         {0x0e00, 0x3600}},
        {"scudhamm",
         0x0b8000,
         {{0x0f00, 0x000}, {0x2700, 0x100}, {0x1800, 0x200}, {0x1fff, 0x9ff}},
         {0x2600, 0x1700}},
    };
    constexpr Rgb expected{160, 88, 200};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        std::vector<Rgb> colours;
        const auto all = [] {
            std::vector<Rgb> c;
            for (u32 i = 0; i < u32(Machine->mdesc->total_colors); ++i)
                c.push_back(palette_get_color(i));
            return c;
        };
        const std::vector<Rgb> before = all();
        for (const u32 offset : b.outside) board.write<u16>(b.palette + 2 * offset, 0xa5c6);
        EXPECT_EQ(all(), before) << "outside every window";
        for (const auto& [offset, colour] : b.windows) {
            board.write<u16>(b.palette + 2 * offset, 0xa5c6);
            EXPECT_EQ(palette_get_color(colour), expected) << std::hex << offset;
        }
        // The fifth bits alone: red's from bit 3 and blue's from bit 1, none of green's.
        board.write<u16>(b.palette + 2 * b.windows[0].first, 0x000a);
        EXPECT_EQ(palette_get_color(b.windows[0].second), (Rgb{8, 0, 8}));
    }
}

// Layer 0's tile in 16x16 mode 0: word 53 (tile column 3, row 5) under scrolls (5, 3) shows its
// first quarter at (43, 77), and stays there when the words beside its registers are written. Cisco
// Heat's colour field is five bits: 0xa123 is colour 20.
TEST(CischeatProbe, ALayersTileLandsThroughEachBoardsRegisters) {
    const struct {
        const char* game;
        u32 registers, layer_ram;
        u16 word;
        u32 color;
    } boards[] = {
        {"bigrun", control + 0x2000, 0x090000, 0x6123, 6},
        {"cischeat", control + 0x2000, 0x0a0000, 0xa123, 20},
        {"f1gpstar", control + 0x2000, 0x0a0000, 0x6123, 6},
        {"scudhamm", 0x082000, 0x0a0000, 0x6123, 6},
    };
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, graphics_of(0xff));
        board.write<u16>(b.registers + 4, 0);
        board.write<u16>(b.registers, 5);
        board.write<u16>(b.registers + 2, 3);
        board.write<u16>(b.layer_ram + 2 * 53, b.word);
        EXPECT_EQ(corner_of({0, 0x48c, b.color}), pixel(43, 77));
        // A mode of another layout written just before and just past the layer's three words
        // (Scud Hammer's block starts with them) is none of its registers.
        if (b.registers != 0x082000) board.write<u16>(b.registers - 2, 0x0011);
        board.write<u16>(b.registers + 6, 0x0011);
        EXPECT_EQ(corner_of({0, 0x48c, b.color}), pixel(43, 77)) << "beside the registers";
    }
}

// Line `line` of a road, written by its own CPU into its road RAM.
void road_line(BoardRig& b, int road, int line, std::array<u16, 4> words) {
    const u32 base = std::string_view(Machine->game->name) == "f1gpstar" ? 0x100000 : 0x080000;
    for (u32 w = 0; w < 4; ++w) b.write<u16>(base + 8 * u32(line) + 2 * w, words[w], 1 + road);
}

// A flat line of code 2 (elements 32-47) scrolled by 0x3c0 starts with element 47 at x 0 and
// goes on with element 32 at x 64; road 1 from its own set. A zoomed line of zoom 0x3ff steps
// 128 pixels an element; zoom 0x3f steps 8, from x 0x400 - 0x3b0 - 64 = 16.
TEST(CischeatProbe, RoadLinesScrollAndZoomAsTheirWordsSay) {
    const struct {
        const char* what;
        const char* game;
        int road;
        std::array<u16, 4> words;
        std::vector<std::pair<u32, int>> firsts;  // element, its first pixel's x
    } cases[] = {
        {"flat, wrapped", "bigrun", 0, {2, 0x3c0, 0x0105, 0}, {{47, 0}, {32, 64}, {33, 128}}},
        {"flat, road 1", "cischeat", 1, {2, 0x3c0, 0x0105, 0}, {{47, 0}, {32, 64}}},
        {"flat, scrolled 8", "cischeat", 0, {2, 8, 0x0105, 0}, {{33, 56}, {34, 120}}},
        {"zoom 0x3ff", "f1gpstar", 0, {0, 0x3ff, 0x0500, 2}, {{32, 0}, {33, 128}}},
        {"zoom 0x3f", "f1gpstar", 1, {0x3b0, 0x3f, 0x0500, 2}, {{32, 16}, {33, 24}, {34, 32}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0xff));
        road_line(board, c.road, 100, c.words);
        for (const auto& [element, x] : c.firsts) {
            const Rectangle at = corner_of({4 + c.road, element, 5});
            EXPECT_EQ(at.min_x, x) << element;
            EXPECT_EQ(at.min_y, 100) << element;
        }
    }
}

// A sprite entry of eight words at entry n.
void put_sprite(BoardRig& b, u32 n, std::array<u16, 8> words) {
    for (u32 w = 0; w < 8; ++w) b.write<u16>(sprites + 16 * n + 2 * w, words[w]);
}

// Cisco Heat's format: sizes in words 1 and 2 (0x80, 16 pixels a tile), the left edge in word 3,
// the bottom edge in word 4 (100: a row of tiles from 84), the code in word 6, colour in word 7.
// Big Run's: both sizes in word 1, the left and top edges in words 2 and 3.
TEST(CischeatProbe, ASpritesTilesLandWhereItsWordsPutThem) {
    const struct {
        const char* what;
        const char* game;
        std::array<u16, 8> words;
        std::vector<std::pair<u32, Rectangle>> tiles;  // code, its first pixel
    } cases[] = {
        {"two across",
         "cischeat",
         {0x01, 0x80, 0x80, 40, 100, 0, 0x100, 0x0005},
         {{0x100, pixel(40, 84)}, {0x101, pixel(56, 84)}}},
        // Two by two in colour 0x45 (Big Run's 0x25, of its 64): the code runs along each row, then
        // down.
        {"two by two",
         "cischeat",
         {0x11, 0x80, 0x80, 40, 100, 0, 0x100, 0x0045},
         {{0x100, pixel(40, 68)},
          {0x101, pixel(56, 68)},
          {0x102, pixel(40, 84)},
          {0x103, pixel(56, 84)}}},
        {"Big Run's: two by two",
         "bigrun",
         {0x11, 0x8080, 40, 0x50, 0, 0, 0x100, 0x0025},
         {{0x101, pixel(56, 80)}, {0x102, pixel(40, 96)}}},
        {"mirrored: the first code at the right",
         "cischeat",
         {0x01, 0x1080, 0x80, 40, 100, 0, 0x100, 0x0005},
         {{0x100, pixel(71, 84)}, {0x101, pixel(55, 84)}}},
        {"two down, flipped: the first code at the bottom",
         "f1gpstar",
         {0x10, 0x80, 0x1080, 40, 100, 0, 0x100, 0x0005},
         {{0x100, pixel(40, 99)}, {0x101, pixel(40, 83)}}},
        {"size 8: a pixel apart",
         "cischeat",
         {0x01, 0x08, 0x80, 40, 100, 0, 0x100, 0x0005},
         {{0x100, pixel(40, 84)}, {0x101, pixel(41, 84)}}},
        {"size 7: not drawn",
         "cischeat",
         {0x01, 0x07, 0x80, 40, 100, 0, 0x100, 0x0005},
         {{0x100, nowhere}}},
        {"hidden", "cischeat", {0x1001, 0x80, 0x80, 40, 100, 0, 0x100, 0x0005}, {{0x100, nowhere}}},
        {"x -8, mirrored",
         "scudhamm",
         {0x00, 0x1080, 0x80, 0x3f8, 100, 0, 0x100, 0x0085},
         {{0x100, pixel(7, 84)}}},
        {"Big Run's: x -8 mirrored, top 80",
         "bigrun",
         {0x00, 0x8080, 0x11f8, 0x50, 0, 0, 0x100, 0x0005},
         {{0x100, pixel(7, 80)}}},
        {"Big Run's: flipped down",
         "bigrun",
         {0x10, 0x8080, 40, 0x1050, 0, 0, 0x100, 0x0005},
         {{0x100, pixel(40, 111)}, {0x101, pixel(40, 95)}}},
        {"Big Run's: size 7",
         "bigrun",
         {0x00, 0x8007, 40, 0x50, 0, 0, 0x100, 0x0005},
         {{0x100, nowhere}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_of(0xff));
        put_sprite(board, 7, c.words);
        // The colour is word 7's bits 0-6.
        for (const auto& [code, at] : c.tiles) {
            EXPECT_EQ(corner_of({3, code, c.words[7] & 0x7fu}), at) << code;
        }
    }
}

// A one-tile sprite of Cisco Heat's format drawn twice its size (sizes 0x100: 32 pixels a tile,
// each of its own pixels a block of 2 x 2) partly off each edge of Cisco Heat's lines 16-231 and
// F1 Grand Prix Star's 16-239, the left edge at x = word 3 (ten bits signed), the top at word 4 -
// 32, in each of its own flips (words 1 and 2 bit 12): the sprite's own pixel at the edge shows
// there, what the screen holds of its block, and the one before it nowhere.
TEST(CischeatProbe, AZoomedSpritePartlyOffEachEdgeShowsItsPart) {
    const struct {
        const char* what;
        const char* game;
        u16 x, bottom;
        bool flip_x, flip_y;
        int column, row;
        Rectangle shown;
    } cases[] = {
        {"left, x -10", "cischeat", 0x3f6, 100, false, false, 5, 0, {0, 1, 68, 69}},
        {"left, past", "cischeat", 0x3f6, 100, false, false, 4, 0, nowhere},
        {"left mirrored", "cischeat", 0x3f6, 100, true, false, 10, 0, {0, 1, 68, 69}},
        {"left mirrored, past", "cischeat", 0x3f6, 100, true, false, 11, 0, nowhere},
        {"right, x 240", "cischeat", 240, 100, false, false, 7, 0, {254, 255, 68, 69}},
        {"right, past", "cischeat", 240, 100, false, false, 8, 0, nowhere},
        {"right mirrored", "cischeat", 240, 100, true, false, 8, 0, {254, 255, 68, 69}},
        {"right mirrored, past", "cischeat", 240, 100, true, false, 7, 0, nowhere},
        {"top, y 8", "cischeat", 100, 40, false, false, 0, 4, {100, 101, 16, 17}},
        {"top, past", "cischeat", 100, 40, false, false, 0, 3, nowhere},
        {"top upside down", "cischeat", 100, 40, false, true, 0, 11, {100, 101, 16, 17}},
        {"top upside down, past", "cischeat", 100, 40, false, true, 0, 12, nowhere},
        {"top, y -2", "cischeat", 100, 30, false, false, 0, 9, {100, 101, 16, 17}},
        {"top, y -2, past", "cischeat", 100, 30, false, false, 0, 8, nowhere},
        {"bottom, y 208", "cischeat", 100, 240, false, false, 0, 11, {100, 101, 230, 231}},
        {"bottom, past", "cischeat", 100, 240, false, false, 0, 12, nowhere},
        {"bottom upside down", "cischeat", 100, 240, false, true, 0, 4, {100, 101, 230, 231}},
        {"bottom upside down, past", "cischeat", 100, 240, false, true, 0, 3, nowhere},
        {"F1 Grand Prix Star, bottom, y 216",
         "f1gpstar",
         100,
         248,
         false,
         false,
         0,
         11,
         {100, 101, 238, 239}},
        {"F1 Grand Prix Star, bottom, past", "f1gpstar", 100, 248, false, false, 0, 12, nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << ", " << c.what);
        BoardRig board(c.game, graphics_of(0xff));
        put_sprite(board, 7,
                   {0x00, u16(0x100 | (c.flip_x ? 0x1000 : 0)),
                    u16(0x100 | (c.flip_y ? 0x1000 : 0)), c.x, c.bottom, 0, 0x100, 0x0005});
        EXPECT_EQ(
            own_pixel_of({.set = 3, .code = 0x100, .color = 5, .clear_pen = 15}, c.column, c.row),
            c.shown);
    }
}

// A one-tile sprite at its own size (0x80: 16 pixels) partly off each edge of the 256-pixel lines
// 16-239: Big Run's format (both sizes in word 1, the left edge in word 2 and the top edge in
// word 3, nine bits signed, the flips in their bit 12) and Scud Hammer's, Cisco Heat's format on
// a board whose 16 x 16 element is four 8 x 8 quarters (the left edge in word 3, ten bits signed,
// the bottom edge in word 4). In each of its own flips the sprite's own pixel on the edge shows
// there, the one before it nowhere.
TEST(CischeatProbe, BigRunsAndScudHammersSpritesPartlyOffEachEdgeShowTheirPart) {
    struct Case {
        const char* what;
        int x, top;  // the sprite's left edge and top line
        bool flip_x, flip_y;
        int column, row;
        Rectangle shown;
    };
    const Case cases[] = {
        {"left, x -5", -5, 100, false, false, 5, 0, pixel(0, 100)},
        {"left, past", -5, 100, false, false, 4, 0, nowhere},
        {"left mirrored", -5, 100, true, false, 10, 0, pixel(0, 100)},
        {"left mirrored, past", -5, 100, true, false, 11, 0, nowhere},
        {"right, x 250", 250, 100, false, false, 5, 0, pixel(255, 100)},
        {"right, past", 250, 100, false, false, 6, 0, nowhere},
        {"right mirrored", 250, 100, true, false, 10, 0, pixel(255, 100)},
        {"right mirrored, past", 250, 100, true, false, 9, 0, nowhere},
        {"top, y 10", 100, 10, false, false, 0, 6, pixel(100, 16)},
        {"top, past", 100, 10, false, false, 0, 5, nowhere},
        {"top upside down", 100, 10, false, true, 0, 9, pixel(100, 16)},
        {"top upside down, past", 100, 10, false, true, 0, 10, nowhere},
        {"bottom, y 230", 100, 230, false, false, 0, 9, pixel(100, 239)},
        {"bottom, past", 100, 230, false, false, 0, 10, nowhere},
        {"bottom upside down", 100, 230, false, true, 0, 6, pixel(100, 239)},
        {"bottom upside down, past", 100, 230, false, true, 0, 5, nowhere},
    };
    for (const char* game : {"bigrun", "scudhamm"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << game << ", " << c.what);
            BoardRig board(game, graphics_of(0xff));
            const u16 fx = c.flip_x ? 0x1000 : 0, fy = c.flip_y ? 0x1000 : 0;
            if (std::string_view(game) == "bigrun") {
                put_sprite(board, 7,
                           {0x00, 0x8080, u16((c.x & 0x1ff) | fx), u16((c.top & 0x1ff) | fy), 0, 0,
                            0x100, 0x0005});
            } else {
                put_sprite(board, 7,
                           {0x00, u16(0x80 | fx), u16(0x80 | fy), u16(c.x & 0x3ff), u16(c.top + 16),
                            0, 0x100, 0x0005});
            }
            EXPECT_EQ(own_pixel_of({.set = 3, .code = 0x100, .color = 5, .clear_pen = 15}, c.column,
                                   c.row),
                      c.shown);
        }
    }
}

// Later entries lie over earlier ones.
TEST(CischeatProbe, TheLaterOfTwoSpritesIsInFront) {
    const auto put = [](BoardRig& b, int entry, u32 code, u32 color) {
        put_sprite(b, u32(entry) * 9, {0, 0x80, 0x80, 40, 100, 0, u16(code), u16(color)});
    };
    const SpriteOrder orders[] = {
        {"cischeat", {3, 3}, put, 44, 90, 1, graphics_of(0xff)},
        {"scudhamm", {3, 3}, put, 44, 90, 1, graphics_of(0xff)},
    };
    expect_sprite_orders(orders);
}

// At (44, 90): a sprite of code 0x10 (16x16 at (40, 84), colour 3), road 0's line 90 (where a
// class is given, its elements all solid, colour 2), a tile of layer 1 or 2 (8x8 mode 0x10, cell
// (5, 11), word 171, code 1), each solid in pen 1 and of the class given; what shows is the nearer
// by the board's order.
struct Stack {
    const char* what;
    int sprite_class = -1;  // none
    int road_class = -1;
    int layer = -1;
    int shown;  // 0 the sprite, 1 the road, 2 the layer
};

void stack_up(BoardRig& b, const Stack& s, const char* game) {
    const std::string_view name(game);
    const bool big_run = name == "bigrun";
    if (s.layer >= 0) {
        const u32 registers = name == "scudhamm" ? 0x082000 + 0x100 * u32(s.layer == 2)
                                                 : control + 0x2000 + (s.layer == 2 ? 0x100 : 8);
        const u32 ram = big_run              ? 0x090000 + 0x4000 * u32(s.layer)
                        : name == "scudhamm" ? 0x0a0000 + 0x10000 * u32(s.layer / 2)
                                             : 0x0a0000 + 0x8000 * u32(s.layer);
        b.write<u16>(registers + 4, 0x10);
        b.write<u16>(ram + 2 * 171, 1);
    }
    if (s.road_class >= 0) {
        const u16 road_class = u16(s.road_class);
        if (name == "f1gpstar") {
            road_line(b, 0, 90, {u16(road_class << 12 | 0x380), 0x7f, 0x0200, 0});
        } else {
            road_line(b, 0, 90, {0, 0, u16(road_class << 8 | 2), 0});
        }
    }
    if (s.sprite_class >= 0) {
        const u16 attributes = u16(s.sprite_class << 8 | 3);
        put_sprite(b, 5,
                   big_run ? std::array<u16, 8>{0, 0x8080, 40, 84, 0, 0, 0x10, attributes}
                           : std::array<u16, 8>{0, 0x80, 0x80, 40, 100, 0, 0x10, attributes});
    }
}

TEST(CischeatProbe, RoadsSpritesAndLayersStandInEachBoardsOrder) {
    const struct {
        const char* game;
        std::vector<Stack> stacks;
    } boards[] = {
        {"cischeat",
         {{"sprite 3 under road 2", 3, 2, -1, 1},
          {"sprite 2 over road 2", 2, 2, -1, 0},
          {"sprite 2 under road 0", 2, 0, -1, 1},
          {"sprite 0 over road 0", 0, 0, -1, 0},
          {"sprite 0 under layer 2", 0, -1, 2, 2},
          {"sprite 15 over layer 1", 15, -1, 1, 0},
          {"road 5 under layer 1", -1, 5, 1, 2},
          {"road 4 over layer 1", -1, 4, 1, 1}}},
        {"f1gpstar",
         {{"sprite 0 over layer 2", 0, -1, 2, 0},
          {"sprite 1 under layer 2", 1, -1, 2, 2},
          {"sprite 2 over road 1", 2, 1, -1, 0},
          {"sprite 2 under road 0", 2, 0, -1, 1},
          {"sprite 1 over road 0", 1, 0, -1, 0},
          {"road 6 under layer 1", -1, 6, 1, 2},
          {"road 5 over layer 1", -1, 5, 1, 1}}},
        {"bigrun",
         {{"road 3 over layer 1", -1, 3, 1, 1},
          {"road 4 under layer 1", -1, 4, 1, 2},
          {"sprite 0 over road 0", 0, 0, -1, 0},
          {"sprite 15 over layer 1", 15, -1, 1, 0},
          {"sprite 0 under layer 2", 0, -1, 2, 2}}},
        {"scudhamm",
         {{"sprite over layer 0", 0, -1, 0, 0}, {"sprite 7 under layer 2", 7, -1, 2, 2}}},
    };
    for (const auto& b : boards) {
        for (const Stack& s : b.stacks) {
            SCOPED_TRACE(std::string(b.game) + ": " + s.what);
            BoardRig board(b.game, graphics_of(0xff));
            fill_element(3, 0x10, 1);
            if (s.road_class >= 0) {
                for (u32 code = 0; code < 16; ++code) fill_element(4, code, 1);
            }
            if (s.layer >= 0) fill_element(s.layer, 1, 1);
            stack_up(board, s, b.game);
            board.draw();
            const int set = s.shown == 0 ? 3 : s.shown == 1 ? 4 : s.layer;
            const u32 color = s.shown == 0 ? 3 : s.shown == 1 ? 2 : 0;
            const GraphicsElement& gfx = *Machine->gfx[size_t(set)];
            EXPECT_EQ(board.color_at(44, 90), gfx.colortable[color * gfx.pens_per_color + 1]);
        }
    }
}

// A sprite with word 7 bit 12 is drawn through the pen table: its pen 0 darkens what lies under
// it when it is drawn, pen 15 leaves it. At (44, 90) on Cisco Heat, whose order is road 0 classes
// 5-7, layers 0 and 1, sprites 3-15, roads 1-4, sprites 2, roads 0, sprites 0-1, layer 2.
TEST(CischeatProbe, AShadowDarkensWhatIsDrawnBeforeIt) {
    struct Sprite {
        int entry, sprite_class;
        bool shadow;
    };
    const struct {
        const char* what;
        std::vector<Sprite> sprites;
        int road_class;  // -1 for none
        bool layer1;
        int under;  // what is darkened or shown: 0 a sprite, 1 the road, 2 layer 1
        bool darkened;
    } cases[] = {
        {"over layer 1", {{0, 15, true}}, -1, true, 2, true},
        {"class 2 over road 2", {{0, 2, true}}, 2, false, 1, true},
        {"class 3 under road 2", {{0, 3, true}}, 2, false, 1, false},
        {"class 0 over a class-2 sprite", {{0, 2, false}, {1, 0, true}}, -1, false, 0, true},
        {"a later entry over an earlier sprite", {{0, 2, false}, {1, 2, true}}, -1, false, 0, true},
        {"an earlier entry under a later sprite",
         {{0, 2, true}, {1, 2, false}},
         -1,
         false,
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("cischeat", graphics_of(0xff));
        fill_element(3, 0x10, 1);  // the opaque sprite
        fill_element(3, 0x20, 0);  // the shadow
        if (c.road_class >= 0) {
            for (u32 code = 0; code < 16; ++code) fill_element(4, code, 1);
            road_line(board, 0, 90, {0, 0, u16(c.road_class << 8 | 2), 0});
        }
        if (c.layer1) {
            fill_element(1, 1, 1);
            board.write<u16>(control + 0x2008 + 4, 0x10);
            board.write<u16>(0x0a8000 + 2 * 171, 1);
        }
        for (const Sprite& sp : c.sprites) {
            const u16 attributes = u16(sp.sprite_class << 8 | (sp.shadow ? 0x1000 : 0) | 3);
            put_sprite(board, u32(sp.entry),
                       {0, 0x80, 0x80, 40, 100, 0, u16(sp.shadow ? 0x20 : 0x10), attributes});
        }
        board.draw();
        const int set = c.under == 0 ? 3 : c.under == 1 ? 4 : 1;
        const u32 color = c.under == 0 ? 3 : c.under == 1 ? 2 : 0;
        const GraphicsElement& gfx = *Machine->gfx[size_t(set)];
        const u32 pen = gfx.colortable[color * gfx.pens_per_color + 1];
        EXPECT_EQ(board.color_at(44, 90), c.darkened ? shadow_of(pen) : pen);
        if (c.darkened) {
            EXPECT_NE(shadow_of(pen), pen);
        }
    }
}

// The control registers' reads, each port set to a value of its own (port 0's bits 2-3 are 1: the
// gear stays 1).
TEST(CischeatProbe, TheControlRegistersReadWhereTheHandlersSay) {
    for (const char* game : {"bigrun", "cischeat", "f1gpstar"}) {
        SCOPED_TRACE(game);
        const bool f1 = std::string_view(game) == "f1gpstar";
        BoardRig board(game);
        for (int port = 0; port < 8; ++port) set_port(port, port_probe_values[port]);
        const auto value = [](int port) { return u16(port_probe_values[port] & named_bits(port)); };
        const auto read = [&](u32 offset, u16 mask = 0xffff) {
            return u16(board.read<u16>(control + offset) & mask);
        };
        if (f1) {
            // Port 1 (0x342a) has bit 9 clear: port 7 is ORed in.
            EXPECT_EQ(read(0x00), u16(value(1) | value(7)));
            EXPECT_EQ(read(0x04), u16(value(2) + 32));
            EXPECT_EQ(read(0x06), value(3));
            EXPECT_EQ(read(0x0c), value(4));
            // Port 0 bit 0 is set: the low byte is 0.
            EXPECT_EQ(read(0x10), u16((port_probe_values[5] & 0xff) << 8));
            continue;
        }
        EXPECT_EQ(read(0x00, named_bits(1)), value(1));
        EXPECT_EQ(read(0x02), u16(value(2) + 2));
        EXPECT_EQ(read(0x04), value(3));
        EXPECT_EQ(read(0x06), value(4));
        EXPECT_EQ(read(0x2200), value(5));
        board.write<u16>(control + 0x10, 0);
        EXPECT_EQ(read(0x10), u16(port_probe_values[6] & 0xff));
        board.write<u16>(control + 0x10, 2);
        EXPECT_EQ(read(0x10), 0xffff);
        if (std::string_view(game) == "bigrun") {
            board.write<u16>(control + 0x10, 3);  // port 0 bit 0 set
            EXPECT_EQ(read(0x10), 0xffff);
            board.write<u16>(control + 0x12, 0x1234);  // stored as 0x1235: select 1
            EXPECT_EQ(read(0x10), 0xffff);
            board.write<u16>(control + 0x12, 0x1233);  // 0x1234: select 0
            EXPECT_EQ(read(0x10), u16(port_probe_values[6] & 0xff));
            set_port(0, 0x0000);
            board.write<u16>(control + 0x10, 3);
            EXPECT_EQ(read(0x10), 0xff00);
        }
    }
}

// The lamp, coin and input-select words, each written alone in turn with the words beside them:
// on Big Run and Cisco Heat word 0's low byte drives the coin counters (bits 0-1) and lamps 0-1
// (bits 4-5), word 2's lights lamp 2 when it changes, words 1 and 3 do nothing, word 8 is the
// select and word 9 (Big Run) the select less one; on F1 Grand Prix Star words 2 and 10 drive the
// counters (bits 0-1) and lamps 0 (bit 2), 1 (bit 5) and 2 (bit 3 or 4), and word 0 nothing. A
// byte to a word's high half leaves them. The select's two bits 0 read the wheel (port 6) at word
// 8, the others 0xffff.
TEST(CischeatProbe, TheLampCoinAndSelectWordsEachAlone) {
    struct Row {
        u32 byte;
        u16 data;
        bool high_byte_only;
        u32 lamps;         // lamps 0-2
        u32 coin0, coin1;  // counted since the start
        int wheel;         // word 8 reads: 1 the wheel, 0 0xffff, -1 not read
    };
    const std::vector<Row> big_run_and_cisco_heat = {
        {0x10, 0x0000, false, 0b000, 0, 0, 1}, {0x00, 0x0031, false, 0b011, 1, 0, 1},
        {0x02, 0xffff, false, 0b011, 1, 0, 1}, {0x04, 0x0005, false, 0b111, 1, 0, 1},
        {0x04, 0x0005, false, 0b011, 1, 0, 1}, {0x06, 0xffff, false, 0b011, 1, 0, 1},
        {0x00, 0x0002, false, 0b000, 1, 1, 1}, {0x00, 0xff00, true, 0b000, 1, 1, 1},
        {0x04, 0x1200, true, 0b000, 1, 1, 1},  {0x10, 0x0001, false, 0b000, 1, 1, 0},
        {0x00, 0x0001, false, 0b000, 2, 1, 0}, {0x10, 0x0004, false, 0b000, 2, 1, 1},
    };
    struct Board {
        const char* game;
        std::vector<Row> rows;
    } const boards[] = {
        {"bigrun",
         [&] {
             std::vector<Row> rows = big_run_and_cisco_heat;
             rows.push_back({0x12, 0x0000, false, 0b000, 2, 1, 0});  // select 1
             rows.push_back({0x12, 0x0003, false, 0b000, 2, 1, 1});  // select 4
             return rows;
         }()},
        {"cischeat",
         [&] {
             std::vector<Row> rows = big_run_and_cisco_heat;
             rows.push_back({0x12, 0x0000, false, 0b000, 2, 1, 1});  // not the select
             rows.push_back({0x10, 0x0002, false, 0b000, 2, 1, 0});
             rows.push_back({0x12, 0x0003, false, 0b000, 2, 1, 0});
             return rows;
         }()},
        {"f1gpstar",
         {{0x00, 0x003f, false, 0b000, 0, 0, -1},
          {0x04, 0x0005, false, 0b001, 1, 0, -1},
          {0x14, 0x0008, false, 0b100, 1, 0, -1},
          {0x14, 0x0032, false, 0b110, 1, 1, -1},
          {0x06, 0xffff, false, 0b110, 1, 1, -1},
          {0x10, 0xffff, false, 0b110, 1, 1, -1},
          {0x04, 0xff00, true, 0b110, 1, 1, -1},
          {0x04, 0x0000, false, 0b000, 1, 1, -1},
          {0x14, 0x0011, false, 0b100, 2, 1, -1}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (int port = 0; port < 8; ++port) set_port(port, port_probe_values[port]);
        const std::array<u32, 2> coins = {coin_counts[0], coin_counts[1]};
        for (const Row& row : b.rows) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << "byte 0x" << row.byte << " <- 0x" << row.data);
            if (row.high_byte_only) {
                board.write<u8>(control + row.byte, u8(row.data >> 8));
            } else {
                board.write<u16>(control + row.byte, row.data);
            }
            EXPECT_EQ(led_state & 7, row.lamps);
            EXPECT_EQ(coin_counts[0] - coins[0], row.coin0);
            EXPECT_EQ(coin_counts[1] - coins[1], row.coin1);
            if (row.wheel >= 0) {
                EXPECT_EQ(board.read<u16>(control + 0x10),
                          row.wheel ? u16(port_probe_values[6] & 0xff) : 0xffff);
            }
        }
    }
}

// The shift buttons in bits 2-3 of port 0: up alone sets gear 1, down alone 0, both or neither
// leave it.
TEST(CischeatProbe, TheGearFollowsTheShiftButtons) {
    for (const auto& [game, gear_at, weight] :
         {std::tuple{"bigrun", 0x02u, 2}, {"cischeat", 0x02u, 2}, {"f1gpstar", 0x04u, 32}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        set_port(2, 0);
        const auto gear = [&, gear_at = gear_at, weight = weight](u16 buttons) {
            set_port(0, buttons);
            return (board.read<u16>(control + gear_at) & 0xff) / weight;
        };
        EXPECT_EQ(gear(0x00), 1) << "the start";
        EXPECT_EQ(gear(0x08), 0) << "down";
        EXPECT_EQ(gear(0x0c), 0) << "both";
        EXPECT_EQ(gear(0x00), 0) << "neither";
        EXPECT_EQ(gear(0x04), 1) << "up";
        EXPECT_EQ(gear(0x0c), 1) << "both";
        // The lever stays where it was over a machine reset.
        EXPECT_EQ(gear(0x08), 0) << "down";
        request_machine_reset();
        board.run_frames(1);
        EXPECT_EQ(gear(0x00), 0) << "after a reset";
    }
}

// The main CPU takes levels 4, 2 and 1 a frame; Scud Hammer's 3 and 2 at its first call and 2 at
// its fifteenth.
TEST(CischeatProbe, EachBoardTakesItsInterruptsInTheirOrder) {
    for (const auto& [game, frame] : {std::tuple{"cischeat", std::vector<u16>{4, 2, 1}},
                                      {"bigrun", {4, 2, 1}},
                                      {"scudhamm", {3, 2, 2}}}) {
        SCOPED_TRACE(game);
        const InterruptLog log{0x0fff00, 0x0f0000};
        BoardRig board(game, log.split_program());
        log.expect_two_frames_of(board, frame, 12);
    }
}

// Register 0x1184: on Big Run and Cisco Heat bit 1 holds both road CPUs and bit 0 the sound CPU;
// on F1 Grand Prix Star bits 0, 1 and 2 hold each in turn.
TEST(CischeatProbe, TheResetRegisterHoldsItsCpus) {
    const auto held = [] {
        std::array<bool, 3> h{};
        for (int cpu = 1; cpu <= 3; ++cpu)
            h[size_t(cpu - 1)] = cpu_is_suspended(cpu, SUSPEND_REASON_RESET);
        return h;
    };
    for (const auto& [game, value, expected] :
         {std::tuple{"bigrun", u16{0x2}, std::array<bool, 3>{true, true, false}},
          {"cischeat", u16{0x1}, {false, false, true}},
          {"f1gpstar", u16{0x1}, {true, false, false}},
          {"f1gpstar", u16{0x2}, {false, true, false}},
          {"f1gpstar", u16{0x4}, {false, false, true}},
          {"f1gpstar", u16{0x0}, {false, false, false}}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        board.write<u16>(control + 0x2308, value);
        board.run_frames(1);
        EXPECT_EQ(held(), expected) << value;
    }
}

// Where each board's main CPU hands a command to the sound CPU and reads its answer. The words
// either side of the command word, written after it, carry no command; beside the answer, the
// words that the read table leaves to the stored word read what was written there (on Big Run
// the answer's own word, written as a neighbour, still reads the answer).
TEST(CischeatProbe, TheSoundCommandAndAnswerGoWhereEachBoardSays) {
    struct Stored {
        u32 offset;
        u16 word;
    };
    const struct {
        const char* game;
        u32 command, answer, latch1_at, latch2_at;
        std::array<u32, 2> beside;  // the command's neighbours
        std::vector<Stored> stored;
    } boards[] = {
        {"bigrun", 0x0a, 0x08, 0x40000, 0x60000, {0x08, 0x0c}, {{0x0a, 0x5a}, {0x0c, 0xa5}}},
        {"cischeat",
         0x2300,
         0x2300,
         0x60004,
         0x60002,
         {0x22fe, 0x2302},
         {{0x22fe, 0xa5}, {0x2302, 0xa5}}},
        {"f1gpstar", 0x08, 0x08, 0x60000, 0x60000, {0x06, 0x0a}, {{0x0a, 0xa5}}},
    };
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        board.write<u16>(control + b.command, 0x5a);
        for (const u32 offset : b.beside) board.write<u16>(control + offset, 0xa5);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(b.latch1_at, sound_cpu), 0x5a);
        board.write<u16>(b.latch2_at, 0x3c, sound_cpu);
        board.run_frames(1);
        EXPECT_EQ(board.read<u16>(control + b.answer) & 0xff, 0x3c);
        for (const Stored& w : b.stored) {
            EXPECT_EQ(board.read<u16>(control + w.offset), w.word) << std::hex << w.offset;
        }
    }
}

// The sound CPU takes level 4 sixteen times a frame, and once more for a command on Cisco Heat
// (register 0x1180) and F1 Grand Prix Star (register 0x000c); Big Run's command raises none.
TEST(CischeatProbe, TheSoundCpuTakesLevel4SixteenTimesAFrameAndForACommand) {
    for (const auto& [game, ram, command, extra] : {std::tuple{"bigrun", 0x0f0000u, 0x0au, 0},
                                                    {"cischeat", 0x0f0000u, 0x2300u, 1},
                                                    {"f1gpstar", 0x0e0000u, 0x18u, 1}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, counting_sound_program(ram, REGION_TYPE_CPU4));
        const auto count = [&, ram = ram] { return board.read<u16>(ram + 4, sound_cpu); };
        board.run_frames(2);
        u16 before = count();
        board.run_frames(1);
        EXPECT_EQ(u16(count() - before), 16);
        before = count();
        board.write<u16>(control + command, 0x33);
        board.run_frames(1);
        EXPECT_EQ(u16(count() - before), 16 + extra);
    }
}

// Each road CPU takes level 4 once a frame.
TEST(CischeatProbe, EachRoadCpuTakesLevel4AFrame) {
    for (const auto& [game, ram] :
         {std::pair{"bigrun", 0x0c0000u}, {"cischeat", 0x0c0000u}, {"f1gpstar", 0x180000u}}) {
        for (const int cpu : {road0_cpu, road1_cpu}) {
            SCOPED_TRACE(std::string(game) + " CPU " + std::to_string(cpu));
            BoardRig board(game, counting_sound_program(ram, REGION_TYPE_CPU1 + cpu));
            board.run_frames(2);
            const u16 before = board.read<u16>(ram + 4, cpu);
            board.run_frames(3);
            EXPECT_EQ(u16(board.read<u16>(ram + 4, cpu) - before), 3);
        }
    }
}

// Each M6295's samples in banks of 256 KB: phrase 1 of bank 1 (its table at 0x40008, its data
// from 0x40400) is heard on the chip's side only while the chip's bank register selects bank 1;
// bank 0's phrase 1 is empty.
void bank_one_phrase(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    const int region = file.region->region;
    if (region != REGION_TYPE_SOUND1 && region != REGION_TYPE_SOUND2) return;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const u32 at = u32(file.entry->offset + i);
        constexpr u8 entry[] = {0x00, 0x04, 0x00, 0x00, 0x3f, 0xff};
        bytes[i] = at >= 0x40008 && at < 0x4000e   ? entry[at - 0x40008]
                   : at >= 0x40400 && at < 0x44000 ? 0x77
                                                   : 0;
    }
}

TEST(CischeatProbe, EachM6295PlaysFromTheBankItsRegisterSelects) {
    const struct {
        const char* game;
        int cpu;
        u32 oki[2];
        std::vector<std::pair<u32, u16>> banks;  // register writes
        bool heard[2];                           // left (chip 0) and right (chip 1)
    } cases[] = {
        {"bigrun", sound_cpu, {0xa0000, 0xc0000}, {{0x40000, 0x01}}, {true, false}},
        {"bigrun", sound_cpu, {0xa0000, 0xc0000}, {{0x40000, 0x10}}, {false, true}},
        {"cischeat", sound_cpu, {0xa0000, 0xc0000}, {{0x40002, 0x01}}, {true, false}},
        {"cischeat", sound_cpu, {0xa0000, 0xc0000}, {{0x40004, 0x01}}, {false, true}},
        {"f1gpstar",
         sound_cpu,
         {0xa0000, 0xc0000},
         {{0x40004, 0x01}, {0x40008, 0x00}},
         {true, false}},
        {"f1gpstar", sound_cpu, {0xa0000, 0xc0000}, {{0x40008, 0x01}}, {false, true}},
        {"scudhamm", 0, {0x100014, 0x100018}, {{0x100000, 0x01}}, {true, false}},
        {"scudhamm", 0, {0x100014, 0x100018}, {{0x100000, 0x12}}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game + std::string(" ") + std::to_string(c.banks[0].second));
        BoardRig board(c.game, bank_one_phrase);
        fake_host.keep_samples = true;
        for (const auto& [at, value] : c.banks) board.write<u16>(at, value, c.cpu);
        for (const u32 oki : c.oki) {
            board.write<u16>(oki, 0x81, c.cpu);
            board.write<u16>(oki, 0x10, c.cpu);
        }
        const Recording sides = sides_heard(board, 3);
        EXPECT_EQ(sides.left.swing() > 100, c.heard[0]) << sides.left.swing();
        EXPECT_EQ(sides.right.swing() > 100, c.heard[1]) << sides.right.swing();
    }
}

// Cisco Heat's road CPUs read at 0x200000 the upper halves of their program ROMs, which the
// set-up leaves zero in their own maps.
TEST(CischeatProbe, CiscoHeatsRoadCpusReadTheirDataThroughTheWindow) {
    BoardRig board("cischeat", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region != REGION_TYPE_CPU2 && region != REGION_TYPE_CPU3) return;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const u32 at = u32(file.entry->offset + i);
            bytes[i] = at >= 0x40000 ? u8(at / 2 + (region == REGION_TYPE_CPU3 ? 0x40 : 0)) : 0;
        }
    });
    for (const int cpu : {road0_cpu, road1_cpu}) {
        SCOPED_TRACE(cpu);
        const u8 extra = cpu == road1_cpu ? 0x40 : 0;
        EXPECT_EQ(board.read<u16>(0x200000 + 0x246, cpu),
                  u16(u8((0x40246) / 2 + extra) << 8 | u8((0x40247) / 2 + extra)));
        EXPECT_EQ(region_bytes(REGION_TYPE_CPU2 + cpu - 1)[0x40246], 0);
    }
}

TEST(CischeatProbe, ScudHammersPortsAndLatch) {
    expect_port_reads("scudhamm", {{0x100008, 0}, {0x100040, 1}, {0x10005c, 2}}, 16);
    BoardRig board("scudhamm");
    EXPECT_EQ(board.read<u16>(0x100044), 0);
    board.write<u16>(0x100050, 0x1234);
    EXPECT_EQ(board.read<u16>(0x100050), 0x1234);
}

TEST(CischeatProbe, EachChipPlaysAtItsBoardsLevel) {
    for (const char* game : {"bigrun", "cischeat", "f1gpstar"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        expect_channel_levels({{{"YM2151 #0 Ch", 100}, {"OKI6295 #0", 100}, {"OKI6295 #1", 100}}});
    }
    BoardRig board("scudhamm");
    expect_channel_levels({{{"OKI6295 #0", 100}, {"OKI6295 #1", 100}}});
}

}  // namespace
}  // namespace vesk
