// The sprites of UPL's Ninjakun, Raiders5 and XX Mission boards partly off each edge of the screen
// (lines 32-223 shown), in each of their own flips, upright and with the screen flipped: the part
// that lies on the screen shows at that edge, and flipped at the mirror of its upright place; and
// the double-size sprites of the Mutant Night and Omega Fighter boards the same.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

// X and Y are bytes, and a sprite past x 240 is drawn again 256 to the left, so x -4 is written
// as 252. The side rows lie at y 28, rows 0-3 above the shown lines.
constexpr SpriteEdge byte_edges[] = {
    {"left", -4, 28, 4, 4, 4, 3, 0, 32},
    {"right", 252, 28, 3, 4, 3, 3, 255, 32},
    {"top", 100, 28, 0, 4, 0, 3, 100, 32},
    {"bottom", 100, 220, 0, 3, 0, 4, 100, 223},
};

// Ninjakun: byte 0 the code, 1 X, 2 Y, byte 3 the colour (bits 0-3) and the flips (bit 4 x, bit 5
// y), 32 bytes a sprite from 0xd000; the screen flips by a write of nonzero to 0xa003.
TEST(UplSpriteEdges, ANinjakunSpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "ninjakun", byte_edges, {.set = 2, .code = 0x23, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0xd000, {0x23, u8(e.x), u8(e.y), u8(0x05 | flip_x << 4 | flip_y << 5)});
        },
        graphics_with({}), [](BoardRig& b) { b.write(0xa003, 1); });
}

// Raiders5: byte 0 bits 0 and 1 the flips and bits 2-7 the code's low six bits, byte 3 bit 0 its
// seventh, bit 1 the second sprite set and bits 4-7 the colour; from 0x8000, flipped by 0xa002
// bit 0.
TEST(UplSpriteEdges, ARaiders5SpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "raiders5", byte_edges, {.set = 1, .code = 0x53, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x8000,
                          {u8(0x13 << 2 | flip_y << 1 | u8(flip_x)), u8(e.x), u8(e.y), 0x53});
        },
        graphics_with({}), [](BoardRig& b) { b.write(0xa002, 1); });
}

// XX Mission's 32 x 16 sprites on the 512-pixel line: X = (2 x byte 1 - 8) AND 0x1ff, drawn again
// 512 to the left past 480, and Y = byte 2; flipped, X = (472 - 2 x byte 1) AND 0x1ff is the
// mirror (488) and Y = 240 - byte 2, both own flips turned (byte 3 bits 4 and 5). Code 0x123 from
// byte 0 and byte 3 bit 6, colour 5 from bits 0-2; the screen flips by 0xa003 bit 0.
TEST(UplSpriteEdges, AnXxMissionSpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Edge {
        const char* what;
        int x, y;
        int column, row, past_column, past_row;  // of the 32 x 16 sprite as drawn
        int screen_x, screen_y;
    } const edges[] = {
        {"left", -4, 28, 4, 4, 4, 3, 0, 32},
        {"right", 508, 28, 3, 4, 3, 3, 511, 32},
        {"top", 200, 28, 0, 4, 0, 3, 200, 32},
        {"bottom", 200, 220, 0, 3, 0, 4, 200, 223},
    };
    const ElementUse use{.set = 1, .code = 0x123, .color = 5};
    for (const bool flipped : {false, true}) {
        for (const Edge& e : edges) {
            for (int flips = 0; flips < 4; ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                SCOPED_TRACE(testing::Message()
                             << e.what << (flip_x ? ", flip x" : "") << (flip_y ? ", flip y" : "")
                             << (flipped ? ", screen flipped" : ""));
                BoardRig board("xxmissio", graphics_with({}));
                board.write_bytes(0xd000, {0x23, u8((e.x + 8) / 2), u8(e.y),
                                           u8(0x40 | flip_y << 5 | flip_x << 4 | 0x05)});
                if (flipped) board.write(0xa003, 1);
                const auto own = [&](int column, int row) {
                    return own_pixel_of(use, flip_x ? 31 - column : column,
                                        flip_y ? 15 - row : row);
                };
                const Rectangle seen = flipped ? pixel(511 - e.screen_x, 255 - e.screen_y)
                                               : pixel(e.screen_x, e.screen_y);
                EXPECT_EQ(own(e.column, e.row), seen);
                EXPECT_EQ(own(e.past_column, e.past_row), nowhere);
            }
        }
    }
}

// The double-size sprites of Mutant Night, Omega Fighter and Atomic Robokid (attribute bit 2: the
// 32 x 32 element of code >> 2) partly off each edge of the shown area (x 0-255, lines 32-223),
// in each of their own flips (attribute bits 4 and 5), placed as the one-tile ones are (byte 11 Y,
// byte 12 X less 256 with attribute bit 0), far enough off that the part shown comes from the
// element's second row or column of tiles. Code 0x120: byte 14 0x20 and 0x100 from attribute bits
// 6-7, element 0x48; colour 5 from byte 15. The later boards' layers' tile 0 clear (pen 15).
TEST(UplSpriteEdges, ADoubleSizeSpritePartlyOffEachEdgeShowsItsPartThere) {
    const SpriteEdge edges[] = {
        {"left", -20, 100, 20, 0, 19, 0, 0, 100},
        {"right", 236, 100, 19, 0, 20, 0, 255, 100},
        {"top", 100, 10, 0, 22, 0, 21, 100, 32},
        {"bottom", 100, 200, 0, 23, 0, 24, 100, 223},
    };
    struct Board {
        const char* game;
        u32 sprites;
        int set;
        std::vector<int> clear_sets;
    } const boards[] = {
        {"mnight", 0xda00, 2, {}},
        {"omegaf", 0xfa00, 4, {0, 1, 2, 5}},
        {"robokid", 0xfa00, 4, {0, 1, 2, 5}},
    };
    for (const Board& board : boards) {
        const ElementUse use{.set = board.set, .code = 0x48, .color = 5};
        for (const SpriteEdge& e : edges) {
            for (u32 flips = 0; flips < 4; ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                SCOPED_TRACE(testing::Message()
                             << board.game << ", " << e.what << (flip_x ? ", flip x" : "")
                             << (flip_y ? ", flip y" : ""));
                BoardRig rig(board.game);
                for (const int set : board.clear_sets) fill_element(set, 0, 15);
                const u8 attribute = u8(0x40 | flip_y << 5 | flip_x << 4 | 0x04 | 0x02 | (e.x < 0));
                rig.write_bytes(board.sprites + 11, {u8(e.y), u8(e.x), attribute, 0x20, 0x05});
                const auto own = [&](int column, int row) {
                    return own_pixel_of(use, flip_x ? 31 - column : column,
                                        flip_y ? 31 - row : row);
                };
                EXPECT_EQ(own(e.column, e.row), pixel(e.screen_x, e.screen_y));
                EXPECT_EQ(own(e.past_column, e.past_row), nowhere);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
