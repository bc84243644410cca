// The jumps, calls and returns that the MCS-48 and the UPI-41 share, over a model's live state.
#pragma once

#include "cpu/i8039/state.h"

namespace vesk::i8039 {

// An address within the page of the next instruction.
template <typename Cpu>
inline u16 in_page(const Cpu& cpu, u8 offset) {
    return (cpu.pc & Cpu::page_bits) | offset;
}

template <typename Cpu>
inline void jump_if(Cpu& cpu, bool taken) {
    const u8 offset = cpu.fetch_operand();
    if (taken) cpu.pc = in_page(cpu, offset);
}

template <typename Cpu>
inline void call(Cpu& cpu, u8 page) {
    const u8 offset = cpu.fetch_operand();
    cpu.push_pc();
    cpu.pc = cpu.memory_bank() | make_word(page, offset);
}

template <typename Cpu>
inline void return_and_restore(Cpu& cpu) {
    const u8 stacked = cpu.pop_pc() & PSW_STACKED;
    cpu.load_psw(stacked | (cpu.psw & ~PSW_STACKED));
    cpu.end_interrupt();
}

}  // namespace vesk::i8039
