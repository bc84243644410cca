// The Z80 and Z180 on a mix of loads, arithmetic, branches, calls and index instructions.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0x31, 0x00, 0xf0,        // start: LD SP,F000h
    0x21, 0x00, 0x80,        //        LD HL,8000h
    0x11, 0x00, 0x90,        //        LD DE,9000h
    0xdd, 0x21, 0x00, 0xa0,  //        LD IX,A000h
    0x06, 0x40,              //        LD B,64
    0x7e,                    // loop:  LD A,(HL)
    0x80,                    //        ADD A,B
    0x12,                    //        LD (DE),A
    0x23,                    //        INC HL
    0x13,                    //        INC DE
    0xdd, 0x86, 0x01,        //        ADD A,(IX+1)
    0xdd, 0x77, 0x02,        //        LD (IX+2),A
    0xe6, 0x03,              //        AND 3
    0x28, 0x01,              //        JR Z,skip
    0x0c,                    //        INC C
    0xcd, 0x27, 0x00,        // skip:  CALL sub
    0x10, 0xeb,              //        DJNZ loop
    0xc3, 0x00, 0x00,        //        JP start
    0xe5,                    // sub:   PUSH HL
    0x19,                    //        ADD HL,DE
    0x7c,                    //        LD A,H
    0xcb, 0x3f,              //        SRL A
    0xb9,                    //        CP C
    0x32, 0x00, 0xb0,        //        LD (B000h),A
    0xe1,                    //        POP HL
    0xc9,                    //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, Z80, CPU_Z80, program);
BENCHMARK_CAPTURE(cpu_speed, Z180, CPU_Z180, program);

}  // namespace
}  // namespace vesk
