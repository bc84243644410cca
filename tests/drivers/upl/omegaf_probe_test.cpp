// Omega Fighter's board against the values its description gives: where a background tile lands
// through a page of its layer's RAM and the scroll, where a small and a large sprite land and
// which of two is in front, and the colour behind every layer when all are off.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Every pixel clear (pen 15) but the sprites', which are this byte.
void sprites_of_byte(u8 byte, const RomFile& file, std::span<u8> bytes) {
    graphics_of(0xff)(file, bytes);
    if (file.region->region == REGION_TYPE_GFX4) std::ranges::fill(bytes, byte);
}

RomFiller sprites_of(u8 byte) {
    return [byte](const RomFile& file, std::span<u8> bytes) { sprites_of_byte(byte, file, bytes); };
}

// Page 1 of bg0 holds columns 16-31: tile (18, 5) is entry 2 | 5 << 4 of the page, at byte 164.
// The layer's X scroll of 256 puts it at (32, 80).
TEST(OmegafProbe, ABackgroundTileLandsThroughItsPage) {
    BoardRig board("omegaf", graphics_of(0xff));
    board.write(0xc105, 1);
    board.write(0xc100, 0x00);
    board.write(0xc101, 0x01);
    board.write(0xc400 + 164, 0x09);
    board.write(0xc400 + 165, 0x23);  // code bit 10, colour 3
    EXPECT_EQ(corner_of({.set = 0, .code = 0x409, .color = 3}), pixel(32, 80));
}

// Bytes 11-15 of an entry: Y, X, attributes, code, colour. Attribute 0x02 enables a 16 x 16
// sprite, 0x06 a 32 x 32 one of code >> 2, and bits 6-7 are code bits 8-9; entry 1 lies over
// entry 0.
TEST(OmegafProbe, SpritesLandWhereTheirBytesSayAndLaterOnesLieOnTop) {
    struct Case {
        u8 attribute, code;
        int set;
        u32 element_code;
    };
    for (const Case& c : {Case{0x02, 9, 3, 9}, {0x06, 0x24, 4, 9}, {0x42, 9, 3, 0x109}}) {
        BoardRig board("omegaf", graphics_of(0xff));
        board.write_bytes(0xfa00 + 11, {60, 100, c.attribute, c.code, 2});
        EXPECT_EQ(corner_of({.set = c.set, .code = c.element_code, .color = 2}), pixel(100, 60))
            << int(c.attribute);
    }
    for (const auto& [first, second] : {std::pair{u8(1), u8(2)}, {u8(2), u8(1)}}) {
        BoardRig board("omegaf", sprites_of(0x11));
        board.write_bytes(0xfa00 + 11, {60, 100, 0x02, 9, first});
        board.write_bytes(0xfa00 + 16 + 11, {60, 100, 0x02, 9, second});
        board.draw();
        EXPECT_EQ(board.color_at(105, 65), Machine->gfx[3]->colortable[16 * second + 1]);
    }
}

// With the three enables written 0, colour 15 shows behind the sprites and the foreground.
TEST(OmegafProbe, WithEveryLayerOffColourFifteenShows) {
    BoardRig board("omegaf", graphics_of(0xff));
    for (const u32 enable : {0xc104u, 0xc204u, 0xc304u}) board.write(enable, 0);
    board.draw();
    EXPECT_EQ(board.color_at(120, 120), 15u);
}

