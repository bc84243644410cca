// The Z8002 on a mix of loads, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x0100, .unit_bytes = 2, .code = {
    0x210f, 0xf000,  // start: LD    R15,#F000
    0x2101, 0x4000,  //        LD    R1,#4000
    0x2107, 0x0100,  //        LD    R7,#0100
    0x2112,          // loop:  LD    R2,@R1
    0x8172,          //        ADD   R2,R7
    0x6f12, 0x1000,  //        LD    1000(R1),R2
    0xa911,          //        INC   R1,#2
    0x0a0a, 0x4040,  //        CPB   RL2,#40
    0xe701,          //        JR    C,skip
    0x8923,          //        XOR   R3,R2
    0xdffe,          // skip:  CALR  sub
    0xf78b,          //        DJNZ  R7,loop
    0xe8ee,          //        JR    start
    0x93f2,          // sub:   PUSH  @R15,R2
    0xb321, 0xfffe,  //        SRL   R2,#2
    0x9624,          //        ADDL  RR4,RR2
    0x2e1a,          //        LDB   @R1,RL2
    0x97f2,          //        POP   R2,@R15
    0x9e08,          //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, Z8002, CPU_Z8000, program);

}  // namespace
}  // namespace vesk
