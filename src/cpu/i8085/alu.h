// The arithmetic of the 8080 and 8085A. It subtracts by adding the complement, and inverts only the
// carry afterwards: so the auxiliary carry of a difference is set when there was no borrow.
#pragma once

#include "cpu/i8085/state.h"

namespace vesk::i8085 {

// Computes results and flags for the accumulator instructions on the shared `cpu`. The 8-bit
// helpers write the flags themselves but return the result, so the caller decides whether to store
// it. Sign, zero and parity come from this table, which is built at compile time.
inline constexpr auto i8085_flags_zsp = [] {
    std::array<u8, 256> flags{};
    for (unsigned value = 0; value < flags.size(); ++value) {
        // The sign is masked straight out of the value, which works because the flag sits in bit 7
        // as well.
        flags[value] = (value & FLAG_S) | flag_if(value == 0, FLAG_Z) |
                       flag_if(has_even_parity(value), FLAG_P);
    }
    return flags;
}();

// Builds a whole flag byte: flags that are not passed in end up clear unless the caller adds them.
inline u8 result_flags(u8 value, bool half_carry, bool carry) {
    return i8085_flags_zsp[value] | flag_if(half_carry, FLAG_H) | flag_if(carry, FLAG_C);
}

inline u8 add(u8 value, bool carry) {
    const auto sum = alu_add(cpu.a(), value, carry);
    cpu.f() = result_flags(sum.value, sum.half_carry(), sum.carry);
    return sum.value;
}

// 0x10 - 0x01 borrows from the high digit, so the half carry is clear; 0x13 - 0x01 sets it.
inline u8 subtract(u8 value, bool borrow) {
    const auto rest = alu_subtract(cpu.a(), value, borrow);
    cpu.f() = result_flags(rest.value, !rest.half_carry(), rest.carry) | FLAG_N;
    return rest.value;
}

inline u8 logical(u8 result, bool half_carry = false) {
    cpu.f() = result_flags(result, half_carry, false);
    return result;
}

// On the 8080 the half carry is bit 3 of the OR of both operands: 0x08 & 0x01 is 0, yet sets it.
inline u8 logical_and(u8 value) {
    return logical(cpu.a() & value, cpu.is_8085 || bit(cpu.a() | value, 3));
}

// In the order of their opcode field.
enum Operation { ADD, ADC, SUB, SBB, ANA, XRA, ORA, CMP };

template <Operation Which>
inline void accumulate(u8 value) {
    switch (Which) {
    case ADD: cpu.a() = add(value, false); break;
    case ADC: cpu.a() = add(value, cpu.flag(FLAG_C)); break;
    case SUB: cpu.a() = subtract(value, false); break;
    case SBB: cpu.a() = subtract(value, cpu.flag(FLAG_C)); break;
    case ANA: cpu.a() = logical_and(value); break;
    case XRA: cpu.a() = logical(cpu.a() ^ value); break;
    case ORA: cpu.a() = logical(cpu.a() | value); break;
    // Keeps the flags and drops the difference.
    case CMP: subtract(value, false); break;
    }
}

// Passes the old carry through, so 0xff becomes 0 with the carry unchanged.
inline u8 incremented(u8 value) {
    const auto sum = alu_add<u8>(value, 1);
    cpu.f() = result_flags(sum.value, sum.half_carry(), cpu.flag(FLAG_C));
    return sum.value;
}

inline u8 decremented(u8 value) {
    const auto rest = alu_subtract<u8>(value, 1);
    cpu.f() = result_flags(rest.value, !rest.half_carry(), cpu.flag(FLAG_C)) | FLAG_N;
    return rest.value;
}

// Only the low byte is tested: 0x12ff to 0x1300 sets the flag.
inline void increment_pair(u16& pair) {
    cpu.set_flags(FLAG_WRAP, flag_if(low_byte(++pair) == 0x00, FLAG_WRAP));
}

inline void decrement_pair(u16& pair) {
    cpu.set_flags(FLAG_WRAP, flag_if(low_byte(--pair) == 0xff, FLAG_WRAP));
}

inline void set_carry(bool carry) { cpu.set_flags(FLAG_C | FLAG_N, flag_if(carry, FLAG_C)); }

inline void add_to_hl(u16 value) {
    const auto sum = alu_add(cpu.hl, value);
    cpu.hl = sum.value;
    cpu.set_flags(FLAG_5 | FLAG_WRAP, 0);
    set_carry(sum.carry);
}

inline void rotate_left(bool entering) {
    // Must come before the shift, which loses bit 7. `entering` was evaluated by the caller, so
    // RAL still gets the old carry.
    set_carry(bit(cpu.a(), 7));
    cpu.a() = cpu.a() << 1 | entering;
}

inline void rotate_right(bool entering) {
    set_carry(bit(cpu.a(), 0));
    cpu.a() = cpu.a() >> 1 | entering << 7;
}

inline void complement() {
    cpu.a() = ~cpu.a();
    cpu.f() |= FLAG_N;
}

// The chip does not know whether it added or subtracted last: it always adjusts as for a sum.
inline void decimal_adjust() {
    const bool units_overflowed = cpu.flag(FLAG_H) || bits(cpu.a(), 0, 4) > 9;
    // Compares the whole byte, as correcting the units may carry into the tens: 0x9a needs 0x66
    // and becomes 0x00.
    const bool tens_overflowed = cpu.flag(FLAG_C) || cpu.a() > 0x99;
    const u8 correction = (units_overflowed ? 0x06 : 0) | (tens_overflowed ? 0x60 : 0);
    const auto sum = alu_add(cpu.a(), correction);
    cpu.a() = sum.value;
    // Uses `tens_overflowed` because the sum may not carry: 0x20 with the carry set becomes 0x80
    // and keeps it.
    cpu.f() = result_flags(sum.value, sum.half_carry(), tens_overflowed) | (cpu.f() & FLAG_N) |
              (sum.value & (FLAG_5 | FLAG_WRAP));
}

}  // namespace vesk::i8085
