// The TMS32010 on a filter of 32 taps.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.unit_bytes = 2, .code = {
    0x701f,          // start: LARK AR0,31
    0x715f,          //        LARK AR1,95
    0x7f89,          //        ZAC
    0x6b81,          // tap:   LTD  *,AR1
    0x6d90,          //        MPY  *-,AR0
    0xf400, 0x0003,  //        BANZ tap
    0xf800, 0x000b,  //        CALL scale
    0xf900, 0x0000,  //        B    start
    0x7f8f,          // scale: APAC
    0x0e70,          //        ADD  112,14
    0x5900,          //        SACH 0,1
    0x7f8d,          //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, TMS32010, CPU_TMS320C10, program);

}  // namespace
}  // namespace vesk
