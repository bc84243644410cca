// The registers of the 6502 and its relatives.
//
// The HuC6280 shares them, the arithmetic and most instructions, as templates over a `Cpu`: a
// struct derived from `M6502Registers` that adds what differs.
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

namespace vesk::m6502 {

inline constexpr u8 FLAG_C = 0x01;
inline constexpr u8 FLAG_Z = 0x02;
inline constexpr u8 FLAG_I = 0x04;
inline constexpr u8 FLAG_D = 0x08;
inline constexpr u8 FLAG_B = 0x10;
inline constexpr u8 FLAG_V = 0x40;
inline constexpr u8 FLAG_N = 0x80;

struct M6502Registers {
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

using ByteRegister = u8 M6502Registers::*;
inline constexpr ByteRegister A = &M6502Registers::a;
inline constexpr ByteRegister X = &M6502Registers::x;
inline constexpr ByteRegister Y = &M6502Registers::y;
inline constexpr ByteRegister S = &M6502Registers::s;
inline constexpr ByteRegister P = &M6502Registers::p;

}  // namespace vesk::m6502
