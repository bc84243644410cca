// The Data East boards whose sprite x is one byte on a screen 256 wide (Super Real Darwin, Pocket
// Gal, Karate Champ and its VS board): a 16 x 16 sprite partly off each edge, in each of its own
// flips and, where the board flips its screen, flipped, shows its part at that edge; across the
// side edges the eight-bit x counter runs on past column 255 to column 0, so the sprite shows its
// columns at both.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

struct Edge {
    const char* what;
    bool flipped;     // the screen
    u8 x, y;          // the entry's bytes
    int column, row;  // of the tile as drawn
    Rectangle seen;
};

struct Board {
    const char* game;
    ElementUse use;
    bool own_flip_x, own_flip_y;
    // Writes the sprite's entry at the edge's bytes with its own flips, and flips the screen.
    std::function<void(BoardRig&, const Edge&, bool, bool)> place;
    // Whether the drawn tile turns with the screen (the board inverts the own flips).
    bool turned;
    std::vector<Edge> edges;
};

// Super Real Darwin (sprites at 0x0600, copied to the video's buffer by 0x1804, the screen flipped
// by 0x2001): byte 0 y, byte 1 colour (bits 0-1 and 3), flip x (bit 2) and the code's bits 8-10
// (bits 5-7), byte 2 x, byte 3 the code's low byte. Upright at (241 - x, y); flipped at (x - 1,
// 240 - y), flip x inverted and flip y that of the screen. Visible lines 8-247.
void darwin_place(BoardRig& b, const Edge& e, bool flip_x, bool) {
    b.write_bytes(0x0600, {e.y, u8(0x21 | (flip_x ? 4 : 0)), e.x, 0x23});
    b.write(0x1804, 0);
    if (e.flipped) b.write(0x2001, 1);
}

// Pocket Gal (sprites at 0x1000, the screen flipped by 0x1801 bit 7): byte 0 y, byte 1 the code's
// bit 8 (bit 0), flip y (bit 1), flip x (bit 2) and colour (bits 4-6), byte 2 x, byte 3 the code's
// low byte. Upright at (240 - x, 240 - y); flipped at (x, y), both flips inverted. Visible lines
// 16-239.
void pcktgal_place(BoardRig& b, const Edge& e, bool flip_x, bool flip_y) {
    b.write_bytes(0x1000, {e.y, u8(0x51 | (flip_y ? 2 : 0) | (flip_x ? 4 : 0)), e.x, 0x23});
    if (e.flipped) b.write(0x1801, 0x80);
}

// Karate Champ (sprites at 0xea00; the VS board's at 0xd800): byte 0 y, byte 1 the code's low
// byte, byte 2 colour (bits 0-3), the code's bit 8 (bit 4), the sprite set (bits 5-6, 0 the first)
// and flip y (bit 7), byte 3 x. At (x, 240 - y), the VS board's at (x - 8, 247 - y). No screen
// flip; visible lines 16-239.
std::function<void(BoardRig&, const Edge&, bool, bool)> kchamp_place(u32 sprites) {
    return [sprites](BoardRig& b, const Edge& e, bool, bool flip_y) {
        b.write_bytes(sprites, {e.y, 0x23, u8(0x15 | (flip_y ? 0x80 : 0)), e.x});
    };
}

