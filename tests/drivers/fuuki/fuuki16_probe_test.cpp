// The Fuuki 16-bit board against the values its description gives: each layer's tile and a
// sprite pixel by pixel from their layouts' bit offsets, where the video registers' scrolls and
// offsets put them, upright and flipped; the four layer orders; a sprite's priority against the
// back and middle groups, and the higher entry in front; the interrupts of a frame with the raster
// line at each end; the ports, the sound command and the Z80's banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 registers = 0x8c0000;

// The bytes of row 0 of `tile` (`tile_bits` long) whose pixel i has pen pen(i): plane p (the
// first the most significant) plus the pixel's x offset names bit 7 - b % 8 of byte b / 8.
std::vector<GraphicsBytes> numbered_row(int region, u32 tile, u32 tile_bits,
                                        const std::vector<u32>& planes,
                                        const std::vector<u32>& x_offsets, u32 (*pen)(int)) {
    std::vector<GraphicsBytes> merged;
    for (u32 x = 0; x < x_offsets.size(); ++x) {
        for (u32 p = 0; p < planes.size(); ++p) {
            if ((pen(int(x)) >> (planes.size() - 1 - p) & 1) == 0) continue;
            const u64 b = u64{tile} * tile_bits + planes[p] + x_offsets[x];
            const auto same = std::ranges::find_if(
                merged, [&](const GraphicsBytes& m) { return m.offset == u32(b / 8); });
            if (same == merged.end()) {
                merged.push_back({region, u32(b / 8), {u8(0x80 >> (b % 8))}});
            } else {
                same->bytes[0] |= u8(0x80 >> (b % 8));
            }
        }
    }
    return merged;
}

const std::vector<u32> x_16 = {8, 12, 0, 4, 24, 28, 16, 20, 40, 44, 32, 36, 56, 60, 48, 52};
const std::vector<u32> x_8 = {8, 12, 0, 4, 24, 28, 16, 20};
const std::vector<u32> planes_4 = {0, 1, 2, 3};
constexpr u32 half_bits = 0x100000 * 8;  // of the 8-bit layer's 2 MB
const std::vector<u32> planes_8 = {half_bits, half_bits + 1, half_bits + 2, half_bits + 3, 0, 1, 2,
                                   3};

u32 pen_4(int i) { return u32(i % 14 + 1); }  // 15 is clear

// Tile 0 of each layer's set, which every cell not written names, in the layer's clear pen.
const std::vector<GraphicsBytes> clear_tiles = {
    {REGION_TYPE_GFX2, 0, std::vector<u8>(128, 0xff)},
    {REGION_TYPE_GFX2, 0x100000, std::vector<u8>(128, 0xff)},
    {REGION_TYPE_GFX3, 0, std::vector<u8>(128, 0xff)},
    {REGION_TYPE_GFX4, 0, std::vector<u8>(32, 0xff)}};
RomFiller with_clear_tiles(std::vector<GraphicsBytes> fills) {
    fills.insert(fills.end(), clear_tiles.begin(), clear_tiles.end());
    return graphics_with(fills);
}
// The upper and lower four bits differ, so that the region's two halves are told apart.
u32 pen_8(int i) { return u32((i % 14 + 1) << 4 | (14 - i % 14)); }

