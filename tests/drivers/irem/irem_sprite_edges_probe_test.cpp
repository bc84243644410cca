// Sprites of the Moon Patrol board and its three successors partly off each edge of the area they
// may cover, in each of their own flips, upright and on the flipped screen (bit 0 of 0xd001, which
// the "Flip Screen" switch at its default leaves as written), and Oli-Boo-Chu's, whose board has
// no flip: the first column or row of the drawn sprite that the screen holds lands on the edge,
// and the one before it shows nowhere.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "core/regions.h"
#include "support/element_probe.h"
#include "support/sprite_edges.h"

namespace vesk {
namespace {

// A sprite's bytes and, in the sprite as drawn (its own and the screen's flips applied), the
// column and row that land on the edge at (screen_x, screen_y) and the ones past it.
struct Edge {
    const char* what;
    u8 y_byte, x_byte;
    int column, row, past_column, past_row, screen_x, screen_y;
};

// The element's own pixel that the drawn sprite shows at (column, row), `width` columns wide and
// `height` rows high, under the flips it is drawn with.
using OwnPixel = std::function<Rectangle(int x, int y)>;

struct Size {
    int width, height;
};

void expect_edges(const char* game, std::span<const Edge> edges, bool screen_flipped, Size size,
                  const std::function<void(BoardRig&, const Edge&, bool, bool)>& place,
                  const OwnPixel& own) {
    for (const Edge& e : edges) {
        for (u32 flips = 0; flips < 4; ++flips) {
            const bool flip_x = flips & 1, flip_y = flips & 2;
            SCOPED_TRACE(testing::Message() << game << ", " << e.what << (flip_x ? ", flip x" : "")
                                            << (flip_y ? ", flip y" : "")
                                            << (screen_flipped ? ", screen flipped" : ""));
            BoardRig board(game, graphics_of(0));
            place(board, e, flip_x, flip_y);
            if (screen_flipped) board.write(0xd001, 0x01);
            const bool drawn_x = flip_x != screen_flipped, drawn_y = flip_y != screen_flipped;
            const auto pixel_at = [&](int column, int row) {
                return own(drawn_x ? size.width - 1 - column : column,
                           drawn_y ? size.height - 1 - row : row);
            };
            EXPECT_EQ(pixel_at(e.column, e.row), pixel(e.screen_x, e.screen_y));
            EXPECT_EQ(pixel_at(e.past_column, e.past_row), nowhere);
        }
    }
}

// Moon Patrol (visible x 8-247, y 8-255; flipped, lines 0-247): a 16 x 16 sprite at (byte 3,
// 241 - byte 0); flipped at (240 - byte 3, 242 - (241 - byte 0)) = (240 - byte 3, byte 0 + 1), its
// flips inverted. The flipped place lies two lines below the mirror of the upright one, which the
// board has and the program's own places cover; the rows below are worked from the flipped place
// itself. Flipped, no byte puts a sprite above line 1, so none stands across line 0.
TEST(IremSpriteEdgesProbe, MoonPatrolsSpritesShowTheirPartAtEachEdge) {
    const Edge upright[] = {
        {"left", 100, 4, 4, 5, 3, 5, 8, 146},         // x 4: column 4 on dot 8
        {"right", 100, 236, 11, 5, 12, 5, 247, 146},  // x 236: column 11 on dot 247
        {"top", 245, 100, 5, 12, 5, 11, 105, 8},      // y -4: row 12 on line 8
        {"bottom", 0, 100, 5, 14, 5, 15, 105, 255},   // y 241: row 14 on line 255
    };
    const Edge flipped[] = {
        {"left", 100, 4, 11, 5, 12, 5, 247, 106},  // x 236, y 101
        {"right", 100, 236, 4, 5, 3, 5, 8, 106},   // x 4
        {"top", 245, 100, 5, 1, 5, 2, 145, 247},   // x 140, y 246: row 1 on line 247
    };
    const auto place = [](BoardRig& b, const Edge& e, bool flip_x, bool flip_y) {
        for (u32 i = 0; i < 0x60; i += 4) b.write(0xc820 + i, 250), b.write(0xc8a0 + i, 250);
        b.write_bytes(0xc820, {e.y_byte, u8(0x03 | flip_x << 6 | flip_y << 7), 0x07, e.x_byte});
    };
    const OwnPixel own = [](int x, int y) {
        return own_pixel_of({.set = 1, .code = 0x07, .color = 3}, x, y);
    };
    expect_edges("mpatrol", upright, false, {16, 16}, place, own);
    expect_edges("mpatrol", flipped, true, {16, 16}, place, own);
}

// Tropical Angel (visible x 8-247, y 8-247): a 16 x 32 sprite at (byte 3, ((192 - byte 0) AND
// 0xff) + 32), lines 32-287, so that upright none stands across the top edge; flipped at
// (240 - x, 224 - y), its flips inverted: the mirror, which reaches above line 0.
TEST(IremSpriteEdgesProbe, TropicalAngelsSpritesShowTheirPartAtEachEdge) {
    const Edge upright[] = {
        {"left", 92, 4, 4, 5, 3, 5, 8, 137},  // y 132, x 4
        {"right", 92, 236, 11, 5, 12, 5, 247, 137},
        {"bottom", 248, 100, 5, 15, 5, 16, 105, 247},  // y (192 - 248) AND 0xff + 32 = 232
    };
    const Edge flipped[] = {
        {"left", 92, 4, 11, 5, 12, 5, 247, 97},  // x 236, y 92
        {"right", 92, 236, 4, 5, 3, 5, 8, 97},
        {"bottom", 248, 100, 5, 16, 5, 15, 145, 8},  // x 140, y -8: row 16 on line 8
    };
    const auto place = [](BoardRig& b, const Edge& e, bool flip_x, bool flip_y) {
        b.write_bytes(0xc820, {e.y_byte, u8(0x02 | flip_x << 6 | flip_y << 7), 0x05, e.x_byte});
    };
    const OwnPixel own = [](int x, int y) {
        return own_pixel_of({.set = 1, .code = 0x05, .color = 2}, x, y);
    };
    expect_edges("troangel", upright, false, {16, 32}, place, own);
    expect_edges("troangel", flipped, true, {16, 32}, place, own);
}

// 10-Yard Fight (visible x 0-255, y 8-247): a sprite of two 16 x 16 halves, code c above c + 0x40
// (the sprite's own flip y swaps them), at (byte 3, 241 - byte 0); flipped at 240 - x, the pair
// from 224 - top y, its flips inverted. The eight-bit x runs on past dot 255 to dot 0 (flipped,
// back past dot 0 to dot 255), so a sprite across the side edges shows its columns at both. The
// radar panel, which covers the right edge, is turned off.
TEST(IremSpriteEdgesProbe, TenYardFightsSpritesShowTheirPartAtEachEdge) {
    const Edge upright[] = {
        {"top", 255, 100, 5, 22, 5, 21, 105, 8},      // top y -14: the lower half's row 6
        {"bottom", 10, 100, 5, 16, 5, 17, 105, 247},  // top y 231: the lower half's first row
    };
    const Edge flipped[] = {
        {"top", 255, 100, 5, 9, 5, 10, 145, 247},   // pair from 238
        {"bottom", 10, 100, 5, 15, 5, 14, 145, 8},  // pair from -7
    };
    const auto place = [](BoardRig& b, const Edge& e, bool flip_x, bool flip_y) {
        b.write(0xa800, 1);
        b.write_bytes(0xc820, {e.y_byte, u8(0x04 | flip_x << 6 | flip_y << 7), 0x09, e.x_byte});
    };
    // Rows 0-15 of the pair are code 0x09's, rows 16-31 code 0x49's.
    const OwnPixel own = [](int x, int y) {
        return own_pixel_of({.set = 1, .code = y < 16 ? 0x09u : 0x49u, .color = 4}, x, y % 16);
    };
    expect_edges("yard", upright, false, {16, 32}, place, own);
    expect_edges("yard", flipped, true, {16, 32}, place, own);

    // Across the side edges, top y 100 and x 248 (flipped: x -8, the pair from 124): the drawn
    // columns 0-7 on dots 248-255 and 8-15 on dots 0-7, the drawn row 5 on line 105 (129).
    for (const bool screen_flipped : {false, true}) {
        for (const bool flip_x : {false, true}) {
            SCOPED_TRACE(testing::Message() << "across the side edges" << (flip_x ? ", flip x" : "")
                                            << (screen_flipped ? ", screen flipped" : ""));
            BoardRig board("yard", graphics_of(0));
            place(board, {"across", 141, 248, 0, 0, 0, 0, 0, 0}, flip_x, false);
            if (screen_flipped) board.write(0xd001, 0x01);
            const bool drawn_x = flip_x != screen_flipped;
            const int line = screen_flipped ? 129 : 105;
            const auto at = [&](int column) {
                return own(drawn_x ? 15 - column : column, screen_flipped ? 31 - 5 : 5);
            };
            EXPECT_EQ(at(7), pixel(255, line));
            EXPECT_EQ(at(8), pixel(0, line));
        }
    }
}

// Oli-Boo-Chu (visible x 0-255, y 8-247; no screen flip): a big 16 x 16 sprite of the first list at
// (byte 3, ((byte 2 + 8) AND 0xff) - 8), and a small one of the second list, from the 8 x 8
// character set, at (byte 3, byte 2). The eight-bit x runs on past dot 255 to dot 0, so a sprite
// across the right edge shows the rest of its columns at the left one.
TEST(IremSpriteEdgesProbe, OliBooChusSpritesShowTheirPartAtEachEdge) {
    const Edge big[] = {
        {"top", 252, 100, 5, 12, 5, 11, 105, 8},  // y -4
        {"bottom", 240, 100, 5, 7, 5, 8, 105, 247},
    };
    const Edge small[] = {
        {"top", 4, 100, 5, 4, 5, 3, 105, 8},
        {"bottom", 244, 100, 5, 3, 5, 4, 105, 247},
    };
    const auto placed_at = [](u32 list, u8 code) {
        return [=](BoardRig& b, const Edge& e, bool flip_x, bool flip_y) {
            b.write_bytes(list, {code, u8(0x03 | flip_x << 6 | flip_y << 7), e.y_byte, e.x_byte});
        };
    };
    const ElementUse big_use{.set = 1, .code = 0x09, .color = 3};
    const ElementUse small_use{.set = 0, .code = 0x44, .color = 3};
    expect_edges("olibochu", big, false, {16, 16}, placed_at(0xf400, 0x09),
                 [&](int x, int y) { return own_pixel_of(big_use, x, y); });
    expect_edges("olibochu", small, false, {8, 8}, placed_at(0xf440, 0x44),
                 [&](int x, int y) { return own_pixel_of(small_use, x, y); });

    // Across the side edges: the big sprite at x 248 shows columns 0-7 from dot 248 and 8-15 from
    // dot 0; the small one at x 252 columns 0-3 and 4-7.
    struct Across {
        const char* what;
        u32 list;
        ElementUse use;
        int size;
        u8 x_byte;
        int last_column;  // the column on dot 255; the next one lies on dot 0
    };
    for (const Across& a : {Across{"big", 0xf400, big_use, 16, 248, 7},
                            Across{"small", 0xf440, small_use, 8, 252, 3}}) {
        for (const bool flip_x : {false, true}) {
            SCOPED_TRACE(testing::Message() << a.what << (flip_x ? ", flip x" : ""));
            BoardRig board("olibochu", graphics_of(0));
            board.write_bytes(a.list, {u8(a.use.code), u8(0x03 | flip_x << 6), 100, a.x_byte});
            const auto own = [&](int column) {
                return own_pixel_of(a.use, flip_x ? a.size - 1 - column : column, 5);
            };
            EXPECT_EQ(own(a.last_column), pixel(255, 105));
            EXPECT_EQ(own(a.last_column + 1), pixel(0, 105));
        }
    }
}

// Kung-Fu Master's M62 board (visible x 128-383, y 0-255): a one-tile sprite (the height PROM's
// entry for its code's group 0) at x = nine bits of bytes 7 and 6, top = 369 - nine bits of
// bytes 3 and 2, in each of its own flips (byte 5 bits 6 and 7). The status rows 0-5 (lines 0-47)
// are drawn again over the sprites, so the top edge a sprite shows at is line 48. Upright only:
// the flipped places (496 - x, 242 - top) lie two lines below the mirror, a constant the
// program's own places cover.
TEST(IremSpriteEdgesProbe, KungFuMastersSpritesShowTheirPartAtEachEdge) {
    // x and y as the nine-bit values of the entry.
    const SpriteEdge edges[] = {
        {"left", 124, 269, 4, 5, 3, 5, 128, 105},
        {"right", 372, 269, 11, 5, 12, 5, 383, 105},
        {"top, under the status rows", 200, 325, 5, 4, 5, 3, 205, 48},  // top 44
        {"bottom", 200, 125, 5, 11, 5, 12, 205, 255},                   // top 244
    };
    expect_sprite_edges(
        "kungfum", edges, {.set = 1, .code = 0x45, .color = 5}, own_flip_x | own_flip_y,
        [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            region_bytes(REGION_TYPE_PROMS)[3 * 512 + 2] = 0;  // codes 0x40-0x5f: one tile
            b.write_bytes(0xc000 + 8 * 4, {0x05, 0, u8(e.y), u8(e.y >> 8), 0x45,
                                           u8(flip_x << 6 | flip_y << 7), u8(e.x), u8(e.x >> 8)});
        },
        graphics_of(0));
}

// Vigilante's sprites (clipped to dots 128-383 and lines 48-255) and Kick and Run's (its visible
// area, dots 64-447 and lines 0-255): a one-tile sprite (byte 5 bits 4-5 clear) at x = nine bits
// of bytes 7 and 6, top = 384 - nine bits of bytes 3 and 2 - 16, in each of its own flips (byte 5
// bits 6 and 7). Neither board flips its screen.
TEST(IremSpriteEdgesProbe, VigilantesSpritesShowTheirPartAtEachEdge) {
    // x and y as the nine-bit values of the entry.
    const SpriteEdge vigilante[] = {
        {"left", 124, 268, 4, 5, 3, 5, 128, 105},
        {"right", 372, 268, 11, 5, 12, 5, 383, 105},
        {"top", 200, 324, 5, 4, 5, 3, 205, 48},        // top 44
        {"bottom", 200, 124, 5, 11, 5, 12, 205, 255},  // top 244
    };
    const SpriteEdge kick_and_run[] = {
        {"left", 60, 268, 4, 5, 3, 5, 64, 105},
        {"right", 436, 268, 11, 5, 12, 5, 447, 105},
        {"top", 200, 372, 5, 4, 5, 3, 205, 0},         // top -4
        {"bottom", 200, 124, 5, 11, 5, 12, 205, 255},  // top 244
    };
    const auto placed_at = [](u32 list) {
        return [=](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {
            b.write_bytes(list, {0x05, 0, u8(e.y), u8(e.y >> 8), 0x23,
                                 u8(0x01 | flip_x << 6 | flip_y << 7), u8(e.x), u8(e.x >> 8)});
        };
    };
    expect_sprite_edges("vigilant", vigilante, {.set = 1, .code = 0x123, .color = 5},
                        own_flip_x | own_flip_y, placed_at(0xc020), graphics_of(0));
    expect_sprite_edges("kikcubic", kick_and_run, {.set = 1, .code = 0x123, .color = 5},
                        own_flip_x | own_flip_y, placed_at(0xc000), graphics_of(0));
}

}  // namespace
}  // namespace vesk
