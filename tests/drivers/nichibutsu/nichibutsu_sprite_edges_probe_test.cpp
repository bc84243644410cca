// The Nichibutsu boards' one-tile sprites partly off each edge of the screen, in each of their own
// flips: the part that lies on the screen shows at that edge, and the column or line before it
// nowhere.
#include <gtest/gtest.h>

#include "core/machine.h"
#include "core/regions.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

// A sprite whose place is 4 off the left, 4 off the right, 6 above the top and 7 below the bottom
// of a visible area.
std::vector<SpriteEdge> edges_of(int min_x, int max_x, int min_y, int max_y) {
    const int mid_x = (min_x + max_x) / 2, mid_y = (min_y + max_y) / 2;
    return {{"left", min_x - 4, mid_y, 4, 0, 3, 0, min_x, mid_y},
            {"right", max_x - 3, mid_y, 3, 0, 4, 0, max_x, mid_y},
            {"top", mid_x, min_y - 6, 0, 6, 0, 5, mid_x, min_y},
            {"bottom", mid_x, max_y - 7, 0, 7, 0, 8, mid_x, max_y}};
}

// Cop 01: bytes y, code, attributes (colour in 4-7, flip y 3, flip x 2, x's bit 8 in 0), x; at
// (x + 256 x bit 0 - 128, 240 - y), pen 0 clear; on the flipped screen (port 0x40 bit 2) at
// (240 - x, y), the mirror. Visible x 0-255, y 16-239; the text over them clear (pen 15).
TEST(NichibutsuSpriteEdges, Cop01sSpritePartlyOffEachEdgeShowsItsPartThere) {
    for (const char* game : {"cop01", "mightguy"}) {
        expect_sprite_edges(
            game, edges_of(0, 255, 16, 239), {.set = 2, .code = 0x23, .color = 5},
            own_flip_x | own_flip_y,
            [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                const int x = e.x + 128;
                b.write_bytes(0xe000, {u8(240 - e.y), 0x23,
                                       u8(0x50 | flip_y << 3 | flip_x << 2 | x >> 8), u8(x)});
            },
            graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x2000, 0xff)}}),
            [](BoardRig& b) { b.out(0x40, 0x04); });
    }
}

// Galivan, Terra Cresta and Mag Max walk their sprites as Cop 01 does, each with its own code,
// colour and flip bits; each byte of their PROMs is its offset's low four bits, so that the colour
// bank of sprite code c is c / 4 (Galivan) or c / 2 (Terra Cresta), taken to its low four bits.
// Galivan: flip x in bit 6, flip y in 7, colour bits 2-5, code bits 1-2 as its bits 8-9, pen 15
// clear. Terra Cresta: flip x 2, flip y 3, colour 4-7, code bit 1 as its bit 8. Mag Max: flips and
// colour as Cop 01's, y at 239 - y, the road switched off (bit 6 of 0x30010). Text over them clear.
TEST(NichibutsuSpriteEdges, TheOtherScrollingBoardsSpritesPartlyOffEachEdgeShowTheirPartThere) {
    const RomFiller roms = graphics_with({{REGION_TYPE_GFX1, 0, std::vector<u8>(0x4000, 0xff)}});
    struct Board {
        const char* game;
        u32 sprites;  // bytes, or the low bytes of words
        int step;
        int y_from;  // y = y_from - byte
        ElementUse use;
        u8 attributes, flip_x, flip_y;
        std::function<void(BoardRig&)> setup;
        std::function<void(BoardRig&)> screen_flip = {};  // where the flipped place is the mirror
    } const boards[] = {
        {"galivan",
         0xe000,
         1,
         240,
         {.set = 2, .code = 0x23, .color = 8 << 4 | 5, .clear_pen = 15},
         5 << 2,
         0x40,
         0x80,
         {},
         [](BoardRig& b) { b.out(0x40, 0x04); }},
        {"terracre",
         0x20000,
         2,
         240,
         {.set = 2, .code = 0x23, .color = 1 << 4 | 5},
         5 << 4,
         0x04,
         0x08,
         {}},
        {"magmax",
         0x28000,
         2,
         239,
         {.set = 1, .code = 0x23, .color = 5},
         5 << 4,
         0x04,
         0x08,
         [](BoardRig& b) { b.write<u16>(0x30010, 0x0040); }},
    };
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, edges_of(0, 255, 16, 239), board.use, own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                if (board.setup) board.setup(b);
                const int x = e.x + 128;
                const u8 bytes[] = {u8(board.y_from - e.y), 0x23,
                                    u8(board.attributes | (flip_x ? board.flip_x : 0) |
                                       (flip_y ? board.flip_y : 0) | x >> 8),
                                    u8(x)};
                for (u32 i = 0; i < 4; ++i) {
                    const u32 at = board.sprites + i * u32(board.step);
                    if (board.step == 1) {
                        b.write(at, bytes[i]);
                    } else {
                        b.write<u16>(at, bytes[i]);
                    }
                }
            },
            roms, board.screen_flip);
    }
}

