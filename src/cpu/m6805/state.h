// The live state of the 6805 family, and how it reaches memory.
#pragma once

#include <array>

#include "core/bus.h"
#include "cpu/m6805/m6805.h"
#include "cpu/motorola_alu.h"

namespace vesk::m6805 {

using Memory = Bus8A16;
using Alu = MotorolaAlu<MotorolaRules{
    .half_carry = 0x10, .negative = 0x04, .zero = 0x02, .overflow = 0, .clear_keeps_carry = true}>;

inline constexpr u8 FLAG_I = 0x08;

enum Subtype : u8 { SUBTYPE_6805, SUBTYPE_68705, SUBTYPE_63705 };

struct M6805Context {
    Subtype subtype = SUBTYPE_6805;
    u16 address_mask = 0x7ff;
    u16 stack_mask = 0x7f;   // the stack's highest address
    u16 stack_floor = 0x60;  // and its lowest

    u16 pc = 0;
    u16 s = 0x7f;  // points at the next free byte
    u8 a = 0, x = 0;
    u8 cc = FLAG_I;

    u16 pending = 0;  // a request stays latched until it is served: bit n for line n, then NMI
    int irq_state[HD63705_LINE_COUNT]{};
    int nmi_state = LINE_CLEAR;
    IrqAckCallback irq_callback = nullptr;

    int icount = 0;

    bool is_hd63705() const { return subtype == SUBTYPE_63705; }
    u16 in_stack(u32 address) const { return (address & stack_mask) | stack_floor; }
};

extern M6805Context cpu;

using HandlerTable = std::array<void (*)(), 256>;

using ByteRegister = u8 M6805Context::*;
constexpr ByteRegister A = &M6805Context::a;
constexpr ByteRegister X = &M6805Context::x;

inline u8 read(u16 address) { return Memory::read_byte(address & cpu.address_mask); }
inline void write(u16 address, u8 value) { Memory::write_byte(address & cpu.address_mask, value); }

inline u16 read16(u16 address) {
    const u8 high = read(address);
    return make_word(high, read(address + 1));
}

// The stack wraps within its few bytes.
inline void push(u8 value) {
    write(cpu.s, value);
    if (--cpu.s < cpu.stack_floor) cpu.s = cpu.stack_mask;
}

inline u8 pull() {
    if (++cpu.s > cpu.stack_mask) cpu.s = cpu.stack_floor;
    return read(cpu.s);
}

inline void push_pc() {
    push(low_byte(cpu.pc));
    push(high_byte(cpu.pc));
}

// Before an instruction, while a request is latched.
void take_interrupt();

void software_interrupt();

}  // namespace vesk::m6805
