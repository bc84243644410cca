// The V60 on a mix of moves, arithmetic, branches and calls, in the common addressing modes.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x0100, .code = {
    0x2d, 0x3f, 0xf4, 0x00, 0xf0, 0x00, 0x00,  // start: MOV.W  #F000,SP
    0x2d, 0x21, 0xf4, 0x00, 0x40, 0x00, 0x00,  //        MOV.W  #4000,R1
    0x1d, 0x27, 0xf4, 0x00, 0x01,              //        MOVZ.HW #100,R7
    0x2d, 0x62, 0x81,                          // loop:  MOV.W  [R1+],R2
    0x84, 0x62, 0x67,                          //        ADD.W  R7,R2
    0x1b, 0x02, 0x21, 0x00, 0x10,              //        MOV.H  R2,1000[R1]
    0xb8, 0x22, 0xf4, 0x40,                    //        CMP.B  #40,R2
    0x62, 0x05,                                //        BL     skip
    0xb4, 0x63, 0x62,                          //        XOR.W  R2,R3
    0x48, 0x09, 0x00,                          // skip:  BSR    sub
    0xc6, 0xa7, 0xe9, 0xff,                    //        DBR    R7,loop
    0x6a, 0xd2,                                //        BR     start
    0xef, 0x62,                                // sub:   PUSH   R2
    0xad, 0x22, 0xe2,                          //        SHL.W  #2,R2
    0x80, 0x64, 0xc7, 0x61,                    //        ADD.B  [R1](R7),R4
    0xdd, 0x65,                                //        INC.W  R5
    0xe7, 0x62,                                //        POP    R2
    0xca,                                      //        RSR
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, V60, CPU_V60, program);

}  // namespace
}  // namespace vesk
