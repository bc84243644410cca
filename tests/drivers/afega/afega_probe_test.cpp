// The Afega board against the values its description gives: a background tile through the page
// mapper, 4-bit and Guardian Storm's 8-bit, the foreground's column-major cell and a sprite of two
// tiles across, each pixel by pixel where the scrolls and the words put them, with the screen
// flipped by the switches' bits 8 and 9 each way; the background under the sprites under the
// foreground, a later sprite over an earlier; the palette word's guns; the ports.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/port_reads.h"
#include "support/sprite_edges.h"
#include "video/palette.h"

namespace vesk {
namespace {

// Row 0 of a 4-bit tile: pixel 2k the high nibble of byte k, 2k + 1 the low; the right half of
// a 16x16 tile 64 bytes on. Pixel i has pen i % 14 + 1 (15 is the sprites' and the foreground's
// clear pen).
std::vector<GraphicsBytes> nibble_row(int region, u32 tile_bytes, u32 tile, int width) {
    std::vector<GraphicsBytes> fills;
    for (int i = 0; i < width; i += 2) {
        const u32 half = i < 8 ? 0 : 64;
        const u8 byte = u8((i % 14 + 1) << 4 | ((i + 1) % 14 + 1));
        fills.push_back({region, tile * tile_bytes + half + u32(i % 8) / 2, {byte}});
    }
    return fills;
}
u32 nibble_pen(int i) { return u32(i % 14 + 1); }

// Guardian Storm's foreground tile 0, which every cell not written names, all clear.
const GraphicsBytes clear_foreground{REGION_TYPE_GFX3, 0, std::vector<u8>(32, 0xff)};
std::vector<GraphicsBytes> with_clear_foreground(std::vector<GraphicsBytes> fills) {
    fills.push_back(clear_foreground);
    return fills;
}

struct Flip {
    const char* what;
    u16 switches;  // port 2
    bool x, y;
};
constexpr Flip flips[] = {{"upright", 0xffff, false, false},
                          {"flipped", 0xfcff, true, true},
                          {"horizontally", 0xfeff, true, false},
                          {"vertically", 0xfdff, false, true}};

// The place of pixel i of row 0 of an element that lands upright at (x, y), turned round on the
// axes that are flipped (the visible area is 0-255 by 16-239).
std::pair<int, int> seen_at(const Flip& f, int x, int y, int i) {
    return {f.x ? 255 - (x + i) : x + i, f.y ? 255 - y : y};
}

// Background cell (column 17, row 3), memory word 3 + 16 + 256 = 275, drawn at (272, 48) less the
// scrolls: x 0x100 + 232 takes it to 40, y -12 to 60.
TEST(AfegaProbe, EachLayersTileLandsPixelByPixelWhereTheScrollsPutIt) {
    struct Case {
        const char* what;
        const char* game;
        u32 ram, scroll_y, scroll_x;
        u16 scroll_x_word, scroll_y_word;
        u16 word;
        std::vector<GraphicsBytes> fill;
        int width, x, y;
        u32 colour_base;
    } const cases[] = {
        {"background, 4-bit", "stagger1", 0x090000 + 2 * 275, 0x08c000, 0x08c002, 0x100 + 232,
         u16(-12), 0xd123, nibble_row(REGION_TYPE_GFX2, 128, 0x123, 16), 16, 40, 60, 13 * 16},
        {"foreground", "grdnstrm", 0x09c000 + 2 * (5 * 32 + 7), 0x08c004, 0x08c006, 3, 4, 0xe045,
         nibble_row(REGION_TYPE_GFX3, 32, 0x45, 8), 8, 37, 52, 0x200 + 14 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game, graphics_with(with_clear_foreground(c.fill)));
        board.write<u16>(c.ram, c.word);
        board.write<u16>(c.scroll_x, c.scroll_x_word);
        board.write<u16>(c.scroll_y, c.scroll_y_word);
        for (const Flip& f : flips) {
            SCOPED_TRACE(f.what);
            set_switches(2, f.switches);
            board.draw();
            for (int i = 0; i < c.width; ++i) {
                const auto [x, y] = seen_at(f, c.x, c.y, i);
                EXPECT_EQ(board.color_at(x, y), c.colour_base + nibble_pen(i)) << "pixel " << i;
            }
        }
    }
}

// Guardian Storm's background: the upper four bits of a pixel from the first half of the region,
// the lower from the second; every colour code takes pens 0-255.
TEST(AfegaProbe, GuardianStormsBackgroundIsEightBitsAPixel) {
    std::vector<GraphicsBytes> fill = nibble_row(REGION_TYPE_GFX2, 128, 0x123, 16);
    for (const GraphicsBytes& low : nibble_row(REGION_TYPE_GFX2, 128, 0x123, 16)) {
        GraphicsBytes high = low;
        high.offset += 0x100000;
        high.bytes[0] = u8(~low.bytes[0]);
        fill.push_back(high);
    }
    BoardRig board("grdnstrm", graphics_with(with_clear_foreground(fill)));
    board.write<u16>(0x090000 + 2 * 275, 0x4123);  // 0x2000 tiles of 8 bits: tile 0x123
    board.write<u16>(0x08c002, 0x100 + 232);
    board.write<u16>(0x08c000, u16(-12));
    set_switches(2, 0xffff);
    board.draw();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(board.color_at(40 + i, 60), nibble_pen(i) << 4 | (~nibble_pen(i) & 0xf))
            << "pixel " << i;
    }
}

// Entry 0, two tiles across and two down at x 40, y 60 in colour 7, numbered row by row: the second
// tile right of the first, the third below the first; with the screen flipped in x at
// 256 - 40 - 32 and the columns right to left, each tile mirrored, and in y at 256 - 60 - 32 and
// the rows bottom to top. Only the second tile has pixels.
TEST(AfegaProbe, ASpriteLandsPixelByPixelWhereItsWordsPutIt) {
    BoardRig board(
        "grdnstrm",
        graphics_with(with_clear_foreground(nibble_row(REGION_TYPE_GFX1, 128, 0x301, 16))));
    const u16 sprite[8] = {1, 0x11, 0, 0x300, 40, 0, 60, 7};
    for (u32 i = 0; i < 8; ++i) board.write<u16>(0x3c8000 + 2 * i, sprite[i]);
    for (const Flip& f : flips) {
        SCOPED_TRACE(f.what);
        set_switches(2, f.switches);
        board.draw();
        for (int i = 0; i < 16; ++i) {
            const auto [x, y] = seen_at(f, 40 + 16, 60, i);
            EXPECT_EQ(board.color_at(x, y), 0x100 + 7 * 16 + nibble_pen(i)) << "pixel " << i;
        }
    }
    board.write<u16>(0x3c8000, 0);  // word 0 bit 0 clear: not shown
    set_switches(2, 0xffff);
    board.draw();
    EXPECT_LT(board.extent_of(0x100 + 7 * 16 + 1).max_x, 0);
}

// A one-tile sprite partly off each edge of the screen (256 wide, lines 16-239 shown) shows the
// part on the screen: x and y are signed 9-bit, so -8 is 0x1f8. Column 8 of the tile is the first
// on the screen at the left (x -8), row 8 at the top (y 8), and column or row 7 the last at the
// right (x 248) and the bottom (y 232). With the switches' flip bits clear the same pixel lands at
// the opposite edge, the mirror across the 256 x 256 raster.
TEST(AfegaProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -8, 100, 8, 0, 7, 0, 0, 100},
        {"right", 248, 100, 7, 0, 8, 0, 255, 100},
        {"top", 100, 8, 0, 8, 0, 7, 100, 16},
        {"bottom", 100, 232, 0, 7, 0, 8, 100, 239},
    };
    expect_sprite_edges(
        "stagger1", edges, {.set = 0, .code = 0x123, .color = 5}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            set_switches(2, 0xffff);  // upright
            const u16 sprite[8] = {1, 0, 0, 0x123, u16(e.x & 0x1ff), 0, u16(e.y & 0x1ff), 5};
            for (u32 i = 0; i < 8; ++i) b.write<u16>(0x3c8000 + 2 * i, sprite[i]);
        },
        patterned_rom, [](BoardRig&) { set_switches(2, 0xfcff); });
}

