// What the TMS34010 and TMS34020 hold beside the CPU: the I/O registers, the display timing with
// its line counters, display interrupt and the shift register of the video memory, and the host
// interface through which another processor loads the chip's memory, halts it, and exchanges
// messages and interrupts with it.
#include "cpu/tms34010/peripherals.h"

#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "cpu/tms34010/pixels.h"

namespace vesk {

// --- I/O registers -------------------------------------------------------------------------------

// Reads and writes of the I/O registers. Most only hold their value.

namespace tms34010 {
namespace {

void tms34010_internal_interrupt_callback(int param) {
    const int cpunum = low_byte(param);
    {
        const CpuContextScope context(cpunum);
        cpu.io_regs[INTPEND] |= u16(param >> 8);
        tms34010_check_interrupt();
    }
    cpu_fire_int_trigger(cpunum);
}

// A conversion register holds the number of zeros above the pitch's one bit.
u32 power_of_two_pitch(u32 code) { return 0x80000000 >> (code & 31); }

// The TMS34020 also takes the sum of two powers, or the pitch itself.
u32 pitch_34020(u16 value) {
    if (bits(value, 0, 5) == 0) return value;
    const u32 second = bits(value, 8, 5);
    return power_of_two_pitch(value) + (second ? power_of_two_pitch(second) : 0);
}

void report_plane_mask(u16 mask) {
    if (mask) error_log_printf("Plane masking not supported. PC=%08X\n", cpu.pc);
}

// The address that was written holds from this line on.
void display_address_written() {
    cpu.last_update_vcount = current_vcount();
    tms34010_update_display_address(cpu.last_update_vcount);
}

// Stores a value, does what both chips do about it, and gives the bits that have changed.
u16 write_register(const TimingRegisters& timing, u32 number, u16 data) {
    const u16 old = cpu.io_regs[number];
    const u16 changed = old ^ data;
    cpu.io_regs[number] = data;

    const bool sets_a_line = number == timing.veblnk || number == timing.vsblnk || number == DPYINT;
    if (sets_a_line && changed) tms34010_update_timers();

    switch (number) {
    case DPYCTL:
        tms34010_select_pixel_functions();
        if (changed & DPYCTL_DUDATE) tms34010_update_display_address(current_vcount());
        break;
    case CONTROL:
    case PSIZE: tms34010_select_pixel_functions(); break;
    case HSTCTLL: host_control_low_written(old); break;
    case HSTCTLH: host_control_high_written(); break;
    case INTENB:
        if (data & cpu.io_regs[INTPEND]) tms34010_check_interrupt();
        break;
    case PMASK: report_plane_mask(data); break;
    }
    return changed;
}

u16 read_register(const TimingRegisters& timing, u32 number) {
    if (number == timing.hcount) return current_hcount();
    if (number == timing.vcount) return u16(current_vcount());
    if (number == DPYADR) tms34010_update_display_address(current_vcount());
    return cpu.io_regs[number];
}

}  // namespace

Tms34010Context& context_of(int cpunum) {
    void* const saved = cpunum_get_context_ptr(cpunum);
    return saved ? *static_cast<Tms34010Context*>(saved) : cpu;
}

void raise_internal_interrupt(u16 source) {
    timer_fire_once(0, active_cpu | source << 8, tms34010_internal_interrupt_callback);
}

}  // namespace tms34010

using namespace tms34010;

u16 tms34010_io_register_r(u32 offset, u16) { return read_register(timing_34010, offset % 32); }
u16 tms34020_io_register_r(u32 offset, u16) { return read_register(timing_34020, offset % 64); }

void tms34010_io_register_w(u32 offset, u16 data, u16) {
    const u32 number = offset % 32;
    const u16 changed = write_register(timing_34010, number, data);
    switch (number) {
    case CONVSP: cpu.src_pitch = power_of_two_pitch(data); break;
    case CONVDP: cpu.dst_pitch = power_of_two_pitch(data); break;
    case DPYSTART:
        if (changed) tms34010_update_display_address(current_vcount());
        break;
    case DPYTAP:
        if (changed & DPYTAP_MASK) tms34010_update_display_address(current_vcount());
        break;
    case DPYADR:
        if (changed) display_address_written();
        break;
    }
}

void tms34020_io_register_w(u32 offset, u16 data, u16) {
    const u32 number = offset % 64 == CONTROL2 ? u32{CONTROL} : offset % 64;
    const u16 changed = write_register(timing_34020, number, data);
    switch (number) {
    case CONTROL: cpu.io_regs[CONTROL2] = data; break;
    case CONVSP: cpu.src_pitch = pitch_34020(data); break;
    case CONVDP: cpu.dst_pitch = pitch_34020(data); break;
    case CONVMP: cpu.mask_pitch = pitch_34020(data); break;
    case PMASKH: report_plane_mask(data); break;
    case DPYSTL:
    case DPYSTH:
        if (changed) display_address_written();
        break;
    }
}

// --- Display timing ------------------------------------------------------------------------------

// The TMS34010's display timing: its line counters, the display interrupt, the address that the
// screen refresh is reading, and the shift register of the video memory.

namespace tms34010 {
namespace {

// What each CPU has beside its context: too large to copy, or outliving a reset.
struct Display {
    Timer* dpyint_timer = nullptr;
    Timer* vsblnk_timer = nullptr;
    bool timers_running = false;
    std::array<u16, TMS34010_SHIFTREG_WORDS> shiftreg{};
};

std::array<Display, MAX_CPUS> displays;

Display& display() { return displays[active_cpu]; }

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

void tms34010_dpyint_callback(int cpunum) {
    const CpuContextScope context(cpunum);
    arm_for_next_frame(display().dpyint_timer);
    raise_internal_interrupt(INT_DISPLAY);
    if (cpu.config->display_int) cpu.config->display_int(scanline_of(cpu.io_regs[DPYINT]));
}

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

void display_reset() { display().shiftreg = {}; }

void display_exit() {
    for (Display& each : displays) each.dpyint_timer = each.vsblnk_timer = nullptr;
}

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
        row -= u32(lines * step / scans_per_row);
        dpyadr = u16((dpyadr & ~address_mask) | row);
    }
    cpu.last_update_vcount = vcount;

