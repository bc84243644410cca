// Sprites of the Galaxian video partly off each edge of the area they may cover, in each of their
// own flips, upright and with the screen flipped in x, in y and in both, on a board of each wiring:
// the Galaxian boards and the Scramble family, Hot Shocker's one latch for both axes, the inverted
// latches of the second Gingateikoku bootleg, Hunchback's S2650 board, Frogger's swapped position
// nibbles, Calipso's codes without flips and New Sinbad 7's exchanged clips.
//
// A sprite lies at (byte 3 + 1, 240 - byte 0); flipped in x at 240 - that x, flipped in y at the
// line byte 0 gives, its own flip inverted with each: the mirror of its upright place across the
// 256 x 256 raster.
// The sprites cover columns 17-255 and lines 16-239, columns 0-238 while the screen is flipped in
// x; New Sinbad 7 has the two column ranges the other way round.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/namco/galaxian_latches.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// A board's wiring of the sprites: where the list and the flip latches lie, how the program
// writes a line for its position hook, and the colour code that byte 2 = 2 comes out as.
struct Wiring {
    const char* game;
    u32 sprites;
    FlipLatches latches;
    bool swapped_nibbles;
    u32 color;
    bool own_flips;
    bool exchanged_clips;
};

constexpr Wiring boards[] = {
    {"galaxian", 0x5840, {0x7006, 0x7007}, false, 2, true, false},
    {"mooncrst", 0x9840, {0xb006, 0xb007}, false, 2, true, false},
    {"gteikob2", 0x5840, {0x7006, 0x7007, true}, false, 2, true, false},
    {"jumpbug", 0x5040, {0x7006, 0x7007}, false, 2, true, false},
    {"zigzag", 0x5840, {0x7006, 0x7007}, false, 2, true, false},
    {"scramble", 0x5040, {0x6806, 0x6807}, false, 2, true, false},
    {"mars", 0x5040, {0x6809, 0x680b}, false, 2, true, false},
    {"newsin7", 0x5040, {0x6809, 0x680b}, false, 2, true, true},
    {"hotshock", 0x5040, {0x6004, 0x6004}, false, 2, true, false},
    {"hunchbks", 0x1440, {0x1606, 0x1607}, false, 2, true, false},
    {"theend", 0x5040, {0x6806, 0x6807}, false, 2, true, false},
    {"ckongs", 0x9840, {0xa806, 0xa807}, false, 2, true, false},
    {"scobra", 0x9040, {0xa806, 0xa807}, false, 2, true, false},
    {"calipso", 0x9040, {0xa806, 0xa807}, false, 2, false, false},
    {"stratgyx", 0x8840, {0xb00e, 0xb00c}, false, 2, true, false},
    {"hustler", 0x9040, {0xa802, 0xa806}, false, 2, true, false},
    {"amidar", 0x9840, {0xa010, 0xa018}, false, 2, true, false},
    // Colour byte 2 turned: ((2 >> 1) & 3) | (2 & 1) << 2 = 1.
    {"frogger", 0xb040, {0xb810, 0xb80c}, true, 1, true, false},
};

// An upright sprite's bytes and, in the sprite as drawn (its own flips applied), the column and
// row that land at (screen_x, screen_y), and the one before them, past the edge.
struct Edge {
    const char* what;
    u8 y_byte, x_byte;
    int column, row, past_column, past_row, screen_x, screen_y;
};

// Drawn at (10, 100), (248, 100), (100, 10) and (100, 230); every one through entry 4, which is
// read on time.
constexpr Edge edges[] = {
    {"left", 140, 9, 7, 5, 6, 5, 17, 105},
    {"right", 140, 247, 7, 5, 8, 5, 255, 105},
    {"top", 230, 99, 5, 6, 5, 5, 105, 16},
    {"bottom", 10, 99, 5, 9, 5, 10, 105, 239},
};

// New Sinbad 7 covers columns 0-238 upright. The eight-bit x counter runs on past column 255 to
// column 0: a sprite at x 250 shows its columns 6-15 at the left edge; one at 230 ends at 238.
// The first x to run on is 241 (byte 240): its column 15 on column 0, column 14 on 255, outside
// the clip, so that a sprite one dot further left, on columns 240-255 alone, shows nothing.
constexpr Edge exchanged_edges[] = {
    {"left, run on past column 255", 140, 249, 6, 5, 5, 5, 0, 105},
    {"left, the first x to run on", 140, 240, 15, 5, 14, 5, 0, 105},
    {"right", 140, 229, 8, 5, 9, 5, 238, 105},
};

u8 swap_nibbles(u8 byte) { return u8(byte << 4 | byte >> 4); }

TEST(GalaxianSpriteEdgesProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    constexpr u32 code = 0x05;
    for (const Wiring& w : boards) {
        std::vector<Edge> tried(std::begin(edges), std::end(edges));
        if (w.exchanged_clips) {
            tried.erase(tried.begin(), tried.begin() + 2);
            tried.insert(tried.begin(), std::begin(exchanged_edges), std::end(exchanged_edges));
        }
        BoardRig board(w.game, graphics_of(0));
        for (const Edge& e : tried) {
            for (u32 own = 0; own < (w.own_flips ? 4u : 1u); ++own) {
                const bool flip_x = own & 1, flip_y = own & 2;
                const u8 y_byte = w.swapped_nibbles ? swap_nibbles(e.y_byte) : e.y_byte;
                board.write_bytes(w.sprites + 4 * 4,
                                  {y_byte, u8(code | flip_x << 6 | flip_y << 7), 2, e.x_byte});
                for (u32 screen = 0; screen < 4; ++screen) {
                    if (w.latches.one() && (screen == 1 || screen == 2)) continue;
                    const bool screen_x = screen & 1, screen_y = screen & 2;
                    SCOPED_TRACE(testing::Message()
                                 << w.game << ", " << e.what << (flip_x ? ", flip x" : "")
                                 << (flip_y ? ", flip y" : "")
                                 << (screen_x ? ", screen flipped in x" : "")
                                 << (screen_y ? ", screen flipped in y" : ""));
                    flip_screen(board, w.latches, screen_x, screen_y);
                    const auto own_pixel = [&](int column, int row) {
                        return own_pixel_of({.set = 1, .code = code, .color = w.color},
                                            flip_x ? 15 - column : column, flip_y ? 15 - row : row);
                    };
                    // The flipped screen shows the upright picture mirrored in each flipped axis.
                    const Rectangle seen = pixel(screen_x ? 255 - e.screen_x : e.screen_x,
                                                 screen_y ? 255 - e.screen_y : e.screen_y);
                    EXPECT_EQ(own_pixel(e.column, e.row), seen);
                    EXPECT_EQ(own_pixel(e.past_column, e.past_row), nowhere);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
