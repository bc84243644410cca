// The ASAP on a mix of loads, stores, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x0100, .unit_bytes = 4, .code = {
    0x40404000,  // start: R1 = 4000
    0x41c00100,  //        R7 = 100
    0x8081ffe7,  // loop:  R2 = word at R1 + 4 R7
    0x4082ffe7,  //        R2 += R7
    0xb8810800,  //        byte at R1 + 800 = R2
    0x17000007,  //        call sub, link in R28
    0x30c3ffe2,  //        R3 ^= R2
    0x49e70001,  //        R7 -= 1, with flags
    0x0b3ffffa,  //        to loop unless zero
    0xd1020002,  //        R4 = R2 << 2
    0x103ffff6,  //        to start
    0x40000000,  //        nothing
    0x616300ff,  // sub:   R5 = R3 & FF, with flags
    0xf01c0000,  //        jump to R28
    0x7186ffe5,  //        R6 |= R5
}};
// clang-format on

// A step of this core is several instructions, but each of them is one cycle.
void asap_speed(benchmark::State& state) {
    cpu_speed(state, CPU_ASAP, program);
    state.counters["MIPS"] = state.counters["MHz"];
}
BENCHMARK(asap_speed)->Name("cpu_speed/ASAP");

}  // namespace
}  // namespace vesk
