// Which of two overlapping sprites a board puts in front: the same two entries written in both
// orders and with their colours traded, each on a board of its own, so that neither the list's
// order nor the colours alone can give the answer.
//
//     expect_sprite_orders({{"jack", {0, 0}, put_jack, 62, 102, 0}});
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {

struct SpriteOrder {
    const char* game;
    std::array<int, 2> sets;  // of entries 0 and 1
    // Writes an entry: every entry at the same place, covering (x, y).
    std::function<void(BoardRig&, int entry, u32 code, u32 color)> put;
    int x, y;
    int front;  // the entry the board shows in front
    RomFiller roms = graphics_of(0);
};

inline void expect_sprite_orders(std::span<const SpriteOrder> orders) {
    struct Pair {
        u32 codes[2], colors[2];
    };
    constexpr Pair pairs[] = {
        {{0x21, 0x22}, {3, 5}}, {{0x22, 0x21}, {5, 3}}, {{0x21, 0x22}, {5, 3}}};
    for (const SpriteOrder& o : orders) {
        for (const Pair& p : pairs) {
            BoardRig board(o.game, o.roms);
            for (const int set : o.sets) {
                fill_element(set, 0x21, 1);
                fill_element(set, 0x22, 1);
            }
            for (const int entry : {0, 1}) o.put(board, entry, p.codes[entry], p.colors[entry]);
            board.draw();
            const GraphicsElement& gfx = *Machine->gfx[o.sets[o.front]];
            EXPECT_EQ(board.color_at(o.x, o.y),
                      gfx.colortable[p.colors[o.front] * gfx.pens_per_color + 1])
                << o.game << ": codes " << p.codes[0] << ", " << p.codes[1] << " in colours "
                << p.colors[0] << ", " << p.colors[1];
        }
    }
}

}  // namespace vesk
