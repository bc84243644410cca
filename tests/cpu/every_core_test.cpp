// What must hold for every row of the CPU type table, with seeded noise as the program. A core is
// reset without a configuration record here.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/noise.h"
#include "core/cpu_interface.h"
#include "core/state_image.h"
#include "support/cpu_rig.h"

namespace vesk {
namespace {

constexpr CpuRig::Options one_cpu = {.memory = CpuRig::Memory::plain_small};

// Noise soon halts or goes round in circles, so many short runs reach more than a long one.
constexpr int slices_per_run = 40;
constexpr int longest_slice = 600;

// Everything that can be seen of a CPU's run, to be compared with another.
using Trace = std::vector<u32>;

// A run of the rig's selected CPU that depends only on a seed.
class NoiseRun {
public:
    explicit NoiseRun(u64 seed) : noise_(seed) {}

    void start(CpuRig& rig) {
        noise_.fill(rig.ram());
        rig.reset();
    }

    void slice(CpuRig& rig) {
        rig.clear_traffic();
        rig.idle_port_value = u8(noise_.next());
        rig.irq_vector = noise_.below(2) ? rig.entry().default_irq_vector : u8(noise_.next());
        if (noise_.below(2)) {
            const int line = noise_.below(rig.entry().irq_line_count + 1);
            rig.set_line(line == rig.entry().irq_line_count ? NMI_LINE : line, noise_.below(2));
        }

        const int used = rig.run(1 + noise_.below(longest_slice));
        EXPECT_GE(used, 0);
        trace.push_back(used);
        trace.push_back(rig.get(REG_PC));
        for (const BusByte& write : rig.port_writes)
            trace.push_back(write.address << 8 | write.value);
    }

    void slices(CpuRig& rig, int count) {
        for (int n = 0; n < count; ++n) slice(rig);
    }

    const Trace& finish(CpuRig& rig) {
        rig.idle_port_value = 0;  // the 2650's sense register reads a port
        for (int regnum = 1; regnum < CPU_INFO_FLAGS; ++regnum) trace.push_back(rig.get(regnum));
        trace.push_back(crc32(0, rig.ram().data(), rig.ram().size()));
        return trace;
    }

    Trace trace;

private:
    Noise noise_;
};

Trace run_alone(CpuType type, u64 seed) {
    CpuRig rig(type, one_cpu);
    NoiseRun run(seed);
    run.start(rig);
    run.slices(rig, slices_per_run);
    return run.finish(rig);
}

std::vector<CpuType> all_types() {
    std::vector<CpuType> types;
    for (const CpuTypeEntry* entry : cpu_type_table) {
        if (entry->type_number != CPU_DUMMY) types.push_back(entry->type_number);
    }
    return types;
}

// The next type that runs on the same live state, which may be this type again.
CpuType relative_of(CpuType type) {
    std::vector<CpuType> types = all_types();
    std::ranges::rotate(types, std::ranges::upper_bound(types, type));
    return *std::ranges::find(types, cputype_core_file(type), cputype_core_file);
}

class EveryCore : public testing::TestWithParam<CpuType> {};

TEST_P(EveryCore, SurvivesNoiseAndRepeatsItself) {
    for (u64 seed = 0; seed < 24; ++seed) {
        ASSERT_EQ(run_alone(GetParam(), seed), run_alone(GetParam(), seed)) << "seed " << seed;
    }
}

// Endless prefixes, and opcodes that cost nothing, show only when there is nothing else.
TEST_P(EveryCore, ReturnsFromMemoryFilledWithOneByte) {
    CpuRig rig(GetParam(), one_cpu);
    for (int value = 0; value <= 0xff; ++value) {
        std::memset(rig.ram().data(), value, rig.ram().size());
        rig.reset();
        EXPECT_GE(rig.run(100), 0) << "byte " << value;
    }
}

TEST_P(EveryCore, AlternatesWithARelativeUndisturbed) {
    const CpuType types[] = {GetParam(), relative_of(GetParam())};
    for (u64 seed = 100; seed < 112; seed += 2) {
        const Trace alone[] = {run_alone(types[0], seed), run_alone(types[1], seed + 1)};

        CpuRig rig(types[0], {.memory = one_cpu.memory, .second_type = types[1]});
        NoiseRun runs[] = {NoiseRun(seed), NoiseRun(seed + 1)};
        const auto on_both = [&](auto action) {
            for (const int cpu : {0, 1}) {
                rig.select(cpu);
                action(runs[cpu], cpu);
            }
        };
        on_both([&](NoiseRun& run, int) { run.start(rig); });
        for (int n = 0; n < slices_per_run; ++n)
            on_both([&](NoiseRun& run, int) { run.slice(rig); });
        on_both([&](NoiseRun& run, int cpu) {
            EXPECT_EQ(run.finish(rig), alone[cpu]) << "CPU " << cpu << ", seed " << seed;
        });
    }
}

// The state goes into a new machine, so that whatever was not saved is really lost.
TEST_P(EveryCore, ResumesFromASavedState) {
    for (u64 seed = 200; seed < 216; ++seed) {
        const Trace uninterrupted = run_alone(GetParam(), seed);
        const int saved_after = 1 + seed % 16 * 2;

        NoiseRun run(seed);
        std::vector<u8> image;
        {
            CpuRig rig(GetParam(), one_cpu);
            run.start(rig);
            run.slices(rig, saved_after);
            image = state_image_save();
        }
        CpuRig rig(GetParam(), one_cpu);
        ASSERT_TRUE(state_image_load(image));
        run.slices(rig, slices_per_run - saved_after);
        ASSERT_EQ(run.finish(rig), uninterrupted) << "seed " << seed;
    }
}

// "EveryCore.ResumesFromASavedState/Z80_1": names alone are not unique.
std::string test_name(const testing::TestParamInfo<CpuType>& info) {
    std::string name = cputype_name(info.param);
    std::erase_if(name, [](char c) { return !std::isalnum(c); });
    return name + "_" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(, EveryCore, testing::ValuesIn(all_types()), test_name);

}  // namespace
}  // namespace vesk
