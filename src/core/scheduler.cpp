#include "core/scheduler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "base/bits.h"
#include "base/log.h"
#include "base/noise.h"
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "core/input_port.h"
#include "core/interrupts.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/save_state.h"
#include "core/screen.h"
#include "core/state_image.h"
#include "core/timeline.h"
#include "core/timer.h"
#include "core/tracking.h"

namespace vesk {

namespace {

// Each of the two ranges has a trigger for each of 256 waits in progress.
constexpr int TRIGGER_YIELD_FOR_TIME = -3000;
constexpr int TRIGGER_SPIN_FOR_TIME = -4000;

// The parameter of a VBLANK slice that lies before the machine's start.
constexpr int silent_slice = -1;

constexpr int watchdog_off = -1;
constexpr int shortest_period_in_ns = 50000;
constexpr u32 line_reasons = SUSPEND_REASON_HALT | SUSPEND_REASON_RESET;
constexpr u32 saved_reasons = line_reasons | SUSPEND_REASON_TRIGGER;

struct CpuSchedule {
    int iloops = 0;
    u32 total_cycles = 0;  // without the running slice
    int vblank_countdown = 0;
    int vblank_reload = 0;  // VBLANK slices from one interrupt to the next; 0 without any
    Timer* vblank_int_timer = nullptr;
    double vblank_int_period = 0;
    Timer* timed_int_timer = nullptr;
    Timer* wake_timer = nullptr;  // ends a spin or a yield for a time

    // Its place on the timeline, while a state is saved or loaded.
    u32 saved_reasons = 0;
    int saved_trigger = 0;
    bool saved_held = false;
    double saved_time = 0;
};

// A frame is `vblank_multiplier` VBLANK slices, so that every CPU's interrupts fall on slices.
struct Scheduler {
    std::array<CpuSchedule, MAX_CPUS> cpus;
    int slice_cycles = 0;
    bool quit = false;
    bool reset_requested = false;
    bool save_failed = false;  // of the high scores, at a reset or at the end
    bool frame_done = false;

    // The frame's timers are made once in a run, so that states can hold where they stand.
    Timer* timeslice_timer = nullptr;
    Timer* vblank_timer = nullptr;
    Timer* vblank_end_timer = nullptr;
    double timeslice_period = 0;
    bool frames_started = false;  // by the first reset
    int vblank_multiplier = 1;
    int vblank_countdown = 1;
    double vblank_period = 0;
    bool in_vblank = false;
    int frame_number = 0;
    int watchdog_counter = watchdog_off;

    Timer* refresh_timer = nullptr;  // restarted with scanline 0
    double frame_time = 0;
    double scanline_period = 0;
    double scanlines_per_second = 0;

    StateRequest state_request = STATE_REQUEST_NONE;
    char state_slot = 0;
    u8 spin_counter = 0;
    u8 yield_counter = 0;
} state;

const MachineDescription& md() { return *Machine->mdesc; }
double vblank_seconds() { return md().vblank_duration * 1e-6; }

// --- The frame ----------------------------------------------------------------------------------

void run_generator(int cpu, void (*generator)()) {
    if (!generator || !cpu_is_running(cpu)) return;
    const CpuContextScope context(cpu);
    generator();
}

void update_screen() {
    state.quit = !screen_frame_update();
    state.frame_done = true;
}

void vblank_counters_reset() {
    hiscore_poll_load();
    input_port_vblank_start();
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const bool disabled = cpu_is_suspended(cpu, SUSPEND_REASON_DISABLE);
        state.cpus[cpu].iloops = disabled ? -1 : md().cpus[cpu].vblank_irqs_per_frame - 1;
    }
}

void vblank_end_callback(int) {
    if (md().video_flags & VIDEO_DRAW_AT_VBLANK_END) update_screen();
    state.in_vblank = false;
    input_port_vblank_end();
    screen_reset_partial_updates();

    if (state.watchdog_counter > 0 && --state.watchdog_counter == 0) {
        error_log_printf("reset caused by the watchdog\n");
        request_machine_reset();
    }
    state.frame_number = int(u32(state.frame_number) + 1);
    timer_arm(state.refresh_timer, TIMER_NEVER);
}

void vblank_callback(int param) {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        CpuSchedule& schedule = state.cpus[cpu];
        if (schedule.vblank_reload == 0) {
            if (state.vblank_countdown == 1) timer_arm(schedule.vblank_int_timer, TIMER_NEVER);
        } else if (--schedule.vblank_countdown == 0) {
            // A CPU that stands still with sound off counts no slices: it stays at -1, where
            // each frame starts it and a loaded state keeps it.
            if (param != silent_slice && !cpu_is_suspended(cpu, SUSPEND_REASON_DISABLE)) {
                run_generator(cpu, md().cpus[cpu].vblank_irq_fn);
                --schedule.iloops;
            }
            schedule.vblank_countdown = schedule.vblank_reload;
            timer_arm(schedule.vblank_int_timer, TIMER_NEVER);
            timer_set_enabled(schedule.wake_timer, false);
        }
    }
    if (--state.vblank_countdown > 0) return;

