// The live state of the R3000: the registers of the MIPS I family, and the R3000's coprocessor
// registers, caches and branch in waiting.
#pragma once

#include <span>

#include "cpu/mips/state.h"

namespace vesk::mips {

inline constexpr u32 NO_BRANCH = 0xffffffff;

// While an instruction runs, `pc` is already the address of the next.
struct R3000Context : MipsRegisters {
    u32 prev_pc;
    u32 next_pc = NO_BRANCH;  // the target of a branch whose slot is yet to be fetched
    u32 cop_regs[3][32];      // of coprocessors 1 to 3
    u32 cop_ctrl[4][32];      // of coprocessors 0 to 3
    bool has_fpu;
    bool cache_isolated;  // these two follow SR only when the program writes it
    bool caches_swapped;
    std::span<u32> icache;
    std::span<u32> dcache;
};

extern R3000Context r3000;

}  // namespace vesk::mips
