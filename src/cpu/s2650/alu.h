// The 2650's arithmetic, logic, comparisons and rotations, and the condition code that they set.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/s2650/state.h"

namespace vesk::s2650 {

// The values of CC, and of the condition field that tests it.
enum Condition : u32 { ZERO, POSITIVE, NEGATIVE, ALWAYS };

inline void set_condition(Condition condition) { assign(cpu.psl, CC, condition << 6); }
inline void set_condition_by(int value) {
    set_condition(Condition((value > 0) | (value < 0) << 1));
}

inline void load(u8& reg, u8 value) {
    reg = value;
    set_condition_by(i8(value));
}

inline void exclusive_or(u8& reg, u8 value) { load(reg, reg ^ value); }
inline void logical_and(u8& reg, u8 value) { load(reg, reg & value); }
inline void inclusive_or(u8& reg, u8 value) { load(reg, reg | value); }

// Without WC the carry in is that of a plain sum or difference.
inline void sum(u8& reg, u8 value, bool plain_carry) {
    const auto result = alu_add(reg, value, cpu.psl & WC ? cpu.psl & CARRY : plain_carry);
    assign(cpu.psl, CARRY | IDC | OVF,
           flag_if(result.carry, CARRY) | flag_if(result.half_carry(), IDC) |
               flag_if(result.overflow, OVF));
    load(reg, result.value);
}

// After a subtraction, both carries are set where nothing was borrowed.
inline void add(u8& reg, u8 value) { sum(reg, value, false); }
inline void subtract(u8& reg, u8 value) { sum(reg, ~value, true); }

inline void compare(u8& reg, u8 value) {
    set_condition_by(cpu.psl & COM ? reg - value : i8(reg) - i8(value));
}

inline void test_under_mask(u8 value, u8 mask) {
    set_condition((value & mask) == mask ? ZERO : NEGATIVE);
}

// A decimal sum starts with a bias of 0x66, which stays in each digit that did not carry.
inline void decimal_adjust(u8& reg) {
    if (!(cpu.psl & CARRY)) reg -= 0x60;
    if (!(cpu.psl & IDC)) reg -= 0x06;
}

inline void finish_rotation(u8& reg, u8 result, bool bit_out) {
    if (cpu.psl & WC) assign(cpu.psl, CARRY | IDC, flag_if(bit_out, CARRY) | (result & IDC));
    assign(cpu.psl, OVF, flag_if(is_negative<u8>(reg ^ result), OVF));
    load(reg, result);
}

inline bool rotated_in(bool bit_out) { return cpu.psl & WC ? cpu.psl & CARRY : bit_out; }

inline void rotate_left(u8& reg) {
    finish_rotation(reg, reg << 1 | rotated_in(bit(reg, 7)), bit(reg, 7));
}

inline void rotate_right(u8& reg) {
    finish_rotation(reg, reg >> 1 | rotated_in(bit(reg, 0)) << 7, bit(reg, 0));
}

}  // namespace vesk::s2650