// The 68000 boards: words y (bits 0-8), code with flip y (12) and flip x (13), colour (bits 8-12),
// x; at (x, offset + 240 - y), pen 15 clear; the list as the last frame's end copied it, the
// sprites on by bit 9 of the control word.
TEST(NichibutsuSpriteEdges, ArmedFormationsSpritePartlyOffEachEdgeShowsItsPartThere) {
    struct Board {
        const char* game;
        u32 control;
        int offset;
        std::vector<SpriteEdge> edges;
    } const boards[] = {
        {"armedf", 0x6d000, 128, edges_of(96, 415, 8, 247)},
        {"terraf", 0x7c000, 128, edges_of(96, 415, 8, 247)},
        {"kodure", 0x7c000, 128, edges_of(112, 399, 16, 239)},
        {"cclimbr2", 0x7c000, 0, edges_of(112, 399, 16, 239)},
    };
    for (const Board& board : boards) {
        expect_sprite_edges(
            board.game, board.edges, {.set = 3, .code = 0x123, .color = 5, .clear_pen = 15},
            own_flip_x | own_flip_y,
            [&](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
                b.write<u16>(board.control, 0x0200);
                b.write<u16>(0x60000, u16((board.offset + 240 - e.y) & 0x1ff));
                b.write<u16>(0x60002, u16(0x123 | flip_y << 12 | flip_x << 13));
                b.write<u16>(0x60004, 0x0500);
                b.write<u16>(0x60006, u16(e.x));
                Machine->mdesc->video_eof_fn();
            },
            graphics_with({}));
    }
}

// Crazy Climber: bytes code and flips (flip x 6, flip y 7), colour, y, x; at (x, 240 - y), and on
// the flipped screen at (240 - x, y), the mirror. Upright no byte puts a sprite left of 0, so the
// left edge is tried on the flipped screen, where the right one is.
TEST(NichibutsuSpriteEdges, CrazyClimbersSpritePartlyOffAnEdgeShowsItsPartThere) {
    const std::vector<SpriteEdge> all = edges_of(0, 255, 16, 239);
    const std::vector<SpriteEdge> edges(all.begin() + 1, all.end());
    expect_sprite_edges(
        "cclimber", edges, {.set = 3, .code = 0x23, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(0x9880,
                          {u8(flip_y << 7 | flip_x << 6 | 0x23), 0x05, u8(240 - e.y), u8(e.x)});
        },
        graphics_with({}),
        [](BoardRig& b) {
            b.write(0xa001, 1);
            b.write(0xa002, 1);
        });
}