// The layers' order: bg0, bg1, bg2, the sprites, the foreground, each over the one before with
// its pen 15 clear. Each background's tile (2, 3), code 9 (bytes 100-101 of page 0), moved by its
// scrolls to a place of its own: bg0 at (32, 48) in colour 1 all pen 3 (palette 19), bg1 by x
// 0x7f8 to (40, 48) in colour 2 pen 4 (36), bg2 by (0x7f0, 0x1f8) to (48, 56) in colour 3 pen 5
// (53); a sprite of code 5 in colour 4 at (52, 60), pen 6 (base 512: 582); the foreground's cell
// (7, 8) at (56, 64), code 9 in colour 5, pen 7 (base 768: 855). Atomic Robokid's the same
// through its own windows (bg0 0xd800, bg1 0xd400, bg2 0xd000, registers 0xdd00, 0xde00, 0xdf00,
// foreground 0xc800), its 512-pixel layers taking the scrolls' low 9 bits.
TEST(OmegafProbe, EachLayerLiesOverTheOneBefore) {
    struct Board {
        const char* game;
        u32 windows[3], registers[3], foreground;
    } const boards[] = {
        {"omegaf", {0xc400, 0xc800, 0xcc00}, {0xc100, 0xc200, 0xc300}, 0xd000},
        {"robokid", {0xd800, 0xd400, 0xd000}, {0xdd00, 0xde00, 0xdf00}, 0xc800},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, graphics_of(0xff));
        fill_element(0, 9, 3);
        fill_element(1, 9, 4);
        fill_element(2, 9, 5);
        fill_element(3, 5, 6);
        fill_element(5, 9, 7);
        for (u32 layer = 0; layer < 3; ++layer) {
            board.write(b.registers[layer] + 4, 1);
            board.write_bytes(b.windows[layer] + 100, {0x09, u8(layer + 1)});
        }
        board.write_bytes(b.registers[1], {0xf8, 0x07, 0x00, 0x00});
        board.write_bytes(b.registers[2], {0xf0, 0x07, 0xf8, 0x01});
        board.write_bytes(0xfa00 + 11, {60, 52, 0x02, 0x05, 0x04});
        board.write_bytes(b.foreground + 2 * (8 * 32 + 7), {0x09, 0x05});
        board.draw();
        struct Point {
            const char* what;
            int x, y;
            u32 color;
        } const points[] = {
            {"bg0", 32, 48, 19},
            {"bg1 over bg0", 40, 48, 36},
            {"bg2 over bg1", 48, 56, 53},
            {"a sprite over bg2", 52, 60, 582},
            {"the foreground over a sprite", 56, 64, 855},
            {"the sprite past the cell", 64, 70, 582},
        };
        for (const Point& p : points) EXPECT_EQ(board.color_at(p.x, p.y), p.color) << p.what;
    }
}

// Each layer's enable (register +4) alone: the layers placed as above, one enable written at a
// time, the others left at 1. A nonzero enable draws its layer whatever its bits (0x10, 0x80); a 0
// takes that layer alone away, so its own place shows the layer beneath it (bg0's place the
// colour 15 behind all), and the other two stay. The enable reads back as written.
TEST(OmegafProbe, EachLayersEnableTakesItAloneAway) {
    struct Board {
        const char* game;
        u32 windows[3], registers[3];
    } const boards[] = {
        {"omegaf", {0xc400, 0xc800, 0xcc00}, {0xc100, 0xc200, 0xc300}},
        {"robokid", {0xd800, 0xd400, 0xd000}, {0xdd00, 0xde00, 0xdf00}},
    };
    struct Place {
        int x, y;
        u32 shown, beneath;
    } const places[3] = {{32, 48, 19, 15}, {40, 48, 36, 19}, {48, 56, 53, 36}};
    for (const Board& b : boards) {
        for (u32 off = 0; off < 3; ++off) {
            for (const u8 enable : {u8(0x00), u8(0x10), u8(0x80)}) {
                SCOPED_TRACE(testing::Message()
                             << b.game << ", bg" << off << "'s enable " << int(enable));
                BoardRig board(b.game, graphics_of(0xff));
                fill_element(0, 9, 3);
                fill_element(1, 9, 4);
                fill_element(2, 9, 5);
                for (u32 layer = 0; layer < 3; ++layer) {
                    board.write(b.registers[layer] + 4, layer == off ? enable : 1);
                    board.write_bytes(b.windows[layer] + 100, {0x09, u8(layer + 1)});
                }
                board.write_bytes(b.registers[1], {0xf8, 0x07, 0x00, 0x00});
                board.write_bytes(b.registers[2], {0xf0, 0x07, 0xf8, 0x01});
                board.draw();
                EXPECT_EQ(board.read(b.registers[off] + 4), enable);
                for (u32 layer = 0; layer < 3; ++layer) {
                    const Place& p = places[layer];
                    EXPECT_EQ(board.color_at(p.x, p.y),
                              layer == off && !enable ? p.beneath : p.shown)
                        << "bg" << layer << "'s place";
                }
            }
        }
    }
}

