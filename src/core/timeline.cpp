// Each CPU's place in emulated time: whose turn it is, and who waits for what.
#include "core/timeline.h"

#include <algorithm>
#include <span>

#include "core/machine.h"
#include "core/scheduler.h"

namespace vesk {

Timeline timeline;

namespace {

// A held CPU can be arbitrarily far behind.
constexpr double longest_slice = 1 << 30;

std::span<CpuTiming> all_cpus() { return std::span(timeline.cpus).first(timeline.cpu_count); }

CpuTiming* find_cpu(int cpu) {
    return cpu >= 0 && cpu < timeline.cpu_count ? &timeline.cpus[cpu] : nullptr;
}

// Searches in turn, starting with the CPU after the one picked last, and passes over those that
// are suspended or have already reached the target.
bool timer_choose_cpu(double target, int& cpu, int& cycles) {
    cpu = timeline.last_picked;
    for (int visited = 0; visited < timeline.cpu_count; ++visited) {
        if (++cpu == timeline.cpu_count) cpu = 0;
        CpuTiming& timing = timeline.cpus[cpu];
        if (timing.suspend || timing.local_time >= target) continue;

        // The cap has to come before the conversion: with no timer armed the target is
        // TIMER_NEVER, and the product would not fit an int.
        cycles =
            int(std::min((target - timing.local_time) * timing.cycles_per_second, longest_slice));
        // A CPU less than one cycle behind has nothing whole to run, so the caller fires the
        // timers instead.
        if (cycles <= 0) return false;
        timeline.last_picked = cpu;
        timeline.running = &timing;
        // Whole cycles end the slice at or before the target: at 1 MHz, a gap of 10.5 microseconds
        // gives 10 cycles.
        timeline.base_time = timing.local_time + cycles * timing.seconds_per_cycle;
        return true;
    }
    return false;
}

}  // namespace

void cpu_timing_init() {
    timeline = {};
    for (const CpuSlot& slot : Machine->mdesc->used_cpus()) {
        const int cpu = timeline.cpu_count++;
        const CpuTypeEntry& entry = slot.entry();
        timeline.cpus[cpu] = {
            .icount = entry.icount, .burn = entry.burn, .suspend = SUSPEND_REASON_RESET};
        cpu_set_overclock(cpu, entry.overclock);
    }
    // The search steps before it looks, so this makes it begin with CPU 0.
    timeline.last_picked = timeline.cpu_count - 1;
}

bool timer_next_slice(int& cpu, int& cycles) {
    const double target = timer_next_expiry();
    if (timer_choose_cpu(target, cpu, cycles)) return true;

    // A suspended CPU is carried along to the target and will not make up the time it missed. A
    // held one keeps its old time and catches up after its release.
    for (CpuTiming& timing : all_cpus()) {
        if (!timing.suspend || timing.held) continue;
        timing.local_time = target;
        timing.lost = 0;
    }
    timer_fire_due();
    timeline.last_picked = timeline.cpu_count - 1;
    return false;
}

void timer_account_cpu(int cpu, int cycles_run) {
    CpuTiming& timing = timeline.cpus[cpu];
    // A CPU suspended during its slice had its time set by cpu_suspend_for_reason; adding cycles
    // here would count them twice. Otherwise the cycles that shorten_slice took off are left out:
    // 100 counted with 60 lost advances the CPU by 40.
    if (!timing.suspend) {
        timing.local_time += (cycles_run - timing.lost) * timing.seconds_per_cycle;
        timing.lost = 0;
    }
    // Every CPU and timer moves back together, so their distances stay the same: 1.0002 becomes
    // 0.0002, and a CPU at 0.9998 goes to -0.0002.
    if (timing.local_time >= 1) {
        for (CpuTiming& other : all_cpus()) other.local_time -= 1;
        timer_rebase(1);
        timeline.whole_seconds += 1;
    }
    timeline.running = nullptr;
    timeline.base_time = timing.local_time;
}

// The reasons are bits, and the CPU runs again once none is left. This also ends a hold, which
// cpu_hold_for_reason then sets anew.
void cpu_suspend_for_reason(int cpu, bool suspend, u32 reasons) {
    CpuTiming* const timing = find_cpu(cpu);
    if (!timing) return;
    const bool was_suspended = timing->suspend != 0;
    const bool was_held = timing->held;
    timing->suspend = suspend ? timing->suspend | reasons : timing->suspend & ~reasons;
    timing->held = false;

    if (timing == timeline.running && !was_suspended && timing->suspend) {
        // The present is worked out from the counter and the lost cycles, so it must be read
        // before either changes. Using up the counter then ends the slice.
        timing->local_time = timeline.base_time = timeline.now();
        timing->lost = 0;
        if (*timing->icount > 0) timing->consume(*timing->icount);
    } else if (was_suspended && !timing->suspend && !was_held) {
        // It resumes no earlier than now, yet does not repeat time it has already run if its own
        // clock is ahead.
        timing->local_time = std::max(timing->local_time, timeline.now());
        timing->lost = 0;
    }
}

void cpu_hold_for_reason(int cpu, bool hold, u32 reasons) {
    cpu_suspend_for_reason(cpu, hold, reasons);
    if (CpuTiming* const timing = find_cpu(cpu)) timing->held = hold;
}

bool cpu_is_suspended(int cpu, u32 reasons) {
    const CpuTiming* const timing = find_cpu(cpu);
    return timing && (timing->suspend & reasons) && !timing->held;
}

bool cpu_is_held(int cpu, u32 reasons) {
    const CpuTiming* const timing = find_cpu(cpu);
    return timing && (timing->suspend & reasons) && timing->held;
}

// A held CPU counts as running, since cpu_is_suspended leaves it out; an index without a CPU does
// not.
bool cpu_is_running(int cpu) {
    constexpr u32 stopped = SUSPEND_REASON_HALT | SUSPEND_REASON_RESET | SUSPEND_REASON_DISABLE;
    return find_cpu(cpu) && !cpu_is_suspended(cpu, stopped);
}

void cpu_suspend_until_trigger(int cpu, int trigger) {
    cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_TRIGGER);
    if (CpuTiming* const timing = find_cpu(cpu)) timing->trigger = trigger;
}

