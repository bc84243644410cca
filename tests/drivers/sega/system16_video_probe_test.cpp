// The System 16 family's video against its words, on a board of each wiring: every plane's tile
// where its page, scroll and offset put it, in its colour and pixel by pixel from a tile ROM whose
// three planes each give a pixel of their own; each sprite format's entry where its words place it
// and facing as its flip gives; a sprite against each plane's priority, and the later of two on
// top; the palette's guns in both layouts and their black start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/regions.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Tile 1's first row: the plane at a third of the region gives 2, that at two thirds 4, the first
// 1, so its pixels are 0, 4, 2, 6, 1, 5, 3, 7. Its last row has pen 1 at its left alone. Tile 2 is
// pen 7 throughout. So is every 32nd tile on from each, since a plane's colour bits are also bits
// of its tile number. The sprite ROM is clear.
void tiles_of_our_own(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::ranges::fill(bytes, 0);
    const u32 third = file.entry->offset / file.length;
    constexpr u8 first_row[3] = {0x0f, 0x33, 0x55};
    for (size_t tile = 0; tile + 32 <= bytes.size() / 8; tile += 32) {
        const std::span<u8> pair = bytes.subspan(tile * 8 + 8, 16);
        pair[0] = first_row[third];
        if (third == 0) pair[7] = 0x80;
        std::fill_n(pair.begin() + 8, 8, u8{0xff});
    }
}

struct Expected {
    int x, y;
    u32 color;
};

