#include "cpu_benchmark.h"

#include "core/cpu_interface.h"

namespace vesk {
namespace {

// Cores do not count instructions, so a stretch of the program is run a step at a time.
double cycles_per_instruction(CpuRig& rig) {
    constexpr int steps = 100000;
    double cycles = 0;
    for (int n = 0; n < steps; ++n) cycles += rig.step();
    return cycles / steps;
}

}  // namespace

void cpu_speed(benchmark::State& state, CpuType type, const CpuProgram& program) {
    constexpr int slice_cycles = 50000;

    CpuRig rig(type, {.memory = CpuRig::Memory::plain, .configuration = program.configuration});
    if (program.prepare) program.prepare(rig);
    rig.set(REG_PC, program.origin);
    rig.load(cpunum_get_pc_byte(0), program.code, program.unit_bytes);
    rig.set(REG_PC, program.origin);
    const double average_cycles = cycles_per_instruction(rig);

    double megacycles = 0;
    for (auto _ : state) {
        megacycles += rig.run(slice_cycles) / 1e6;
        rig.clear_traffic();
    }
    state.counters["MHz"] = {megacycles, benchmark::Counter::kIsRate};
    state.counters["MIPS"] = {megacycles / average_cycles, benchmark::Counter::kIsRate};
}

}  // namespace vesk
