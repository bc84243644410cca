// The TMS34010's display timing: its line counters, the display interrupt, the address that the
// screen refresh is reading, and the shift register of the video memory.
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "cpu/tms34010/io.h"

namespace vesk {
namespace tms34010 {
namespace {

// What each CPU has beside its context: too large to copy, or outliving a reset.
struct Display {
    // Both timers are created unarmed by display_init and stay so until tms34010_update_timers
    // gives them their lines.
    Timer* dpyint_timer = nullptr;
    Timer* vsblnk_timer = nullptr;
    // Set by the first call of tms34010_update_timers and saved with the state, so that a load
    // knows whether the timers have to be armed again.
    bool timers_running = false;
    std::array<u16, TMS34010_SHIFTREG_WORDS> shiftreg{};
};

std::array<Display, MAX_CPUS> displays;

// Goes by active_cpu, so a timer callback has to open its CpuContextScope before it calls this.
Display& display() { return displays[active_cpu]; }

// The two chips keep the same timing values under different register numbers, so display code
// looks them up here.
const TimingRegisters& timing() { return cpu.is_34020 ? timing_34020 : timing_34010; }
int veblnk() { return cpu.io_regs[timing().veblnk]; }
int vsblnk() { return cpu.io_regs[timing().vsblnk]; }
int vtotal() { return cpu.io_regs[timing().vtotal]; }

// A screen whose visible area starts at line 0 leaves out the lines before the end of blanking.
int vcount_of_line_0() { return Machine->visible_area.min_y == 0 ? veblnk() : 0; }

int scanline_of(int vcount) {
    int line = vcount - vcount_of_line_0();
    if (line < 0) line += vtotal();
    return line > Machine->visible_area.max_y ? 0 : line;
}

void arm_at(Timer* timer, int vcount) {
    timer_arm(timer, cpu_time_until_scanline(scanline_of(vcount)), active_cpu);
}

void arm_for_next_frame(Timer* timer) {
    timer_arm(timer, 1.0 / Machine->mdesc->frame_rate, active_cpu);
}

// Arms itself one frame ahead, so the interrupt repeats without another write to DPYINT.
void tms34010_dpyint_callback(int cpunum) {
    const CpuContextScope context(cpunum);
    arm_for_next_frame(display().dpyint_timer);
    raise_internal_interrupt(INT_DISPLAY);
    if (cpu.config->display_int) cpu.config->display_int(scanline_of(cpu.io_regs[DPYINT]));
}

// The reload must come before the update. Passing vsblnk() selects the blanking branch there,
// which leaves the fresh DPYADR alone and restarts the line count from veblnk.
void tms34010_vsblnk_callback(int cpunum) {
    const CpuContextScope context(cpunum);
    arm_for_next_frame(display().vsblnk_timer);
    cpu.io_regs[DPYADR] = cpu.io_regs[DPYSTART];
    tms34010_update_display_address(vsblnk());
}

}  // namespace

void display_init() {
    display() = {timer_new(tms34010_dpyint_callback), timer_new(tms34010_vsblnk_callback)};
    state_save_add("tms34010", active_cpu, "timers_running", display().timers_running);
    state_save_add("tms34010", active_cpu, "shiftreg", display().shiftreg);
}

// The timers and their flag are left as they are, so the display interrupt goes on across a reset.
void display_reset() { display().shiftreg = {}; }

void display_exit() {
    for (Display& each : displays) each.dpyint_timer = each.vsblnk_timer = nullptr;
}

// Expects the registers to be loaded already, because the timers are armed anew from DPYINT and
// the end of the visible lines.
void display_after_load() {
    cpu.last_update_vcount = u16(cpu.last_update_vcount);
    if (display().timers_running) return tms34010_update_timers();
    timer_set_enabled(display().dpyint_timer, false);
    timer_set_enabled(display().vsblnk_timer, false);
}

int current_vcount() {
    const int vcount = cpu_current_scanline() + vcount_of_line_0();
    return vcount > vtotal() ? vcount - vtotal() : vcount;
}

u16 current_hcount() {
    const int total = cpu.io_regs[timing().htotal];
    // Multiplying first keeps the precision: beam position 200 of 400 with a total of 100 gives
    // 50, where dividing first would give 0.
    const int into_line = cpu_beam_x_position() * total / Machine->mdesc->screen_width;
    const int hcount = into_line + cpu.io_regs[timing().heblnk];
    return u16(hcount > total ? hcount - total : hcount);
}

void tms34010_update_timers() {
    display().timers_running = true;
    arm_at(display().dpyint_timer, cpu.io_regs[DPYINT]);
    arm_at(display().vsblnk_timer, vsblnk());
}

// DPYADR counts down as rows are shown; it is brought up to date only when someone needs it.
void tms34010_update_display_address(int vcount) {
    constexpr u32 address_mask = 0xfffc;
    u16& dpyadr = cpu.io_regs[DPYADR];
    const int step = cpu.io_regs[DPYCTL] & DPYCTL_DUDATE;
    const bool origin_at_bottom = cpu.io_regs[DPYCTL] & DPYCTL_ORG;
    const int scans_per_row = int(bits(cpu.io_regs[DPYSTART], 0, 2)) + 1;

    u32 row = dpyadr & address_mask;
    if (vcount >= vsblnk() || vcount <= veblnk()) {
        vcount = veblnk();  // blanking counts as the start of the next frame
    } else {
        i64 lines = vcount - cpu.last_update_vcount;
        if (lines < 0) lines += cpu.io_regs[timing().vcount];
        // Ten lines at a step of 8 with two scans per row take 40 off the row.
        row -= u32(lines * step / scans_per_row);
        dpyadr = u16((dpyadr & ~address_mask) | row);
    }
    cpu.last_update_vcount = vcount;

    if (!cpu.config->display_addr_changed) return;
    // The register counts down, so flipping its bits gives a row that counts up: 0xfff0 becomes
    // 0x000c. This is also why the sign of row_step depends on the origin.
    if (!origin_at_bottom) row ^= address_mask;
    const u32 tap = cpu.io_regs[DPYTAP] & DPYTAP_MASK;
    // The factor 256 matches the shift of the row by 8 in the address below.
    const int row_step = (origin_at_bottom ? -step : step) * 256 / scans_per_row;
    cpu.config->display_addr_changed(bits(row << 8 | tap << 4, 0, 24), row_step,
                                     scanline_of(vcount));
}

// The pixel read stands for a whole transfer into the shift register. The result is its first
// word, which is the old one if no function is set.
u32 tms34010_read_pixel_shiftreg(u32 address) {
    if (cpu.config->to_shiftreg) {
        cpu.config->to_shiftreg(address, display().shiftreg);
    } else {
        error_log_printf("To ShiftReg function not set. PC = %08X\n", cpu.pc);
    }
    return tms34010_shiftreg_dummy_r();
}

// The pixel value is ignored, since the data comes from the shift register.
void tms34010_write_pixel_shiftreg(u32 address, u32) {
    if (cpu.config->from_shiftreg) {
        cpu.config->from_shiftreg(address, display().shiftreg);
    } else {
        error_log_printf("From ShiftReg function not set. PC = %08X\n", cpu.pc);
    }
}

u16 tms34010_shiftreg_dummy_r() { return display().shiftreg[0]; }

}  // namespace tms34010

using namespace tms34010;

bool tms34010_io_display_blanked(int cpunum) {
    return !(context_of(cpunum).io_regs[DPYCTL] & DPYCTL_ENV);
}

u16 tms34010_get_display_start(int cpunum) { return context_of(cpunum).io_regs[DPYSTART]; }

u32 tms34020_get_display_start(int cpunum) {
    const auto& io_regs = context_of(cpunum).io_regs;
    return make_dword(io_regs[DPYSTH], io_regs[DPYSTL] & 0xffe0);
}

}  // namespace vesk