// Tile 1 drawn at (x, y) in the colours from `base`: its first row and its last; `under` is what
// its clear pen shows, or -1 where that is not probed.
std::vector<Expected> tile_1(int x, int y, u32 base, int under) {
    constexpr u32 pens[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::vector<Expected> out;
    for (int i = 0; i < 8; ++i) {
        if (pens[i] != 0) {
            out.push_back({x + i, y, base + pens[i]});
        } else if (under >= 0) {
            out.push_back({x + i, y, u32(under)});
        }
    }
    out.push_back({x, y + 7, base + 1});
    if (under >= 0) out.push_back({x + 1, y + 7, u32(under)});
    return out;
}

void words(BoardRig& board, u32 address, std::initializer_list<u16> values) {
    for (const u16 value : values) board.write<u16>(std::exchange(address, address + 2), value);
}

// The word of text RAM at column `col`, row `row` of the text plane.
u32 text_cell(u32 textram, int col, int row) { return textram + 2 * u32(row * 64 + 24 + col); }
// The word of tile RAM at column `col`, row `row` of page `page`.
u32 tile_cell(u32 tileram, int page, int col, int row) {
    return tileram + u32(page) * 0x1000 + 2 * u32(row * 64 + col);
}

struct LayerCase {
    const char* name;
    const char* game;
    std::function<void(BoardRig&)> program;
    std::vector<Expected> pixels;
};

// 16B's registers with every quadrant of the foreground at page 1 and of the background at page
// 0, both scrolled to 0: x is 0 - register - 320, y register - 256.
void planes_at_origin_16b(BoardRig& b, u32 textram) {
    words(b, textram + 0xe80, {0x1111, 0x0000});
    words(b, textram + 0xe90, {0x100, 0x100});
    words(b, textram + 0xe98, {0xfec0, 0xfec0});
}

std::vector<Expected> join(std::vector<Expected> a, const std::vector<Expected>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const LayerCase layer_cases[] = {
    // The text: mode 0 takes the colour from bits 9-11, mode 1 from 8-10, mode 2 from 0x380 on.
    {"16B text", "shinobi", [](BoardRig& b) { words(b, text_cell(0x410000, 5, 2), {3 << 9 | 1}); },
     tile_1(40, 16, 24, 0)},
    {"16A text", "alexkidd", [](BoardRig& b) { words(b, text_cell(0x410000, 5, 2), {3 << 8 | 1}); },
     tile_1(40, 16, 24, 0)},
    {"16A text, turned", "mjleague",
     [](BoardRig& b) { words(b, text_cell(0x410000, 5, 2), {3 << 8 | 1}); }, tile_1(40, 16, 24, 0)},
    {"System 18 text", "shdancer",
     [](BoardRig& b) { words(b, text_cell(0x410000, 5, 2), {3 << 9 | 1}); }, tile_1(40, 16, 24, 0)},
    {"Out Run text", "outrun",
     [](BoardRig& b) { words(b, text_cell(0x110000, 5, 2), {3 << 9 | 1}); },
     tile_1(40, 16, 24, -1)},
    {"Hang-On text", "hangon",
     [](BoardRig& b) { words(b, text_cell(0x410000, 5, 2), {3 << 8 | 1}); },
     tile_1(40, 16, 24, -1)},
    // After Burner's clear text shows the ground's fill where its road RAM is all 0.
    {"After Burner text", "aburner2",
     [](BoardRig& b) { words(b, text_cell(0x0d0000, 5, 2), {3 << 9 | 1}); },
     tile_1(40, 16, (0x380 + 3) * 8, 0x1731)},

    // The large planes. The 16B background is opaque: its clear pen shows in its own colour.
    {"16B background", "shinobi",
     [](BoardRig& b) {
         planes_at_origin_16b(b, 0x410000);
         words(b, tile_cell(0x400000, 0, 5, 2), {3 << 6 | 1});
     },
     tile_1(40, 16, 24, 24)},
    {"16B foreground", "shinobi",
     [](BoardRig& b) {
         planes_at_origin_16b(b, 0x410000);
         words(b, tile_cell(0x400000, 1, 10, 4), {5 << 6 | 1});
     },
     tile_1(80, 32, 40, 0)},
    // Out Run draws its road lines over the planes: every line here is a solid one, of the pass
    // before them, in the first solid colour.
    {"Out Run foreground", "outrun",
     [](BoardRig& b) {
         for (u32 line = 0; line < 224; ++line) b.write<u16>(0x080000 + 2 * line, 0x800, 2);
         planes_at_origin_16b(b, 0x110000);
         words(b, tile_cell(0x100000, 1, 10, 4), {5 << 6 | 1});
     },
     tile_1(80, 32, 40, 0x780)},
    // 16A: the foreground's x is 7 - 199 - 320 = -512 and its y 0 - 256, so that the screen's top
    // left is the plane's (512, 256): the bottom right quadrant, bits 4-7 of its page word.
    {"16A foreground", "alexkidd",
     [](BoardRig& b) {
         words(b, 0x410e9c, {0x0000, 0x0020});
         words(b, 0x410ff8, {199, 199});
         words(b, 0x410f24, {0, 0x100});
         words(b, tile_cell(0x400000, 2, 5, 2), {3 << 5 | 1});
     },
     tile_1(40, 16, 24, 0)},
    // Its background at the plane's (512, 0): the top right quadrant, bits 12-15.
    {"16A background", "alexkidd",
     [](BoardRig& b) {
         words(b, 0x410e9c, {0x3000, 0x0000});
         words(b, 0x410ff8, {199, 199});
         words(b, 0x410f24, {0, 0x100});
         words(b, tile_cell(0x400000, 3, 5, 2), {2 << 5 | 1});
     },
     tile_1(40, 16, 16, 16)},
    // Hang-On's foreground is 8 pixels on: 8 - 200 - 320 = -512.
    {"Hang-On foreground", "hangon",
     [](BoardRig& b) {
         words(b, 0x410e9c, {0x0000, 0x0020});
         words(b, 0x410ff8, {200, 192});
         words(b, 0x410f24, {0, 0x100});
         words(b, tile_cell(0x400000, 2, 5, 2), {3 << 5 | 1});
     },
     tile_1(40, 16, 24, -1)},
    // Space Harrier's page words put quadrant 0 in bits 12-15 and 1 in bits 8-11; its y scroll is
    // the whole word, so y 0x100 shows the top half.
    {"Space Harrier foreground", "sharrier",
     [](BoardRig& b) {
         words(b, 0x108e9c, {0x0000, 0x0500});
         words(b, 0x108ff8, {200, 192});
         words(b, 0x108f24, {0x100, 0x100});
         words(b, tile_cell(0x100000, 5, 5, 2), {3 << 5 | 1});
     },
     tile_1(40, 16, 24, -1)},
    // System 18: a row-scroll word with bit 15 gives its row of 8 lines to the second plane. Row 2
    // of the background comes from the second background (page 2, opaque); row 4 of the
    // foreground from the second foreground (page 3), whose own tile hides there.
    {"System 18 second background", "shdancer",
     [](BoardRig& b) {
         words(b, 0x410e80, {0x1111, 0x0000, 0x3333, 0x2222});
         words(b, 0x410e90, {0x100, 0x100, 0x100, 0x100});
         words(b, 0x410e98, {0x2c0, 0x2c0, 0x2c0, 0x2c0});
         words(b, 0x410000 + 2 * (0x7e0 + 2), {0x8000});
         words(b, tile_cell(0x400000, 2, 5, 2), {4 << 6 | 1});
         words(b, tile_cell(0x400000, 0, 6, 2), {1 << 6 | 1});
     },
     join(tile_1(40, 16, 32, 32), {{52, 16, 0}})},
    {"System 18 second foreground", "shdancer",
     [](BoardRig& b) {
         words(b, 0x410e80, {0x1111, 0x0000, 0x3333, 0x2222});
         words(b, 0x410e90, {0x100, 0x100, 0x100, 0x100});
         words(b, 0x410e98, {0x2c0, 0x2c0, 0x2c0, 0x2c0});
         words(b, 0x410000 + 2 * (0x7c0 + 4), {0x8000});
         words(b, tile_cell(0x400000, 3, 10, 4), {6 << 6 | 1});
         words(b, tile_cell(0x400000, 1, 11, 4), {7 << 6 | 1});
         words(b, tile_cell(0x400000, 1, 11, 5), {7 << 6 | 1});
     },
     join(tile_1(80, 32, 48, 0), {{89, 32, 0}, {89, 40, 56 + 4}})},
    // After Burner's foreground is 8 on, with the row-scroll rule of System 18.
    {"After Burner foreground", "aburner2",
     [](BoardRig& b) {
         words(b, 0x0d0000 + 2 * 0x740, {0x1111, 0x0000});
         words(b, 0x0d0000 + 2 * 0x748, {0x100, 0x100});
         words(b, 0x0d0000 + 2 * 0x74c, {0x2c8, 0x2c0});
         words(b, tile_cell(0x0c0000, 1, 10, 4), {5 << 6 | 1});
     },
     tile_1(80, 32, (0x380 | 5) * 8, 0x1731)},
};

TEST(System16Video, EveryLayerLandsWhereItsRegistersPutIt) {
    for (const LayerCase& c : layer_cases) {
        SCOPED_TRACE(c.name);
        BoardRig board(c.game, tiles_of_our_own);
        c.program(board);
        board.draw();
        for (const Expected& e : c.pixels) {
            EXPECT_EQ(board.color_at(e.x, e.y), e.color) << "at " << e.x << ", " << e.y;
        }
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// One entry, 16 pixels a row (a row of 8 bytes) and 20 lines, from sprite data of bytes 0x12: pen 1
// then pen 2, so that the column of a row's first pixel tells which way it faces.
struct SpriteCase {
    const char* name;
    const char* game;
    u32 spriteram;
    std::vector<u16> entry;
    u32 gfx;    // where the words say the data is, in bytes
    int end;    // the next entry's first word, that ends the list; -1 for none
    u32 color;  // the colour code
    Rectangle pen1, pen2;
};

// An entry of a list at 0x440000 ended by the next entry's first word 0xff00, on System 16A
// (Alex Kidd) or 16B (Shinobi).
template <const char* game>
SpriteCase on(const char* name, std::vector<u16> entry, u32 gfx, u32 color, Rectangle pen1,
              Rectangle pen2) {
    return {name, game, 0x440000, std::move(entry), gfx, 0xff00, color, pen1, pen2};
}
constexpr char alexkidd[] = "alexkidd", shinobi[] = "shinobi";
constexpr auto& on_alexkidd = on<alexkidd>;
constexpr auto& on_shinobi = on<shinobi>;

const SpriteCase sprite_cases[] = {
    // System 16B: y from the top, x less 184, the data at word w3 of bank w4 bits 8-11.
    on_shinobi("16B", {40 << 8 | 20, 100 + 184, 0x0004, 0x0080, 3 << 6 | 5}, 0x100, 0x45,
               {100, 114, 20, 39}, {101, 115, 20, 39}),
    on_shinobi("16B flipped", {40 << 8 | 20, 100 + 184, 0x0104, 0x0080, 3 << 6 | 5}, 0x100, 0x45,
               {101, 115, 20, 39}, {100, 114, 20, 39}),
    // Bank 7 of Shinobi's table is 3.
    on_shinobi("16B banked", {40 << 8 | 20, 100 + 184, 0x0004, 0x0080, 7 << 8 | 3 << 6 | 5},
               0x60100, 0x45, {100, 114, 20, 39}, {101, 115, 20, 39}),
    // A zoom of 0x200 draws 16 pixels in (2048 - 512) x 16 / 2048 = 12 columns: column k shows
    // pixel ((k + 1) x 16 - 1) / 12, so pen 1 falls in columns 1, 4, 7 and 10.
    on_shinobi("16B zoomed", {40 << 8 | 20, 100 + 184, 0x0004, 0x0080, 3 << 6 | 5, 0x200, 0}, 0x100,
               0x45, {101, 110, 20, 39}, {100, 111, 20, 39}),
    // Across the left edge (x -8: columns -8 to 7, of which 0-7 show) and the right (312-327),
    // either way round.
    on_shinobi("16B across the left edge", {40 << 8 | 20, 176, 0x0004, 0x0080, 3 << 6 | 5}, 0x100,
               0x45, {0, 6, 20, 39}, {1, 7, 20, 39}),
    on_shinobi("16B across the left edge, flipped", {40 << 8 | 20, 176, 0x0104, 0x0080, 3 << 6 | 5},
               0x100, 0x45, {1, 7, 20, 39}, {0, 6, 20, 39}),
    on_shinobi("16B across the right edge", {40 << 8 | 20, 312 + 184, 0x0104, 0x0080, 3 << 6 | 5},
               0x100, 0x45, {313, 319, 20, 39}, {312, 318, 20, 39}),
    // Across the bottom: lines 210-229, of which 210-223 show.
    on_shinobi("16B across the bottom edge",
               {230 << 8 | 210, 100 + 184, 0x0004, 0x0080, 3 << 6 | 5}, 0x100, 0x45,
               {100, 114, 210, 223}, {101, 115, 210, 223}),
    // System 16A: a line lower, x less 188, and bank w4 bits 4-7.
    on_alexkidd("16A", {40 << 8 | 20, 100 + 188, 0x0004, 0x0080, 6 << 8 | 8}, 0x100, 0x46,
                {100, 114, 21, 40}, {101, 115, 21, 40}),
    on_alexkidd("16A flipped", {40 << 8 | 20, 100 + 188, 0x0004, 0x8080, 6 << 8 | 8}, 0x100, 0x46,
                {101, 115, 21, 40}, {100, 114, 21, 40}),
    // Past 320 it is 512 to the left: columns -12 to 3.
    on_alexkidd("16A wrapped", {40 << 8 | 20, 500 + 188, 0x0004, 0x0080, 6 << 8 | 8}, 0x100, 0x46,
                {0, 2, 21, 40}, {1, 3, 21, 40}),
    // Flipped, the same columns in the other order: pen 1 on the odd ones.
    on_alexkidd("16A wrapped, flipped", {40 << 8 | 20, 500 + 188, 0x0004, 0x8080, 6 << 8 | 8},
                0x100, 0x46, {1, 3, 21, 40}, {0, 2, 21, 40}),
    // Across the right edge: columns 312-327, of which 312-319 show, either way round.
    on_alexkidd("16A across the right edge", {40 << 8 | 20, 312 + 188, 0x0004, 0x0080, 6 << 8 | 8},
                0x100, 0x46, {312, 318, 21, 40}, {313, 319, 21, 40}),
    on_alexkidd("16A across the right edge, flipped",
                {40 << 8 | 20, 312 + 188, 0x0004, 0x8080, 6 << 8 | 8}, 0x100, 0x46,
                {313, 319, 21, 40}, {312, 318, 21, 40}),
    on_alexkidd("16A across the bottom edge",
                {230 << 8 | 210, 100 + 188, 0x0004, 0x0080, 6 << 8 | 8}, 0x100, 0x46,
                {100, 114, 211, 223}, {101, 115, 211, 223}),
    // Colour field 0x3f: twice the bank, less 0x40.
    on_alexkidd("16A colour of its bank",
                {40 << 8 | 20, 100 + 188, 0x0004, 0x0080, 0x3f << 8 | 2 << 4 | 8}, 0x20100, 0x44,
                {100, 114, 21, 40}, {101, 115, 21, 40}),
    // Every address bit set: the bank below, and bit 15 inverted, so flipped.
    on_alexkidd("16A last address", {40 << 8 | 20, 100 + 188, 0x0004, 0x7f80, 6 << 8 | 3 << 4 | 8},
                0x20000 + 0x7f80 * 2, 0x46, {101, 115, 21, 40}, {100, 114, 21, 40}),
    {"Fantasy Zone",
     "fantzone",
     0x440000,
     {40 << 8 | 20, 100 + 190, 0x0004, 0x0080, 7 << 8 | 1 << 4},
     0x10100,
     0xff00,
     0x47,
     {100, 114, 21, 40},
     {101, 115, 21, 40}},
    // Past 320 it is 512 to the left: x -8.
    {"Fantasy Zone across the left edge",
     "fantzone",
     0x440000,
     {40 << 8 | 20, 504 + 190, 0x0004, 0x0080, 7 << 8 | 1 << 4},
     0x10100,
     0xff00,
     0x47,
     {0, 6, 21, 40},
     {1, 7, 21, 40}},
    {"Fantasy Zone across the left edge, flipped",
     "fantzone",
     0x440000,
     {40 << 8 | 20, 504 + 190, 0x0004, 0x8080, 7 << 8 | 1 << 4},
     0x10100,
     0xff00,
     0x47,
     {1, 7, 21, 40},
     {0, 6, 21, 40}},
    {"Fantasy Zone across the right edge",
     "fantzone",
     0x440000,
     {40 << 8 | 20, 312 + 190, 0x0004, 0x0080, 7 << 8 | 1 << 4},
     0x10100,
     0xff00,
     0x47,
     {312, 318, 21, 40},
     {313, 319, 21, 40}},
    // Passing Shot: x in w0, the span in w1, two lines lower, the data at w2 of bank w5 bits 4-7,
    // one bank lower when flipped.
    {"Passing Shot",
     "passsht",
     0x440000,
     {100 + 72, 40 << 8 | 20, 0x0080, 0x0004, 0, 2 << 14 | 5 << 8 | 1 << 4},
     0x10100,
     -1,
     0x45,
     {100, 114, 22, 41},
     {101, 115, 22, 41}},
    {"Passing Shot flipped",
     "passsht",
     0x440000,
     {100 + 72, 40 << 8 | 20, 0x8080, 0x0004, 0, 2 << 14 | 5 << 8 | 1 << 4},
     0x8080 * 2,
     -1,
     0x45,
     {101, 115, 22, 41},
     {100, 114, 22, 41}},
    {"Passing Shot across the left edge",
     "passsht",
     0x440000,
     {64, 40 << 8 | 20, 0x0080, 0x0004, 0, 2 << 14 | 5 << 8 | 1 << 4},
     0x10100,
     -1,
     0x45,
     {0, 6, 22, 41},
     {1, 7, 22, 41}},
    {"Passing Shot across the left edge, flipped",
     "passsht",
     0x440000,
     {64, 40 << 8 | 20, 0x8080, 0x0004, 0, 2 << 14 | 5 << 8 | 1 << 4},
     0x8080 * 2,
     -1,
     0x45,
     {1, 7, 22, 41},
     {0, 6, 22, 41}},
    {"Passing Shot across the right edge",
     "passsht",
     0x440000,
     {312 + 72, 40 << 8 | 20, 0x0080, 0x0004, 0, 2 << 14 | 5 << 8 | 1 << 4},
     0x10100,
     -1,
     0x45,
     {312, 318, 22, 41},
     {313, 319, 22, 41}},
    {"Hang-On",
     "hangon",
     0x600000,
     {40 << 8 | 20, 1 << 12 | (100 + 192), 0x0004, 0x0080, 5 << 8},
     0x10100,
     0xff00,
     0x45,
     {100, 114, 20, 39},
     {101, 115, 20, 39}},
    // x = (w1 & 0x3ff) - 192: 184 is -8.
    {"Hang-On across the left edge",
     "hangon",
     0x600000,
     {40 << 8 | 20, 1 << 12 | 184, 0x0004, 0x0080, 5 << 8},
     0x10100,
     0xff00,
     0x45,
     {0, 6, 20, 39},
     {1, 7, 20, 39}},
    {"Hang-On across the left edge, flipped",
     "hangon",
     0x600000,
     {40 << 8 | 20, 1 << 12 | 184, 0x0004, 0x8080, 5 << 8},
     0x10100,
     0xff00,
     0x45,
     {1, 7, 20, 39},
     {0, 6, 20, 39}},
    {"Hang-On across the right edge",
     "hangon",
     0x600000,
     {40 << 8 | 20, 1 << 12 | (312 + 192), 0x0004, 0x0080, 5 << 8},
     0x10100,
     0xff00,
     0x45,
     {312, 318, 20, 39},
     {313, 319, 20, 39}},
    // Space Harrier: the pitch doubled, the colour in w2, the address four bytes a unit.
    {"Space Harrier",
     "sharrier",
     0x130000,
     {40 << 8 | 20, 1 << 12 | (100 + 192), 5 << 8 | 2, 0x0040, 0},
     (0x8000 + 0x40) * 4,
     0xff00,
     0x45,
     {100, 114, 21, 40},
     {101, 115, 21, 40}},
    {"Space Harrier across the left edge",
     "sharrier",
     0x130000,
     {40 << 8 | 20, 1 << 12 | 184, 5 << 8 | 2, 0x0040, 0},
     (0x8000 + 0x40) * 4,
     0xff00,
     0x45,
     {0, 6, 21, 40},
     {1, 7, 21, 40}},
    {"Space Harrier across the left edge, flipped",
     "sharrier",
     0x130000,
     {40 << 8 | 20, 1 << 12 | 184, 5 << 8 | 2, 0x8040, 0},
     (0x8000 + 0x40) * 4,
     0xff00,
     0x45,
     {1, 7, 21, 40},
     {0, 6, 21, 40}},
    {"Space Harrier across the right edge",
     "sharrier",
     0x130000,
     {40 << 8 | 20, 1 << 12 | (312 + 192), 5 << 8 | 2, 0x0040, 0},
     (0x8000 + 0x40) * 4,
     0xff00,
     0x45,
     {312, 318, 21, 40},
     {313, 319, 21, 40}},
    // Out Run's scaled sprites: a zoom of 512 is 1:1; w4's bits 13-15 clear place the sprite by
    // its right edge (and turn it), by its bottom edge, or flip it.
    {"Out Run",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | (100 + 192), 512, 0xe000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {100, 114, 20, 39},
     {101, 115, 20, 39}},
    {"Out Run by its right edge",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | (100 + 192), 512, 0xc000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {85, 99, 20, 39},
     {84, 98, 20, 39}},
    {"Out Run by its bottom edge",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | (100 + 192), 512, 0x6000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {100, 114, 0, 19},
     {101, 115, 0, 19}},
    // x = (w2 & 0x1ff) - 192, across the left edge and the right; by its bottom edge at line 10,
    // 20 lines tall, it starts 10 lines above the screen.
    {"Out Run across the left edge",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | 184, 512, 0xe000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {0, 6, 20, 39},
     {1, 7, 20, 39}},
    {"Out Run across the right edge",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | (312 + 192), 512, 0xe000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {312, 318, 20, 39},
     {313, 319, 20, 39}},
    // Flipped (w4 bit 14 clear), across either edge.
    {"Out Run across the left edge, flipped",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | 184, 512, 0xa000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {1, 7, 20, 39},
     {0, 6, 20, 39}},
    {"Out Run across the right edge, flipped",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | (312 + 192), 512, 0xa000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {313, 319, 20, 39},
     {312, 318, 20, 39}},
    {"Out Run by its bottom edge, across the top",
     "outrun",
     0x130000,
     {10, 0x0040, 4 << 8 | (100 + 192), 512, 0x6000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {100, 114, 0, 9},
     {101, 115, 0, 9}},
    // Zoom 768 draws 16 pixels in 16 x 512 / 768 = 10 columns: column k shows pixel
    // ((k + 1) x 16 - 1) / 10, so pen 1 falls in columns 2, 3, 7 and 8.
    {"Out Run zoomed",
     "outrun",
     0x130000,
     {20, 0x0040, 4 << 8 | (100 + 192), 768, 0xe000 | 512, 19 << 8 | 5},
     0x100,
     0x8000,
     0x85,
     {102, 108, 20, 39},
     {100, 109, 20, 39}},
    {"After Burner",
     "aburner2",
     0x100000,
     {20, 0x0040, 4 << 8 | (100 + 192), 512, 0xe000 | 512, 19, 0x85},
     0x100,
     0x8000,
     0x85,
     {100, 114, 20, 39},
     {101, 115, 20, 39}},
    {"After Burner across the left edge",
     "aburner2",
     0x100000,
     {20, 0x0040, 4 << 8 | 184, 512, 0xe000 | 512, 19, 0x85},
     0x100,
     0x8000,
     0x85,
     {0, 6, 20, 39},
     {1, 7, 20, 39}},
    {"After Burner across the left edge, flipped",
     "aburner2",
     0x100000,
     {20, 0x0040, 4 << 8 | 184, 512, 0xa000 | 512, 19, 0x85},
     0x100,
     0x8000,
     0x85,
     {1, 7, 20, 39},
     {0, 6, 20, 39}},
    {"After Burner across the right edge",
     "aburner2",
     0x100000,
     {20, 0x0040, 4 << 8 | (312 + 192), 512, 0xe000 | 512, 19, 0x85},
     0x100,
     0x8000,
     0x85,
     {312, 318, 20, 39},
     {313, 319, 20, 39}},
};

TEST(System16Video, EverySpriteFormatLandsAndFacesAsItsWordsGive) {
    for (const SpriteCase& c : sprite_cases) {
        SCOPED_TRACE(c.name);
        BoardRig board(c.game, tiles_of_our_own);
        const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
        ASSERT_LE(c.gfx + 0x200, rom.size());
        std::fill_n(rom.begin() + c.gfx, 0x200, u8{0x12});
        u32 address = c.spriteram;
        for (const u16 word : c.entry) board.write<u16>(std::exchange(address, address + 2), word);
        if (c.end >= 0) board.write<u16>(c.spriteram + 16, u16(c.end));
        board.draw();
        EXPECT_EQ(board.extent_of(c.color * 16 + 1), c.pen1);
        EXPECT_EQ(board.extent_of(c.color * 16 + 2), c.pen2);
    }
}

// The 16B list: an entry of height 0 is passed over, one whose w2 is the list's end (0xffff on
// Shinobi, 0x8000 on System 18) ends it though its bottom is not 0xff; pens 0 and 15 are clear.
TEST(System16Video, TheSpriteListEndsWhereItsWordsSayAndPens0And15AreClear) {
    for (const auto& [game, end] : {std::pair{"shinobi", 0xffffu}, {"shdancer", 0x8000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, tiles_of_our_own);
        const std::span<u8> rom = region_bytes(REGION_TYPE_GFX2);
        std::fill_n(rom.begin() + 0x100, 0x200, u8{0x1f});  // pen 1, then the clear 15
        std::fill_n(rom.begin() + 0x400, 0x200, u8{0x02});  // the clear 0, then pen 2
        words(board, 0x440000, {20 << 8 | 20, 100 + 184, 0x0004, 0x0080, 3 << 6 | 5});
        words(board, 0x440010, {40 << 8 | 20, 100 + 184, 0x0004, 0x0080, 3 << 6 | 5});
        words(board, 0x440020, {40 << 8 | 20, 150 + 184, 0x0004, 0x0200, 3 << 6 | 6});
        words(board, 0x440030, {0x0000, 200 + 184, u16(end), 0x0080, 3 << 6 | 7});
        words(board, 0x440040, {40 << 8 | 20, 250 + 184, 0x0004, 0x0080, 3 << 6 | 8});
        board.draw();
        EXPECT_EQ(board.extent_of(0x45 * 16 + 1), (Rectangle{100, 114, 20, 39}));
        EXPECT_TRUE(board.extent_of(0x45 * 16 + 15).empty());
        EXPECT_EQ(board.extent_of(0x46 * 16 + 2), (Rectangle{151, 165, 20, 39}));
        EXPECT_TRUE(board.extent_of(0x46 * 16 + 0).empty());
        EXPECT_TRUE(board.extent_of(0x48 * 16 + 1).empty());
    }
}

// Alien Syndrome takes both planes' priority from bit 15. Six solid cells in a row, each of one
// layer and class, and what each writes into the priority map: the background's class 0 writes 0
// and its class 1 3, the foreground 3 and 7, the text's low window 7 and its high window 15. A
// sprite of priority p hides where bit p is set.
TEST(System16Video, ASpriteHidesWhereItsPriorityBitIsSetAndTheLaterLiesOnTop) {
    struct Cell {
        u32 address;
        u16 word;
        u32 color;  // of its pens 7
    };
    const Cell cells[] = {
        {tile_cell(0x400000, 0, 2, 2), 1 << 6 | 2, 8 + 7},
        {tile_cell(0x400000, 0, 4, 2), 0x8000 | 2 << 6 | 2, 16 + 7},
        {tile_cell(0x400000, 1, 6, 2), 3 << 6 | 2, 24 + 7},
        {tile_cell(0x400000, 1, 8, 2), 0x8000 | 4 << 6 | 2, 32 + 7},
        {text_cell(0x410000, 10, 2), 5 << 9 | 2, 40 + 7},
        {text_cell(0x410000, 12, 2), 0x8000 | 6 << 9 | 2, 48 + 7},
    };
    // Which cells a sprite of each priority shows over.
    const bool shows[4][6] = {
        {true, false, false, false, false, false},
        {true, false, false, false, false, false},
        {true, true, true, false, false, false},
        {true, true, true, true, true, false},
    };
    const auto board_with_cells = [&] {
        auto board = std::make_unique<BoardRig>("aliensyn", tiles_of_our_own);
        planes_at_origin_16b(*board, 0x410000);
        for (const Cell& cell : cells) board->write<u16>(cell.address, cell.word);
        // Pen 1 throughout, rows of 48 bytes.
        std::fill_n(region_bytes(REGION_TYPE_GFX2).begin(), 0x1000, u8{0x11});
        return board;
    };
    // A sprite over all six cells, lines 16-23 and columns 16-111, 96 pixels a row.
    const auto sprite = [](BoardRig& b, u32 entry, u32 priority, u32 color, u16 x = 16) {
        const u32 at = 0x440000 + 16 * entry;
        words(b, at, {24 << 8 | 16, u16(x + 184), 24, 0, u16(priority << 6 | color), 0, 0, 0});
    };
    for (u32 priority = 0; priority < 4; ++priority) {
        SCOPED_TRACE(priority);
        auto board = board_with_cells();
        sprite(*board, 0, priority, 9);
        words(*board, 0x440010, {0xff00});
        board->draw();
        for (int n = 0; n < 6; ++n) {
            const int x = 16 + 16 * n + 3;
            EXPECT_EQ(board->color_at(x, 19),
                      shows[priority][n] ? (0x40 + 9) * 16 + 1 : cells[n].color)
                << "cell " << n;
        }
    }
    // Two sprites over the same cells: the later on top, whichever colour each has; where the
    // later is hidden by a plane and the earlier is not, the earlier shows.
    for (const auto& [first, second] : {std::pair{9u, 10u}, {10u, 9u}}) {
        auto board = board_with_cells();
        sprite(*board, 0, 3, first);
        sprite(*board, 1, 0, second);
        words(*board, 0x440020, {0xff00});
        board->draw();
        EXPECT_EQ(board->color_at(16 + 3, 19), (0x40 + second) * 16 + 1);
        EXPECT_EQ(board->color_at(16 + 32 + 3, 19), (0x40 + first) * 16 + 1);
    }
}

// --- The palette -----------------------------------------------------------------------------

// Four bits a gun, with bits 12-15 as the guns' lowest: red, green's two, blue in the first
// layout; red, blue, green's two in Shinobi's. 5 bits go to 8 as (v << 3) | (v >> 2), green's 6
// as (v << 2) | (v >> 4).
TEST(System16Video, EachPaletteLayoutBuildsItsGunsFromBlack) {
    const auto five = [](u32 v) { return u8(v << 3 | v >> 2); };
    const auto six = [](u32 v) { return u8(v << 2 | v >> 4); };
    struct Case {
        const char* game;
        u16 word;
        u32 red, green, blue;  // before widening
    };
    const Case cases[] = {
        {"aliensyn", 0xf123, 3 * 2 + 1, 2 * 4 + 2 + 1, 1 * 2 + 1},
        {"aliensyn", 0x5123, 3 * 2 + 1, 2 * 4, 1 * 2 + 1},
        {"aliensyn", 0xa123, 3 * 2, 2 * 4 + 2 + 1, 1 * 2},
        {"shinobi", 0x5123, 3 * 2 + 1, 2 * 4 + 2, 1 * 2},
        {"shinobi", 0xa123, 3 * 2, 2 * 4 + 1, 1 * 2 + 1},
        {"shinobi", 0x0fff, 30, 60, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (u32 color = 0; color < 2048; ++color) {
            ASSERT_EQ(palette_get_color(color), (Rgb{0, 0, 0})) << color << " before any write";
        }
        board.write<u16>(0x840000 + 2 * 0x123, c.word);
        EXPECT_EQ(palette_get_color(0x123), (Rgb{five(c.red), six(c.green), five(c.blue)}))
            << std::hex << c.word;
    }
}

// Each board's palette window from its first colour to its last and the first word past it: the
// 2048 colours of the System 16 and 18 boards, Hang-On's, Super Hang-On's and Space Harrier's, Out
// Run's 4096 and After Burner's 8208. A word gives the last colour what it gives colour 0x123
// (whatever the board's layout of the guns), leaves the colour before it black, and written past
// the window changes no colour.
TEST(System16Video, EachPaletteWindowFromItsFirstColourToItsLast) {
    struct Board {
        const char* game;
        u32 palette;
        u32 colors;
    };
    const Board boards[] = {
        {"shinobi", 0x840000, 2048}, {"shdancer", 0x840000, 2048}, {"astorm", 0x140000, 2048},
        {"hangon", 0xa00000, 2048},  {"shangon", 0xa00000, 2048},  {"sharrier", 0x110000, 2048},
        {"outrun", 0x120000, 4096},  {"aburner2", 0x120000, 8208},
    };
    constexpr u16 word = 0x0a5c;
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        board.write<u16>(b.palette + 2 * 0x123, word);
        const Rgb seen = palette_get_color(0x123);
        ASSERT_NE(seen, (Rgb{0, 0, 0}));
        board.write<u16>(b.palette, word);
        EXPECT_EQ(palette_get_color(0), seen) << "the first colour";
        board.write<u16>(b.palette + 2 * (b.colors - 1), word);
        EXPECT_EQ(palette_get_color(b.colors - 1), seen) << "the last colour";
        EXPECT_EQ(palette_get_color(b.colors - 2), (Rgb{0, 0, 0})) << "the one before it";
        std::vector<Rgb> before;
        for (u32 color = 0; color < b.colors; ++color) before.push_back(palette_get_color(color));
        board.write<u16>(b.palette + 2 * b.colors, 0x0fff);
        for (u32 color = 0; color < b.colors; ++color) {
            ASSERT_EQ(palette_get_color(color), before[color]) << "past the window: " << color;
        }
    }
}

// --- The refresh bit and the row scroll ------------------------------------------------------

// Each board's latch that lets the picture change: cleared, the screen keeps what it showed; a
// write to the latch's high byte alone does nothing.
TEST(System16Video, EachBoardsRefreshBitHoldsThePicture) {
    struct Latch {
        const char* game;
        u32 address;
        int refresh_bit;
        u32 textram;
        u32 pen = 4;  // of the tile's second pixel: 3 where a bootleg's tile ROM is inverted
    };
    const Latch latches[] = {
        {"shinobi", 0xc40000, 5, 0x410000},  {"bayroute", 0x900000, 5, 0x710000},
        {"hwchamp", 0xc40000, 5, 0x410000},  {"passht4b", 0xc4600a, 5, 0x410000, 3},
        {"fantzone", 0xc40002, 4, 0x410000}, {"bodyslam", 0xc40002, 4, 0x410000},
        {"shdancer", 0xe4001c, 1, 0x410000}, {"astorm", 0xc46600, 1, 0x110000},
        {"outrun", 0x140004, 5, 0x110000},   {"hangon", 0xe00002, 4, 0x410000},
        {"shangon", 0xe00002, 4, 0x410000},  {"sharrier", 0x140002, 4, 0x108000},
    };
    for (const Latch& l : latches) {
        SCOPED_TRACE(l.game);
        BoardRig board(l.game, tiles_of_our_own);
        const u32 cell = text_cell(l.textram, 5, 2);
        // Mode 0 takes the colour from bits 9-11, mode 1 from bits 8-10.
        const bool mode_1 =
            std::string_view(l.game) == "fantzone" || std::string_view(l.game) == "bodyslam" ||
            std::string_view(l.game) == "hangon" || std::string_view(l.game) == "shangon" ||
            std::string_view(l.game) == "sharrier";
        const auto text = [&](u16 color) { return u16(color << (mode_1 ? 8 : 9) | 1); };
        board.write<u16>(cell, text(3));
        board.draw();
        EXPECT_EQ(board.color_at(41, 16), 3 * 8 + l.pen);
        board.write<u8>(l.address, 0x00);  // the high byte
        board.write<u16>(cell, text(4));
        board.draw();
        EXPECT_EQ(board.color_at(41, 16), 4 * 8 + l.pen) << "a write to the high byte alone";
        board.write<u16>(l.address, 0x00ff & ~(1u << l.refresh_bit));
        board.write<u16>(cell, text(5));
        board.draw();
        EXPECT_EQ(board.color_at(41, 16), 4 * 8 + l.pen) << "the picture held";
        board.write<u16>(l.address, u16(1u << l.refresh_bit));
        board.draw();
        EXPECT_EQ(board.color_at(41, 16), 5 * 8 + l.pen) << "and let go";
    }
}

// A page's first and last word, written after a picture was drawn, redraw where the page shows,
// and the first words of the pages after it show nowhere it does: with the foreground's top left
// and bottom right quadrants at the page, the other two at pages two and three on, and the view at
// the plane's (504, 248), the page's last tile (row 31, column 63) lies at the screen's top left
// and its first, from the bottom right quadrant, at (8, 8). The first page, the last, and those
// either side of the middle of the sixteen.
TEST(System16Video, APagesFirstAndLastWordsRedrawWhereThePageShows) {
    for (const u32 page : {1u, 0u, 7u, 8u, 15u}) {
        SCOPED_TRACE(page);
        BoardRig board("shinobi", tiles_of_our_own);
        planes_at_origin_16b(board, 0x410000);
        const u32 beside = (page + 2) % 16, below = (page + 3) % 16;
        words(board, 0x410e80, {u16(page << 12 | beside << 8 | below << 4 | page)});
        words(board, 0x410e90, {0x100 + 248, 0x100 + 248});
        words(board, 0x410e98, {u16(-320 - 504), u16(-320 - 504)});
        board.draw();
        words(board, tile_cell(0x400000, int(page), 63, 31), {3 << 6 | 1});
        words(board, tile_cell(0x400000, int(page), 0, 0), {5 << 6 | 1});
        for (const u32 other : {page + 1, beside, below}) {
            if (other < 16) words(board, tile_cell(0x400000, int(other), 0, 0), {6 << 6 | 1});
        }
        board.draw();
        for (const Expected& e : join(tile_1(0, 0, 24, -1), tile_1(8, 8, 40, -1))) {
            EXPECT_EQ(board.color_at(e.x, e.y), e.color) << e.x << ", " << e.y;
        }
        for (u32 pen = 1; pen < 8; ++pen) EXPECT_TRUE(board.extent_of(6 * 8 + pen).empty()) << pen;
    }
}

// The text plane's 40 columns are words 24-63 of each row of 64: each row's first and last shown
// word, written after a picture was drawn, redraws its cell, and the words between the rows' shown
// parts (23, 64, 87) and the first word past the last row (1792) show nowhere. On a board of each
// text mode and wiring: 16B and System 18 (colour bits 9-11), 16A and Hang-On (bits 8-10), Out
// Run, and After Burner (bits 9-11 from colour 0x380).
TEST(System16Video, EachTextRowsFirstAndLastShownWordsRedrawTheirCells) {
    struct Board {
        const char* game;
        u32 textram;
        int colour_shift;
        u32 colour_base;
    };
    constexpr Board boards[] = {
        {"shinobi", 0x410000, 9, 0}, {"shdancer", 0x410000, 9, 0}, {"alexkidd", 0x410000, 8, 0},
        {"hangon", 0x410000, 8, 0},  {"outrun", 0x110000, 9, 0},   {"aburner2", 0x0d0000, 9, 0x380},
    };
    struct Cell {
        u32 word;
        int x, y;
    };
    constexpr Cell shown[] = {{24, 0, 0}, {63, 312, 0}, {88, 0, 8}, {1791, 312, 216}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, tiles_of_our_own);
        board.draw();
        for (const Cell& c : shown)
            words(board, b.textram + 2 * c.word, {u16(3 << b.colour_shift | 1)});
        for (const u32 word : {23u, 64u, 87u, 1792u}) {
            words(board, b.textram + 2 * word, {u16(6 << b.colour_shift | 1)});
        }
        board.draw();
        for (const Cell& c : shown) {
            SCOPED_TRACE(c.word);
            for (const Expected& e : tile_1(c.x, c.y, (b.colour_base + 3) * 8, -1)) {
                EXPECT_EQ(board.color_at(e.x, e.y), e.color) << e.x << ", " << e.y;
            }
        }
        for (u32 pen = 1; pen < 8; ++pen) {
            EXPECT_TRUE(board.extent_of((b.colour_base + 6) * 8 + pen).empty()) << pen;
        }
    }
}

// Each board's page and bank words. Tiles of our own: in bank b (elements b x 4096 on) every
// element whose number is 1 modulo 64 has its first row in pen b (all eight pixels), every other
// element is clear, so that a tile's pen says which bank drew it whatever its colour bits (bits
// 6-11 of a plane's word are both colour and tile number). The foreground's page word 0xe80 =
// 0x1234 with the view at the plane's (504, 248) shows each quadrant's corner tile at the screen's
// top left: quadrant 0's last cell at (0, 0), 1's at (8, 0), 2's at (0, 8), 3's first at (8, 8);
// each page 1-4 holds code 1 in colour 8 + page at those corners (page 4's with bit 12 set, the
// second bank, colour 64 + 12). System 18's Alien Storm reads the nibbles from the top into
// quadrants 1, 3, 0 and 2, the other boards into 0-3. The bank words are each board's own, with
// values that give bank 0 and bank 1 apart; the words beside them hold 0x0067 (0x0011 on the
// 16B boards), which would give other banks. The text takes bank 0 too: its code 1 at column 5,
// row 2 in pen bank 0.
TEST(System16Video, EachBoardsPageAndBankWordsPickQuadrantsAndBanks) {
    struct Write {
        u32 address;
        u16 value;
    };
    struct Board {
        const char* game;
        u32 tileram, textram;
        std::vector<Write> banks;
        std::vector<Write> beside;
        u32 bank0, bank1;
        std::array<u32, 4> page_at = {1, 2, 3, 4};  // the page in quadrants 0-3
        int x_offset = 0;  // the board's own, which the program's x scroll meets
        // The page and scroll words where the board keeps them apart from 16B's, written after
        // those, and whether every page's tiles take bank 1 (a board whose bank 0 is 0, pen 0).
        std::vector<Write> registers = {};
        bool every_page_banked = false;
    };
    constexpr u16 s18_other = 0x0067, s16_other = 0x0011;
    const Board boards[] = {
        // System 18: bank 0 from the word's low nibble, bank 1 from the next.
        {"shdancer", 0x400000, 0x410000, {{0xc00000, 0xa953}}, {{0xc00002, s18_other}}, 3, 5},
        {"shdancbl", 0x400000, 0x410000, {{0xc00000, 0xa953}}, {{0xc00002, s18_other}}, 3, 5},
        {"moonwalk",
         0x400000,
         0x410000,
         {{0xc46800, 0xa953}},
         {{0xc467fe, s18_other}, {0xc46802, s18_other}},
         3,
         5},
        {"astorm",
         0x100000,
         0x110000,
         {{0xa0000e, 0xa953}},
         {{0xa0000c, s18_other}, {0xa00010, s18_other}},
         3,
         5,
         {3, 1, 4, 2},
         -9},
        // 16B, one word: bank 1 from its low nibble, bank 0 from the next.
        {"altbeast",
         0x400000,
         0x410000,
         {{0xfff094, 0xa932}},
         {{0xfff092, s16_other}, {0xfff096, s16_other}},
         3,
         2},
        {"goldnaxe", 0x100000, 0x110000, {{0xffec94, 0xa932}}, {{0xffec92, s16_other}}, 3, 2},
        {"aurail",
         0x400000,
         0x410000,
         {{0xfc0002, 0xa932}},
         {{0xfc0000, s16_other}, {0xfc0004, s16_other}},
         3,
         2},
        {"wrestwar", 0x100000, 0x110000, {{0x400002, 0xa932}}, {{0x400000, s16_other}}, 3, 2},
        // 16B, two words: bank 0 from the first's low nibble, bank 1 from the second's.
        {"hwchamp",
         0x400000,
         0x410000,
         {{0x3f0000, 0xa903}, {0x3f0002, 0xb702}},
         {{0x3f0004, s16_other}},
         3,
         2},
        {"riotcity",
         0xfa0000,
         0xfb0000,
         {{0xf20000, 0xa903}, {0xf20002, 0xb702}},
         {{0xf20004, s16_other}},
         3,
         2},
        {"toryumon",
         0x400000,
         0x410000,
         {{0x3e2000, 0xa903}, {0x3e2002, 0xb702}},
         {{0x3e2004, s16_other}},
         3,
         2},
        // E-Swat's registers are text RAM words 0x4000-0x4018 (from 0x418000, word by word): the
        // pages at 0x4010 (fg) and 0x4014, the y scrolls at 0x4000 and 0x4008, the x scrolls
        // inverted at 0x4004 and 0x400c, bank 1 from 0x4018 & 15 and bank 0 from the latch at
        // 0x3e2000. The same numbers taken as bytes (from 0x414000) hold pages and banks of
        // their own.
        {"eswat",
         0x400000,
         0x410000,
         {{0x418030, 0xa932}, {0x3e2000, 0x0003}},
         {{0x414010, 0x5678},
          {0x414000, 0x0000},
          {0x414018, s16_other},
          {0x41802e, s16_other},
          {0x418032, s16_other}},
         3,
         2,
         {1, 2, 3, 4},
         0,
         {{0x418020, 0x1234},
          {0x418028, 0x0000},
          {0x418000, 0x100 + 248},
          {0x418010, 0x100 + 248},
          {0x418008, u16(~u16(-320 - 504))},
          {0x418018, u16(~u16(-320 - 504))}}},
        // Tetris's pages are words 0x1c (fg) and 0x14 of its page RAM at 0x418000, its scrolls
        // 16B's; it has no bank words (bank 0 = 0, bank 1 = 1). Bytes 0x1c and 0x14 hold pages
        // of their own.
        {"tetris",
         0x400000,
         0x410000,
         {},
         {{0x41801c, 0x5678}, {0x418014, 0x5678}, {0x41803a, 0x5678}},
         0,
         1,
         {1, 2, 3, 4},
         0,
         {{0x418038, 0x1234}, {0x418028, 0x0000}},
         true},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        const bool inverted = std::string_view(b.game) == "shdancbl";
        BoardRig board(b.game, [inverted](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_GFX2) std::ranges::fill(bytes, 0);
            if (file.region->region != REGION_TYPE_GFX1) return;
            const u32 plane = file.entry->offset / file.length;
            for (u32 i = 0; i < bytes.size(); ++i) {
                const u32 tile = i / 8;
                const bool lit = tile % 64 == 1 && i % 8 == 0 && ((tile / 4096) >> plane & 1) != 0;
                bytes[i] = u8((lit ? 0xff : 0x00) ^ (inverted ? 0xff : 0x00));
            }
        });
        words(board, b.textram + 0xe80, {0x1234, 0x0000});
        words(board, b.textram + 0xe90, {0x100 + 248, 0x100 + 248});
        words(board, b.textram + 0xe98,
              {u16(-320 - 504 + b.x_offset), u16(-320 - 504 + b.x_offset)});
        for (const Write& w : b.registers) words(board, w.address, {w.value});
        for (const Write& w : b.banks) words(board, w.address, {w.value});
        for (const Write& w : b.beside) words(board, w.address, {w.value});
        for (u32 page = 1; page <= 4; ++page) {
            const bool banked = page == 4 || b.every_page_banked;
            const u16 word = u16((banked ? 0x1000 : 0) | (8 + page) << 6 | 1);
            for (const auto& [col, row] : {std::pair{63, 31}, {0, 31}, {63, 0}, {0, 0}}) {
                words(board, tile_cell(b.tileram, int(page), col, row), {word});
            }
        }
        words(board, text_cell(b.textram, 5, 2), {3 << 9 | 1});
        board.draw();
        const std::pair<int, int> corner[4] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
        for (int quadrant = 0; quadrant < 4; ++quadrant) {
            const u32 page = b.page_at[quadrant];
            const u32 color = page == 4 || b.every_page_banked ? (64 + 8 + page) * 8 + b.bank1
                                                               : (8 + page) * 8 + b.bank0;
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(board.color_at(corner[quadrant].first + x, corner[quadrant].second),
                          color)
                    << "quadrant " << quadrant << " x " << x;
            }
        }
        for (int x = 40; x < 48 && b.bank0 != 0; ++x) {
            EXPECT_EQ(board.color_at(x, 16), 3 * 8 + b.bank0) << "text x " << x;
        }
    }
}

// A tile of its own colour in foreground pages 5, 6, 7 and 8, each at the cell that a view of the
// plane's (200, 504) puts at the screen's (0, 8), (312, 8), (0, 0) and (312, 0) when the pages
// stand in quadrants 0, 1, 2 and 3: each shows there, all of it in `pen` of its colour, and the
// cells beside it do not.
struct Quadrant {
    int page, col, row;  // the tile's cell in its page
    u32 colour;
    int x, y;  // where it shows
};
constexpr Quadrant quadrant_tiles[] = {
    {5, 25, 0, 3, 0, 8}, {6, 0, 0, 4, 312, 8}, {7, 25, 31, 5, 0, 0}, {8, 0, 31, 6, 312, 0}};

void expect_a_tile_in_each_quadrant(BoardRig& board, u32 pen) {
    for (const Quadrant& q : quadrant_tiles) {
        words(board, tile_cell(0x400000, q.page, q.col, q.row), {u16(q.colour << 6 | 1)});
    }
    board.draw();
    for (const Quadrant& q : quadrant_tiles) {
        SCOPED_TRACE(q.page);
        for (const auto& [dx, dy] :
             {std::pair{0, 0}, std::pair{7, 0}, std::pair{0, 7}, std::pair{7, 7}}) {
            EXPECT_EQ(board.color_at(q.x + dx, q.y + dy), 8 * q.colour + pen) << dx << ", " << dy;
        }
        EXPECT_NE(board.color_at(q.x == 0 ? 8 : q.x - 1, q.y), 8 * q.colour + pen);
        EXPECT_NE(board.color_at(q.x, q.y + 8), 8 * q.colour + pen);
    }
}

// The Dynamite Dux bootleg's pages: the low bytes of its scroll RAM's words 0x10-0x13 (b0-b3) give
// quadrants 0-3 the bytes b2, b3, b0 and b1, the foreground's page in the low nibble and the
// background's in the high. Its x scroll is the inverse of word 12, & 0x1ff (7 gives 504, and
// 0 - 504 - 320 puts the plane's column 25 at the screen's left), its y the low byte of word 8
// (0xf8 - 256 puts the plane's row 63 on lines 0-7 and row 0 on lines 8-15). Its init inverts
// the first 0x30000 bytes of the 0x60000 of tiles (the first two planes of every tile): the ROMs
// hold ones there and zeros in the third plane, but for tile 1 (and every 32nd on from it, as the
// colour bits are bits of the tile number too), whose third plane is all ones, so that only tile
// 1 draws, in pen 4 throughout.
void dduxbl_tiles(const RomFile& file, std::span<u8> bytes) {
    tiles_of_our_own(file, bytes);  // the sprites clear
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (u32 i = 0; i < bytes.size(); ++i) {
        const u32 at = file.entry->offset + i;
        const bool tile_1 = at >= 0x40000 && (at - 0x40000) / 8 % 32 == 1;
        bytes[i] = at < 0x30000 || tile_1 ? 0xff : 0x00;
    }
}

TEST(System16Video, DynamiteDuxBootlegsPageBytesReachTheirQuadrants) {
    BoardRig board("dduxbl", dduxbl_tiles);
    constexpr u32 scroll = 0xc46000;
    words(board, scroll + 2 * 0x10, {0xf7, 0xf8, 0xf5, 0xf6});  // b0-b3: quadrants 2, 3, 0, 1
    board.write<u16>(scroll + 2 * 12, 0x0007);
    board.write<u16>(scroll + 2 * 8, 0x00f8);
    expect_a_tile_in_each_quadrant(board, 4);
}

// The Tough Turf bootleg's pages: text word 0xe80 holds quadrant 3's foreground and background
// pages in bits 12-15 and 8-11 and quadrant 1's in bits 4-7 and 0-3, word 0xe82 quadrants 2 and 0
// the same; its foreground's x is text word 0xe98 & 0x1ff (0x1f8: column 25 at the left, as
// above), its y 16B's word 0xe90 (0xf8). Its init inverts all its 0x30000 bytes of tiles: the
// ROMs hold ones but for tile 1 (and every 32nd on from it), which draws pen 7 throughout.
void tturfbl_tiles(const RomFile& file, std::span<u8> bytes) {
    tiles_of_our_own(file, bytes);  // the sprites clear
    if (file.region->region != REGION_TYPE_GFX1) return;
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = i / 8 % 32 == 1 ? 0x00 : 0xff;
}

TEST(System16Video, ToughTurfBootlegsPageWordsReachTheirQuadrants) {
    BoardRig board("tturfbl", tturfbl_tiles);
    words(board, 0x410e80, {0x8f6f, 0x7f5f});  // pages 8 and 6 above, 7 and 5 below; 15 behind
    words(board, 0x410e90, {0x00f8});
    words(board, 0x410e98, {0xfff8});  // & 0x1ff: 0x1f8
    expect_a_tile_in_each_quadrant(board, 7);
}

// The bootleg's background x is word 0x74c of text RAM, in the register block above the text map:
// the foreground's x word 0xe98 (0x1f8 after & 0x1ff). Its y is 16B's word 0xe92 (0xf8), all its
// quadrants page 15: tile 1 in colour 3 at page 15's column 25, row 0 lands where the foreground's
// page 5 tile does above, (0, 8), in pen 7. Neither the text cell at byte 0x74c (row 14, shown
// column 14) nor 16B's background x word 0xe9a, each holding 0x100, moves it.
TEST(System16Video, ToughTurfBootlegsBackgroundTakesTheForegroundsXWord) {
    BoardRig board("tturfbl", tturfbl_tiles);
    words(board, 0x410e80, {0x8f6f, 0x7f5f});
    words(board, 0x410e90, {0x00f8, 0x00f8});
    words(board, 0x410e98, {0xfff8, 0x0100});
    words(board, 0x41074c, {0x0100});
    words(board, tile_cell(0x400000, 15, 25, 0), {3 << 6 | 1});
    board.draw();
    for (const auto& [x, y] :
         {std::pair{0, 8}, std::pair{7, 8}, std::pair{0, 15}, std::pair{7, 15}}) {
        EXPECT_EQ(board.color_at(x, y), 3 * 8 + 7u) << x << ", " << y;
    }
    EXPECT_NE(board.color_at(8, 8), 3 * 8 + 7u);
    EXPECT_NE(board.color_at(0, 16), 3 * 8 + 7u);
}

// SDI's background takes a row-scroll word for each row of 8 lines while its x register's high
// byte is 0xff: row i of the plane (y scrolled to 0) is scrolled by -320 - word i. Row 2 at
// -320 - 192 shows the plane's column 512 at the left, its top right quadrant, page 1; the others
// at -320 - 704 its column 0, page 0.
TEST(System16Video, SdisBackgroundTakesARowScrollWordForEachRow) {
    BoardRig board("sdi", tiles_of_our_own);
    words(board, 0x410e80, {0x7777, 0x0100});  // the foreground on an empty page
    words(board, 0x410e90, {0x100, 0x100});
    words(board, 0x410e98, {0xfec0, 0xff00});
    for (u32 row = 0; row < 29; ++row) board.write<u16>(0x410fc0 + 2 * row, row == 2 ? 192 : 704);
    words(board, tile_cell(0x400000, 1, 5, 2), {3 << 6 | 1});
    words(board, tile_cell(0x400000, 0, 5, 3), {2 << 6 | 1});
    words(board, tile_cell(0x400000, 0, 5, 2), {1 << 6 | 1});
    board.draw();
    EXPECT_EQ(board.color_at(41, 16), 3 * 8 + 4u);
    EXPECT_EQ(board.color_at(41, 24), 2 * 8 + 4u);
    // Without that high byte the register scrolls the plane whole: 0 - 0x2c0 - 320 shows page 0.
    words(board, 0x410e9a, {0x02c0});
    board.draw();
    EXPECT_EQ(board.color_at(41, 16), 1 * 8 + 4u);
}

// The later boards' orders: a sprite 96 pixels wide over lines 16-23 and columns 16-111 against a
// solid cell of each plane and class, at each of its priorities.
//   System 18: the background's class 0 writes 0, class 1 1, class 2 3; the foreground's 3 and 7;
//     the text 7 (high byte 0-31) and 15; a sprite hides where its priority's bit is set.
//   Hang-On: every plane writes 0 and the text 15, the sprites' priority is 0: under the text
//   alone. Out Run: the text is drawn after the sprites, the planes before. After Burner: every
//   plane writes 7 and the sprites have priority 0: under them all.
TEST(System16Video, EachBoardsSpritesLieBetweenItsPlanesAsItsOrderGives) {
    struct Cell {
        u32 address;
        u16 word;
        u32 color;  // of its pens 7
    };
    struct Order {
        const char* game;
        std::function<void(BoardRig&)> planes;
        std::vector<Cell> cells;
        std::function<void(BoardRig&, u32 priority)> sprite;
        u32 sprite_color;
        std::vector<std::vector<bool>> shows;  // for each priority, over each cell
    };
    const auto sprite_16b = [](BoardRig& b, u32 priority) {
        words(b, 0x440000, {24 << 8 | 16, 16 + 184, 24, 0, u16(priority << 6 | 9), 0, 0, 0});
        words(b, 0x440010, {0xff00});
    };
    const Order orders[] = {
        {"shdancer",
         [](BoardRig& b) {
             words(b, 0x410e80, {0x1111, 0x0000, 0x0000, 0x0000});
             words(b, 0x410e90, {0x100, 0x100, 0x100, 0x100});
             words(b, 0x410e98, {0x2c0, 0x2c0, 0x2c0, 0x2c0});
         },
         {{tile_cell(0x400000, 0, 2, 2), 1 << 6 | 2, 8 + 7},
          {tile_cell(0x400000, 0, 4, 2), 0x1800 | 2 << 6 | 2, (0x60 + 2) * 8 + 7},
          {tile_cell(0x400000, 0, 6, 2), 0x8000 | 3 << 6 | 2, 24 + 7},
          {tile_cell(0x400000, 1, 8, 2), 4 << 6 | 2, 32 + 7},
          {tile_cell(0x400000, 1, 10, 2), 0x2000 | 5 << 6 | 2, 40 + 7},
          {text_cell(0x410000, 12, 2), 6 << 9 | 2, 48 + 7},
          {text_cell(0x410000, 13, 2), 0x4000 | 7 << 9 | 2, 56 + 7}},
         sprite_16b,
         (0x40 + 9) * 16 + 1,
         {{true, false, false, false, false, false, false},
          {true, true, false, false, false, false, false},
          {true, true, true, true, false, false, false},
          {true, true, true, true, true, true, false}}},
        {"hangon",
         [](BoardRig& b) {
             words(b, 0x410e9c, {0x1000, 0x0020});
             words(b, 0x410ff8, {200, 192});
             words(b, 0x410f24, {0, 0x100});
         },
         {{tile_cell(0x400000, 1, 2, 2), 1 << 5 | 2, 8 + 7},
          {tile_cell(0x400000, 2, 4, 2), 2 << 5 | 2, 16 + 7},
          {text_cell(0x410000, 6, 2), 3 << 8 | 2, 24 + 7}},
         [](BoardRig& b, u32) {
             words(b, 0x600000, {24 << 8 | 16, 16 + 192, 24, 0, 9 << 8, 0, 0, 0});
             words(b, 0x600010, {0xff00});
         },
         (0x40 + 9) * 16 + 1,
         {{true, true, false}}},
        {"outrun",
         [](BoardRig& b) {
             for (u32 line = 0; line < 224; ++line) b.write<u16>(0x080000 + 2 * line, 0x800, 2);
             planes_at_origin_16b(b, 0x110000);
         },
         {{tile_cell(0x100000, 0, 2, 2), 1 << 6 | 2, 8 + 7},
          {tile_cell(0x100000, 1, 4, 2), 2 << 6 | 2, 16 + 7},
          {text_cell(0x110000, 6, 2), 3 << 9 | 2, 24 + 7}},
         [](BoardRig& b, u32) {
             words(b, 0x130000, {16, 0, 24 << 8 | (16 + 192), 512, 0xe000 | 512, 7 << 8 | 9});
             words(b, 0x130010, {0x8000});
         },
         (0x80 + 9) * 16 + 1,
         {{true, true, false}}},
        {"aburner2",
         [](BoardRig& b) {
             words(b, 0x0d0000 + 2 * 0x740, {0x1111, 0x0000});
             words(b, 0x0d0000 + 2 * 0x748, {0x100, 0x100});
             words(b, 0x0d0000 + 2 * 0x74c, {0x2c8, 0x2c0});
         },
         {{tile_cell(0x0c0000, 0, 2, 2), 1 << 6 | 2, (0x380 | 1) * 8 + 7},
          {tile_cell(0x0c0000, 1, 4, 2), 2 << 6 | 2, (0x380 | 2) * 8 + 7},
          {text_cell(0x0d0000, 6, 2), 3 << 9 | 2, (0x380 + 3) * 8 + 7},
          {text_cell(0x0d0000, 8, 20), 0, 0}},  // column 8 of line 16 left empty
         [](BoardRig& b, u32) {
             words(b, 0x100000, {16, 0, 24 << 8 | (16 + 192), 512, 0xe000 | 512, 7, 0x99});
             words(b, 0x100010, {0x8000});
         },
         0x99 * 16 + 1,
         {{false, false, false, true}}},
    };
    for (const Order& order : orders) {
        for (u32 priority = 0; priority < order.shows.size(); ++priority) {
            SCOPED_TRACE(std::string(order.game) + " priority " + std::to_string(priority));
            BoardRig board(order.game, tiles_of_our_own);
            std::fill_n(region_bytes(REGION_TYPE_GFX2).begin(), 0x1000, u8{0x11});
            order.planes(board);
            for (const Cell& cell : order.cells) board.write<u16>(cell.address, cell.word);
            order.sprite(board, priority);
            board.draw();
            for (size_t n = 0; n < order.cells.size(); ++n) {
                const int x = 16 + 16 * int(n) + 3;
                const int cell_x =
                    std::string_view(order.game) == "shdancer" && n == 6 ? 13 * 8 + 3 : x;
                EXPECT_EQ(board.color_at(cell_x, 19),
                          order.shows[priority][n] ? order.sprite_color : order.cells[n].color)
                    << "cell " << n;
            }
        }
    }
}

// Wrestle War's background takes a column-scroll word for each pair of 8-pixel columns while its
// y register's high byte is 0x80: with x 0xfec0 (the plane's column k at 8k), column
// (89 - 88 + i) & 127 gets word (i + 24) / 2 - 256, so columns 5 and 6 take word 14. At 512 - 256
// the plane's lower half shows there, page 2 by bits 4-7; column 7 (word 15, at 0) the upper.
TEST(System16Video, WrestleWarsBackgroundTakesAColumnScrollWordForEachPairOfColumns) {
    BoardRig board("wrestwar", tiles_of_our_own);
    words(board, 0x110e80, {0x7777, 0x3020});
    words(board, 0x110e90, {0x100, 0x8000});
    words(board, 0x110e98, {0xfec0, 0xfec0});
    for (u32 word = 0; word < 32; ++word) {
        board.write<u16>(0x110f40 + 2 * word, word == 14 ? 0x100 + 512 - 256 : 0x100);
    }
    words(board, tile_cell(0x100000, 2, 5, 2), {3 << 6 | 1});
    words(board, tile_cell(0x100000, 3, 7, 2), {2 << 6 | 1});
    words(board, tile_cell(0x100000, 3, 5, 2), {1 << 6 | 1});
    board.draw();
    EXPECT_EQ(board.color_at(41, 16), 3 * 8 + 4u);
    EXPECT_EQ(board.color_at(57, 16), 2 * 8 + 4u);
    // Without that high byte the register scrolls the plane whole: page 3 at column 5 too.
    words(board, 0x110e92, {0x0100});
    board.draw();
    EXPECT_EQ(board.color_at(41, 16), 1 * 8 + 4u);
}

// What the planes show after a state load is what the saved run showed, though the run between
// moved their pages and changed their tiles, and wrote the saved words again after the load.
TEST(System16Video, ALoadedStateShowsTheSavedPlanes) {
    for (const char* game : {"shinobi", "shdancer"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, tiles_of_our_own);
        planes_at_origin_16b(board, 0x410000);
        words(board, tile_cell(0x400000, 1, 10, 4), {5 << 6 | 1});
        words(board, text_cell(0x410000, 5, 2), {3 << 9 | 1});
        board.draw();
        const std::vector<u32> saved = draw_picture();
        const std::vector<u8> image = state_image_save();
        words(board, 0x410e80, {0x2222, 0x3333});
        words(board, tile_cell(0x400000, 1, 10, 4), {6 << 6 | 1});
        words(board, text_cell(0x410000, 5, 2), {4 << 9 | 1});
        board.draw();
        ASSERT_NE(draw_picture(), saved);
        ASSERT_TRUE(state_image_load(image));
        board.draw();
        EXPECT_EQ(draw_picture(), saved);
        words(board, tile_cell(0x400000, 1, 10, 4), {5 << 6 | 1});
        words(board, text_cell(0x410000, 5, 2), {3 << 9 | 1});
        board.draw();
        EXPECT_EQ(draw_picture(), saved);
    }
}

}  // namespace
}  // namespace vesk
