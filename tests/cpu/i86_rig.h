// The setting of the tests of the 8086 family: code at 0000:0100, a stack, and a few vectors.
#pragma once

#include "cpu/cpu_cases.h"
#include "cpu/i86/i86.h"

namespace vesk::x86_test {

constexpr CpuType all_models[] = {CPU_I86, CPU_I186, CPU_V20, CPU_V30, CPU_V33};

// Short names for the register numbers, which all models share, and for the flags.
enum : int { IP = I86_REG_IP, AX, CX, DX, BX, SP, BP, SI, DI, FLAGS, ES, CS, SS, DS };
enum : u32 { C = 0x01, P = 0x04, A = 0x10, Z = 0x40, S = 0x80, I = 0x200, D = 0x400, O = 0x800 };

constexpr u32 origin = 0x100;
constexpr u32 stack = 0x2000;
constexpr u32 handler(u32 number) { return 0x8000 + 0x10 * number; }

inline void prepare(CpuRig& rig) {
    for (u32 number = 0; number < origin / 4; ++number) rig.load(4 * number, {handler(number)}, 4);
    rig.set(CS, 0);
    rig.set(IP, origin);
    rig.set(SP, stack);
    rig.set(FLAGS, 0);
}

inline CpuCaseSetup setup(CpuType type) {
    return {.type = type, .origin = origin, .prepare = prepare};
}

struct Rig : CpuRig {
    Rig(CpuType type, const std::vector<u32>& code) : CpuRig(type) {
        prepare(*this);
        load(origin, code);
    }
};

}  // namespace vesk::x86_test
