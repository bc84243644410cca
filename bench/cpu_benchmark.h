// The speed of a CPU core on an endless program, through the real memory system:
//
//     const CpuProgram program = {.code = {...}};
//     BENCHMARK_CAPTURE(cpu_speed, Z80, CPU_Z80, program);
#pragma once

#include <benchmark/benchmark.h>

#include "support/cpu_rig.h"

namespace vesk {

struct CpuProgram {
    u32 origin = 0;      // the program counter at the start; the code goes where it points
    int unit_bytes = 1;  // of the code
    std::vector<u32> code;
    const void* configuration = nullptr;
    void (*prepare)(CpuRig& rig) = nullptr;  // for data, vectors and registers, before the code
};

// Reports emulated MHz and millions of instructions a second.
void cpu_speed(benchmark::State& state, CpuType type, const CpuProgram& program);

}  // namespace vesk
