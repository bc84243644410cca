// Whether a board draws anew what a write changes after a picture was drawn: a tile or cell
// rewritten, a bank switched, the screen flipped. The elements are made solid in pens of their own
// before anything is drawn, so that only the board's own redraw can change what shows.
//
//     expect_redraws({{"flip", "jack", 0, write_cell, flip, {0x21, 3}, {0x21, 3}, {42, 170},
//                      {210, 82}}});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "core/machine.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {

struct Redraw {
    const char* what;
    const char* game;
    int set;
    std::function<void(BoardRig&)> first, second;  // the writes before and after the first picture
    ElementUse before, after;                      // what each shows (their sets are `set`)
    std::pair<int, int> before_at, after_at;       // where
    bool redrawn = true;  // false: the first picture stays, as a board that redraws nothing
    RomFiller roms = graphics_of(0);
};

inline void expect_redraws(std::span<const Redraw> redraws) {
    for (const Redraw& r : redraws) {
        BoardRig board(r.game, r.roms);
        fill_element(r.set, r.before.code, 1);
        if (r.after.code != r.before.code) fill_element(r.set, r.after.code, 2);
        const GraphicsElement& gfx = *Machine->gfx[r.set];
        const auto pen = [&](const ElementUse& e) {
            return gfx.colortable[e.color * gfx.pens_per_color + (e.code == r.before.code ? 1 : 2)];
        };
        r.first(board);
        board.draw();
        ASSERT_EQ(board.color_at(r.before_at.first, r.before_at.second), pen(r.before))
            << r.game << ": " << r.what;
        r.second(board);
        board.draw();
        const ElementUse& shown = r.redrawn ? r.after : r.before;
        const auto& [x, y] = r.redrawn ? r.after_at : r.before_at;
        EXPECT_EQ(board.color_at(x, y), pen(shown)) << r.game << ": " << r.what;
        if (r.redrawn && r.after_at != r.before_at) {
            EXPECT_NE(board.color_at(r.before_at.first, r.before_at.second), pen(r.before))
                << r.game << ": " << r.what << ", the old place";
        }
    }
}

}  // namespace vesk
