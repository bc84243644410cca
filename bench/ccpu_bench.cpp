// The Cinematronics CPU on a mix of loads, stores, arithmetic on both accumulators, and jumps.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0x81,        // start: P = 1
    0xa0,        //        A = word 0
    0x20, 0x35,  //        A += 0x35
    0xd0,        //        word 0 = A
    0x57, 0x61,  //        B += word 1
    0xe3, 0xe3,  //        two multiply steps
    0xec,        //        A <<= 1
    0xd1,        //        word 1 = A
    0xb0,        //        compare with word 0
    0x40, 0x00,  //        J = start
    0x5b,        //        jump if less
    0x31,        //        A -= 1
    0x58,        //        jump
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, CCPU, CPU_CCPU, program);

}  // namespace
}  // namespace vesk