    if (!(md().video_flags & VIDEO_DRAW_AT_VBLANK_END)) update_screen();
    timer_arm(state.vblank_end_timer, vblank_seconds());
    state.in_vblank = true;
    vblank_counters_reset();
    state.vblank_countdown = state.vblank_multiplier;
}

void timed_irq_callback(int cpu) { run_generator(cpu, md().cpus[cpu].timed_irq_fn); }

double timed_irq_period(int rate) {
    if (rate < 0) return 0;
    return rate < shortest_period_in_ns ? 1.0 / rate : rate * 1e-9;
}

// Enough that every CPU's VBLANK interrupts fall on slices.
int vblank_slices_per_frame() {
    int slices = 1;
    for (const CpuSlot& slot : md().used_cpus()) {
        slices = std::lcm(slices, std::max(slot.vblank_irqs_per_frame, 1));
    }
    return slices;
}

void frame_timing_init() {
    const double frame_rate = md().frame_rate;
    state.frames_started = true;
    state.timeslice_period = 1 / (std::max(md().slices_per_frame, 1) * frame_rate);
    timer_arm(state.timeslice_timer, state.timeslice_period, TRIGGER_TIMESLICE,
              state.timeslice_period);
    timer_set_enabled(state.vblank_end_timer, false);

    state.vblank_multiplier = vblank_slices_per_frame();
    state.vblank_period = 1 / (state.vblank_multiplier * frame_rate);
    state.vblank_countdown = state.vblank_multiplier;

    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const CpuSlot& slot = md().cpus[cpu];
        const int count = slot.vblank_irqs_per_frame;
        CpuSchedule& schedule = state.cpus[cpu];
        schedule.vblank_reload = count > 0 ? state.vblank_multiplier / count : 0;
        schedule.vblank_countdown = schedule.vblank_reload;
        schedule.vblank_int_period = 1 / (std::max(count, 1) * frame_rate);
        timer_arm(schedule.vblank_int_timer, TIMER_NEVER);
        const double timed_period = timed_irq_period(slot.timed_irq_rate);
        timer_arm(schedule.timed_int_timer, timed_period, cpu, timed_period);
    }

    // VBLANK starts on the frame's last slice and ends on the frame's boundary.
    double first = state.vblank_period - vblank_seconds();
    while (first < 0) {
        vblank_callback(silent_slice);
        first += state.vblank_period;
    }
    timer_arm(state.vblank_timer, first, 0, state.vblank_period);
}

