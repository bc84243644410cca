// How the interrupt sources of the 8080 and 8085A are requested, chosen and retired.
#pragma once

#include "cpu/i8085/i8085.h"
#include "cpu/i8085/state.h"

namespace vesk::i8085 {

inline constexpr u32 TRAP_VECTOR = 0x24;
inline constexpr u32 RST55_VECTOR = 0x2c;
inline constexpr u32 RST65_VECTOR = 0x34;
inline constexpr u32 RST75_VECTOR = 0x3c;

// The three restarts that SIM masks, in the bits of `im` and of RIM's and SIM's masks.
inline constexpr u8 RESTARTS = RST55 | RST65 | RST75;

inline void choose(Source source, u32 vector) {
    cpu.isrv = source;
    cpu.waiting_vector = vector;
}

inline void request(Source source, u32 vector) {
    cpu.ireq |= source;
    if (source == INTR) cpu.intr = vector;
    if (!(cpu.im & source) && cpu.isrv == 0) choose(source, vector);
}

// TRAP displaces any other source.
inline void request_trap() {
    cpu.ireq |= TRAP;
    if (!(cpu.isrv & TRAP)) choose(TRAP, TRAP_VECTOR);
}

// RST 7.5 is triggered by an edge, so its request outlasts the level.
inline void withdraw(Source source) {
    if (source != RST75) cpu.ireq &= ~source;
}

inline void disable_interrupts() { cpu.im &= ~IM_ENABLE; }

inline void enable_interrupts() {
    cpu.im |= IM_ENABLE;
    cpu.ei_delay_active = true;

    // A source that was chosen but never accepted keeps its turn while it is still requested.
    if (cpu.waiting_vector != 0 && (cpu.ireq & cpu.isrv)) return;
    cpu.ireq &= ~cpu.isrv;
    cpu.isrv = 0;
    cpu.waiting_vector = 0;

    constexpr u32 idle_bus = 0xff;
    if (cpu.irq_state[I8085_LINE_INTR] != LINE_CLEAR) {
        request(INTR, idle_bus);
    } else if (cpu.ireq & INTR) {
        request(INTR, cpu.intr);
    }
}

// RIM (8085A): the SID level, the pending restarts, the interrupt enable and the restart masks. A
// restart that has been accepted is no longer pending.
inline u8 read_interrupt_masks() {
    constexpr u8 sid = 1 << IM_SID_BIT, enable_bit = 0x08;
    constexpr unsigned pending_shift = 4;
    const u8 accepted = cpu.waiting_vector == 0 ? cpu.isrv : 0;
    const u8 pending = cpu.ireq & RESTARTS & ~accepted;
    return (cpu.im & (RESTARTS | sid)) | pending << pending_shift |
           flag_if(cpu.interrupts_enabled(), enable_bit);
}

// SIM (8085A): bit 3 lets bits 0-2 set the restart masks, and bit 4 forgets an RST 7.5 edge. A
// restart chosen but not yet accepted loses its turn when this masks or forgets it. The serial
// output has no pin here.
inline void set_interrupt_masks(u8 value) {
    constexpr unsigned forget_rst75_bit = 4, set_masks_bit = 3;
    if (bit(value, forget_rst75_bit)) cpu.ireq &= ~RST75;
    if (bit(value, set_masks_bit)) cpu.im = (cpu.im & ~RESTARTS) | (value & RESTARTS);

    const bool restart_waits = cpu.waiting_vector != 0 && (cpu.isrv & RESTARTS);
    if (restart_waits && ((cpu.im & cpu.isrv) || !(cpu.ireq & cpu.isrv))) {
        cpu.isrv = 0;
        cpu.waiting_vector = 0;
    }
}

}  // namespace vesk::i8085
