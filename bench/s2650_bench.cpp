// The 2650 on a mix of indexed loads and stores, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0x05, 0x20,        // start: LODI,R1 32
    0x0d, 0x62, 0x00,  // loop:  LODA,R0 $200,R1
    0x82,              //        ADDZ R2
    0xcd, 0x63, 0x00,  //        STRA,R0 $300,R1
    0x86, 0x03,        //        ADDI,R2 3
    0x3b, 0x05,        //        BSTR,UN sub
    0xf9, 0x73,        //        BDRR,R1 loop
    0x1f, 0x00, 0x00,  //        BCTA,UN start
    0xd3,              // sub:   RRL,R3
    0xe6, 0x40,        //        COMI,R2 64
    0x15,              //        RETC,GT
    0x23,              //        EORZ R3
    0x17,              //        RETC,UN
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, S2650, CPU_S2650, program);

}  // namespace
}  // namespace vesk
