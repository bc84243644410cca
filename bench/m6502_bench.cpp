// The 6502 and HuC6280 on a mix of loads, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x1000, .code = {
    0xa9, 0x08,        // start: LDA #$08
    0x85, 0x11,        //        STA $11
    0xa0, 0x40,        //        LDY #64
    0xb1, 0x10,        // loop:  LDA ($10),Y
    0x18,              //        CLC
    0x65, 0x20,        //        ADC $20
    0x99, 0x00, 0x09,  //        STA $0900,Y
    0x98,              //        TYA
    0x29, 0x03,        //        AND #3
    0xf0, 0x02,        //        BEQ skip
    0xe6, 0x20,        //        INC $20
    0x20, 0x1e, 0x10,  // skip:  JSR sub
    0x88,              //        DEY
    0xd0, 0xeb,        //        BNE loop
    0x4c, 0x00, 0x10,  //        JMP start
    0x48,              // sub:   PHA
    0xaa,              //        TAX
    0xbd, 0x00, 0x09,  //        LDA $0900,X
    0x4a,              //        LSR A
    0xc9, 0x10,        //        CMP #$10
    0x8d, 0x00, 0x0a,  //        STA $0A00
    0x68,              //        PLA
    0x60,              //        RTS
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, M6502, CPU_M6502, program);
BENCHMARK_CAPTURE(cpu_speed, M65C02, CPU_M65C02, program);
BENCHMARK_CAPTURE(cpu_speed, H6280, CPU_H6280, program);

}  // namespace
}  // namespace vesk
