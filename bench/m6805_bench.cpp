// The 6805 on a mix of loads, arithmetic, bit instructions, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x100, .code = {
    0xae, 0x20,        // start: LDX #32
    0xe6, 0x10,        // loop:  LDA $10,X
    0xbb, 0x40,        //        ADD $40
    0xd7, 0x02, 0x00,  //        STA $0200,X
    0x3c, 0x40,        //        INC $40
    0x02, 0x40, 0x02,  //        BRSET 1,$40,skip
    0x10, 0x41,        //        BSET 0,$41
    0xad, 0x06,        // skip:  BSR sub
    0x5a,              //        DECX
    0x26, 0xed,        //        BNE loop
    0xcc, 0x01, 0x00,  //        JMP start
    0x9f,              // sub:   TXA
    0x44,              //        LSRA
    0xa1, 0x08,        //        CMP #8
    0xb7, 0x42,        //        STA $42
    0x81,              //        RTS
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, M6805, CPU_M6805, program);

}  // namespace
}  // namespace vesk