TEST(DecoEightBitX, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const Board boards[] = {
        {"srdarwin",
         {.set = 1, .code = 0x123, .color = 1},
         true,
         false,
         darwin_place,
         true,
         {
             {"right edge", false, 0, 100, 14, 0, pixel(255, 100)},
             {"run on to the left edge", false, 0, 100, 15, 0, pixel(0, 100)},
             {"left edge", false, 250, 100, 9, 0, pixel(0, 100)},
             {"run on from the right edge", false, 250, 100, 8, 0, pixel(255, 100)},
             {"top edge", false, 100, 0, 0, 8, pixel(141, 8)},
             {"above the top edge", false, 100, 0, 0, 7, nowhere},
             {"bottom edge", false, 100, 240, 0, 7, pixel(141, 247)},
             {"below the bottom edge", false, 100, 240, 0, 8, nowhere},
             {"flipped, left edge", true, 0, 100, 1, 0, pixel(0, 140)},
             {"flipped, run on from the right edge", true, 0, 100, 0, 0, pixel(255, 140)},
             {"flipped, right edge", true, 250, 100, 6, 0, pixel(255, 140)},
             {"flipped, run on to the left edge", true, 250, 100, 7, 0, pixel(0, 140)},
             {"flipped, top edge", true, 100, 240, 0, 8, pixel(99, 8)},
             {"flipped, above the top edge", true, 100, 240, 0, 7, nowhere},
             {"flipped, bottom edge", true, 100, 0, 0, 7, pixel(99, 247)},
             {"flipped, below the bottom edge", true, 100, 0, 0, 8, nowhere},
         }},
        {"pcktgal",
         {.set = 1, .code = 0x123, .color = 5},
         true,
         true,
         pcktgal_place,
         true,
         {
             {"left edge", false, 250, 140, 10, 0, pixel(0, 100)},
             {"run on from the right edge", false, 250, 140, 9, 0, pixel(255, 100)},
             {"top edge", false, 140, 232, 0, 8, pixel(100, 16)},
             {"above the top edge", false, 140, 232, 0, 7, nowhere},
             {"bottom edge", false, 140, 8, 0, 7, pixel(100, 239)},
             {"below the bottom edge", false, 140, 8, 0, 8, nowhere},
             {"flipped, right edge", true, 250, 100, 5, 0, pixel(255, 100)},
             {"flipped, run on to the left edge", true, 250, 100, 6, 0, pixel(0, 100)},
             {"flipped, top edge", true, 100, 8, 0, 8, pixel(100, 16)},
             {"flipped, bottom edge", true, 100, 232, 0, 7, pixel(100, 239)},
             {"flipped, below the bottom edge", true, 100, 232, 0, 8, nowhere},
         }},
        {"kchamp",
         {.set = 1, .code = 0x123, .color = 5},
         false,
         true,
         kchamp_place(0xea00),
         false,
         {
             {"right edge", false, 250, 140, 5, 0, pixel(255, 100)},
             {"run on to the left edge", false, 250, 140, 6, 0, pixel(0, 100)},
             {"top edge", false, 100, 232, 0, 8, pixel(100, 16)},
             {"above the top edge", false, 100, 232, 0, 7, nowhere},
             {"bottom edge", false, 100, 8, 0, 7, pixel(100, 239)},
             {"below the bottom edge", false, 100, 8, 0, 8, nowhere},
         }},
        {"kchampvs",
         {.set = 1, .code = 0x123, .color = 5},
         false,
         true,
         kchamp_place(0xd800),
         false,
         {
             {"left edge", false, 0, 147, 8, 0, pixel(0, 100)},
             {"run on from the right edge", false, 0, 147, 7, 0, pixel(255, 100)},
             {"top edge", false, 108, 239, 0, 8, pixel(100, 16)},
             {"above the top edge", false, 108, 239, 0, 7, nowhere},
             {"bottom edge", false, 108, 15, 0, 7, pixel(100, 239)},
             {"below the bottom edge", false, 108, 15, 0, 8, nowhere},
         }},
    };
    for (const Board& board : boards) {
        for (const Edge& e : board.edges) {
            for (u32 flips = 0; flips < 4; ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                if ((flip_x && !board.own_flip_x) || (flip_y && !board.own_flip_y)) continue;
                SCOPED_TRACE(testing::Message()
                             << board.game << ", " << e.what << (flip_x ? ", flip x" : "")
                             << (flip_y ? ", flip y" : ""));
                BoardRig rig(board.game, graphics_of(0));
                board.place(rig, e, flip_x, flip_y);
                // On the flipped screen the board inverts the sprite's flips, or (Super Real
                // Darwin's y) takes the screen's.
                const bool drawn_x = flip_x != (e.flipped && board.turned);
                const bool drawn_y = flip_y != (e.flipped && board.turned);
                EXPECT_EQ(own_pixel_of(board.use, drawn_x ? 15 - e.column : e.column,
                                       drawn_y ? 15 - e.row : e.row),
                          e.seen);
            }
        }
    }
}

}  // namespace
}  // namespace vesk