// Made once in a run; `frame_timing_init` arms them at each reset.
void frame_timers_init() {
    state.timeslice_timer = timer_new(cpu_fire_trigger);
    state.vblank_timer = timer_new(vblank_callback);
    state.vblank_end_timer = timer_new(vblank_end_callback);
    timer_save_phase(state.timeslice_timer, "cpu", "timeslice");
    timer_save_phase(state.vblank_timer, "cpu", "vblank");
    timer_save_phase(state.vblank_end_timer, "cpu", "vblank end");
    timer_save_phase(state.refresh_timer, "cpu", "refresh");
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        CpuSchedule& schedule = state.cpus[cpu];
        const std::string number = std::to_string(cpu);
        schedule.vblank_int_timer = timer_new(nullptr);
        timer_save_phase(schedule.vblank_int_timer, "cpu", "vblank int " + number);
        schedule.wake_timer = timer_new(cpu_fire_trigger);
        timer_save_schedule(schedule.wake_timer, "cpu", "wake " + number);
        if (md().cpus[cpu].timed_irq_rate != 0) {
            schedule.timed_int_timer = timer_new(timed_irq_callback);
            timer_save_phase(schedule.timed_int_timer, "cpu", "timed int " + number);
        }
    }
}

// --- Reset and halt lines -----------------------------------------------------------------------

void reset_cpu(int cpu) { cpunum_reset(cpu, md().cpus[cpu].reset_arg, standard_irq_ack(cpu)); }

void reset_line_callback(int param) {
    const int cpu = low_byte(param);
    const int line = param >> 8;
    if (cpu >= cpu_count) return;
    if (line == LINE_PULSE || (line == LINE_CLEAR && cpu_is_suspended(cpu, SUSPEND_REASON_RESET))) {
        reset_cpu(cpu);
    }
    cpu_suspend_for_reason(cpu, line == LINE_ASSERT, SUSPEND_REASON_RESET);
}

void halt_line_callback(int param) {
    const int line = param >> 8;
    if (line != LINE_ASSERT && line != LINE_CLEAR) return;
    cpu_suspend_for_reason(low_byte(param), line == LINE_ASSERT, SUSPEND_REASON_HALT);
}

// --- Save states --------------------------------------------------------------------------------

void note_cpu_timing() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const CpuTiming& timing = timeline.cpus[cpu];
        CpuSchedule& schedule = state.cpus[cpu];
        schedule.saved_reasons = timing.suspend & saved_reasons;
        schedule.saved_trigger = timing.trigger;
        schedule.saved_held = timing.held;
        schedule.saved_time = timing.local_time;
    }
}

// A CPU leaves its slice ahead by what its last instruction overran, which for a block transfer
// of 64 K bytes is a good part of a second at the slowest clock. A CPU a second or more away from
// the clock, or at a time that is not a number, is damage to the state, and starts level with it.
constexpr double farthest_from_clock = 1.0;

// A timer that starts afresh each frame, once the first has begun, held to its frame: what it
// measures becomes a scanline.
void keep_within_frames(Timer* timer) {
    const double elapsed = timer_elapsed(timer);
    if (timer_enabled(timer) && !(elapsed <= 2 * state.frame_time)) timer_arm(timer, TIMER_NEVER);
}

// The frame's timers, held to their periods: a frame that never ended would leave the user no
// way out. What a period leaves can exceed it by what the times' rounding adds.
void keep_within(Timer* timer, double longest, bool always_armed) {
    if (!timer) return;
    const bool armed = timer_enabled(timer);
    constexpr double rounding = 1e-9;
    if ((always_armed && !armed) || (armed && !(timer_remaining(timer) <= longest + rounding))) {
        timer_rearm(timer, longest);
    }
}

void keep_frame_timers_in_range() {
    if (!state.frames_started) return;
    keep_within(state.timeslice_timer, state.timeslice_period, true);
    keep_within(state.vblank_timer, state.vblank_period, true);
    keep_within(state.vblank_end_timer, vblank_seconds(), false);
    keep_within_frames(state.refresh_timer);
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const CpuSchedule& schedule = state.cpus[cpu];
        keep_within_frames(schedule.vblank_int_timer);
        const double timed_period = timed_irq_period(md().cpus[cpu].timed_irq_rate);
        if (timed_period > 0) keep_within(schedule.timed_int_timer, timed_period, true);
    }
}

// Where a frame's slices stand, as the program may have counted them through `cpu_getiloops`.
void keep_vblank_count_in_range(int cpu) {
    CpuSchedule& schedule = state.cpus[cpu];
    if (schedule.vblank_reload > 0 &&
        !(schedule.vblank_countdown >= 1 && schedule.vblank_countdown <= schedule.vblank_reload)) {
        schedule.vblank_countdown = schedule.vblank_reload;
    }
    schedule.iloops = std::clamp(schedule.iloops, -1, md().cpus[cpu].vblank_irqs_per_frame - 1);
}

