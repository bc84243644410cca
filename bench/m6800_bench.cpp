// The 6800 family on a mix of loads, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x1000, .code = {
    0x8e, 0x0f, 0xff,  // start: LDS #$0FFF
    0xce, 0x20, 0x00,  //        LDX #$2000
    0xc6, 0x40,        //        LDAB #64
    0xa6, 0x00,        // loop:  LDAA 0,X
    0x1b,              //        ABA
    0xa7, 0x80,        //        STAA $80,X
    0x08,              //        INX
    0x84, 0x03,        //        ANDA #3
    0x27, 0x03,        //        BEQ skip
    0x7c, 0x30, 0x00,  //        INC $3000
    0x8d, 0x06,        // skip:  BSR sub
    0x5a,              //        DECB
    0x26, 0xee,        //        BNE loop
    0x7e, 0x10, 0x00,  //        JMP start
    0x37,              // sub:   PSHB
    0xdb, 0x40,        //        ADDB $40
    0x54,              //        LSRB
    0xd7, 0x40,        //        STAB $40
    0x33,              //        PULB
    0x39,              //        RTS
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, M6800, CPU_M6800, program);
BENCHMARK_CAPTURE(cpu_speed, HD63701, CPU_HD63701, program);

}  // namespace
}  // namespace vesk
