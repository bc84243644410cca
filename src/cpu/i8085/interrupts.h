// How the interrupt sources of the 8080 and 8085A are requested, chosen and retired.
#pragma once

#include "cpu/i8085/i8085.h"
#include "cpu/i8085/state.h"

namespace vesk::i8085 {

inline constexpr u32 TRAP_VECTOR = 0x24;
inline constexpr u32 RST55_VECTOR = 0x2c;
inline constexpr u32 RST65_VECTOR = 0x34;
inline constexpr u32 RST75_VECTOR = 0x3c;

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

}  // namespace vesk::i8085
