// The ADSP-2105 on a filter of eight taps, with the scaling and bookkeeping round it.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.unit_bytes = 4, .code = {
    0x340014,  //        M0 = 1
    0x380014,  //        M4 = 1
    0x340088,  //        L0 = 8
    0x380088,  //        L4 = 8
    0x3c0085,  // next:  CNTR = 8
    0xe89800,  //        MR = 0, MX0 = DM(I0,M0), MY0 = PM(I4,M4)
    0x14007e,  //        DO tap UNTIL CE
    0xe90000,  // tap:   MR = MR + MX0 * MY0, MX0 = DM(I0,M0), MY0 = PM(I4,M4)
    0x050000,  //        IF MV SAT MR
    0x0f24fe,  //        SR = ASHIFT MR1 BY -2 (HI)
    0x22670f,  //        AR = SR1 + AY0
    0x1c00ef,  //        CALL store
    0x0d004a,  //        AY0 = AR
    0x18004f,  //        JUMP next
    0x90100a,  // store: DM(0x100) = AR
    0x0a000f,  //        RTS
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, ADSP2105, CPU_ADSP2105, program);

}  // namespace
}  // namespace vesk