// After the timers' own restoring, which has put the clock back to the saved moment.
void restore_cpu_timing() {
    keep_frame_timers_in_range();
    if (!(state.vblank_countdown >= 1 && state.vblank_countdown <= state.vblank_multiplier)) {
        state.vblank_countdown = state.vblank_multiplier;
    }
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        const CpuSchedule& schedule = state.cpus[cpu];
        CpuTiming& timing = timeline.cpus[cpu];
        timing.suspend &= SUSPEND_REASON_DISABLE;
        timing.suspend |= schedule.saved_reasons & saved_reasons;
        timing.trigger = schedule.saved_trigger;
        timing.held = schedule.saved_held;
        if (!(timing.suspend & SUSPEND_REASON_TRIGGER)) timing.held = false;
        keep_vblank_count_in_range(cpu);
        const double away = schedule.saved_time - timeline.now();
        timing.local_time =
            std::abs(away) < farthest_from_clock ? schedule.saved_time : timeline.now();
        timing.lost = 0;
    }
}

void register_state() {
    ss_register_presave_func(note_cpu_timing);
    ss_register_postload_func(restore_cpu_timing);
    state_save_add("cpu", 0, "watchdog count", state.watchdog_counter);
    state_save_add("cpu", 0, "frame number", state.frame_number);
    state_save_add("cpu", 0, "spin count", state.spin_counter);
    state_save_add("cpu", 0, "yield count", state.yield_counter);
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        state_save_add("cpu", cpu, "total cycles", state.cpus[cpu].total_cycles);
        state_save_add("cpu", cpu, "stop reasons", state.cpus[cpu].saved_reasons);
        state_save_add("cpu", cpu, "trigger", state.cpus[cpu].saved_trigger);
        state_save_add("cpu", cpu, "held", state.cpus[cpu].saved_held);
        state_save_add("cpu", cpu, "local time", state.cpus[cpu].saved_time);
    }

    // A frame of several VBLANK slices can be saved between two of them (a save the user asks
    // for falls on any slice), and a VBLANK longer than a slice starts the count after a reset
    // part-way through a frame: the count goes with the state, or a loaded frame ends elsewhere.
    if (vblank_slices_per_frame() > 1) {
        state_save_add("cpu", 0, "vblank slices left", state.vblank_countdown);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            state_save_add("cpu", cpu, "vblank slices to interrupt",
                           state.cpus[cpu].vblank_countdown);
            state_save_add("cpu", cpu, "vblank interrupts left", state.cpus[cpu].iloops);
        }
    }

    // A loaded state goes on as the saved run would have, noise and all.
    state_save_add("cpu", 0, "noise", machine_noise.state());
}

void kick_watchdog() {
    if (state.watchdog_counter == watchdog_off) error_log_printf("watchdog armed\n");
    state.watchdog_counter = int(md().frame_rate * 3);
}

// Every start, reset request and bite of the watchdog begins a new tracking level here.
void machine_reset() {
    error_log_printf("Machine reset\n");
    begin_tracking_level();
    state.quit = false;
    hiscore_init(Machine->game->name);
    hiscore_arm();
    frame_timing_init();
    state.watchdog_counter = watchdog_off;
    sound_system_reset();

    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        if ((md().cpus[cpu].cpu_type & CPU_FLAG_AUDIO) && Machine->audio_sample_rate == 0) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        } else {
            cpu_suspend_for_reason(cpu, false, ~0u);
        }
        interrupt_reset_cpu(cpu);
        state.cpus[cpu].total_cycles = 0;
    }
    state.in_vblank = false;
    if (md().machine_reset_fn) md().machine_reset_fn();
    tilemap_machine_reset();
    for (int cpu = 0; cpu < cpu_count; ++cpu) reset_cpu(cpu);

    vblank_counters_reset();
    state.frame_number = 0;
    state.reset_requested = false;
}

}  // namespace

