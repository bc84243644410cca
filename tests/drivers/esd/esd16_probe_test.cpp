// The ESD 16-bit board against the values its description gives: each layer's tile and a sprite
// strip pixel by pixel from their layouts' bit offsets, where the cell, the scrolls and their
// offsets and the sprite's words put them, upright and flipped; the order of the layers and the
// sprites; the sprite RAM's alias, the flip write's bits, the ports, the sound command and the
// Z80's banks over the hole in its region; each scroll word and each layer's first and last cell
// reaching their own layer.
#include <gtest/gtest.h>

#include <vector>

#include "support/channel_levels.h"
#include "support/drawn_once.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/port_reads.h"
#include "support/sprite_edges.h"
#include "support/z80_counters.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 tile_quarter = 0x100000;  // of the layers' 4 MB
constexpr u32 sprite_fifth = 0x40000;   // of the sprites' 1.25 MB

// Layer tile 0x123's row 0: pixel j from the quarter 3 - j % 4, byte j / 4, a byte a pixel;
// pen j + 0x11 x (j + 1).
std::vector<GraphicsBytes> tile_row() {
    std::vector<GraphicsBytes> fills;
    for (u32 j = 0; j < 8; ++j) {
        fills.push_back({REGION_TYPE_GFX2,
                         (3 - j % 4) * tile_quarter + 0x123 * 16 + j / 4,
                         {u8(j + 0x11 * (j + 1))}});
    }
    return fills;
}
u32 tile_pen(int j) { return u32(j + 0x11 * (j + 1)); }

// Sprite tile 0x21's row 0: pen bit k of pixel i in the fifth k (the last fifth the first
// plane), pixel i in bit i % 8 of byte i / 8 x 16; pen i % 31 + 1.
std::vector<GraphicsBytes> sprite_row() {
    std::vector<GraphicsBytes> fills;
    for (u32 k = 0; k < 5; ++k) {
        u8 left = 0, right = 0;
        for (u32 i = 0; i < 16; ++i) {
            if (((i % 31 + 1) >> k & 1) == 0) continue;
            (i < 8 ? left : right) |= u8(1 << (i % 8));
        }
        fills.push_back({REGION_TYPE_GFX1, k * sprite_fifth + 0x21 * 32, {left}});
        fills.push_back({REGION_TYPE_GFX1, k * sprite_fifth + 0x21 * 32 + 16, {right}});
    }
    return fills;
}

