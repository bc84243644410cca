// The uPD7810 on a mix of loads, arithmetic, skips and calls, with one timer running.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0x64, 0x85, 0xe3,  // start: MVI TMM,E3h
    0x04, 0x00, 0xf0,  //        LXI SP,F000h
    0x34, 0x00, 0x80,  //        LXI HL,8000h
    0x24, 0x00, 0x90,  //        LXI DE,9000h
    0x6a, 0x3f,        //        MVI B,63
    0x2d,              // loop:  LDAX (HL+)
    0x60, 0xc2,        //        ADD A,B
    0x3c,              //        STAX (DE+)
    0x47, 0x03,        //        ONI A,3
    0x1b,              //        MOV C,A
    0x40, 0x1d, 0x00,  //        CALL sub
    0x52,              //        DCR B
    0xf4,              //        JR loop
    0x54, 0x00, 0x00,  //        JMP start
    0xb3,              // sub:   PUSH HL
    0x74, 0xc6,        //        DADD EA,DE
    0x09,              //        MOV A,EAL
    0x48, 0x21,        //        SLR A
    0x63, 0x80,        //        STAW 80h
    0xa3,              //        POP HL
    0xb8,              //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, uPD7810, CPU_UPD7810, program);

}  // namespace
}  // namespace vesk
