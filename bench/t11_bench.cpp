// The T-11 on a mix of moves, arithmetic, branches and calls, in the common addressing modes.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x0100, .unit_bytes = 2, .code = {
    0'012701, 0x4000,  // start: MOV  #4000,R1
    0'012705, 0x0100,  //        MOV  #100,R5
    0'012102,          // loop:  MOV  (R1)+,R2
    0'060502,          //        ADD  R5,R2
    0'110261, 0x1000,  //        MOVB R2,1000(R1)
    0'020227, 0x0080,  //        CMP  R2,#80
    0'103401,          //        BLO  skip
    0'074203,          //        XOR  R2,R3
    0'004767, 0x0004,  // skip:  JSR  PC,sub
    0'077513,          //        SOB  R5,loop
    0'000760,          //        BR   start
    0'010246,          // sub:   MOV  R2,-(SP)
    0'006302,          //        ASL  R2
    0'005237, 0x3000,  //        INC  @#3000
    0'012602,          //        MOV  (SP)+,R2
    0'000207,          //        RTS  PC
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, T11, CPU_T11, program);

}  // namespace
}  // namespace vesk
