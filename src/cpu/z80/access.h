// How the Z80 and Z180 reach code, memory and the stack. Words go a byte at a time, low byte first.
#pragma once

#include "core/bus.h"
#include "cpu/mapped_access.h"
#include "cpu/z80/state.h"

namespace vesk::z80 {

template <typename Cpu>
inline void charge(Cpu& cpu, Z80CycleSlot table, u8 opcode) {
    cpu.icount -= cpu.cycles[table][opcode];
}

// An opcode fetch, with its refresh cycle and the instruction's cost.
template <typename Cpu>
inline u8 fetch_opcode(Cpu& cpu, Z80CycleSlot table) {
    ++cpu.r;
    const u8 opcode = opcode_at(cpu, cpu.pc++);
    charge(cpu, table, opcode);
    return opcode;
}

template <typename Cpu>
inline void push(Cpu& cpu, u16 value) {
    cpu.sp -= 2;
    write16(cpu, cpu.sp, value);
}

template <typename Cpu>
inline u16 pop(Cpu& cpu) {
    const u16 value = read16(cpu, cpu.sp);
    cpu.sp += 2;
    return value;
}

template <typename Cpu>
inline void call(Cpu& cpu, u16 target) {
    push(cpu, cpu.pc);
    cpu.pc = target;
}

}  // namespace vesk::z80