// With registers 6 and 7 at 0x1f3 and 0x3f6 the common offsets are 0 upright and 240 and 335
// flipped; each layer's scroll is set for its cell to land at (x, y) of the picture, which the
// flipped screen turns round.
TEST(Fuuki16Probe, EachLayersTileLandsPixelByPixelWhereItsScrollsPutIt) {
    struct Case {
        const char* what;
        u32 cell;  // the tile number's word
        u32 x_register, y_register;
        int map_x, map_y;  // of the cell
        bool common;       // the layer takes the common offsets
        int extra_x;       // added to the x register
        int width;
        std::vector<GraphicsBytes> fill;
        u32 (*pen)(int);
        u32 colour;  // code 0x3d
    } const cases[] = {
        {"layer 0, 8-bit", 0x502000 + 4 * (2 * 64 + 3), 3, 2, 48, 32, true, 0, 16,
         numbered_row(REGION_TYPE_GFX2, 0x123, 1024, planes_8, x_16, pen_8), pen_8, 0},
        {"layer 1", 0x500000 + 4 * (2 * 64 + 3), 1, 0, 48, 32, true, 0, 16,
         numbered_row(REGION_TYPE_GFX3, 0x123, 1024, planes_4, x_16, pen_4), pen_4, 0x3d * 16},
        {"layer 2", 0x506000 + 4 * (4 * 64 + 5), 5, 4, 40, 32, false, 16, 8,
         numbered_row(REGION_TYPE_GFX4, 0x123, 256, planes_4, x_8, pen_4), pen_4,
         0xc00 + 0x3d * 16},
        {"layer 3", 0x504000 + 4 * (4 * 64 + 5), 5, 4, 40, 32, false, 16, 8,
         numbered_row(REGION_TYPE_GFX4, 0x123, 256, planes_4, x_8, pen_4), pen_4,
         0xc00 + 0x3d * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("gogomile", with_clear_tiles(c.fill));
        board.write<u16>(registers + 2 * 6, 0x1f3);
        board.write<u16>(registers + 2 * 7, 0x3f6);
        board.write<u16>(c.cell, 0x123);
        board.write<u16>(c.cell + 2, 0x3d);  // six bits of colour
        for (const bool flipped : {false, true}) {
            // The cell's pixel 0 at (40, 30) of the picture, turned round when flipped.
            const int common_x = c.common && flipped ? 335 : 0;
            const int common_y = c.common && flipped ? 240 : 0;
            board.write<u16>(registers + 2 * c.x_register,
                             u16(c.map_x - 40 - common_x - c.extra_x));
            board.write<u16>(registers + 2 * c.y_register, u16(c.map_y - 30 - common_y));
            board.write<u16>(registers + 2 * 15, flipped ? 1 : 0);
            board.draw();
            for (int i = 0; i < c.width; ++i) {
                const int x = flipped ? 319 - (40 + i) : 40 + i;
                const int y = flipped ? 255 - 30 : 30;
                const u32 expected =
                    c.pen == pen_8 ? 0x400 + ((16 * 0x3d + pen_8(i)) & 0x3ff) : c.colour + c.pen(i);
                EXPECT_EQ(board.color_at(x, y), expected)
                    << "pixel " << i << (flipped ? " flipped" : "");
            }
        }
    }
}

// Entry 0 at x 40, y 30, one tile of 0x123 in colour 0x29: flip x mirrors it; on the flipped screen
// at (320 - 40 - 16, 256 - 30 - 16), the visible area then being 16-255, turned round.
TEST(Fuuki16Probe, ASpriteLandsPixelByPixelWhereItsWordsPutIt) {
    BoardRig board("gogomile", graphics_with(numbered_row(REGION_TYPE_GFX1, 0x123, 1024, planes_4,
                                                          x_16, pen_4)));
    for (u32 entry = 1; entry < 1024; ++entry) board.write<u16>(0x600000 + 8 * entry, 0x0400);
    for (const bool mirrored : {false, true}) {
        for (const bool flipped : {false, true}) {
            board.write<u16>(0x600000, u16((mirrored ? 0x0800 : 0) | 40));
            board.write<u16>(0x600002, 30);
            board.write<u16>(0x600004, 0x29);
            board.write<u16>(0x600006, 0x123);
            board.write<u16>(registers + 2 * 15, flipped ? 1 : 0);
            board.draw();
            for (int i = 0; i < 16; ++i) {
                const int along = mirrored != flipped ? 15 - i : i;
                const int x = flipped ? 320 - 40 - 16 + along : 40 + along;
                const int y = flipped ? 256 - 30 - 16 + 15 : 30;
                EXPECT_EQ(board.color_at(x, y), 0x800 + 0x29 * 16 + pen_4(i))
                    << "pixel " << i << (mirrored ? " mirrored" : "")
                    << (flipped ? " flipped" : "");
            }
        }
    }
}

// A one-tile sprite partly off each edge of the 320 x 240 screen, in each of its own flips, shows
// the part that lies on the screen there: x and y are signed 10-bit, so -8 is 0x3f8. Column or
// row 8 of the drawn tile is the first on the screen at the left and top edges (x or y -8), and
// column or row 7 the last at the right and bottom (x 312, y 232). On the flipped screen the same
// pixel lands at the opposite edge, the mirror across the 320 x 256 raster.
TEST(Fuuki16Probe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 312, 100, 7, 0, 8, 0, 319, 100},
        {"top", 100, -8, 0, 8, 0, 7, 100, 0},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "gogomile", edges, {.set = 0, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            for (u32 entry = 1; entry < 1024; ++entry) {
                b.write<u16>(0x600000 + 8 * entry, 0x0400);
            }
            b.write<u16>(0x600000, u16((flip_x ? 0x0800 : 0) | (e.x & 0x3ff)));
            b.write<u16>(0x600002, u16((flip_y ? 0x0800 : 0) | (e.y & 0x3ff)));
            b.write<u16>(0x600004, 0x05);
            b.write<u16>(0x600006, 0x123);
        },
        patterned_rom, [](BoardRig& b) { b.write<u16>(registers + 2 * 15, 1); });
}