// Cell (3, 2) of each layer with the x scroll at -100: x = 24 + 100 + the layer's offset
// (-0x5e and -0x60 upright, -0x60 and -0x5e flipped), y = 16; flipped, the picture turned round.
TEST(Esd16Probe, EachLayersTileLandsPixelByPixelWhereTheScrollsPutIt) {
    struct Case {
        const char* what;
        u32 ram, scroll;
        u32 colour_base;
        int offset, flipped_offset;
    } const cases[] = {
        {"layer 0", 0x400000, 0x500000, 256, -0x5e, -0x60},
        {"layer 1", 0x420000, 0x500004, 0, -0x60, -0x5e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("multchmp", graphics_with(tile_row()));
        board.write<u16>(c.ram + 2 * (2 * 128 + 3), 0x123);
        board.write<u16>(c.scroll, u16(-100));
        for (const bool flipped : {false, true}) {
            board.write<u16>(0x600008, flipped ? 0x80 : 0);
            board.draw();
            for (int j = 0; j < 8; ++j) {
                const int x = 24 + 100 + (flipped ? c.flipped_offset : c.offset) + j;
                EXPECT_EQ(board.color_at(flipped ? 319 - x : x, flipped ? 255 - 16 : 16),
                          c.colour_base + tile_pen(j))
                    << "pixel " << j << (flipped ? " flipped" : "");
            }
        }
    }
}

// The scroll RAM at 0x500000: layer 0's x and y, then layer 1's, each word moving its own layer
// along its own axis, and 0x500008-0x50000f plain RAM that moves neither. Each layer's first and
// last cell (its RAM's first and last word; 128 x 64 cells of 8 x 8) lands where its own scrolls
// put it: the screen shows the layer's (x, y) at (x + offset - x scroll, y - y scroll), round the
// layer's 1024 x 512 pixels.
TEST(Esd16Probe, EachScrollWordAndEachLayersFirstAndLastCellReachTheirOwnLayer) {
    struct Case {
        const char* what;
        u32 ram;
        int layer, column, row;
        u16 x_scroll, y_scroll;
        Rectangle corner;
    } const cases[] = {
        {"layer 0, first cell", 0x400000, 0, 0, 0, u16(-100), u16(-50), pixel(100 - 0x5e, 50)},
        {"layer 0, last cell", 0x400000, 0, 127, 63, 1016 - 0x5e - 100, 504 - 100, pixel(100, 100)},
        {"layer 1, first cell", 0x420000, 1, 0, 0, u16(-100), u16(-50), pixel(100 - 0x60, 50)},
        {"layer 1, last cell", 0x420000, 1, 127, 63, 1016 - 0x60 - 100, 504 - 100, pixel(100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("multchmp", graphics_with(tile_row()));
        board.write<u16>(0x500000 + 4 * u32(c.layer), c.x_scroll);
        board.write<u16>(0x500002 + 4 * u32(c.layer), c.y_scroll);
        for (u32 at = 0x500008; at < 0x500010; at += 2) board.write<u16>(at, 0x5555);
        board.draw();
        board.write<u16>(c.ram + 2 * u32(c.row * 128 + c.column), 0x123);
        EXPECT_EQ(corner_of({1, 0x123, c.layer == 0 ? 1u : 0u}), c.corner);
    }
}

// Each layer's last cell, written between two draws, shows as a fresh board drawing it once
// shows it: the writer marks the word's own tile.
TEST(Esd16Probe, EachLayersLastCellIsRedrawnWhenWritten) {
    const auto scrolled = [](BoardRig& b) {
        b.write<u16>(0x500000, 1016 - 0x5e - 100);
        b.write<u16>(0x500002, 504 - 100);
        b.write<u16>(0x500004, 1016 - 0x60 - 100);
        b.write<u16>(0x500006, 504 - 100);
    };
    const auto cell = [](u32 address) {
        return [=](BoardRig& b) { b.write<u16>(address, 0x123); };
    };
    const AfterWrite cases[] = {
        {"layer 0's last cell", "multchmp", scrolled, cell(0x403ffe), graphics_with(tile_row())},
        {"layer 1's last cell", "multchmp", scrolled, cell(0x423ffe), graphics_with(tile_row())},
    };
    expect_drawn_as_once(cases);
}

// A strip of two at x 40, its top 0x100 - y - 32 = 50 (y 174), colour 3; flipped at
// (320 - 40 - 14, 256 - 50 - 32) and drawn bottom to top, each tile turned round.
TEST(Esd16Probe, ASpriteStripLandsPixelByPixelWhereItsWordsPutIt) {
    BoardRig board("multchmp", graphics_with(sprite_row()));
    board.write<u16>(0x300000, 1 << 9 | 174);
    board.write<u16>(0x300002, 0x21);
    board.write<u16>(0x300004, 3 << 9 | 40);
    for (const bool flipped : {false, true}) {
        board.write<u16>(0x600008, flipped ? 0x80 : 0);
        board.draw();
        for (int i = 0; i < 16; ++i) {
            const int x = flipped ? 266 + 15 - i : 40 + i;
            const int y = flipped ? 174 + 16 + 15 : 50;  // the first tile, now the lower
            EXPECT_EQ(board.color_at(x, y), 0x200u + 3 * 32 + u32(i % 31 + 1))
                << "pixel " << i << (flipped ? " flipped" : "");
        }
    }
    // x 0x180 is -128, off the screen; 0x17f is 383.
    for (const u16 x : {0x180, 0x17f}) {
        board.write<u16>(0x300004, u16(3 << 9 | x));
        board.draw();
        EXPECT_LT(board.extent_of(0x200u + 3 * 32 + 1).max_x, 0) << x;
    }
}

// A one-tile strip partly off each edge of the screen (320 wide, lines 8-247 shown) shows the
// part on the screen: x above 0x17f is x - 0x200, so -8 is 0x1f8, and the strip's top is 0x100 -
// y - 16. Column 8 of the tile is the first on the screen at the left (x -8), row 8 at the top (top
// 0: y 240), and column or row 7 the last at the right (x 312) and the bottom (top 240: y 0). On
// the screen flipped by bit 7 of 0x600008, with the program's x 2 more (the flipped place is width
// - x - 14), the same pixel lands at the opposite edge, the mirror across the 320 x 256 raster.
TEST(Esd16Probe, ASpriteStripPartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 140},
        {"right", 312, 100, 7, 0, 8, 0, 319, 140},
        {"top", 100, 240, 0, 8, 0, 7, 100, 8},
        {"bottom", 100, 0, 0, 7, 0, 8, 100, 247},
    };
    expect_sprite_edges(
        "multchmp", edges, {.set = 0, .code = 0x123, .color = 3}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            for (u32 entry = 1; entry < 256; ++entry) b.write<u16>(0x300004 + 8 * entry, 0x180);
            b.write<u16>(0x300000, u16(e.y & 0x1ff));
            b.write<u16>(0x300002, 0x123);
            b.write<u16>(0x300004, u16(3 << 9 | (e.x & 0x1ff)));
        },
        patterned_rom,
        [](BoardRig& b) {
            const u16 x = b.read<u16>(0x300004);
            b.write<u16>(0x300004, u16((x & ~0x1ff) | ((x + 2) & 0x1ff)));
            b.write<u16>(0x600008, 0x80);
        });
}

