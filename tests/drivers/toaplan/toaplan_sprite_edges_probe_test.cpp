// A sprite partly off each edge of the screen shows its part at that edge, in each of its own
// flips and on the flipped screen: not at the far edge, and not nothing. The places are the
// boards' own fields: the FCU's and the GP9001's 9 bits (values past 0x17f to the left or above,
// past 0x1bf for a GP9001 sprite that faces the other way), Rally Bike's and Twin Cobra's 9 bits
// with the fixed offsets of their sprite counters, and Snow Bros.'s bytes with a sign bit each.
#include <gtest/gtest.h>

#include <functional>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/half_off_edges.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// Puts a sprite of 16 x 16 pixels with its top left pixel at (x, y) on the upright screen, with its
// own flips, and buffers the list as the end of the frame does.
using Place = std::function<void(BoardRig&, int x, int y, bool flip_x, bool flip_y)>;

void run_frame_ends(int count) {
    for (int i = 0; i < count; ++i) Machine->mdesc->video_eof_fn();
}

// The FCU: a sprite of 2 x 2 tiles of 8 x 8 (size word 0x22 at index 1), priority 1, colour 2.
// Flipped by the FCU, its first tile lands at 320 - (x + 8) and the rest to the left and above.
struct Fcu {
    u32 fcu, tile_offsets;  // the FCU's flip at tile_offsets + 6
};

Place fcu_sprite(Fcu f) {
    return [f](BoardRig& b, int x, int y, bool, bool) {
        b.write<u16>(f.fcu + 2, 0);
        for (const u16 word : {u16(0x0040), u16(0x1000 | 1 << 6 | 2), u16((x & 0x1ff) << 7),
                               u16((y & 0x1ff) << 7)}) {
            b.write<u16>(f.fcu + 4, word);
        }
        b.write<u16>(f.fcu + 2, 1);
        b.write<u16>(f.fcu + 6, 0x22);
        run_frame_ends(1);
    };
}

// Rally Bike: one 16 x 16 element at (X - 31, Y - 16), 15 further left when it faces left.
void rallybik_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    const u16 words[4] = {0x0040, u16(0x400 | flip_y << 9 | flip_x << 8 | 2),
                          u16(((x + 31 + (flip_x ? 15 : 0)) & 0x1ff) << 7),
                          u16(((y + 16) & 0x1ff) << 7)};
    for (u32 i = 0; i < 4; ++i) b.write<u16>(0x0c0000 + 2 * i, words[i]);
    run_frame_ends(1);
}

// The GP9001: 2 x 2 tiles of 8 x 8, priority 1, colour 2. A sprite that faces left is drawn
// leftwards from X - 7, so its left column is X - 15; likewise down. Teki Paki's controller, the
// second of Dogyuun's, and Batrider's with its ports in another order and its sprite banks.
struct Gp9001 {
    u32 pointer, data, select, control;
};

constexpr Gp9001 tekipaki{0x140000, 0x140004, 0x140008, 0x14000c};
constexpr Gp9001 dogyuun_second{0x500000, 0x500004, 0x500008, 0x50000c};
constexpr Gp9001 batrider{0x40000c, 0x400008, 0x400004, 0x400000};

void gp9001_registers(BoardRig& b, const Gp9001& vc, const u16 (&data)[8], u16 flipped) {
    for (u16 reg = 0; reg < 8; ++reg) {
        b.write<u16>(vc.select, u16(reg | flipped));
        b.write<u16>(vc.control, data[reg]);
    }
}

Place gp9001_sprite(Gp9001 vc) {
    return [vc](BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
        constexpr u16 upright[8] = {0x1d6, 0x1ef, 0x1d8, 0x1ef, 0x1da, 0x1ef, 0x1cc, 0x1ef};
        gp9001_registers(b, vc, upright, 0);
        b.write<u16>(vc.pointer, 0x1800);
        for (const u16 word : {u16(0x8000 | flip_y << 13 | flip_x << 12 | 1 << 8 | 2 << 2),
                               u16(0x0040), u16(((x + (flip_x ? 15 : 0)) & 0x1ff) << 7 | 1),
                               u16(((y + (flip_y ? 15 : 0)) & 0x1ff) << 7 | 1)}) {
            b.write<u16>(vc.data, word);
        }
        run_frame_ends(2);  // sprites show two frame ends after they are written
    };
}

// The controller's flipped registers as the program writes them (sprite data 8 below 0x17b and
// 0x108, so that the sprites meet their mirror across 320 x 240).
std::function<void(BoardRig&)> gp9001_flip(Gp9001 vc) {
    return [vc](BoardRig& b) {
        constexpr u16 flipped[8] = {0x229, 0x210, 0x227, 0x210, 0x225, 0x210, 0x17b - 8, 0x108 - 8};
        gp9001_registers(b, vc, flipped, 0x80);
    };
}

