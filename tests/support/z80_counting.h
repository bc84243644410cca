// A Z80 program that stands in for a board's own to count the interrupts it takes: in interrupt
// mode 1, its IRQs as 16 bits at `ram` and its NMIs at `ram` + 2, the IRQ handler acknowledging
// at `ack` where a board asks for it.
#pragma once

#include <vector>

#include "support/hashed_rom.h"

namespace vesk {

inline RomFiller z80_counting_program(int region, u16 ram, u16 ack = 0, u16 stack = 0) {
    const u8 lo = u8(ram), hi = u8(ram >> 8), nlo = u8(ram + 2), nhi = u8((ram + 2) >> 8);
    if (stack == 0) stack = u16(ram + 0x300);
    std::vector<u8> irq = {0xf5, 0xe5, 0x2a, lo, hi, 0x23, 0x22, lo, hi};
    if (ack) irq.insert(irq.end(), {0x32, u8(ack), u8(ack >> 8)});
    irq.insert(irq.end(), {0xe1, 0xf1, 0xfb, 0xc9});
    return program_of(
        region,
        {{0x00, {0xf3, 0x31, u8(stack), u8(stack >> 8), 0xed, 0x56, 0xfb, 0x18, 0xfe}},
         {0x38, irq},
         {0x66, {0xf5, 0xe5, 0x2a, nlo, nhi, 0x23, 0x22, nlo, nhi, 0xe1, 0xf1, 0xed, 0x45}}});
}

struct InterruptsTaken {
    u32 irqs = 0;
    u32 nmis = 0;
    bool operator==(const InterruptsTaken&) const = default;
};

// What the counting program at `ram` of that CPU takes over the next frames.
inline InterruptsTaken interrupts_over(BoardRig& board, u16 ram, int cpu, int frames) {
    const auto count = [&](u32 at) {
        return u32(board.read(at, cpu) | board.read(at + 1, cpu) << 8);
    };
    const InterruptsTaken before{count(ram), count(ram + 2u)};
    board.run_frames(frames);
    return {u16(count(ram) - before.irqs), u16(count(ram + 2u) - before.nmis)};
}

}  // namespace vesk
