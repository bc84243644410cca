// The 8080 on a mix of loads, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0x31, 0x00, 0xf0,  // start: LXI SP,F000h
    0x21, 0x00, 0x80,  //        LXI H,8000h
    0x11, 0x00, 0x90,  //        LXI D,9000h
    0x06, 0x40,        //        MVI B,64
    0x7e,              // loop:  MOV A,M
    0x80,              //        ADD B
    0x12,              //        STAX D
    0x23,              //        INX H
    0x13,              //        INX D
    0xe6, 0x03,        //        ANI 3
    0xca, 0x16, 0x00,  //        JZ skip
    0x0c,              //        INR C
    0xcd, 0x20, 0x00,  // skip:  CALL sub
    0x05,              //        DCR B
    0xc2, 0x0b, 0x00,  //        JNZ loop
    0xc3, 0x00, 0x00,  //        JMP start
    0xe5,              // sub:   PUSH H
    0x19,              //        DAD D
    0x7c,              //        MOV A,H
    0x1f,              //        RAR
    0xb9,              //        CMP C
    0x32, 0x00, 0xb0,  //        STA B000h
    0xe1,              //        POP H
    0xc9,              //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, I8080, CPU_8080, program);

}  // namespace
}  // namespace vesk