// Twin Cobra: one 16 x 16 element at (X - 32, Y - 16), 14 further left when it faces left; the
// display on, the screen upright.
void twincobr_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    b.write<u16>(0x07800c, 15);
    b.write<u16>(0x07800c, 6);
    const u16 words[4] = {0x0040, u16(1 << 10 | flip_y << 9 | flip_x << 8 | 2),
                          u16(((x + 32 + (flip_x ? 14 : 0)) & 0x1ff) << 7),
                          u16(((y + 16) & 0x1ff) << 7)};
    for (u32 i = 0; i < 4; ++i) b.write<u16>(0x040000 + 2 * i, words[i]);
    run_frame_ends(1);
}

// Snow Bros.: the first entry's X and Y bytes with their sign bits (word 3 bits 0 and 1).
void snowbros_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    b.write<u16>(0x400000, 0x8000);  // upright
    const u16 words[8] = {0,
                          0,
                          0,
                          u16(2 << 4 | (y < 0) << 1 | (x < 0)),
                          u16(x & 0xff),
                          u16(y & 0xff),
                          0x40,
                          u16(flip_x << 7 | flip_y << 6)};
    for (u32 i = 0; i < 8; ++i) b.write<u16>(0x700000 + 2 * i, words[i]);
}

// The Winter Bobble: X byte and its sign (word 1 bit 3), Y a plain byte.
void wintbob_sprite(BoardRig& b, int x, int y, bool flip_x, bool flip_y) {
    b.write<u16>(0x400000, 0x8000);  // upright
    const u16 words[8] = {u16(x & 0xff),
                          u16(2 << 4 | (x < 0) << 3),
                          u16(flip_x << 7 | flip_y << 6),
                          0x40,
                          u16(y & 0xff),
                          0,
                          0,
                          0};
    for (u32 i = 0; i < 8; ++i) b.write<u16>(0x700000 + 2 * i, words[i]);
}

void snowbros_flip(BoardRig& b) { b.write<u16>(0x400000, 0); }

struct Board {
    const char* game;
    Place place;
    int set;
    u32 codes;  // filled from 0x40 on
    u32 color;
    bool own_flips;
    std::function<void(BoardRig&)> screen_flip;
};

TEST(ToaplanSpriteEdgesProbe, ASpritePartlyOffEachEdgeShowsItsPartThere) {
    const Board boards[] = {
        {"truxton", fcu_sprite({0x0c0000, 0x1c0000}), 1, 4, 2, false,
         [](BoardRig& b) { b.write<u16>(0x1c0006, 0x8000); }},
        {"hellfire", fcu_sprite({0x140000, 0x180000}), 1, 4, 2, false,
         [](BoardRig& b) { b.write<u16>(0x180006, 0x8000); }},
        {"rallybik", rallybik_sprite, 1, 1, 2, true, {}},
        {"tekipaki", gp9001_sprite(tekipaki), 1, 4, 2, true, gp9001_flip(tekipaki)},
        {"dogyuun", gp9001_sprite(dogyuun_second), 3, 4, 2, true, gp9001_flip(dogyuun_second)},
        {"batrider", gp9001_sprite(batrider), 1, 4, 2, true, gp9001_flip(batrider)},
        {"twincobr", twincobr_sprite, 3, 1, 2, true, {}},
        {"snowbros", snowbros_sprite, 0, 1, 2, true, snowbros_flip},
        {"wintbob", wintbob_sprite, 0, 1, 2, true, snowbros_flip},
    };
    for (const Board& board : boards) {
        for (const bool screen_flipped : {false, true}) {
            if (screen_flipped && !board.screen_flip) continue;
            for (int flips = 0; flips < (board.own_flips ? 4 : 1); ++flips) {
                const bool flip_x = flips & 1, flip_y = flips & 2;
                SCOPED_TRACE(testing::Message() << board.game << (flip_x ? ", flip x" : "")
                                                << (flip_y ? ", flip y" : "")
                                                << (screen_flipped ? ", screen flipped" : ""));
                BoardRig b(board.game, graphics_of(0x00));
                for (u32 code = 0x40; code < 0x40 + board.codes; ++code)
                    fill_element(board.set, code, 1);
                const u32 pen = pen_of_set(board.set, board.color);
                const Rectangle& shown = Machine->visible_area;
                for (const HalfOffEdge& e : half_off_edges(shown)) {
                    SCOPED_TRACE(e.edge);
                    board.place(b, e.x, e.y, flip_x, flip_y);
                    if (screen_flipped) board.screen_flip(b);
                    b.draw();
                    // Flipped, the same part shows at its mirror, at the other edge.
                    EXPECT_EQ(b.extent_of(pen), part_shown(e, shown, screen_flipped));
                }
            }
        }
    }
}

}  // namespace
}  // namespace vesk
