// The 68000 family on a mix of moves, arithmetic, shifts, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x1000, .unit_bytes = 2, .code = {
    0x4ff8, 0x7000,          // start: LEA    $7000,A7
    0x41f8, 0x2000,          //        LEA    $2000,A0
    0x43f8, 0x4000,          //        LEA    $4000,A1
    0x45f8, 0x6000,          //        LEA    $6000,A2
    0x7e3f,                  //        MOVEQ  #63,D7
    0x3018,                  // loop:  MOVE.W (A0)+,D0
    0xd047,                  //        ADD.W  D7,D0
    0x32c0,                  //        MOVE.W D0,(A1)+
    0x222a, 0x0004,          //        MOVE.L 4(A2),D1
    0x5681,                  //        ADDQ.L #3,D1
    0x2541, 0x0004,          //        MOVE.L D1,4(A2)
    0x0240, 0x0003,          //        ANDI.W #3,D0
    0x6702,                  //        BEQ    skip
    0x5242,                  //        ADDQ.W #1,D2
    0x6106,                  // skip:  BSR    sub
    0x51cf, 0xffe4,          //        DBF    D7,loop
    0x60ce,                  //        BRA    start
    0x2f01,                  // sub:   MOVE.L D1,-(A7)
    0xe449,                  //        LSR.W  #2,D1
    0x1632, 0x0010,          //        MOVE.B 16(A2,D0.W),D3
    0xb601,                  //        CMP.B  D1,D3
    0x33c1, 0x0000, 0x6100,  //        MOVE.W D1,$6100.L
    0x0801, 0x0002,          //        BTST   #2,D1
    0x221f,                  //        MOVE.L (A7)+,D1
    0x4e75,                  //        RTS
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, M68000, CPU_M68000, program);
BENCHMARK_CAPTURE(cpu_speed, M68EC020, CPU_M68EC020, program);
BENCHMARK_CAPTURE(cpu_speed, M68020, CPU_M68020, program);

}  // namespace
}  // namespace vesk
