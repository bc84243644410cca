// What the 68000 family's instructions share: what they charge beyond their opcode's cost, and
// what they ask of the CPU before they run.
#pragma once

#include "cpu/m68000/addressing.h"

namespace vesk::m68000 {

// For the part of an instruction's cost that its opcode does not tell.
template <typename Cpu>
void charge(Cycles cycles) {
    m68k_cycle_counter -= cycles.*Cpu::cycle_column;
}

// A privileged instruction asks this before it fetches or touches anything.
template <typename Cpu>
[[nodiscard]] bool require_supervisor() {
    if (Cpu::state.s_bit) return true;
    Cpu::reject(privilege_violation_vector);
    return false;
}

// For the instructions that the 68000 lacks and all its successors have.
template <typename Cpu>
[[nodiscard]] bool require_68010() {
    if (Cpu::state.cpu_kind != CPU_M68000) return true;
    Cpu::reject(illegal_instruction_vector);
    return false;
}

}  // namespace vesk::m68000
