// Omega Fighter's board against the values its description gives: where a background tile lands
// through a page of its layer's RAM and the scroll, where a small and a large sprite land and
// which of two is in front, and the colour behind every layer when all are off.
#include <gtest/gtest.h>

#include <algorithm>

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
