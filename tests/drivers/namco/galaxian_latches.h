// The Galaxian video's screen flips as the boards wire them: a latch for each axis, Hot Shocker's
// one latch for both, and the second Gingateikoku bootleg's latches that flip on bit 0 clear.
#pragma once

#include "support/board_rig.h"

namespace vesk {

struct FlipLatches {
    u32 x, y;               // the same address when one latch flips both axes
    bool inverted = false;  // a latch's bit 0 clear flips the screen
    bool one() const { return x == y; }
};

// With one latch, only both axes or neither can be flipped.
inline void flip_screen(BoardRig& board, const FlipLatches& latches, bool x, bool y) {
    if (latches.one()) {
        board.write(latches.x, x || y ? 1 : 0);
        return;
    }
    board.write(latches.x, x != latches.inverted);
    board.write(latches.y, y != latches.inverted);
}

}  // namespace vesk
