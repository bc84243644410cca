// The 6809 family on a mix of indexed loads, arithmetic, branches, calls and stack instructions.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram motorola = {.code = {
    0x10, 0xce, 0xf0, 0x00,  // start: LDS #F000h
    0x8e, 0x80, 0x00,        //        LDX #8000h
    0xc6, 0x40,              //        LDB #64
    0xa6, 0x80,              // loop:  LDA ,X+
    0x9b, 0xf0,              //        ADDA <F0h
    0xa7, 0x08,              //        STA 8,X
    0x84, 0x03,              //        ANDA #3
    0x27, 0x01,              //        BEQ skip
    0x4c,                    //        INCA
    0x8d, 0x05,              // skip:  BSR sub
    0x5a,                    //        DECB
    0x26, 0xf0,              //        BNE loop
    0x20, 0xe5,              //        BRA start
    0x34, 0x06,              // sub:   PSHS D
    0xc3, 0x12, 0x34,        //        ADDD #1234h
    0xfd, 0xb0, 0x00,        //        STD B000h
    0x35, 0x06,              //        PULS D
    0x39,                    //        RTS
}};

// The same program.
const CpuProgram konami = {.code = {
    0x48, 0xf0, 0x00,  0x42, 0x80, 0x00,  0x11, 0x40,
    0x12, 0x20,  0x16, 0xc4, 0xf0,  0x3a, 0x24, 0x08,  0x24, 0x03,  0x73, 0x01,  0x89,
    0xaa, 0x05,  0x8d,  0x63, 0xee,  0x60, 0xe4,
    0x0c, 0x06,  0x54, 0x12, 0x34,  0x58, 0x07, 0xb0, 0x00,  0x0e, 0x06,  0x8f,
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, M6809, CPU_M6809, motorola);
BENCHMARK_CAPTURE(cpu_speed, HD6309, CPU_HD6309, motorola);
BENCHMARK_CAPTURE(cpu_speed, KONAMI, CPU_KONAMI, konami);

}  // namespace
}  // namespace vesk