void scanline_timing_init() {
    state = {};
    state.frame_time = 1.0 / md().frame_rate;
    state.refresh_timer = timer_new(nullptr);
    state.scanline_period = md().vblank_duration != 0 ? (state.frame_time - vblank_seconds()) /
                                                            md().initial_visible_area.height()
                                                      : state.frame_time / md().screen_height;
    state.scanlines_per_second = 1 / state.scanline_period;
}

bool cpu_init() {
    cpu_interface_init();
    timer_register_state();
    for (const CpuSlot& slot : md().used_cpus()) {
        state_save_set_tag(cpu_count + 1);
        if (!cpu_interface_add_cpu(cpu_count, slot)) return false;
    }
    state_save_set_tag(0);
    register_state();
    frame_timers_init();
    interrupt_system_init();
    return true;
}

void cpu_exit() {
    for (int cpu = 0; cpu < cpu_count; ++cpu) cpu_interface_remove_cpu(cpu);
    cpu_count = 0;
}

void scheduler_start() {
    machine_reset();
    register_bank_pages();
}

namespace {

void perform_state_request() {
    switch (std::exchange(state.state_request, STATE_REQUEST_NONE)) {
    case STATE_REQUEST_SAVE: state_file_save(state.state_slot); break;
    case STATE_REQUEST_LOAD: state_file_load(state.state_slot); break;
    case STATE_REQUEST_NONE: break;
    }
}

}  // namespace

void scheduler_run_slice() {
    perform_state_request();

    int cpu = 0;
    if (!timer_next_slice(cpu, state.slice_cycles)) return;
    const int ran = cpunum_execute(cpu, state.slice_cycles);
    state.cpus[cpu].total_cycles += ran;
    timer_account_cpu(cpu, ran);
}

bool scheduler_run_frame() {
    state.frame_done = false;
    while (!state.frame_done) {
        if (state.reset_requested) {
            scheduler_stop();
            machine_reset();
        }
        scheduler_run_slice();
    }
    // A save asked for in the frame that quits (from the pause, say) was announced to the user, and
    // the frame's end is a slice boundary: it is made before the machine stops. A load would have
    // nothing left to run on.
    if (state.quit && state.state_request == STATE_REQUEST_SAVE) perform_state_request();
    return !state.quit;
}

bool scheduler_stop() {
    if (!hiscore_save()) state.save_failed = true;
    if (md().machine_stop_fn) md().machine_stop_fn();
    end_tracking_level();
    return !state.save_failed;
}

bool scheduler_run() {
    scheduler_start();
    while (scheduler_run_frame()) {
    }
    return scheduler_stop();
}

void request_machine_reset() { state.reset_requested = true; }

void request_state_save_load(StateRequest type, char slot) {
    state.state_request = type;
    state.state_slot = slot;
}

void cancel_state_request() { state.state_request = STATE_REQUEST_NONE; }

PendingStateRequest pending_state_request() { return {state.state_request, state.state_slot}; }

void cpu_drive_reset_line(int cpu, int state) {
    timer_fire_once(0, low_byte(cpu) | state << 8, reset_line_callback);
}

void cpu_drive_halt_line(int cpu, int state) {
    timer_fire_once(0, low_byte(cpu) | state << 8, halt_line_callback);
}

void cpu_fire_trigger_after(double seconds, int trigger) {
    timer_fire_once(seconds, trigger, cpu_fire_trigger);
}

void cpu_fire_int_trigger(int cpu) { cpu_fire_trigger(TRIGGER_INT + cpu); }

void cpu_spinuntil_trigger(int trigger) {
    if (has_active_cpu(__func__)) cpu_suspend_until_trigger(active_cpu, trigger);
}

void cpu_yielduntil_trigger(int trigger) {
    if (has_active_cpu(__func__)) cpu_hold_until_trigger(active_cpu, trigger);
}

void cpu_spinuntil_int() {
    if (has_active_cpu(__func__)) cpu_spinuntil_trigger(TRIGGER_INT + active_cpu);
}

