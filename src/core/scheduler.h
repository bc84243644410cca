// The scheduler: runs the CPUs in interleaved slices, gives the frame its rhythm, and lets drivers
// shape the interleaving.
#pragma once

#include "core/cpu_type.h"

namespace vesk {

// --- Life cycle ---------------------------------------------------------------------------------

void scanline_timing_init();
[[nodiscard]] bool cpu_init();
void cpu_exit();

// Resets the machine and runs it until the user quits. False when the high scores could not be
// written.
[[nodiscard]] bool scheduler_run();

// The same in steps, for a caller with a loop of its own. A frame ends where the screen has been
// updated; `scheduler_run_frame` returns false when the user has asked to quit, and
// `scheduler_stop` false when the high scores, at its call or at a reset before, could not be
// written.
void scheduler_start();
bool scheduler_run_frame();
bool scheduler_stop();

// Runs one CPU up to the first timer or, when all have reached it, fires the timers that are due.
void scheduler_run_slice();

// Requests are carried out at the end of the current slice.
enum StateRequest : int { STATE_REQUEST_NONE, STATE_REQUEST_SAVE, STATE_REQUEST_LOAD };
void request_machine_reset();
void request_state_save_load(StateRequest type, char slot);
void cancel_state_request();
// One request waits at a time, and a later one takes its place.
struct PendingStateRequest {
    StateRequest type = STATE_REQUEST_NONE;
    char slot = 0;
};
PendingStateRequest pending_state_request();

// --- Stopping and starting CPUs -----------------------------------------------------------------

inline constexpr u32 SUSPEND_REASON_HALT = 0x01;
inline constexpr u32 SUSPEND_REASON_RESET = 0x02;
inline constexpr u32 SUSPEND_REASON_TRIGGER = 0x08;
inline constexpr u32 SUSPEND_REASON_DISABLE = 0x10;

// A suspended CPU skips the time it waits; a held one catches up on it afterwards.
void cpu_suspend_for_reason(int cpu, bool suspend, u32 reasons);
void cpu_hold_for_reason(int cpu, bool hold, u32 reasons);
bool cpu_is_suspended(int cpu, u32 reasons);
bool cpu_is_held(int cpu, u32 reasons);

// Neither halted, in reset nor disabled.
bool cpu_is_running(int cpu);

// Both take a LineState, and act once the current slice has ended.
void cpu_drive_reset_line(int cpu, int state);
void cpu_drive_halt_line(int cpu, int state);

double cpu_get_overclock(int cpu);
void cpu_set_overclock(int cpu, double factor);
double cpu_cycles_per_second(int cpu);
double cpu_seconds_per_cycle(int cpu);

// --- Triggers. Positive numbers are the drivers'. To spin is to suspend; to yield is to hold. ---

inline constexpr int TRIGGER_TIMESLICE = -1000;
inline constexpr int TRIGGER_INT = -2000;  // plus the CPU's number

void cpu_fire_trigger(int trigger);
void cpu_fire_trigger_after(double seconds, int trigger);
void cpu_fire_int_trigger(int cpu);

void cpu_suspend_until_trigger(int cpu, int trigger);
void cpu_hold_until_trigger(int cpu, int trigger);

// These act on the active CPU.
void cpu_spinuntil_trigger(int trigger);
void cpu_yielduntil_trigger(int trigger);
void cpu_spinuntil_int();
void cpu_yielduntil_int();
void cpu_spin_until_timeslice();
void cpu_yield_until_timeslice();
void cpu_spin_for_time(double seconds);
void cpu_yield_for_time(double seconds);

// --- The active CPU's counters ------------------------------------------------------------------

int cycles_currently_ran();
int cycles_left_to_run();
u32 cpu_gettotalcycles();  // since the machine's reset; it wraps
int cpu_geticount();       // cycles until its next VBLANK interrupt
int cpu_getiloops();       // its VBLANK interrupts still to come in this frame

// --- The beam, which starts scanline 0 when VBLANK ends -----------------------------------------

int cpu_current_scanline();
int cpu_beam_x_position();
double cpu_time_until_scanline(int scanline);
double cpu_scanline_period();
bool cpu_in_vblank();
int cpu_frame_number();

// The share of `value` that matches the share of the frame gone by.
int cpu_scale_by_frame_fraction(int value);

// --- The watchdog: once kicked, it resets the machine after three seconds without a kick --------

void watchdog_kick_w(u32 offset, u8 data);
void watchdog_kick16_w(u32 offset, u16 data, u16 mem_mask);
void watchdog_kick32_w(u32 offset, u32 data, u32 mem_mask);
u8 watchdog_kick_r(u32 offset);
u16 watchdog_kick16_r(u32 offset, u16 mem_mask);
u32 watchdog_kick32_r(u32 offset, u32 mem_mask);

}  // namespace vesk
