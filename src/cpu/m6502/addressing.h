// The 6502's registers and addressing modes.
//
// The HuC6280 shares them, the arithmetic and most instructions, as templates over a `Cpu`: a
// struct derived from `Registers` that adds what differs.
//
//     physical(address)      the bus address of a logical one, and `Memory`, that bus
//     zero_page              its logical address; the stack is the page after it
//     cleared_by_results     bits of P that go whenever N and Z are set
//     page_crossing_cycles   the cost of leaving the page, in a branch or with (zp),Y
//     taken_branch_cycles
//     jump(target)
#pragma once

#include "core/bus.h"
#include "cpu/arithmetic.h"
#include "cpu/mapped_fetch.h"

namespace vesk::m6502 {

inline constexpr u8 FLAG_C = 0x01;
inline constexpr u8 FLAG_Z = 0x02;
inline constexpr u8 FLAG_I = 0x04;
inline constexpr u8 FLAG_D = 0x08;
inline constexpr u8 FLAG_B = 0x10;
inline constexpr u8 FLAG_V = 0x40;
inline constexpr u8 FLAG_N = 0x80;

struct Registers {
    u16 pc = 0;
    u8 a = 0, x = 0, y = 0;
    u8 s = 0;
    u8 p = 0;
    u8 zp = 0;  // this and `ea`: what the last instruction worked out, for the register display

    int icount = 0;
    u16 prev_pc = 0;  // beside `pc`, the two stores would be merged into one slower one
    u16 ea = 0;
    IrqAckCallback irq_callback = nullptr;

    bool flag(u8 mask) const { return p & mask; }
    void set_flags(u8 affected, u8 flags) { p = (p & ~affected) | flags; }

    void acknowledge(int line) const {
        if (irq_callback) irq_callback(line);
    }
};

using ByteRegister = u8 Registers::*;
inline constexpr ByteRegister A = &Registers::a;
inline constexpr ByteRegister X = &Registers::x;
inline constexpr ByteRegister Y = &Registers::y;
inline constexpr ByteRegister S = &Registers::s;
inline constexpr ByteRegister P = &Registers::p;

// --- Memory. Words go a byte at a time, low byte first. -----------------------------------------

template <typename Cpu>
inline u8 read(Cpu& cpu, u16 address) {
    return Cpu::Memory::read_byte(cpu.physical(address));
}

template <typename Cpu>
inline void write(Cpu& cpu, u16 address, u8 value) {
    Cpu::Memory::write_byte(cpu.physical(address), value);
}

template <typename Cpu>
inline u16 read16(Cpu& cpu, u16 address) {
    const u8 low = read(cpu, address);
    return make_word(read(cpu, address + 1), low);
}

template <typename Cpu>
inline void write16(Cpu& cpu, u16 address, u16 value) {
    write(cpu, address, low_byte(value));
    write(cpu, address + 1, high_byte(value));
}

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

// --- Addressing modes ---------------------------------------------------------------------------

enum Mode {
    IMMEDIATE,
    ZERO_PAGE,
    ZERO_PAGE_X,
    ZERO_PAGE_Y,
    ABSOLUTE,
    ABSOLUTE_X,
    ABSOLUTE_Y,
    INDIRECT,    // (zp)
    X_INDIRECT,  // (zp,X)
    INDIRECT_Y,  // (zp),Y
};

// Sums wrap within the zero page, pointers too.
template <typename Cpu>
inline u16 in_zero_page(Cpu& cpu, u8 offset) {
    cpu.zp = offset;
    return Cpu::zero_page + offset;
}

template <typename Cpu>
inline u16 zero_page_pointer(Cpu& cpu, u8 offset) {
    const u8 low = read(cpu, Cpu::zero_page + offset);
    return make_word(read(cpu, in_zero_page(cpu, offset + 1)), low);
}

// `base + offset`, paying for it if that is in another page.
template <typename Cpu>
inline u16 timed_sum(Cpu& cpu, u16 base, int offset) {
    const u16 sum = base + offset;
    if (high_byte(sum) != high_byte(base)) cpu.icount -= Cpu::page_crossing_cycles;
    return sum;
}

template <Mode M, typename Cpu>
inline u16 effective_address(Cpu& cpu) {
    static_assert(M != IMMEDIATE);
    if constexpr (M == ZERO_PAGE) cpu.ea = in_zero_page(cpu, fetch_operand(cpu));
    if constexpr (M == ZERO_PAGE_X) cpu.ea = in_zero_page(cpu, fetch_operand(cpu) + cpu.x);
    if constexpr (M == ZERO_PAGE_Y) cpu.ea = in_zero_page(cpu, fetch_operand(cpu) + cpu.y);
    if constexpr (M == ABSOLUTE) cpu.ea = fetch_operand16(cpu);
    if constexpr (M == ABSOLUTE_X) cpu.ea = fetch_operand16(cpu) + cpu.x;
    if constexpr (M == ABSOLUTE_Y) cpu.ea = fetch_operand16(cpu) + cpu.y;
    if constexpr (M == INDIRECT) cpu.ea = zero_page_pointer(cpu, fetch_operand(cpu));
    if constexpr (M == X_INDIRECT) cpu.ea = zero_page_pointer(cpu, fetch_operand(cpu) + cpu.x);
    if constexpr (M == INDIRECT_Y) {
        cpu.ea = timed_sum(cpu, zero_page_pointer(cpu, fetch_operand(cpu)), cpu.y);
    }
    return cpu.ea;
}

template <Mode M, typename Cpu>
inline u8 operand(Cpu& cpu) {
    if constexpr (M == IMMEDIATE) {
        return fetch_operand(cpu);
    } else {
        return read(cpu, effective_address<M>(cpu));
    }
}

}  // namespace vesk::m6502
