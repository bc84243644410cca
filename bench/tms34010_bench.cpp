// The TMS34010 on a mix of moves, arithmetic, branches and calls, and on filling a screen.
#include "core/cpu_interface.h"
#include "cpu/tms34010/tms34010.h"
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.origin = 0x1000, .unit_bytes = 2, .code = {
    0x09ef, 0x0000, 0x0008,  // start: MOVI  80000h,SP
    0x09e1, 0x0000, 0x0002,  //        MOVI  20000h,A1
    0x09c7, 0x0100,          //        MOVI  256,A7
    0x9422,                  // loop:  MOVE  *A1+,A2,0
    0x40e2,                  //        ADD   A7,A2
    0xb241, 0x4004,          //        MOVE  A2,*A1(4004h),1
    0x0b42, 0xffbf,          //        CMPI  40h,A2
    0xc801,                  //        JRLO  skip
    0x5643,                  //        XOR   A2,A3
    0x0d3f, 0x0002,          // skip:  CALLR sub
    0x3d67,                  //        DSJS  A7,loop
    0xc0ec,                  //        JRUC  start
    0x4e43,                  // sub:   MOVE  A2,B3
    0x2453,                  //        SLL   2,B3
    0x8e24,                  //        MOVB  *A1,A4
    0x1025,                  //        ADDK  1,A5
    0x0960,                  //        RETS
}};
// clang-format on

// A step of this core is four instructions.
void tms34010_speed(benchmark::State& state, CpuType type) {
    cpu_speed(state, type, program);
    state.counters["MIPS"].value *= 4;
}

BENCHMARK_CAPTURE(tms34010_speed, TMS34010, CPU_TMS34010);
BENCHMARK_CAPTURE(tms34010_speed, TMS34020, CPU_TMS34020);

// 512 x 256 pixels of the given size.
void tms34010_fill(benchmark::State& state) {
    constexpr u32 width = 512, height = 256, screen = 0x100000;
    constexpr u32 fill_l = 0x0fc0;
    const u16 pixel_size = u16(state.range(0));

    CpuRig rig(CPU_TMS34010, {.memory = CpuRig::Memory::plain});
    const CpuContextScope context(0);
    tms34010_io_register_w(tms34010::PSIZE, pixel_size, 0);
    rig.load(0, {fill_l}, 2);
    rig.set(TMS34010_REG_B0 + 2, screen);
    rig.set(TMS34010_REG_B0 + 3, width * pixel_size);
    rig.set(TMS34010_REG_B0 + 7, height << 16 | width);

    // The block is drawn at once, and clearing PBX writes off what it still owes.
    for (auto _ : state) {
        rig.set(TMS34010_REG_ST, 0);
        rig.step();
    }
    state.counters["Mpixels"] = {width * height / 1e6,
                                 benchmark::Counter::kIsIterationInvariantRate};
}

BENCHMARK(tms34010_fill)->Arg(4)->Arg(8)->Arg(16);

}  // namespace
}  // namespace vesk