// Every layer's tile 1 fills its cell at (0, 0); tile 0 of every set is clear. With the layers
// from `first` on in the stack left out, the one on top is `stack[first]`.
TEST(Fuuki16Probe, EachLayerOrderStacksTheLayers) {
    BoardRig board("gogomile",
                   graphics_with({{REGION_TYPE_GFX2, 0, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX2, 0x100000, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX2, 128, std::vector<u8>(128, 0x11)},
                                  {REGION_TYPE_GFX3, 0, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX3, 128, std::vector<u8>(128, 0x22)},
                                  {REGION_TYPE_GFX4, 0, std::vector<u8>(32, 0xff)},
                                  {REGION_TYPE_GFX4, 32, std::vector<u8>(32, 0x33)},
                                  {REGION_TYPE_GFX4, 64, std::vector<u8>(32, 0x44)}}));
    board.write<u16>(registers + 2 * 6, 0x1f3);
    board.write<u16>(registers + 2 * 7, 0x3f6);
    board.write<u16>(registers + 2 * 5, u16(-16));
    for (u32 entry = 0; entry < 1024; ++entry) board.write<u16>(0x600000 + 8 * entry, 0x0400);
    const u32 cells[4] = {0x502000, 0x500000, 0x506000, 0x504000};
    const u16 tiles[4] = {1, 1, 1, 2};
    // Layer 0's pen 0x01: the upper four bits from the second half, here empty.
    const u32 seen[4] = {0x400 + 0x01, 0x002, 0xc03, 0xc04};
    struct Case {
        u16 order;
        int stack[4];  // top first
    } const cases[] = {{0, {2, 3, 1, 0}}, {1, {2, 3, 0, 1}}, {2, {1, 2, 3, 0}}, {3, {0, 2, 3, 1}}};
    for (const Case& c : cases) {
        board.write<u16>(0x8e0000, c.order);
        for (int first = 0; first < 4; ++first) {
            for (int n = 0; n < 4; ++n) {
                const bool present = std::find(c.stack + first, c.stack + 4, n) != c.stack + 4;
                board.write<u16>(cells[n], present ? tiles[n] : 0);
            }
            board.draw();
            EXPECT_EQ(board.color_at(4, 4), seen[c.stack[first]])
                << "order " << c.order << " without the top " << first;
        }
    }
}

// Order 0: layer 0 the back group, layer 1 the middle. A sprite of priority 2 hides behind the
// middle and front groups, one of 3 behind the back group's pixels too, 0 and 1 behind none.
TEST(Fuuki16Probe, ASpritesPriorityHidesItBehindTheGroupsItsMaskNames) {
    BoardRig board("gogomile",
                   graphics_with({{REGION_TYPE_GFX1, 128, std::vector<u8>(256, 0x77)},
                                  {REGION_TYPE_GFX2, 0, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX2, 0x100000, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX2, 128, std::vector<u8>(128, 0x11)},
                                  {REGION_TYPE_GFX3, 0, std::vector<u8>(128, 0xff)},
                                  {REGION_TYPE_GFX3, 128, std::vector<u8>(128, 0x22)},
                                  {REGION_TYPE_GFX4, 0, std::vector<u8>(32, 0xff)}}));
    board.write<u16>(registers + 2 * 6, 0x1f3);
    board.write<u16>(registers + 2 * 7, 0x3f6);
    for (u32 entry = 0; entry < 1024; ++entry) board.write<u16>(0x600000 + 8 * entry, 0x0400);
    const auto sprite = [&](u32 entry, u16 priority, u16 tile, u16 colour) {
        board.write<u16>(0x600000 + 8 * entry, 0);
        board.write<u16>(0x600002 + 8 * entry, 0);
        board.write<u16>(0x600004 + 8 * entry, u16(priority << 6 | colour));
        board.write<u16>(0x600006 + 8 * entry, tile);
    };
    struct Case {
        int layer;  // 0 the back group, 1 the middle
        u16 priority;
        bool shown;
    } const cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, true},  {0, 3, false},
                       {1, 0, true}, {1, 1, true}, {1, 2, false}, {1, 3, false}};
    const u32 sprite_pen = 0x800 + 3 * 16 + 7;
    for (const Case& c : cases) {
        board.write<u16>(0x502000, c.layer == 0 ? 1 : 0);
        board.write<u16>(0x500000, c.layer == 1 ? 1 : 0);
        sprite(0, c.priority, 1, 3);
        board.draw();
        EXPECT_EQ(board.color_at(4, 4) == sprite_pen, c.shown)
            << "layer " << c.layer << " priority " << c.priority;
    }
    // The higher entry in front.
    board.write<u16>(0x502000, 0);
    board.write<u16>(0x500000, 0);
    sprite(3, 0, 1, 3);
    sprite(5, 0, 2, 4);
    board.draw();
    EXPECT_EQ(board.color_at(4, 4), 0x800 + 4 * 16 + 7u);
    // Entry 5 of priority 3 hidden behind the back group still hides entry 3 under it.
    board.write<u16>(0x502000, 1);
    sprite(5, 3, 2, 4);
    board.draw();
    EXPECT_EQ(board.color_at(4, 4), 0x400u + 0x01) << "the layer, not entry 3";
}

