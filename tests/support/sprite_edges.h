// Whether a one-tile sprite partly off an edge of the screen, in each of its own flips, shows the
// part that lies on the screen there: the first column or row of the drawn tile that the screen
// holds lands on the edge, and the one before it shows nowhere.
//
//     expect_sprite_edges("gogomile", edges, {.set = 0, .code = 0x123, .color = 5}, own_flip_x |
//     own_flip_y,
//                         [](BoardRig& b, const SpriteEdge& e, bool flip_x, bool flip_y) {...});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {

// The flips a sprite has of its own, tried each way.
enum OwnFlips : u32 { no_own_flips = 0, own_flip_x = 1, own_flip_y = 2 };

struct SpriteEdge {
    const char* what;
    int x, y;                                // the sprite's place, as the board's words give it
    int column, row, past_column, past_row;  // of the 16 x 16 tile as drawn
    int screen_x, screen_y;                  // where column, row lands
};

// `place` writes the sprite at the edge's x and y with its own flips, and hides every other one.
// With `screen_flip`, each edge is tried again on the flipped screen, the sprite at the same
// place: the same pixel of the element then lands at the mirror of its upright place across the
// board's raster, at the opposite edge.
inline void expect_sprite_edges(
    const char* game, std::span<const SpriteEdge> edges, const ElementUse& use, u32 own_flips,
    const std::function<void(BoardRig&, const SpriteEdge&, bool, bool)>& place,
    RomFiller roms = patterned_rom, const std::function<void(BoardRig&)>& screen_flip = {}) {
    for (const bool flipped : {false, true}) {
        if (flipped && !screen_flip) break;
        for (const SpriteEdge& e : edges) {
            for (u32 flips = 0; flips < 4; ++flips) {
                if ((flips & ~own_flips) != 0) continue;
                const bool flip_x = flips & own_flip_x, flip_y = flips & own_flip_y;
                SCOPED_TRACE(testing::Message()
                             << game << ", " << e.what << (flip_x ? ", flip x" : "")
                             << (flip_y ? ", flip y" : "") << (flipped ? ", screen flipped" : ""));
                BoardRig board(game, roms);
                place(board, e, flip_x, flip_y);
                if (flipped) screen_flip(board);
                // The element's own pixel that the drawn tile shows at (column, row).
                const auto own = [&](int column, int row) {
                    return own_pixel_of(use, flip_x ? 15 - column : column,
                                        flip_y ? 15 - row : row);
                };
                const MachineDescription& md = *Machine->mdesc;
                const Rectangle seen = flipped ? pixel(md.screen_width - 1 - e.screen_x,
                                                       md.screen_height - 1 - e.screen_y)
                                               : pixel(e.screen_x, e.screen_y);
                EXPECT_EQ(own(e.column, e.row), seen);
                EXPECT_EQ(own(e.past_column, e.past_row), nowhere);
            }
        }
    }
}

}  // namespace vesk