void cpu_yielduntil_int() {
    if (has_active_cpu(__func__)) cpu_yielduntil_trigger(TRIGGER_INT + active_cpu);
}

void cpu_spin_until_timeslice() { cpu_spinuntil_trigger(TRIGGER_TIMESLICE); }
void cpu_yield_until_timeslice() { cpu_yielduntil_trigger(TRIGGER_TIMESLICE); }

// A CPU waits for one trigger at a time, so that its own timer, which states hold, can end the
// wait. Nobody else waits for these triggers.
void wake_after(double seconds, int trigger) {
    if (active_cpu >= 0 && active_cpu < cpu_count) {
        timer_arm(state.cpus[active_cpu].wake_timer, seconds, trigger);
    } else {
        cpu_fire_trigger_after(seconds, trigger);
    }
}

void cpu_spin_for_time(double seconds) {
    const int trigger = TRIGGER_SPIN_FOR_TIME + state.spin_counter++;
    cpu_spinuntil_trigger(trigger);
    wake_after(seconds, trigger);
}

void cpu_yield_for_time(double seconds) {
    const int trigger = TRIGGER_YIELD_FOR_TIME + state.yield_counter++;
    cpu_yielduntil_trigger(trigger);
    wake_after(seconds, trigger);
}

// Only the CPU that is executing has a slice running. Between slices (a timer's callback, the
// VBLANK interrupt, a state just loaded), or for another CPU whose context a handler makes live,
// the core's counter still holds what its last slice left, and no cycles of a slice are to add.
int cycles_currently_ran() {
    if (!has_active_cpu(__func__)) return 0;
    if (timeline.running != &timeline.cpus[active_cpu]) return 0;
    return state.slice_cycles - activecpu_get_icount();
}

int cycles_left_to_run() { return has_active_cpu(__func__) ? activecpu_get_icount() : 0; }

u32 cpu_gettotalcycles() {
    if (!has_active_cpu(__func__)) return 0;
    return state.cpus[active_cpu].total_cycles + cycles_currently_ran();
}

int cpu_geticount() {
    if (!has_active_cpu(__func__)) return 0;
    const CpuSchedule& schedule = state.cpus[active_cpu];
    const double seconds = schedule.vblank_int_period - timer_elapsed(schedule.vblank_int_timer);
    return std::max(int(seconds * cpu_cycles_per_second(active_cpu)), 0);
}

int cpu_getiloops() { return has_active_cpu(__func__) ? state.cpus[active_cpu].iloops : 0; }

int cpu_current_scanline() {
    return int(timer_elapsed(state.refresh_timer) * state.scanlines_per_second);
}

int cpu_beam_x_position() {
    const double into_line =
        timer_elapsed(state.refresh_timer) - cpu_current_scanline() * state.scanline_period;
    return int(into_line * state.scanlines_per_second * md().screen_width);
}

double cpu_time_until_scanline(int scanline) {
    const double now = timer_current_time();
    double then = timer_start_time(state.refresh_timer) + scanline * state.scanline_period;
    if (then <= now) then += state.frame_time;
    return then - now < 1e-9 ? state.frame_time : then - now;
}

double cpu_scanline_period() { return state.scanline_period; }
bool cpu_in_vblank() { return state.in_vblank; }
int cpu_frame_number() { return state.frame_number; }

int cpu_scale_by_frame_fraction(int value) {
    const double scaled = timer_elapsed(state.refresh_timer) * value * md().frame_rate;
    return int(value >= 0 ? std::min<double>(scaled, value) : std::max<double>(scaled, value));
}

void watchdog_kick_w(u32, u8) { kick_watchdog(); }
void watchdog_kick16_w(u32, u16, u16) { kick_watchdog(); }
void watchdog_kick32_w(u32, u32, u32) { kick_watchdog(); }
u8 watchdog_kick_r(u32 offset) { return u8(watchdog_kick32_r(offset, 0)); }
u16 watchdog_kick16_r(u32 offset, u16) { return u16(watchdog_kick32_r(offset, 0)); }

u32 watchdog_kick32_r(u32, u32) {
    kick_watchdog();
    return 0xffffffff;
}

}  // namespace vesk
