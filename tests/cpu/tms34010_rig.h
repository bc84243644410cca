// A TMS34010 whose instructions can be run singly, though the core runs them four at a time.
#pragma once

#include "core/cpu_interface.h"
#include "cpu/cpu_cases.h"
#include "cpu/tms34010/tms34010.h"

namespace vesk::tms34010_test {

using namespace tms34010;

inline constexpr int PC = TMS34010_REG_PC;
inline constexpr int STACK = TMS34010_REG_SP;
inline constexpr int ST = TMS34010_REG_ST;
constexpr int A(int n) { return TMS34010_REG_A0 + n; }
constexpr int B(int n) { return TMS34010_REG_B0 + n; }

inline constexpr u32 N = 1u << 31, C = 1 << 30, Z = 1 << 29, V = 1 << 28;
inline constexpr u32 PBX = 1 << 25, IE = 1 << 21;

inline constexpr u32 NOP = 0x0300;
inline constexpr u32 ORIGIN = 0x8000;  // of the instruction under test; three NOPs come before it

constexpr u32 xy(int x, int y) { return u32(y) << 16 | u16(x); }
constexpr u32 vector_byte(u32 trap) { return 0x1ffffffc - 4 * trap; }

inline void set_io(u32 number, u16 value, int cpu = 0) {
    const CpuContextScope context(cpu);
    const bool is_34020 = activecpu_name() == "TMS34020";
    (is_34020 ? tms34020_io_register_w : tms34010_io_register_w)(number, value, 0);
}

inline u16 get_io(u32 number, int cpu = 0) {
    const CpuContextScope context(cpu);
    return tms34010_io_register_r(number, 0);
}

// Gives the cycles of the instruction's first execution. It sees no budget left.
inline int run_one(CpuRig& rig, std::vector<u32> code) {
    code.insert(code.begin(), 3, NOP);
    rig.load(ORIGIN / 8 - 6, code, 2);
    rig.set(PC, ORIGIN - 48);
    return rig.step() - 3;
}

// Runs a repeating instruction until the program has gone past it, and gives its own cycles.
inline int run_to_end(CpuRig& rig, u32 opcode, int slice = 50) {
    rig.load(ORIGIN / 8, {opcode}, 2);
    rig.load(ORIGIN / 8 + 2, std::vector<u32>(slice + 8, NOP), 2);
    rig.set(PC, ORIGIN);
    int cycles = 0;
    while (rig.get(PC) == ORIGIN) cycles += rig.run(slice);
    return cycles - int(rig.get(PC) - ORIGIN - 16) / 16;
}

inline void run_single_cases(std::vector<CpuCase> cases, CpuType type = CPU_TMS34010,
                             void (*prepare)(CpuRig&) = nullptr) {
    for (CpuCase& test : cases) {
        test.code.insert(test.code.begin(), 3, NOP);
        test.cycles += 3;
    }
    run_cases({.type = type, .origin = ORIGIN - 48, .unit_bytes = 2, .prepare = prepare}, cases);
}

}  // namespace vesk::tms34010_test
