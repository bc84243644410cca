// The MIPS processors on a mix of loads, stores, arithmetic, branches and calls.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.unit_bytes = 4, .code = {
    0x34048000,  // start: ori   a0,zero,8000h
    0x34050040,  //        ori   a1,zero,64
    0x8c880000,  // loop:  lw    t0,0(a0)
    0x90890005,  //        lbu   t1,5(a0)
    0x01054021,  //        addu  t0,t0,a1
    0x0c00000c,  //        jal   sub
    0xac881000,  //        sw    t0,1000h(a0)
    0x24a5ffff,  //        addiu a1,a1,-1
    0x14a0fff9,  //        bne   a1,zero,loop
    0x24840004,  //        addiu a0,a0,4
    0x08000000,  //        j     start
    0x00000000,  //        nop
    0x000850c0,  // sub:   sll   t2,t0,3
    0x01495026,  //        xor   t2,t2,t1
    0x01450018,  //        mult  t2,a1
    0x00001012,  //        mflo  v0
    0x03e00008,  //        jr    ra
    0x0048182a,  //        slt   v1,v0,t0
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, PsxCpu, CPU_PSXCPU, program);
BENCHMARK_CAPTURE(cpu_speed, R3000BE, CPU_R3000BE, program);
BENCHMARK_CAPTURE(cpu_speed, R3000LE, CPU_R3000LE, program);

}  // namespace
}  // namespace vesk