// Layer 1 over layer 0, the sprites over both, a later entry over an earlier.
TEST(Esd16Probe, TheLayersAndSpritesStandInTheirOrder) {
    // Tile 1 of pen 0x11 in every pixel; sprite tiles 1 and 2 of pen 31.
    std::vector<GraphicsBytes> fills;
    for (u32 q = 0; q < 4; ++q)
        fills.push_back({REGION_TYPE_GFX2, q * tile_quarter + 16, std::vector<u8>(16, 0x11)});
    for (u32 k = 0; k < 5; ++k)
        fills.push_back({REGION_TYPE_GFX1, k * sprite_fifth + 32, std::vector<u8>(64, 0xff)});
    BoardRig board("multchmp", graphics_with(fills));
    // The scrolls take the offsets away: both layers' cell (0, 0) at (0, 16), under the sprites'
    // 16 x 16 at (0, 16).
    board.write<u16>(0x500000, u16(-0x5e + 0));
    board.write<u16>(0x500004, u16(-0x60));
    board.write<u16>(0x500002, u16(-16));
    board.write<u16>(0x500006, u16(-16));
    board.write<u16>(0x400000, 1);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x111u);
    board.write<u16>(0x420000, 1);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x11u);
    const auto sprite = [&](u32 entry, u16 tile, u32 colour) {
        const u32 at = 0x300000 + 8 * entry;
        board.write<u16>(at, 256 - 16 - 16);
        board.write<u16>(at + 2, tile);
        board.write<u16>(at + 4, u16(colour << 9 | 0));
    };
    sprite(4, 1, 1);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x200u + 32 + 31);
    sprite(2, 2, 2);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x200u + 32 + 31) << "the later entry on top";
    sprite(6, 2, 2);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x200u + 64 + 31);
}

// xRRRRRGGGGGBBBBB, each gun v expanded to (v << 3) | (v >> 2): the first colour and the last,
// 0x2ff at 0x2005fe, each from its own word; the word past the palette sets neither.
TEST(Esd16Probe, ThePalettesFirstAndLastColourComeFromTheirOwnWords) {
    const auto gun = [](u32 v) { return u8(v << 3 | v >> 2); };
    BoardRig board("multchmp");
    board.write<u16>(0x200000, 17 << 10 | 3 << 5 | 29);
    board.write<u16>(0x2005fe, 1 << 10 | 30 << 5 | 9);
    board.write<u16>(0x200600, 0x7fff);
    EXPECT_EQ(palette_get_color(0), (Rgb{gun(17), gun(3), gun(29)}));
    EXPECT_EQ(palette_get_color(0x2ff), (Rgb{gun(1), gun(30), gun(9)}));
}

TEST(Esd16Probe, TheBoardsRegistersAndPorts) {
    expect_port_reads("multchmp", {{0x600002, 0}, {0x600004, 1}, {0x600006, 2}}, 16);

    BoardRig board("multchmp", numbered_regions({REGION_TYPE_CPU2},
                                                [](u32 offset) { return u8(offset >> 12); }));
    // The alias writes the first four words of sprite RAM.
    board.write<u16>(0x300806, 0x1234);
    EXPECT_EQ(board.read<u16>(0x300006), 0x1234);

    // Only bit 7 flips, and only with bits 1-6 clear.
    board.write<u16>(0x600008, 0x80);
    EXPECT_NE(screen_flipped_x, 0);
    board.write<u16>(0x600008, 0x01);
    EXPECT_EQ(screen_flipped_x, 0);
    board.write<u16>(0x600008, 0x82);
    EXPECT_EQ(screen_flipped_x, 0) << "0x82 leaves the flip as it was";

    // The command reaches the Z80's port 3.
    board.write<u16>(0x60000c, 0xa55a);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x03, 1), 0x5a);

    // Banks n x 0x4000 for 0-2 and (n + 1) x 0x4000 for 3-7 of the region, where the ROM's bytes
    // from 0xc000 on continue at 0x10000; other bits are dropped.
    struct Bank {
        u8 value;
        u8 read;  // the bank's first byte: the ROM's offset >> 12
    } const banks[] = {{0, 0x00}, {2, 0x08}, {3, 0x0c}, {7, 0x1c}, {0x0a, 0x08}};
    for (const Bank& b : banks) {
        board.out(0x05, b.value, 1);
        EXPECT_EQ(board.read(0x8000, 1), b.read) << int(b.value);
    }
}

// The 68000's level 6 once a frame, taken by a program of the test's own; the Z80's NMI 32 times
// a frame.
TEST(Esd16Probe, TheInterruptsOfAFrame) {
    {
        const InterruptLog log{0x110000, 0x100100};
        BoardRig board("multchmp", log.split_program());
        EXPECT_EQ(log.taken_in_frames(board, 3), std::vector<u16>(3, 6));
    }

    const Z80Counters counters{.nmi = 0xf800, .irq = 0xf801, .ei = false};
    BoardRig sound("multchmp", counters.program(REGION_TYPE_CPU2));
    sound.run_frames(1);  // the last of a frame's is taken in the next
    EXPECT_EQ(counters.taken_over(sound, 1, 3), (Z80Taken{.nmis = 96}));
}

// The YM3812 at 20, the M6295 at 80.
TEST(Esd16Probe, TheChipsPlayAtTheirLevels) {
    expect_games_channel_levels({{"multchmp", {{"YM3812", 20}, {"OKI6295", 80}}}});
}

}  // namespace
}  // namespace vesk
