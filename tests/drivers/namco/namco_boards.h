// What the tests of Namco's 68000 boards share: a board whose CPUs stand still, and where the
// pens of one 256-colour bank lie on the screen.
#pragma once

#include <algorithm>

#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {

// The board with its CPUs stopped, so that the test alone uses the bus.
struct StoppedBoard : BoardRig {
    explicit StoppedBoard(std::string_view game, const RomFiller& fill = patterned_rom)
        : BoardRig(game, fill) {
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
    }
};

// The smallest rectangle round the pens of that bank on a 288 x 224 screen.
inline Rectangle extent_of_bank(const BoardRig& board, u32 bank) {
    Rectangle extent{288, -1, 224, -1};
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 288; ++x) {
            if (board.color_at(x, y) / 256 != bank) continue;
            extent = {std::min(extent.min_x, x), std::max(extent.max_x, x),
                      std::min(extent.min_y, y), std::max(extent.max_y, y)};
        }
    }
    return extent;
}

}  // namespace vesk
