// The SH-2 on a mix of loads, stores, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.unit_bytes = 2, .code = {
    0xe440,  // start: MOV    #40h,R4
    0x4418,  //        SHLL8  R4
    0xe540,  //        MOV    #64,R5
    0x6146,  // loop:  MOV.L  @R4+,R1
    0x8441,  //        MOV.B  @(1,R4),R0
    0x315c,  //        ADD    R5,R1
    0xb005,  //        BSR    sub
    0x1414,  //        MOV.L  R1,@(16,R4)
    0x4510,  //        DT     R5
    0x8ff8,  //        BF/S   loop
    0x7601,  //        ADD    #1,R6
    0xaff3,  //        BRA    start
    0x0009,  //        NOP
    0x4108,  // sub:   SHLL2  R1
    0x210a,  //        XOR    R0,R1
    0x215e,  //        MULU.W R5,R1
    0x021a,  //        STS    MACL,R2
    0x000b,  //        RTS
    0x3217,  //        CMP/GT R1,R2
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, SH2, CPU_SH2, program);

}  // namespace
}  // namespace vesk
