// For probes of the Orca boards: bytes written as the program would, then where one element's
// own first pixel shows, each case on a board of its own.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {

struct OrcaWrite {
    u32 address;
    u8 data;
};

struct OrcaCase {
    const char* game;
    const char* what;
    std::vector<OrcaWrite> writes;
    ElementUse element;
    Rectangle corner;
};

inline std::vector<OrcaWrite> operator+(std::vector<OrcaWrite> a, const std::vector<OrcaWrite>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void expect_orca_cases(std::span<const OrcaCase> cases) {
    for (const OrcaCase& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, graphics_of(0));
        for (const OrcaWrite& w : c.writes) board.write(w.address, w.data);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

}  // namespace vesk
