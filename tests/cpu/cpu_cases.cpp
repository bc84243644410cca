/*
 * Runs each row of a case table on a CPU rig of its own: it loads memory, ports, code and
 * registers, steps the program, then compares cycles, registers, memory and port writes. Traffic
 * is cleared just before the first step, so setup leaves no port writes behind. The checks do not
 * abort, so later rows still run after a mismatch.
 */
#include "cpu/cpu_cases.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "core/cpu_interface.h"

namespace vesk {
namespace {

std::string hex(u32 value) { return string_printf("%#x", value); }

void prepare(CpuRig& rig, const CpuCaseSetup& setup, const CpuCase& test) {
    if (setup.prepare) setup.prepare(rig);
    for (const MemoryUnits& run : test.memory_before) {
        rig.load(run.address, run.units, setup.unit_bytes);
    }
    for (const BusByte& port : test.port_values) rig.port_values[port.address] = port.value;

    // A core that prefetches does so when its program counter is set, hence the second time.
    rig.set(REG_PC, setup.origin);
    // The counter is translated to a bus address first, since the two can differ: a CCPU counter
    // of 0x1fff fetches from 0x9fff.
    rig.load(cpunum_get_pc_byte(0), test.code, setup.unit_bytes);
    rig.set(REG_PC, setup.origin);
    // These come last so that a case can override the shared setup and even the program counter.
    for (const RegisterValue& given : test.before) rig.set(given.number, given.value);
    rig.clear_traffic();
}

void check(CpuRig& rig, const CpuCaseSetup& setup, const CpuCase& test) {
    for (const RegisterValue& expected : test.after) {
        EXPECT_EQ(hex(rig.get(expected.number)), hex(expected.value))
            << "register " << expected.number << " " << cpunum_dump_reg(0, expected.number);
    }
    for (const MemoryUnits& run : test.memory_after) {
        u32 address = run.address;
        for (const u32 expected : run.units) {
            EXPECT_EQ(hex(rig.peek(address, setup.unit_bytes)), hex(expected))
                << "at " << hex(address);
            address += setup.unit_bytes;
        }
    }
    if (!test.port_writes.empty()) {
        EXPECT_EQ(rig.port_writes, test.port_writes);
    }
}

}  // namespace

void run_cases(const CpuCaseSetup& setup, const std::vector<CpuCase>& cases) {
    for (const CpuCase& test : cases) {
        SCOPED_TRACE(test.name);
        CpuRig rig(setup.type, {.configuration = setup.configuration});
        prepare(rig, setup, test);

        int cycles = 0;
        for (int step = 0; step < test.steps; ++step) cycles += rig.step();
        if (test.cycles != 0) {
            EXPECT_EQ(cycles, test.cycles);
        }
        check(rig, setup, test);
    }
}

}  // namespace vesk