void cpu_hold_until_trigger(int cpu, int trigger) {
    cpu_hold_for_reason(cpu, true, SUSPEND_REASON_TRIGGER);
    if (CpuTiming* const timing = find_cpu(cpu)) timing->trigger = trigger;
}

void cpu_fire_trigger(int trigger) {
    // Those that wake up run before the CPU that woke them goes on.
    if (timeline.running) timeline.running->shorten_slice(0);

    for (int cpu = 0; cpu < timeline.cpu_count; ++cpu) {
        CpuTiming& timing = timeline.cpus[cpu];
        if (!timing.suspend || timing.trigger != trigger) continue;
        // Only this one reason is lifted: a CPU that is also in reset stays stopped.
        cpu_suspend_for_reason(cpu, false, SUSPEND_REASON_TRIGGER);
        timing.trigger = 0;
    }
}

double cpu_get_overclock(int cpu) { return timeline.cpus.at(cpu).overclock; }
double cpu_cycles_per_second(int cpu) { return timeline.cpus.at(cpu).cycles_per_second; }
double cpu_seconds_per_cycle(int cpu) { return timeline.cpus.at(cpu).seconds_per_cycle; }

void cpu_set_overclock(int cpu, double factor) {
    CpuTiming& timing = timeline.cpus.at(cpu);
    timing.overclock = factor;
    timing.cycles_per_second = Machine->mdesc->cpus[cpu].clock * factor;
    timing.seconds_per_cycle = 1 / timing.cycles_per_second;
}

}  // namespace vesk
