#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "core/timer.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "support/test_machine.h"

namespace vesk {
namespace {

// What the CPU's counters answer at one moment, beside the instructions it has run by then. Every
// scripted instruction takes 10 cycles, so the CPU's total is ten times its count of instructions.
struct Reading {
    int in_slice = 0;
    u32 total = 0;
    u32 instructions = 0;
};

std::optional<Reading> reading;

// With the CPU's context live, outside its own instruction.
void read_counters() {
    if (reading) return;
    reading = Reading{cycles_currently_ran(), cpu_gettotalcycles(), scripted_registers(0).pc};
}

void read_from_a_board_timer(int) {
    const CpuContextScope context(0);
    read_counters();
}

enum class Where { inside_a_slice, board_timer, timed_interrupt, vertical_blank, after_a_load };

// A 1 MHz CPU on the whole frame machinery: ten slices a frame, the VBLANK interrupt at its start,
// 2.5 ms before the frame's end.
Reading read_at(Where where) {
    reading.reset();
    TestMachine machine;
    CpuSlot& cpu = make_scripted(machine.add_cpu(CPU_Z80, 1000000));
    machine.md.slices_per_frame = 10;
    machine.md.vblank_duration = 2500;
    if (where == Where::vertical_blank) cpu.vblank_irq_fn = read_counters;
    if (where == Where::vertical_blank) cpu.vblank_irqs_per_frame = 1;
    if (where == Where::timed_interrupt) cpu.timed_irq_fn = read_counters;
    if (where == Where::timed_interrupt) cpu.timed_irq_rate = 700;
    machine.start();
    scheduler_start();
    // There is no display: the frame is never due at the edge of VBLANK that comes next.
    const auto run_ms = [&](int ms) {
        for (int i = 0; i < ms; ++i) {
            machine.md.video_flags = cpu_in_vblank() ? 0 : VIDEO_DRAW_AT_VBLANK_END;
            machine.run_for(0.001);
        }
    };

    switch (where) {
    case Where::inside_a_slice:
        cpu_script = [](ScriptedRegisters& registers) {
            if (registers.pc != 345 || reading) return;
            reading = Reading{cycles_currently_ran(), cpu_gettotalcycles(), registers.pc};
        };
        run_ms(5);
        cpu_script = {};
        break;
    case Where::board_timer:
        timer_fire_once(3.21e-3, 0, read_from_a_board_timer);
        run_ms(5);
        break;
    case Where::timed_interrupt:
    case Where::vertical_blank: run_ms(20); break;
    case Where::after_a_load: {
        run_ms(7);
        const std::vector<u8> image = state_image_save();
        run_ms(6);
        EXPECT_TRUE(state_image_load(image));
        read_from_a_board_timer(0);
        break;
    }
    }
    scheduler_stop();
    return reading.value_or(Reading{-1, 0, 0});
}

// Between slices no slice is running, so its cycles are none and the total is what the slices
// before have run; inside one, its cycles so far, this instruction's among them.
TEST(SchedulerProbe, TheCountersBetweenSlicesHoldNoRunningSlice) {
    struct Case {
        const char* where_name;
        Where where;
        bool inside;
        double at_cycles;  // the moment on the CPU's time: 1 MHz, so in microseconds
    };
    const Case cases[] = {
        {"inside a slice", Where::inside_a_slice, true, 3450},
        {"a board timer", Where::board_timer, false, 3210},
        {"the timed interrupt", Where::timed_interrupt, false, 1e6 / 700},
        {"the VBLANK interrupt", Where::vertical_blank, false, 1e6 / 60 - 2500},
        {"a loaded state", Where::after_a_load, false, 7000},
    };
    const int slice_cycles = 1000000 / 600;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.where_name);
        const Reading read = read_at(test.where);
        EXPECT_EQ(read.total, read.instructions * 10);
        // A slice ends on the first instruction that reaches its end.
        EXPECT_GE(read.instructions * 10.0, test.at_cycles - 1);
        EXPECT_LT(read.instructions * 10.0, test.at_cycles + 10);
        if (test.inside) {
            EXPECT_GT(read.in_slice, 0);
            EXPECT_LE(read.in_slice, slice_cycles + 10);
        } else {
            EXPECT_EQ(read.in_slice, 0);
        }
    }
}

TEST(SchedulerProbe, WithoutAnActiveCpuTheCountersLogAndAnswerZero) {
    TestMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80, 1000000));
    machine.start();
    machine.run_for(0.002);
    LogCapture log;
    EXPECT_EQ(cycles_currently_ran(), 0);
    EXPECT_EQ(cpu_gettotalcycles(), 0u);
    EXPECT_EQ(log.text(),
              "cycles_currently_ran() called with no active cpu!\n"
              "cpu_gettotalcycles() called with no active cpu!\n");
}

}  // namespace
}  // namespace vesk