TEST(AfegaProbe, TheLayersAndSpritesStandInTheirOrder) {
    BoardRig board("grdnstrm",
                   graphics_with({{REGION_TYPE_GFX2, 1 * 128, std::vector<u8>(128, 0x11)},
                                  {REGION_TYPE_GFX1, 1 * 128, std::vector<u8>(128, 0x22)},
                                  {REGION_TYPE_GFX1, 2 * 128, std::vector<u8>(128, 0x33)},
                                  {REGION_TYPE_GFX3, 1 * 32, std::vector<u8>(32, 0x44)},
                                  clear_foreground}));
    set_switches(2, 0xffff);
    board.write<u16>(0x08c002, 0x100);  // the background's cell (0, 0) at (0, 16)
    board.write<u16>(0x08c000, u16(-16));
    board.write<u16>(0x090000, 0x0001);
    board.draw();
    // The upper four bits from the first half, the lower from the empty second: pen 0x10.
    EXPECT_EQ(board.color_at(4, 20), 0x10u) << "pens 0-255 whatever the code";
    const auto sprite = [&](u32 entry, u16 tile, u16 colour) {
        const u16 words[8] = {1, 0, 0, tile, 0, 0, 16, colour};
        for (u32 i = 0; i < 8; ++i) board.write<u16>(0x3c8000 + 16 * entry + 2 * i, words[i]);
    };
    sprite(3, 1, 1);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x100u + 16 + 2);
    sprite(1, 2, 2);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x100u + 16 + 2) << "the later entry on top";
    sprite(5, 2, 2);
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x100u + 32 + 3);
    board.write<u16>(0x09c000 + 2 * 2, 0x0001);  // the foreground's column 0, row 2
    board.draw();
    EXPECT_EQ(board.color_at(4, 20), 0x200u + 4);
}

