// A window probe written as a script of one board's accesses: ports and bytes written, and bytes
// read back against what the window should show, a value of the script's own or a byte of a
// region.
//
//     const WindowCase cases[] = {{"game", "the bank at 0x8000", {{WindowStep::out, 0x00, 3},
//                                  {WindowStep::expect_rom, 0x8000, 0x1c000}}}};
#pragma once

#include <gtest/gtest.h>

#include <ios>
#include <span>
#include <string>
#include <vector>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {

struct WindowStep {
    enum Kind { out, write, expect, expect_rom } kind;
    u32 address;
    u32 value;  // the byte written or read; for expect_rom the region offset whose byte is read
};

struct WindowCase {
    const char* game;
    const char* what;
    std::vector<WindowStep> steps;
};

// Runs the case's steps on a board started for it; expect_rom reads bytes of `region`.
inline void run_window_steps(BoardRig& board, const WindowCase& c, int region = REGION_TYPE_CPU1) {
    SCOPED_TRACE(std::string(c.game) + ": " + c.what);
    for (const WindowStep& step : c.steps) {
        switch (step.kind) {
        case WindowStep::out: board.out(step.address, u8(step.value)); break;
        case WindowStep::write: board.write(step.address, u8(step.value)); break;
        case WindowStep::expect:
            EXPECT_EQ(board.read(step.address), step.value) << std::hex << step.address;
            break;
        case WindowStep::expect_rom: {
            const std::span<const u8> bytes = region_bytes(region);
            ASSERT_LT(step.value, bytes.size());
            EXPECT_EQ(board.read(step.address), bytes[step.value])
                << std::hex << step.address << " region " << step.value;
            break;
        }
        }
    }
}

}  // namespace vesk
