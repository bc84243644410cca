// The MCS-48 and UPI-41 on a mix of moves, arithmetic, table reads, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0xb8, 0x20,  // start: MOV R0,#20h
    0xba, 0x10,  //        MOV R2,#16
    0xf0,        // loop:  MOV A,@R0
    0x6a,        //        ADD A,R2
    0xa0,        //        MOV @R0,A
    0x18,        //        INC R0
    0x53, 0x03,  //        ANL A,#3
    0xc6, 0x0d,  //        JZ skip
    0x1b,        //        INC R3
    0x14, 0x13,  // skip:  CALL sub
    0xea, 0x04,  //        DJNZ R2,loop
    0x04, 0x00,  //        JMP start
    0xa3,        // sub:   MOVP A,@A
    0x7b,        //        ADDC A,R3
    0x67,        //        RRC A
    0x2c,        //        XCH A,R4
    0x83,        //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, I8039, CPU_I8039, program);
BENCHMARK_CAPTURE(cpu_speed, I8X41, CPU_I8X41, program);

}  // namespace
}  // namespace vesk