// Omega Fighter's and Atomic Robokid's 16 x 16 sprites partly off each edge of the shown area
// (x 0-255, lines 32-223), in each of their own flips (attribute bits 4 and 5): byte 11 Y, byte
// 12 X, less 256 with attribute bit 0. Every layer's tile 0 clear (pen 15).
TEST(OmegafProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -4, 100, 4, 0, 3, 0, 0, 100},
        {"right", 252, 100, 3, 0, 4, 0, 255, 100},
        {"top", 100, 26, 0, 6, 0, 5, 100, 32},
        {"bottom", 100, 216, 0, 7, 0, 8, 100, 223},
    };
    for (const char* game : {"omegaf", "robokid"}) {
        expect_sprite_edges(
            game, edges, {.set = 3, .code = 0x123, .color = 5}, own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                for (const int set : {0, 1, 2, 5}) fill_element(set, 0, 15);
                b.write_bytes(0xfa00 + 11, {u8(e.y), u8(e.x),
                                            u8(0x40 | flip_y << 5 | flip_x << 4 | 0x02 | (e.x < 0)),
                                            0x23, 0x05});
            });
    }
}

// The first and last entries of the paged window: page 0's first entry is tile (0, 0), the last
// page's last (bytes 0x3fe and 0x3ff) tile (127, 31) of Omega Fighter's 2048 x 512 layer or (31,
// 31) of Atomic Robokid's 512 x 512, each drawn where the scroll (the masked 16-bit words at +0
// and +2) brings it: (0, 0) less the scroll, round the layer, or (2032, 496) less (0x7d0, 0x1a0),
// or (496, 496) less (0x1d0, 0x1a0), all at (32, 80). A byte written through the window reads
// back through the same page, and another page shows its own. Omega Fighter's bg0, bg1 and bg2
// windows are 0xc400, 0xc800 and 0xcc00 with their registers at 0xc100, 0xc200 and 0xc300;
// Atomic Robokid's 0xd800, 0xd400 and 0xd000 with theirs at 0xdd00, 0xde00 and 0xdf00. Each layer
// draws its own element set, so that a window or a register block that reached another layer's
// would show the tile in the wrong set or at the wrong place.
TEST(OmegafProbe, EachPagesFirstAndLastEntryLandThroughTheWindow) {
    struct Case {
        const char* game;
        int set;
        u32 window, registers;
        u8 page;
        u32 at;
        u8 scroll[4];
    } const cases[] = {
        {"omegaf", 0, 0xc400, 0xc100, 0, 0x000, {0xe0, 0x07, 0xb0, 0x07}},
        {"omegaf", 0, 0xc400, 0xc100, 7, 0x3fe, {0xd0, 0x07, 0xa0, 0x01}},
        {"omegaf", 1, 0xc800, 0xc200, 0, 0x000, {0xe0, 0x07, 0xb0, 0x07}},
        {"omegaf", 1, 0xc800, 0xc200, 7, 0x3fe, {0xd0, 0x07, 0xa0, 0x01}},
        {"omegaf", 2, 0xcc00, 0xc300, 0, 0x000, {0xe0, 0x07, 0xb0, 0x07}},
        {"omegaf", 2, 0xcc00, 0xc300, 7, 0x3fe, {0xd0, 0x07, 0xa0, 0x01}},
        {"robokid", 0, 0xd800, 0xdd00, 0, 0x000, {0xe0, 0x01, 0xb0, 0x01}},
        {"robokid", 0, 0xd800, 0xdd00, 1, 0x3fe, {0xd0, 0x01, 0xa0, 0x01}},
        {"robokid", 1, 0xd400, 0xde00, 0, 0x000, {0xe0, 0x01, 0xb0, 0x01}},
        {"robokid", 1, 0xd400, 0xde00, 1, 0x3fe, {0xd0, 0x01, 0xa0, 0x01}},
        {"robokid", 2, 0xd000, 0xdf00, 0, 0x000, {0xe0, 0x01, 0xb0, 0x01}},
        {"robokid", 2, 0xd000, 0xdf00, 1, 0x3fe, {0xd0, 0x01, 0xa0, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << ", bg" << c.set << ", page " << int(c.page));
        BoardRig board(c.game, graphics_of(0xff));
        for (u32 i = 0; i < 4; ++i) board.write(c.registers + i, c.scroll[i]);
        board.write(c.registers + 5, c.page);
        board.write(c.window + c.at, 0x09);
        board.write(c.window + c.at + 1, 0x23);
        EXPECT_EQ(corner_of({.set = c.set, .code = 0x409, .color = 3}), pixel(32, 80));
        EXPECT_EQ(board.read(c.window + c.at), 0x09);
        board.write(c.registers + 5, u8(c.page ^ 1));
        EXPECT_NE(board.read(c.window + c.at), 0x09) << "the other page";
        board.write(c.registers + 5, c.page);
        EXPECT_EQ(board.read(c.window + c.at + 1), 0x23);
    }
}

}  // namespace
}  // namespace vesk
