/*
 * Sets up the global Machine around this object's own game and description, with no board behind
 * it. CPUs, regions and other settings are added between construction and the start, which then
 * brings up timing, CPUs and memory and resets each CPU. The destructor undoes this, so machines
 * must follow one another and not overlap.
 */
#include "support/test_machine.h"

#include <algorithm>

#include "base/log.h"
#include "base/noise.h"
#include "core/cabinet.h"
#include "core/cpu_interface.h"
#include "core/interrupts.h"
#include "core/memory.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "core/tracking.h"

namespace vesk {

TestMachine::TestMachine() {
    md.frame_rate = 60;
    md.screen_width = md.screen_height = 256;
    // The bounds are inclusive: 0 to 255 covers the 256 pixels set above.
    md.initial_visible_area = {0, 255, 0, 255};
    *Machine = {.game = &game, .mdesc = &md, .screen_depth = 16, .audio_sample_rate = 44100};
    Machine->visible_area = md.initial_visible_area;

    machine_noise = Noise();
    cabinet_clear();
    state_save_reset();
    begin_tracking_level();
    timer_init();
}

TestMachine::~TestMachine() {
    cpu_exit();
    memory_release();
    region_free_all();
    state_save_reset();
    // Closes the level the constructor began, so the two calls must stay paired.
    end_tracking_level();
    *Machine = {};
}

CpuSlot& TestMachine::add_cpu(u32 type, int clock) { return *mdesc_add_cpu(md, "", type, clock); }

std::span<u8> TestMachine::add_region(int type, u32 length) {
    if (!region_allocate(type, length)) fatal_error("cannot allocate region %#x\n", type);
    return region_bytes(type);
}

std::span<u8> TestMachine::add_region(int type, std::span<const u8> bytes) {
    const std::span<u8> region = add_region(type, u32(bytes.size()));
    std::ranges::copy(bytes, region.begin());
    return region;
}

void TestMachine::start() {
    if (!try_start()) fatal_error("the test machine did not start\n");
}

bool TestMachine::try_start() {
    timer_init();
    scanline_timing_init();
    // Memory is set up only once the CPUs have been, and a failure of either leaves them all
    // unreset.
    if (!cpu_init() || !memory_init()) return false;
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, false, SUSPEND_REASON_RESET);
        cpunum_reset(cpu, md.cpus[cpu].reset_arg, standard_irq_ack(cpu));
    }
    register_bank_pages();
    return true;
}

void TestMachine::run_for(double seconds) {
    // Static, so that the callback can set it without a capture; it keeps its value between calls
    // and must be cleared first. It is checked between slices only.
    static bool done;
    done = false;
    timer_fire_once(seconds, 0, [](int) { done = true; });
    while (!done) scheduler_run_slice();
}

}  // namespace vesk
