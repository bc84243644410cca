// The first video of Toaplan's 68000 boards: each of the BCU's four layers where its scroll, its
// offsets and the flip put it, the FCU's sprites and Rally Bike's where their words put them, and
// which lies on top. Probed on Truxton (turned), Hellfire (upright, with its own flipped offset)
// and Rally Bike (its own offsets and sprites).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/machine.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

struct Board {
    const char* game;
    u32 bcu;
    u32 fcu;           // 0: Rally Bike's sprite RAM at 0x0c0000
    u32 tile_offsets;  // the FCU flip at +6
};
constexpr Board truxton{"truxton", 0x100000, 0x0c0000, 0x1c0000};
constexpr Board hellfire{"hellfire", 0x100000, 0x140000, 0x180000};
constexpr Board rallybik{"rallybik", 0x100000, 0, 0x1c0000};

// The tile at column 3, row 2 of a layer: (24, 16) in the layer's 512 x 512 pixels. Upright its
// corner lands at that less the layer's scroll, (register >> 7) + offset - tile offset; with the
// BCU flipped the layer is mirrored in both axes and its origin moves to screen size - 512 +
// scroll, so the corner lands at screen size - 512 + scroll + 511 - (24, 16), all modulo 512.
TEST(Toaplan1Video, EveryLayerLandsWhereItsScrollAndOffsetsPutIt) {
    struct Case {
        const Board& board;
        bool flipped;
        int layer;  // 1 to 4
        u16 x, y;   // the scroll registers >> 7
        u16 tiles_offset_x;
        Rectangle corner;
    };
    const Case cases[] = {
        // Offsets 501, 499, 497, 495 across and 257 down: 24 - 501 + 512, 16 - 491 + 512.
        {truxton, false, 1, 0, 234, 0, pixel(35, 37)},
        {truxton, false, 2, 0, 234, 0, pixel(37, 37)},
        {truxton, false, 3, 0, 234, 0, pixel(39, 37)},
        {truxton, false, 4, 0, 234, 0, pixel(41, 37)},
        {truxton, false, 1, 8, 234, 0, pixel(27, 37)},
        {truxton, false, 1, 0, 234, 5, pixel(40, 37)},
        // Flipped, 11 to 17 across and 255 down on a turned screen of 320 x 240:
        // 320 - 512 + 11 + 511 - 24 and 240 - 512 + 489 + 511 - 16 - 512.
        {truxton, true, 1, 0, 234, 0, pixel(306, 200)},
        {truxton, true, 4, 0, 234, 0, pixel(312, 200)},
        // Hellfire stands upright on a screen of 320 x 256: flipped, 271 down.
        {hellfire, false, 1, 0, 234, 0, pixel(35, 37)},
        {hellfire, true, 1, 0, 234, 0, pixel(306, 256 - 512 + 505 + 511 - 16 - 512)},
        // Rally Bike: 19, 17, 15, 13 and 273 upright, 122 to 128 and 504 flipped.
        {rallybik, false, 1, 295, 30, 0, pixel(24 - 314 + 512, 16 - 303 + 512)},
        {rallybik, false, 4, 295, 30, 0, pixel(24 - 308 + 512, 16 - 303 + 512)},
        {rallybik, true, 1, 295, 0, 0, pixel(320 - 512 + 417 + 511 - 24 - 512, 215)},
        {rallybik, true, 4, 295, 0, 0, pixel(320 - 512 + 423 + 511 - 24 - 512, 215)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board.game << (c.flipped ? " flipped" : " upright")
                                        << ", layer " << c.layer << ", scroll " << c.x << ", "
                                        << c.y << ", tile offset " << c.tiles_offset_x);
        BoardRig board(c.board.game, graphics_of(0x00));
        const u32 scroll = c.board.bcu + 0x10 + 4 * u32(c.layer - 1);
        board.write<u16>(scroll, u16(c.x << 7));
        board.write<u16>(scroll + 2, u16(c.y << 7));
        board.write<u16>(c.board.tile_offsets, c.tiles_offset_x);
        board.write<u16>(c.board.bcu, c.flipped);
        board.write<u16>(c.board.bcu + 2, u16((c.layer - 1) << 12 | (2 * 64 + 3)));
        board.write<u16>(c.board.bcu + 4, 0x3005);  // priority 3, colour 5
        board.write<u16>(c.board.bcu + 6, 0x0123);
        EXPECT_EQ(corner_of({.set = 0, .code = 0x123, .color = 5}), c.corner);
    }
}

