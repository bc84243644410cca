// A CPU of the 68000 family ready to run: every vector leads to a place of its own.
#pragma once

#include "cpu/cpu_cases.h"
#include "cpu/m68000/m68000.h"

namespace vesk::m68k_test {

inline constexpr u32 origin = 0x1000;
inline constexpr u32 stack = 0x8000;
inline constexpr u32 user_sp = 0x7000;
inline constexpr u32 master_sp = 0x6000;
inline constexpr u32 nop = 0x4e71;

// Handlers are 16 bytes apart and end with vector 255 at 0x4ff0, below the stacks.
constexpr u32 handler(u32 vector) { return 0x4000 + 0x10 * vector; }

inline void prepare(CpuRig& rig) {
    // Vectors 0 and 1 hold the first stack pointer and PC, so the loop starts at 2. They must be
    // in memory before the reset that reads them.
    rig.load(0, {stack, origin}, 4);
    for (u32 vector = 2; vector < 256; ++vector) {
        rig.load(4 * vector, {handler(vector)}, 4);
        rig.load(handler(vector), {nop, nop}, 2);
    }
    rig.reset();
    rig.set(M68000_REG_USP, user_sp);
    rig.set(M68000_REG_MSP, master_sp);
}

// This includes a reset, so a test can call it again to start afresh on the same rig.
inline void start(CpuRig& rig, const std::vector<u32>& code) {
    prepare(rig);
    rig.load(origin, code, 2);
}

// Code and memory in the cases are given as 16-bit words.
inline void run_on(CpuType type, const std::vector<CpuCase>& cases) {
    run_cases({.type = type, .origin = origin, .unit_bytes = 2, .prepare = prepare}, cases);
}

inline constexpr int PC = M68000_REG_PC, SR = M68000_REG_SR, USP = M68000_REG_USP,
                     ISP = M68000_REG_ISP, MSP = M68000_REG_MSP;
inline constexpr int D0 = M68000_REG_D0, D1 = M68000_REG_D1, D2 = M68000_REG_D2, D3 = M68000_REG_D3;
inline constexpr int A0 = M68000_REG_A0, A1 = M68000_REG_A1, A7 = M68000_REG_A7;

}  // namespace vesk::m68k_test
