// Reads and writes of the I/O registers. Most only hold their value.
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "core/timer.h"
#include "cpu/tms34010/io.h"
#include "cpu/tms34010/pixels.h"

namespace vesk {
namespace tms34010 {
namespace {

// Unpacks what raise_internal_interrupt packed: the CPU number in the low byte and the INTPEND
// bits above it. The bits must be set before the check, which would otherwise miss them.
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
    // Low five bits of zero mean that the value is the pitch itself. Otherwise 0x1817 gives 256
    // for code 23 plus 128 for code 24, which is 384. A second code of zero adds nothing.
    if (bits(value, 0, 5) == 0) return value;
    const u32 second = bits(value, 8, 5);
    return power_of_two_pitch(value) + (second ? power_of_two_pitch(second) : 0);
}

void report_plane_mask(u16 mask) {
    if (mask) error_log_printf("Plane masking not supported. PC=%08X\n", cpu.pc);
}

// The address that was written holds from this line on.
void display_address_written() {
    // Setting the line first makes the elapsed lines zero, so the update reports the written
    // address without moving it.
    cpu.last_update_vcount = current_vcount();
    tms34010_update_display_address(cpu.last_update_vcount);
}

// Stores a value, does what both chips do about it, and gives the bits that have changed.
u16 write_register(const TimingRegisters& timing, u32 number, u16 data) {
    const u16 old = cpu.io_regs[number];
    const u16 changed = old ^ data;
    // Stored before the side effects below, because the functions they call read the new value
    // from io_regs.
    cpu.io_regs[number] = data;

    const bool sets_a_line = number == timing.veblnk || number == timing.vsblnk || number == DPYINT;
    // The first change to one of these lines also starts the timers.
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
        // An interrupt that was already pending while disabled is taken up as soon as it is
        // enabled.
        if (data & cpu.io_regs[INTPEND]) tms34010_check_interrupt();
        break;
    case PMASK: report_plane_mask(data); break;
    }
    return changed;
}

u16 read_register(const TimingRegisters& timing, u32 number) {
    // The counters are worked out from the beam position at each read, so the stored values are
    // not used here.
    if (number == timing.hcount) return current_hcount();
    if (number == timing.vcount) return u16(current_vcount());
    if (number == DPYADR) tms34010_update_display_address(current_vcount());
    return cpu.io_regs[number];
}

}  // namespace

// Without a saved context, the registers are taken from the live `cpu`. Callers can therefore
// reach a CPU's registers whether or not it is switched in.
Tms34010Regs& context_of(int cpunum) {
    void* const saved = cpunum_get_context_ptr(cpunum);
    return saved ? *static_cast<Tms34010Regs*>(saved) : cpu;
}

void raise_internal_interrupt(u16 source) {
    // CPU 1 with source 0x0400 becomes 0x040001, so the CPU number has to fit in a byte.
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
    // The decoded pitch is kept beside the register, so the two must change together.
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
    // CONTROL2 is handled as CONTROL, so that a write to either selects the pixel functions again;
    // the copy below makes both read the same.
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

}  // namespace vesk