// An FCU sprite at its words' place; with the FCU flipped at 320 - (x + 8) and 240 - (y + 8), or
// 240 - (y - 24) on an upright screen, its tiles laid leftwards and upwards and drawn turned, so
// that each tile's first pixel is 7 further right and down. Rally Bike's at (x - 31, y - 16), and
// 15 further left when it faces left.
TEST(Toaplan1Video, EverySpriteLandsWhereItsWordsPutIt) {
    struct Case {
        const Board& board;
        bool flipped;
        std::array<u16, 4> words;
        u16 size;  // FCU boards: tiles across in bits 0-3, down in bits 4-7
        u32 code;
        Rectangle corner;
    };
    const Case cases[] = {
        {truxton,
         false,
         {0x0040, 0x1000 | 1 << 6 | 2, 100 << 7, 50 << 7},
         0x22,
         0x40,
         pixel(100, 50)},
        {truxton,
         false,
         {0x0040, 0x1000 | 1 << 6 | 2, 100 << 7, 50 << 7},
         0x22,
         0x43,
         pixel(108, 58)},
        {truxton,
         true,
         {0x0040, 0x1000 | 1 << 6 | 2, 100 << 7, 50 << 7},
         0x22,
         0x40,
         pixel(212 + 7, 182 + 7)},
        {truxton,
         true,
         {0x0040, 0x1000 | 1 << 6 | 2, 100 << 7, 50 << 7},
         0x22,
         0x43,
         pixel(204 + 7, 174 + 7)},
        {hellfire,
         true,
         {0x0040, 0x1000 | 1 << 6 | 2, 100 << 7, 50 << 7},
         0x22,
         0x40,
         pixel(212 + 7, 214 + 7)},
        // Positions past 0x17f are to the left: 0x1f8 is -8, and the second column shows at 0.
        {truxton,
         false,
         {0x0040, 0x1000 | 1 << 6 | 2, 0x1f8 << 7, 50 << 7},
         0x22,
         0x41,
         pixel(0, 50)},
        // Rally Bike: priority group 1 in bits 10-11, flip x in bit 8 and flip y in bit 9.
        {rallybik, false, {0x0040, 0x0400 | 2, 100 << 7, 50 << 7}, 0, 0x40, pixel(69, 34)},
        {rallybik, false, {0x0040, 0x0500 | 2, 100 << 7, 50 << 7}, 0, 0x40, pixel(54 + 15, 34)},
        {rallybik, false, {0x0040, 0x0600 | 2, 100 << 7, 50 << 7}, 0, 0x40, pixel(69, 34 + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board.game << (c.flipped ? " flipped" : " upright")
                                        << ", code " << std::hex << c.code);
        BoardRig board(c.board.game, graphics_of(0x00));
        if (c.board.fcu) {
            board.write<u16>(c.board.fcu + 2, 0);
            for (const u16 word : c.words) board.write<u16>(c.board.fcu + 4, word);
            board.write<u16>(c.board.fcu + 2, 1);
            board.write<u16>(c.board.fcu + 6, c.size);
            board.write<u16>(c.board.tile_offsets + 6, c.flipped ? 0x8000 : 0);
        } else {
            for (u32 i = 0; i < 4; ++i) board.write<u16>(0x0c0000 + 2 * i, c.words[i]);
        }
        board.run_frames(1);  // what the end of the frame buffered
        EXPECT_EQ(corner_of({.set = 1, .code = c.code, .color = 2}), c.corner);
    }
}

// On the FCU boards the sprites of a priority go under the layers' tiles of that priority, and
// layer 1 over layer 4; on Rally Bike the sprites go over the tiles of their priority. Of two
// sprites the later entry lies on top.
TEST(Toaplan1Video, WhatIsDrawnLaterLiesOnTop) {
    struct Element {
        int layer;  // 0 for a sprite
        int entry;  // of a sprite
        u16 priority;
        u32 code;
        u8 pen;
    };
    struct Case {
        const Board& board;
        const char* name;
        Element under, over;
    };
    const Case cases[] = {
        {truxton, "a tile over a sprite of its priority", {0, 0, 5, 1, 1}, {1, 0, 5, 2, 2}},
        {truxton, "a sprite over a tile of a lower priority", {4, 0, 5, 2, 2}, {0, 0, 6, 1, 1}},
        {truxton, "layer 1 over layer 4", {4, 0, 3, 2, 2}, {1, 0, 3, 3, 3}},
        {truxton, "the later sprite", {0, 0, 5, 1, 1}, {0, 1, 5, 2, 2}},
        {truxton, "the later sprite, pens swapped", {0, 0, 5, 2, 2}, {0, 1, 5, 1, 1}},
        {rallybik, "a sprite over a tile of its priority", {1, 0, 4, 2, 2}, {0, 0, 4, 1, 1}},
        {rallybik, "a tile over a sprite of a lower priority", {0, 0, 4, 1, 1}, {1, 0, 8, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board.game << ": " << c.name);
        BoardRig board(c.board.game, graphics_of(0x00));
        std::array<u32, 2> colours{};
        int which = 0;
        for (const Element& e : {c.under, c.over}) {
            const int set = e.layer ? 0 : 1;
            fill_element(set, e.code, e.pen);
            colours[size_t(which++)] = Machine->gfx[set]->colortable[16 + e.pen];
            if (e.layer) {
                // The tile at column 3, row 2 moved to (8, 8), less each layer's offsets.
                const u32 scroll = c.board.bcu + 0x10 + 4 * u32(e.layer - 1);
                const int x_offset = (c.board.fcu ? 501 : 19) - 2 * (e.layer - 1);
                const int y_offset = c.board.fcu ? 257 : 273;
                board.write<u16>(scroll, u16((24 - 8 - x_offset + 512) % 512 << 7));
                board.write<u16>(scroll + 2, u16((16 - 8 - y_offset + 512) % 512 << 7));
                board.write<u16>(c.board.bcu + 2, u16((e.layer - 1) << 12 | (2 * 64 + 3)));
                board.write<u16>(c.board.bcu + 4, u16(e.priority << 12 | 1));
                board.write<u16>(c.board.bcu + 6, u16(e.code));
            } else if (c.board.fcu) {
                board.write<u16>(c.board.fcu + 2, u16(4 * e.entry));
                for (const u16 word :
                     {u16(e.code), u16(e.priority << 12 | 1), u16(8 << 7), u16(8 << 7)}) {
                    board.write<u16>(c.board.fcu + 4, word);
                }
                board.write<u16>(c.board.fcu + 2, 0);
                board.write<u16>(c.board.fcu + 6, 0x11);
            } else {
                const u16 words[] = {u16(e.code), u16((e.priority >> 2) << 10 | 1), u16(39 << 7),
                                     u16(24 << 7)};
                for (u32 i = 0; i < 4; ++i)
                    board.write<u16>(0x0c0000 + 8 * u32(e.entry) + 2 * i, words[i]);
            }
        }
        board.run_frames(1);
        board.draw();
        EXPECT_EQ(board.color_at(12, 12), colours[1]);
        EXPECT_NE(colours[0], colours[1]);
    }
}

}  // namespace
}  // namespace vesk
