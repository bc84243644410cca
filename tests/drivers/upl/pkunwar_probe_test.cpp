// Penguin-Kun Wars against the values its description gives: each axis of the flip on its own,
// for a background tile and a sprite, and a sprite's X wrapping from 0xfc to -4.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// The two AY-8910s' ports are the four input ports: chip 0 (select 0xa000, data 0xa001) port A
// (register 14) port 0 and port B (15) port 1, chip 1 (0xa002, 0xa003) ports 2 and 3. Each chip
// keeps its own select: chip 1's select written between does not change what chip 0's data reads.
TEST(PkunwarProbe, EachAyPortReadsItsOwnInputPort) {
    BoardRig board("pkunwar");
    for (int port = 0; port < 4; ++port) set_port(port, port_probe_values[port]);
    const struct {
        u32 select;
        u8 reg;
        u32 data;
        int port;
    } rows[] = {{0xa000, 14, 0xa001, 0},
                {0xa000, 15, 0xa001, 1},
                {0xa002, 14, 0xa003, 2},
                {0xa002, 15, 0xa003, 3}};
    const auto expect_port = [&](u32 data, int port) {
        const u8 mask = u8(named_bits(port));
        EXPECT_EQ(board.read(data) & mask, port_probe_values[port] & mask)
            << "port " << port << " at 0x" << std::hex << data;
    };
    for (const auto& r : rows) {
        board.write(r.select, r.reg);
        expect_port(r.data, r.port);
    }
    board.write(0xa000, 14);
    board.write(0xa002, 15);
    expect_port(0xa001, 0);
    expect_port(0xa003, 3);
}

// Tile (3, 5) is at (24, 40): flip X takes it to column 28, flip Y to row 26, each turning it
// round that axis alone. A sprite at (100, 60) goes to 240 - 100 and 240 - 60 likewise.
TEST(PkunwarProbe, EachAxisOfTheFlipMovesTheLayersAlone) {
    struct Case {
        u8 flip;
        Rectangle tile, sprite;
    };
    const Case cases[] = {
        {0, pixel(24, 40), pixel(100, 60)},
        {1, pixel(224 + 7, 40), pixel(140 + 15, 60)},
        {2, pixel(24, 208 + 7), pixel(100, 180 + 15)},
        {3, pixel(224 + 7, 208 + 7), pixel(140 + 15, 180 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << int(c.flip));
        {
            // Character 9's first pixel alone is pen 1: the high nibble of its first byte.
            BoardRig board("pkunwar", graphics_with({{REGION_TYPE_GFX1, 9 * 16, {0x10}}}));
            board.out(0x00, c.flip);
            board.write(0x8800 + 5 * 32 + 3, 9);
            board.write(0x8c00 + 5 * 32 + 3, 0x20);  // colour 2
            board.draw();
            const u32 pen = Machine->gfx[0]->colortable[2 * 16 + 1];
            EXPECT_EQ(board.extent_of(pen), c.tile);
        }
        BoardRig board("pkunwar");
        board.out(0x00, c.flip);
        board.write_bytes(0x8000, {9 << 2, 100, 60, 0x30});
        EXPECT_EQ(corner_of({.set = 1, .code = 9, .color = 3}), c.sprite);
    }
}

TEST(PkunwarProbe, ASpriteAtXFcIsDrawnAtMinusFour) {
    BoardRig board("pkunwar");
    board.write_bytes(0x8000, {0x08 | 0x01, 0xfc, 60, 0x30});  // flipped in X: its corner at 11
    EXPECT_EQ(corner_of({.set = 1, .code = 2, .color = 3}), pixel(-4 + 15, 60));
}

// Colour RAM bit 3 raises a background tile above the sprites, its pen 0 clear; without it the
// sprites lie over the background. The tile at cell (10, 8), (80, 64), all pen 5 (palette 16 + 5:
// the tiles' half of the colour table); a sprite at (76, 60), code 5 (byte 0 0x14), all pen 7
// (palette 7). Bits 0-2 of the colour RAM are code bits 8-10 and bit 3 is none of them.
TEST(PkunwarProbe, ARaisedTileLiesOverTheSpritesAndAnotherUnder) {
    for (const bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "raised" : "not raised");
        BoardRig board("pkunwar", graphics_of(0));
        fill_element(0, 0x009, 5);
        fill_element(1, 5, 7);
        const u32 cell = 8 * 32 + 10;
        board.write(0x8800 + cell, 0x09);
        board.write(0x8c00 + cell, u8(0x30 | (raised ? 0x08 : 0)));
        board.write_bytes(0x8000, {0x14, 76, 60, 0x20});
        board.draw();
        EXPECT_EQ(board.color_at(80, 64), raised ? 16u + 5 : 7u);
        EXPECT_EQ(board.color_at(87, 71), raised ? 16u + 5 : 7u);
        EXPECT_EQ(board.color_at(76, 60), 7u);  // the sprite beside the tile
        EXPECT_EQ(board.color_at(88, 64), 7u);
    }
}

// A sprite partly off each edge of the shown area (lines 32-223), in each of its own flips (byte 0
// bits 0 and 1), upright and with both axes flipped (port 0 bits 0 and 1): X = ((byte 1 + 8) &
// 0xff) - 8, -8..247, and the eight-bit x counter runs on past column 255, so that a sprite across
// a side edge shows its columns at both; Y = byte 2; code (byte 0 >> 2) + 64 x (byte 3 & 7),
// colour byte 3 >> 4.
TEST(PkunwarProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 26, 4, 6, 4, 5, 0, 32},
        {"right, run on from the left", -4, 26, 3, 6, 3, 5, 255, 32},
        {"right", 244, 26, 11, 6, 11, 5, 255, 32},
        {"left, run on from the right", 244, 26, 12, 6, 12, 5, 0, 32},
        {"top", 100, 26, 0, 6, 0, 5, 100, 32},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    expect_sprite_edges(
        "pkunwar", edges, {.set = 1, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x8000, {u8((0x123 & 0x3f) << 2 | flip_y << 1 | flip_x), u8(e.x), u8(e.y),
                                   u8(0x50 | 0x123 >> 6)});
        },
        graphics_with({}), [](BoardRig& b) { b.out(0x00, 3); });
}

}  // namespace
}  // namespace vesk
