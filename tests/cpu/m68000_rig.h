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

constexpr u32 handler(u32 vector) { return 0x4000 + 0x10 * vector; }

inline void prepare(CpuRig& rig) {
    rig.load(0, {stack, origin}, 4);
    for (u32 vector = 2; vector < 256; ++vector) {
        rig.load(4 * vector, {handler(vector)}, 4);
        rig.load(handler(vector), {nop, nop}, 2);
    }
    rig.reset();
    rig.set(M68K_USP, user_sp);
    rig.set(M68K_MSP, master_sp);
}

inline void start(CpuRig& rig, const std::vector<u32>& code) {
    prepare(rig);
    rig.load(origin, code, 2);
}

inline void run_on(CpuType type, const std::vector<CpuCase>& cases) {
    run_cases({.type = type, .origin = origin, .unit_bytes = 2, .prepare = prepare}, cases);
}

inline constexpr int PC = M68K_PC, SR = M68K_SR, USP = M68K_USP, ISP = M68K_ISP, MSP = M68K_MSP;
inline constexpr int D0 = M68K_D0, D1 = M68K_D1, D2 = M68K_D2, D3 = M68K_D3;
inline constexpr int A0 = M68K_A0, A1 = M68K_A1, A7 = M68K_A7;

}  // namespace vesk::m68k_test