// Levels 1, 2 and 3 at the frame's last three calls, and 5 at the call the raster register
// names: its first with 0, its last (with level 3) with 0xff.
TEST(Fuuki16Probe, AFramesInterruptsAndTheRasterLine) {
    struct Case {
        u16 line;
        std::vector<u16> frame;
    } const cases[] = {{0, {5, 1, 2, 3}}, {0xff, {1, 2, 5, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const InterruptLog log{0x410000, 0x400100};
        BoardRig board("gogomile", log.split_program());
        board.write<u16>(registers + 2 * 14, c.line);
        log.expect_two_frames_of(board, c.frame, 16);
    }
}

TEST(Fuuki16Probe, ThePortsTheCommandAndTheBanks) {
    expect_port_reads("gogomile", {{0x800000, 0}, {0x810000, 1}, {0x880000, 2}}, 16);
    BoardRig board("gogomile", numbered_regions({REGION_TYPE_CPU2},
                                                [](u32 offset) { return u8(offset >> 12); }));
    board.write<u16>(0x8a0000, 0xa55a);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x11, 1), 0x5a);

    // Bank n at 0x10000 + n x 0x8000 of the region, where the ROM's bytes from 0x8000 on
    // continue at 0x10000; 3 leaves the bank as it was.
    struct Bank {
        u8 value;
        u8 read;  // the ROM's offset >> 12
    } const banks[] = {{0, 0x08}, {2, 0x18}, {3, 0x18}, {1, 0x10}};
    for (const Bank& b : banks) {
        board.out(0x00, b.value, 1);
        EXPECT_EQ(board.read(0x8000, 1), b.read) << int(b.value);
    }
}

// xRRRRRGGGGGBBBBB, each gun v expanded to (v << 3) | (v >> 2): the first colour and the last,
// 0xfff at 0x701ffe, each from its own word; 0x702000 past them is plain RAM.
TEST(Fuuki16Probe, ThePalettesFirstAndLastColourComeFromTheirOwnWords) {
    const auto gun = [](u32 v) { return u8(v << 3 | v >> 2); };
    BoardRig board("gogomile");
    board.write<u16>(0x700000, 17 << 10 | 3 << 5 | 29);
    board.write<u16>(0x701ffe, 1 << 10 | 30 << 5 | 9);
    board.write<u16>(0x702000, 0x7fff);
    EXPECT_EQ(palette_get_color(0), (Rgb{gun(17), gun(3), gun(29)}));
    EXPECT_EQ(palette_get_color(0xfff), (Rgb{gun(1), gun(30), gun(9)}));
    EXPECT_EQ(board.read<u16>(0x702000), 0x7fff);
}

// The sprite list's second window, 0x608000-0x609fff, reaches the list's first and last words, and
// the word past it leaves the list as it stands.
TEST(Fuuki16Probe, TheSpriteListsSecondWindowReachesItsEnds) {
    BoardRig board("gogomile");
    board.write<u16>(0x608000, 0x1357);
    board.write<u16>(0x609ffe, 0x2468);
    EXPECT_EQ(board.read<u16>(0x600000), 0x1357);
    EXPECT_EQ(board.read<u16>(0x601ffe), 0x2468);
    board.write<u16>(0x60a000, 0x5a5a);
    EXPECT_EQ(board.read<u16>(0x600000), 0x1357);
    EXPECT_EQ(board.read<u16>(0x601ffe), 0x2468);
}

// The YM2203's FM and SSG at 15, the YM3812 at 15, the M6295 at 85.
TEST(Fuuki16Probe, TheChipsPlayAtTheirLevels) {
    expect_games_channel_levels(
        {{"gogomile",
          {{"YM2203 #0 FM", 15}, {"YM2203 #0 Ch", 15}, {"YM3812", 15}, {"OKI6295", 85}}}});
}

// After a machine reset over the video registers, the four layer pages, the sprite list and the
// layer order in noise, the picture is the one the memory holds.
TEST(Fuuki16Probe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"gogomile", 1});
    expect_reset_keeps_caches({"pbancho", 2});
}

}  // namespace
}  // namespace vesk
