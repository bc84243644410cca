// Emulated time as the timers and the scheduler share it. Drivers and chips never include this.
//
// Times are relative to the start of the current second, which keeps them precise however long a
// run lasts.
#pragma once

#include <array>

#include "core/cpu_type.h"

namespace vesk {

struct CpuTiming {
    int* icount = nullptr;
    void (*burn)(int cycles) = nullptr;
    u32 suspend = 0;
    int trigger = 0;
    bool held = false;
    int lost = 0;  // cycles taken out of the running slice without being run
    double local_time = 0;
    double overclock = 1;
    double cycles_per_second = 0;
    double seconds_per_cycle = 0;

    // Takes cycles off the core's counter.
    void consume(int cycles) const {
        if (burn) {
            burn(cycles);
        } else {
            *icount -= cycles;
        }
    }

    // Ends the running slice once `cycles` more have run.
    void shorten_slice(int cycles) {
        const int surplus = *icount - cycles;
        if (surplus <= 0) return;
        lost += surplus;
        consume(surplus);
    }
};

struct Timeline {
    double base_time = 0;  // while a CPU runs, the end of its slice
    double whole_seconds = 0;
    std::array<CpuTiming, MAX_CPUS> cpus;
    int cpu_count = 0;
    int last_picked = 0;
    CpuTiming* running = nullptr;

    double now() const {
        if (!running) return base_time;
        const int to_come = running->lost + *running->icount;
        return to_come > 0 ? base_time - to_come * running->seconds_per_cycle : base_time;
    }
};

extern Timeline timeline;

// The timers' side.
double timer_next_expiry();
void timer_fire_due();
void timer_rebase(double seconds);

// Puts the clock and the saved timers into states. A loaded state sets the clock back to the saved
// moment and arms the saved timers as they were then; a timer made for one firing is dropped, and
// every other timer stays as far ahead of the present as it was. Registered once a registry, before
// anything else registers an early post-load function, so that every post-load function finds the
// clock restored.
void timer_register_state();

// The CPUs' side.
void cpu_timing_init();

// Picks the next CPU that is behind the first timer. Without one it fires the timers that are due
// and returns false.
bool timer_next_slice(int& cpu, int& cycles);
void timer_account_cpu(int cpu, int cycles_run);

}  // namespace vesk