TEST(AfegaProbe, ThePaletteWordsAndThePorts) {
    expect_port_reads("stagger1", {{0x080000, 0}, {0x080002, 1}, {0x080004, 2}}, 16);
    BoardRig board("stagger1");
    // Bits 12-15, 8-11 and 4-7 the guns' upper four bits, bits 3, 2 and 1 their fifth.
    struct Case {
        u16 word;
        Rgb rgb;
    } const cases[] = {
        {0xf000, {0xf0, 0, 0}}, {0x0f00, {0, 0xf0, 0}},       {0x00f0, {0, 0, 0xf0}},
        {0x0008, {0x08, 0, 0}}, {0x0004, {0, 0x08, 0}},       {0x0002, {0, 0, 0x08}},
        {0x0001, {0, 0, 0}},    {0x9a5e, {0x98, 0xa8, 0x58}},
    };
    for (const Case& c : cases) {
        board.write<u16>(0x088000 + 2 * 0x123, c.word);
        EXPECT_EQ(palette_get_color(0x123), c.rgb) << std::hex << c.word;
    }
    // The first and the last colour, 0x2ff at 0x0885fe; the word past it is RAM.
    board.write<u16>(0x088000, 0xf000);
    board.write<u16>(0x0885fe, 0x9a5e);
    board.write<u16>(0x088600, 0xffff);
    EXPECT_EQ(palette_get_color(0), (Rgb{0xf0, 0, 0}));
    EXPECT_EQ(palette_get_color(0x2ff), (Rgb{0x98, 0xa8, 0x58}));
    // The command is the word's low byte, at the Z80's 0xf800; the high byte alone is none.
    board.write<u16>(0x08001e, 0xa55a);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf800, 1), 0x5a);
    board.write<u8>(0x08001e, 0x77);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf800, 1), 0x5a);
}

// Level 4 at the frame's first call and level 2 at its vblank, taken by a program of the test's
// own.
TEST(AfegaProbe, AFrameGivesLevelFourThenLevelTwo) {
    const InterruptLog log{0x3c8000, 0x3c0100};
    BoardRig board("stagger1", log.split_program());
    log.expect_two_frames_of(board, {4, 2}, 8);
}

// The YM2151 at 30 on each side, the M6295 at 70.
TEST(AfegaProbe, TheChipsPlayAtTheirLevels) {
    expect_games_channel_levels({{"stagger1", {{"YM2151 #0 Ch", 30}, {"OKI6295", 70}}},
                                 {"grdnstrm", {{"YM2151 #0 Ch", 30}, {"OKI6295", 70}}}});
}

}  // namespace
}  // namespace vesk
