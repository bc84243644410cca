// How the 6502 and its relatives reach memory and the stack. Words go a byte at a time, low byte
// first.
#pragma once

#include "cpu/m6502/state.h"
#include "cpu/mapped_access.h"

namespace vesk::m6502 {

template <typename Cpu>
inline u16 stack_address(Cpu& cpu) {
    return Cpu::zero_page + 0x100 + cpu.s;
}

template <typename Cpu>
inline void push(Cpu& cpu, u8 value) {
    write(cpu, stack_address(cpu), value);
    --cpu.s;
}

template <typename Cpu>
inline u8 pull(Cpu& cpu) {
    ++cpu.s;
    return read(cpu, stack_address(cpu));
}

template <typename Cpu>
inline void push16(Cpu& cpu, u16 value) {
    push(cpu, high_byte(value));
    push(cpu, low_byte(value));
}

template <typename Cpu>
inline u16 pull16(Cpu& cpu) {
    const u8 low = pull(cpu);
    return make_word(pull(cpu), low);
}

}  // namespace vesk::m6502
