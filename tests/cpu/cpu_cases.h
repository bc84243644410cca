// Tables of short programs whose results are worked out by hand. Each runs on a fresh CpuRig.
//
//     run_cases({CPU_Z80}, {
//         {"INC B", {0x04}, {{Z80_REG_BC, 0x0100}}, {{Z80_REG_BC, 0x0200}}, 4},
//         {.name = "LD (HL),n", .code = {0x36, 7}, .memory_after = {{0, {7}}}},
//     });
#pragma once

#include "support/cpu_rig.h"

namespace vesk {

struct RegisterValue {
    int number;
    u32 value;
};

// Units from a byte address on.
struct MemoryUnits {
    u32 address;
    std::vector<u32> units;
};

struct CpuCase {
    const char* name;
    std::vector<u32> code;
    std::vector<RegisterValue> before;  // set in this order
    std::vector<RegisterValue> after;   // only these are compared
    int cycles = 0;                     // of all steps; 0: not compared
    int steps = 1;
    std::vector<MemoryUnits> memory_before;
    std::vector<MemoryUnits> memory_after;
    std::vector<BusByte> port_values;  // what ports read
    std::vector<BusByte> port_writes;  // all of them, in order; none: not compared
};

struct CpuCaseSetup {
    CpuType type;
    u32 origin = 0x0100;  // the program counter at the start; the code goes where it points
    int unit_bytes = 1;   // of code and memory
    const void* configuration = nullptr;
    void (*prepare)(CpuRig& rig) = nullptr;  // after reset, before each case's own values
};

void run_cases(const CpuCaseSetup& setup, const std::vector<CpuCase>& cases);

}  // namespace vesk
