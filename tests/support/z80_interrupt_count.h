// A Z80 program of a test's own that counts the interrupts its CPU takes: it may first write a
// byte to the board's interrupt enable, then waits in interrupt mode 1 with interrupts on. The
// NMI's handler counts in the byte at `counter`, RST 38h's in the byte after it.
//
//     BoardRig board("thepit", region_with(REGION_TYPE_CPU1, z80_interrupt_count(0x8000, 0xb000)));
//     board.run_frames(12);
//     EXPECT_NEAR(board.read(0x8000), 12, 1);
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "base/types.h"
#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {

inline std::map<u32, std::vector<u8>> z80_interrupt_count(u16 counter,
                                                          std::optional<u16> enable = {},
                                                          u8 enabled = 1) {
    std::vector<u8> start;
    if (enable) start = {0x3e, enabled, 0x32, u8(*enable), u8(*enable >> 8)};  // ld (enable),a
    start.insert(start.end(), {0xed, 0x56, 0xfb, 0x18, 0xfe});                 // im 1; ei; jr $
    const u16 irq = u16(counter + 1);
    return {
        {0x00, start},
        // ld hl,counter + 1; inc (hl); ei; ret
        {0x38, {0x21, u8(irq), u8(irq >> 8), 0x34, 0xfb, 0xc9}},
        // ld hl,counter; inc (hl); retn
        {0x66, {0x21, u8(counter), u8(counter >> 8), 0x34, 0xed, 0x45}},
    };
}

// How many of each a CPU of a game takes over 12 frames, counted by that program.
struct Z80InterruptCount {
    const char* game;
    int cpu;
    u16 counter;  // in that CPU's RAM
    std::optional<u16> enable;
    int nmis, irqs;
    u8 enabled = 1;  // the byte written to the enable
};

inline void expect_z80_interrupt_counts(std::span<const Z80InterruptCount> counts) {
    for (const Z80InterruptCount& c : counts) {
        BoardRig board(c.game, region_with(REGION_TYPE_CPU1 + c.cpu,
                                           z80_interrupt_count(c.counter, c.enable, c.enabled)));
        board.run_frames(12);  // the last frame's may wait for the CPU to run on
        EXPECT_NEAR(board.read(c.counter, c.cpu), c.nmis, 1)
            << c.game << " CPU " << c.cpu << " NMIs";
        EXPECT_NEAR(board.read(c.counter + 1, c.cpu), c.irqs, 1)
            << c.game << " CPU " << c.cpu << " IRQs";
    }
}

}  // namespace vesk
