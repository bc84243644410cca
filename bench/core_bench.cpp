// The cost of one memory access and of one timer.
#include <benchmark/benchmark.h>

#include "core/bus.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

// Measures single accesses through a bus class, and one timer from arming to callback. Each memory
// benchmark builds a machine with one scripted CPU on the map below, then reads or writes through
// the static functions of the bus. The start address picks the row of the map, and so the handler
// that is timed.
constexpr u32 rom = 0x0000;
constexpr u32 bank = 0x8000;
constexpr u32 ram = 0xc000;

template <typename T>
constexpr MapRow<T> map[] = {
    {rom, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {bank, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {ram, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

template <typename TimedBus, typename T, u32 Start, bool Write = false>
void memory_access(benchmark::State& state) {
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80), TimedBus::layout).memory(map<T>);
    machine.start();

    u32 offset = 0;
    for (auto _ : state) {
        // The even step keeps 16-bit accesses aligned, and the mask keeps them within 16K of the
        // start: 0x3fe4 + 38 = 0x400a wraps to 0x000a.
        offset = (offset + 38) & 0x3fff;
        if constexpr (Write) {
            TimedBus::write(Start + offset, T(offset));
        } else {
            benchmark::DoNotOptimize(TimedBus::template read<T>(Start + offset));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memory_access<Bus8A16, u8, rom>)->Name("Memory/8-bit/ROM");
BENCHMARK(memory_access<Bus8A16, u8, bank>)->Name("Memory/8-bit/bank");
BENCHMARK(memory_access<Bus8A16, u8, ram>)->Name("Memory/8-bit/RAM");
BENCHMARK(memory_access<Bus8A16, u8, ram, true>)->Name("Memory/8-bit/RAM write");
BENCHMARK(memory_access<Bus16beA24, u16, bank>)->Name("Memory/16-bit/bank");
BENCHMARK(memory_access<Bus16beA24, u16, ram>)->Name("Memory/16-bit/RAM");
BENCHMARK(memory_access<Bus16beA24, u16, ram, true>)->Name("Memory/16-bit/RAM write");

// With as many other timers waiting as a busy board has.
void timer_armed_and_fired(benchmark::State& state) {
    TestMachine machine;
    for (int i = 0; i < 16; ++i) timer_fire_once(1000 + i, 0, nullptr);
    for (auto _ : state) {
        // The sixteen others wait a billion times longer, so this one is always the first due.
        timer_fire_once(1e-6, 0, [](int param) { benchmark::DoNotOptimize(param); });
        scheduler_run_slice();
    }
}
BENCHMARK(timer_armed_and_fired)->Name("Timer/armed and fired");

}  // namespace
}  // namespace vesk
