// The TMS9980A and TMS9995 on a mix of moves, arithmetic, jumps and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x0100, .unit_bytes = 2, .code = {
    0x02e0, 0xf000,  // start: LWPI >F000
    0x0201, 0x1000,  //        LI   R1,>1000
    0x0207, 0x0100,  //        LI   R7,>0100
    0xc0b1,          // loop:  MOV  *R1+,R2
    0xa087,          //        A    R7,R2
    0xc842, 0x1000,  //        MOV  R2,@>1000(R1)
    0x0282, 0x0080,  //        CI   R2,>0080
    0x1a01,          //        JL   skip
    0x28c2,          //        XOR  R2,R3
    0x06a0, 0x0126,  // skip:  BL   @sub
    0x0607,          //        DEC  R7
    0x16f4,          //        JNE  loop
    0x10ed,          //        JMP  start
    0x0a22,          // sub:   SLA  R2,2
    0xd442,          //        MOVB R2,*R1
    0x045b,          //        B    *R11
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, TMS9980A, CPU_TMS9980, program);
BENCHMARK_CAPTURE(cpu_speed, TMS9995, CPU_TMS9995, program);

}  // namespace
}  // namespace vesk