    if (!cpu.config->display_addr_changed) return;
    if (!origin_at_bottom) row ^= address_mask;
    const u32 tap = cpu.io_regs[DPYTAP] & DPYTAP_MASK;
    const int row_step = (origin_at_bottom ? -step : step) * 256 / scans_per_row;
    cpu.config->display_addr_changed(bits(row << 8 | tap << 4, 0, 24), row_step,
                                     scanline_of(vcount));
}

u32 tms34010_read_pixel_shiftreg(u32 address) {
    if (cpu.config->to_shiftreg) {
        cpu.config->to_shiftreg(address, display().shiftreg);
    } else {
        error_log_printf("To ShiftReg function not set. PC = %08X\n", cpu.pc);
    }
    return tms34010_shiftreg_dummy_r();
}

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

// --- Host interface ------------------------------------------------------------------------------

// The four ports through which another processor loads the TMS34010's memory, halts it, and
// exchanges messages and interrupts with it.

namespace tms34010 {
namespace {

// Bits of HSTCTLL. "In" is towards the graphics processor.
constexpr u16 MESSAGE_IN = 0x07;
constexpr u16 INTERRUPT_IN = 0x08;
constexpr u16 MESSAGE_OUT = 0x70;
constexpr u16 INTERRUPT_OUT = 0x80;

bool program_is_writing() { return active_cpu == executing_cpu; }

// Each side sets its own message and request, and can only withdraw the other side's request.
u16 merged_control(u16 old, u16 written, u16 message, u16 own_request, u16 other_request) {
    const u16 kept = old & ~message & ~(other_request & ~written);
    return kept | (written & (message | own_request));
}

// Runs `access` on the word that the host address points at, in the graphics processor's memory.
template <typename Access>
void access_data_port(int cpunum, u16 increment_flag, Access access) {
    {
        const CpuContextScope context(cpunum);
        const u32 address = make_dword(cpu.io_regs[HSTADRH], cpu.io_regs[HSTADRL]);
        access(address);
        if (cpu.io_regs[HSTCTLH] & increment_flag) {
            cpu.io_regs[HSTADRL] = u16(address + 16);
            cpu.io_regs[HSTADRH] = u16((address + 16) >> 16);
        }
    }
    if (active_cpu >= 0) activecpu_reset_banking();
}

}  // namespace

void host_control_low_written(u16 old) {
    const u16 written = cpu.io_regs[HSTCTLL];
    const u16 control = program_is_writing()
                            ? merged_control(old, written, MESSAGE_OUT, INTERRUPT_OUT, INTERRUPT_IN)
                            : merged_control(old, written, MESSAGE_IN, INTERRUPT_IN, INTERRUPT_OUT);
    cpu.io_regs[HSTCTLL] = control;

    if ((old ^ control) & INTERRUPT_OUT && cpu.config->output_int) {
        cpu.config->output_int((control & INTERRUPT_OUT) != 0);
    }
    if (control & ~old & INTERRUPT_IN) raise_internal_interrupt(INT_HOST);
    if (old & ~control & INTERRUPT_IN) cpu.io_regs[INTPEND] &= ~INT_HOST;
}

void host_control_high_written() {
    const bool halt = cpu.io_regs[HSTCTLH] & HSTCTLH_HALT;
    if (halt && program_is_writing()) tms34010_icount = 0;
    cpu_drive_halt_line(active_cpu, line_state(halt));
    if (cpu.io_regs[HSTCTLH] & HSTCTLH_NMI) raise_internal_interrupt(INT_NMI);
}

}  // namespace tms34010

using namespace tms34010;

u16 tms34010_host_control_r(int cpunum, int reg) {
    const auto& io_regs = context_of(cpunum).io_regs;
    u16 data = 0;
    switch (reg) {
    case TMS34010_HOST_ADDRESS_L: return io_regs[HSTADRL];
    case TMS34010_HOST_ADDRESS_H: return io_regs[HSTADRH];
    case TMS34010_HOST_DATA:
        access_data_port(cpunum, HSTCTLH_INCR, [&](u32 address) { data = read_word(address); });
        return data;
    case TMS34010_HOST_CONTROL:
        return make_word(high_byte(io_regs[HSTCTLH]), low_byte(io_regs[HSTCTLL]));
    }
    error_log_printf("tms34010_host_control_r called on invalid register %d\n", reg);
    return 0;
}

void tms34010_host_control_w(int cpunum, int reg, u16 data) {
    switch (reg) {
    case TMS34010_HOST_ADDRESS_L: context_of(cpunum).io_regs[HSTADRL] = data & 0xfff0; break;
    case TMS34010_HOST_ADDRESS_H: context_of(cpunum).io_regs[HSTADRH] = data; break;
    case TMS34010_HOST_DATA:
        access_data_port(cpunum, HSTCTLH_INCW, [&](u32 address) { write_word(address, data); });
        break;
    case TMS34010_HOST_CONTROL: {
        const CpuContextScope context(cpunum);
        tms34010_io_register_w(HSTCTLH, data & 0xff00, 0);
        tms34010_io_register_w(HSTCTLL, data & 0x00ff, 0);
        break;
    }
    default: error_log_printf("tms34010_host_control_w called on invalid register %d\n", reg);
    }
}

}  // namespace vesk
