// The ARM on a mix of transfers, shifted arithmetic, conditions and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x0100, .unit_bytes = 4, .code = {
    0xe3a0d902,  // start: MOV   R13,#8000
    0xe3a01901,  //        MOV   R1,#4000
    0xe3a07c01,  //        MOV   R7,#100
    0xe4912004,  // loop:  LDR   R2,[R1],#4
    0xe0822187,  //        ADD   R2,R2,R7,LSL #3
    0xe5c12800,  //        STRB  R2,[R1,#800]
    0xe3520b01,  //        CMP   R2,#400
    0x30233002,  //        EORCC R3,R3,R2
    0xeb000002,  //        BL    sub
    0xe2577001,  //        SUBS  R7,R7,#1
    0x1afffff7,  //        BNE   loop
    0xeafffff3,  //        B     start
    0xe92d4004,  // sub:   STMDB R13!,{R2,R14}
    0xe0040792,  //        MUL   R4,R2,R7
    0xe1a02224,  //        MOV   R2,R4,LSR #4
    0xe1855002,  //        ORR   R5,R5,R2
    0xe8bd8004,  //        LDMIA R13!,{R2,PC}
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, ARM, CPU_ARM, program);

}  // namespace
}  // namespace vesk
