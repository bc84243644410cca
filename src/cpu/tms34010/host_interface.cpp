// The four ports through which another processor loads the TMS34010's memory, halts it, and
// exchanges messages and interrupts with it.
#include "base/log.h"
#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "cpu/tms34010/io.h"

namespace vesk {
namespace tms34010 {
namespace {

// Bits of HSTCTLL. "In" is towards the graphics processor.
constexpr u16 MESSAGE_IN = 0x07;
constexpr u16 INTERRUPT_IN = 0x08;
constexpr u16 MESSAGE_OUT = 0x70;
constexpr u16 INTERRUPT_OUT = 0x80;

// True when the chip's own program makes the write. When another processor writes through a port,
// the context scope has made this CPU active while the other one is still executing.
bool program_is_writing() { return active_cpu == executing_cpu; }

// Each side sets its own message and request, and can only withdraw the other side's request.
u16 merged_control(u16 old, u16 written, u16 message, u16 own_request, u16 other_request) {
    // A written 0 clears the other side's request, and a written 1 leaves it as it was. The
    // writer's own request stays set even if 0 is written. For the program, old 0x08 and written
    // 0x80 give 0x80.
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
            // Addresses count bits, so the next word is 16 further on. The carry has to reach the
            // high register: 0x0000fff0 is followed by 0x00010000.
            cpu.io_regs[HSTADRL] = u16(address + 16);
            cpu.io_regs[HSTADRH] = u16((address + 16) >> 16);
        }
    }
    // Runs after the scope has closed, for the processor that is active again; a negative
    // active_cpu means there is none.
    if (active_cpu >= 0) activecpu_reset_banking();
}

}  // namespace

// The register already holds the raw written value, so the caller passes the old one for the
// merge.
void host_control_low_written(u16 old) {
    const u16 written = cpu.io_regs[HSTCTLL];
    const u16 control = program_is_writing()
                            ? merged_control(old, written, MESSAGE_OUT, INTERRUPT_OUT, INTERRUPT_IN)
                            : merged_control(old, written, MESSAGE_IN, INTERRUPT_IN, INTERRUPT_OUT);
    cpu.io_regs[HSTCTLL] = control;

    if ((old ^ control) & INTERRUPT_OUT && cpu.config->output_int) {
        cpu.config->output_int((control & INTERRUPT_OUT) != 0);
    }
    // Only a change of the request from 0 to 1 raises the interrupt, so writing 1 again does not
    // repeat it. Withdrawing the request also removes the pending interrupt.
    if (control & ~old & INTERRUPT_IN) raise_internal_interrupt(INT_HOST);
    if (old & ~control & INTERRUPT_IN) cpu.io_regs[INTPEND] &= ~INT_HOST;
}

void host_control_high_written() {
    const bool halt = cpu.io_regs[HSTCTLH] & HSTCTLH_HALT;
    // Using up the remaining cycles ends the slice, so the program does not run on after halting
    // itself.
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
    // Clearing the low four bits keeps the address on a word boundary.
    case TMS34010_HOST_ADDRESS_L: context_of(cpunum).io_regs[HSTADRL] = data & 0xfff0; break;
    case TMS34010_HOST_ADDRESS_H: context_of(cpunum).io_regs[HSTADRH] = data; break;
    case TMS34010_HOST_DATA:
        access_data_port(cpunum, HSTCTLH_INCW, [&](u32 address) { write_word(address, data); });
        break;
    case TMS34010_HOST_CONTROL: {
        const CpuContextScope context(cpunum);
        // Both halves go through the register write, and not straight into io_regs, because the
        // halt, the interrupts and the merge are handled there.
        tms34010_io_register_w(HSTCTLH, data & 0xff00, 0);
        tms34010_io_register_w(HSTCTLL, data & 0x00ff, 0);
        break;
    }
    default: error_log_printf("tms34010_host_control_w called on invalid register %d\n", reg);
    }
}

}  // namespace vesk
