// The Nova 2001 board against the values its description gives: where a background character, a
// foreground character and a sprite land with the screen flipped and not (the flip line low for
// a flipped screen, the background 7 pixels on at an X scroll of 0), and the two switch banks
// behind the second AY-3-8910's ports.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

// Patterned graphics with character 0 of the first set clear: the empty foreground shows what
// lies behind it. A character's rows lie in both halves of the region.
void clear_first_character(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1) return;
    std::fill_n(bytes.begin(), 16, 0);
    if (bytes.size() > 0x2010) std::fill_n(bytes.begin() + 0x2000, 16, 0);
}

// The AY's reset leaves both its ports inputs and calls their write handlers with 0xff, so both
// scroll bytes start at 0xff: the background is copied 7 - 255 to the right and 255 up unflipped,
// 255 on each way flipped, round its 256 x 256 bitmap. Cell (3, 5) is at (24, 40), flipped at
// (28, 26) and turned round itself; a sprite at (100, 60) goes to (240 - 100, 240 - 60).
TEST(Nova2001Probe, EachLayerLandsWhereItsCellPutsIt) {
    struct Case {
        int set;
        bool flipped;
        Rectangle corner;
    };
    const Case cases[] = {
        {1, false, pixel(24 + 7 - 255 + 256, 40 - 255 + 256)},
        {1, true, pixel(231 + 255 - 256, 215 + 255 - 256)},
        {0, false, pixel(24, 40)},
        {0, true, pixel(231, 215)},
        {3, false, pixel(100, 60)},
        {3, true, pixel(140 + 15, 180 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << " flipped " << c.flipped);
        BoardRig board("nova2001", clear_first_character);
        board.write(0xbfff, c.flipped ? 0 : 1);
        const u32 cell = 5 * 32 + 3;
        switch (c.set) {
        case 0:
            board.write(0xa000 + cell, 9);
            board.write(0xa400 + cell, 2);
            break;
        case 1:
            board.write(0xa800 + cell, 9);
            board.write(0xac00 + cell, 2);
            break;
        default: board.write_bytes(0xb000, {0x89, 100, 60, 2}); break;
        }
        EXPECT_EQ(corner_of({.set = c.set, .code = 9, .color = 2}), c.corner);
    }
}

// The layers' order: the background under the sprites, the foreground over them with its pen 0
// clear. Every background tile all pen 3 (palette 16 + 3, the background's half of the colour
// table); the foreground's cell (10, 8) at (80, 64), code 9 all pen 5 (palette 5); a sprite of
// code 5 at (76, 60) all pen 7 (palette 7), upright (0xbfff written 1).
TEST(Nova2001Probe, TheForegroundLiesOverTheSpritesAndTheBackgroundUnder) {
    BoardRig board("nova2001", graphics_of(0));
    fill_element(1, 0, 3);
    fill_element(0, 9, 5);
    fill_element(2, 5, 7);
    board.write(0xbfff, 1);
    const u32 cell = 8 * 32 + 10;
    board.write(0xa000 + cell, 0x09);
    board.write(0xa400 + cell, 0x02);
    board.write_bytes(0xb000, {0x05, 76, 60, 0x02});
    board.draw();
    EXPECT_EQ(board.color_at(80, 64), 5u);
    EXPECT_EQ(board.color_at(87, 71), 5u);
    EXPECT_EQ(board.color_at(76, 60), 7u);
    EXPECT_EQ(board.color_at(88, 64), 7u);
    EXPECT_EQ(board.color_at(75, 60), 16u + 3);
    EXPECT_EQ(board.color_at(92, 76), 16u + 3);
}

// Ports 3 and 4 are the second chip's ports A and B (registers 14 and 15).
TEST(Nova2001Probe, TheSwitchBanksAreTheSecondChipsPorts) {
    BoardRig board("nova2001");
    set_switches(3, 0x5a);
    set_switches(4, 0x85);
    for (const auto& [reg, value] : {std::pair{14, 0x5a}, {15, 0x85}}) {
        board.write(0xc003, u8(reg));
        EXPECT_EQ(board.read(0xc001), value) << reg;
    }
}

// The scrolls are the first chip's ports (select 0xc002, data 0xc000): port A (register 14) the
// X scroll, copied 7 - X to the right, port B (15) the Y scroll, copied Y up. Every background
// pixel is pen 1, and only cell (2, 5) has a colour code (5) of its own: unflipped, at (16, 40)
// with X 7 and Y 0. The second chip's registers 14 and 15 (select 0xc003, data
// 0xc001), written as outputs, move nothing.
TEST(Nova2001Probe, TheScrollsAreTheFirstChipsPorts) {
    const struct {
        const char* what;
        u32 select, data;
        u8 x, y;
        Rectangle expected;
    } rows[] = {
        {"X 5 through chip 0", 0xc002, 0xc000, 5, 0, {18, 25, 40, 47}},
        {"Y 8 through chip 0", 0xc002, 0xc000, 7, 8, {16, 23, 32, 39}},
        {"X 5 and Y 8 through chip 1", 0xc003, 0xc001, 5, 8, {16, 23, 40, 47}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        BoardRig board("nova2001", [](const RomFile& file, std::span<u8> bytes) {
            std::ranges::fill(bytes, u8(file.region->region == REGION_TYPE_GFX2 ? 0x11 : 0x00));
        });
        board.write(0xbfff, 0x01);
        board.write(0xac00 + 5 * 32 + 2, 0x05);
        for (const u32 chip : {0u, 1u}) {
            board.write(0xc002 + chip, 7), board.write(0xc000 + chip, 0xc0);  // ports drive
        }
        board.write(0xc002, 14), board.write(0xc000, 7);
        board.write(0xc002, 15), board.write(0xc000, 0);
        board.write(r.select, 14), board.write(r.data, r.x);
        board.write(r.select, 15), board.write(r.data, r.y);
        board.draw();
        EXPECT_EQ(board.extent_of(16 + 5), r.expected);
    }
}

// A sprite partly off each edge of the shown area (lines 32-223), in each of its own flips (byte 3
// bits 4 and 5), upright and flipped (0xbfff bit 0 low): X = byte 1, Y = byte 2, both 0-255. The
// eight-bit x counter runs on past column 255, so a sprite at X 252 shows its first four columns at
// the right and the rest from column 0. Byte 0 bit 7 picks the second set.
TEST(Nova2001Probe, ASpritePartlyOffAnEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"right", 252, 26, 3, 6, 3, 5, 255, 32},
        {"left, run on from the right", 252, 26, 4, 6, 4, 5, 0, 32},
        {"top", 100, 26, 0, 6, 0, 5, 100, 32},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    expect_sprite_edges(
        "nova2001", edges, {.set = 3, .code = 0x25, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0xb000, {0xa5, u8(e.x), u8(e.y), u8(0x05 | flip_x << 4 | flip_y << 5)});
        },
        graphics_with({}), [](BoardRig& b) { b.write(0xbfff, 0); });
}

}  // namespace
}  // namespace vesk