// Crazy Climber's big sprite: 16 x 16 tiles of 8 x 8 from 0x8800, its control bytes at 0x98dc
// (flags: colour 0-2, flip x 4, flip y 5; then y, then x). Tile column f lies at
// (8 f - x - 120) mod 256 and again 256 further left, row r at 128 - y + 8 r; its own flips reverse
// the columns or rows. At x 140 column 0 (column 15, flipped across) lies at 252: its first four
// pixels at the right edge, the other four at the left one, at x 0-3.
TEST(NichibutsuSpriteEdges, CrazyClimbersBigSpriteAcrossTheSideEdgesShowsAtBoth) {
    for (const auto& [flip_x, flip_y] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "flip x " << flip_x << ", flip y " << flip_y);
        BoardRig board("cclimber", graphics_of(0));
        board.write(0x8800 + (flip_x ? 15 : 0), 0x11);  // row 0 of the column drawn at 252
        board.write_bytes(0x98dc, {0x00, u8(flip_y << 5 | flip_x << 4 | 0x05), 100, 140});
        const int y = flip_y ? 128 - 100 + 8 * 15 : 128 - 100;  // where the row is drawn
        const ElementUse use{.set = 2, .code = 0x11, .color = 5};
        const auto own = [&](int drawn_x) {
            return own_pixel_of(use, flip_x ? 7 - drawn_x : drawn_x, flip_y ? 7 : 0);
        };
        EXPECT_EQ(own(0), pixel(252, y));
        EXPECT_EQ(own(3), pixel(255, y));
        EXPECT_EQ(own(4), pixel(0, y));
        EXPECT_EQ(own(7), pixel(3, y));
    }
}

// Clash Road: eight bytes, y in 1, code in 2 (high) and 3, x in 5 (low) and 6, colour in 7; at
// (x - 37, 240 - y), pen 0 clear, no flips of their own. Visible x 0-287, y 16-239.
TEST(NichibutsuSpriteEdges, ClashRoadsSpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "clshroad", edges_of(0, 287, 16, 239), {.set = 0, .code = 0x45, .color = 5}, no_own_flips,
        [](BoardRig& b, const SpriteEdge& e, bool, bool) {
            const int x = e.x + 37;
            b.write_bytes(0x9e00, {0, u8(240 - e.y), 0x01, 0x05, 0, u8(x), u8(x >> 8), 0x05});
        },
        graphics_with({}));
}

// Wiping: three tables of two bytes a sprite at 0x8800 (code and flips: flip x 7, flip y 6;
// colour), 0x8880 (the code's bit 6, x's bit 8) and 0x8900 (y, x); at (x - 40, 224 - y). Visible
// x 0-287, y 0-223.
TEST(NichibutsuSpriteEdges, AWipingSpritePartlyOffEachEdgeShowsItsPartThere) {
    expect_sprite_edges(
        "wiping", edges_of(0, 287, 0, 223), {.set = 1, .code = 0x45, .color = 5},
        own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            const int x = e.x + 40;
            b.write_bytes(0x8800, {u8(flip_x << 7 | flip_y << 6 | 0x05), 0x05});
            b.write_bytes(0x8880, {0x01, u8(x >> 8)});
            b.write_bytes(0x8900, {u8(224 - e.y), u8(x)});
        },
        graphics_with({}));
}

// Seicross: bytes code and flips (flip x 6, flip y 7), colour, y, x; at (x, 240 - y), and again at
// x - 256, so that a sprite at x 252 shows its first four columns at the right edge and the rest at
// the left one.
TEST(NichibutsuSpriteEdges, ASeicrossSpriteAcrossTheSideEdgesShowsAtBoth) {
    for (const auto& [flip_x, flip_y] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "flip x " << flip_x << ", flip y " << flip_y);
        BoardRig board("seicross", graphics_with({}));
        board.write_bytes(0x8820, {u8(flip_y << 7 | flip_x << 6 | 0x05), 0x03, 140, 252});
        const ElementUse use{.set = 1, .code = 0x85, .color = 3};
        const auto own = [&](int column, int row) {
            return own_pixel_of(use, flip_x ? 15 - column : column, flip_y ? 15 - row : row);
        };
        EXPECT_EQ(own(0, 0), pixel(252, 100));
        EXPECT_EQ(own(3, 15), pixel(255, 115));
        EXPECT_EQ(own(4, 0), pixel(0, 100));
        EXPECT_EQ(own(15, 15), pixel(11, 115));
    }
}

}  // namespace
}  // namespace vesk
