// Pixels a probe expects of the board's picture: each a place in the game's own coordinates and
// the pen, or with a palette the colour, drawn there.
//
//     board.draw();
//     expect_dots(board, {{{40, 80, 0x21}, {41, 80, 0}}});
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "support/board_rig.h"

namespace vesk {

struct Dot {
    int x;
    int y;
    u32 color;
};

inline void expect_dots(const BoardRig& board, std::span<const Dot> dots) {
    for (const Dot& dot : dots) {
        EXPECT_EQ(board.color_at(dot.x, dot.y), dot.color) << dot.x << ", " << dot.y;
    }
}

}  // namespace vesk
