// The 6502's operations, each the parameter of an addressing mode: those that consume an operand,
// and those that give a changed one back.
#pragma once

#include "cpu/m6502/addressing.h"

namespace vesk::m6502 {

// The mask also holds the model's `cleared_by_results`, which the new values lack, so those flags
// drop with each result that passes here. N has the same place in the flags as the sign has in a
// byte, and needs no shifting.
template <typename Cpu>
inline u8 set_nz(Cpu& cpu, u8 value) {
    cpu.set_flags(FLAG_N | FLAG_Z | Cpu::cleared_by_results,
                  (value & FLAG_N) | flag_if(value == 0, FLAG_Z));
    return value;
}

// Works on the registers alone, so unlike set_nz it leaves the model's `cleared_by_results` flags
// as they are.
inline void set_carry(M6502Registers& cpu, bool carry) {
    cpu.set_flags(FLAG_C, flag_if(carry, FLAG_C));
}

inline void set_carry_and_overflow(M6502Registers& cpu, bool carry, bool overflow) {
    cpu.set_flags(FLAG_C | FLAG_V, flag_if(carry, FLAG_C) | flag_if(overflow, FLAG_V));
}

// N and V keep their values here, where test_masked would copy them from the operand.
inline void set_zero(M6502Registers& cpu, bool zero) {
    cpu.set_flags(FLAG_Z, flag_if(zero, FLAG_Z));
}

// --- Consuming an operand -----------------------------------------------------------------------

template <ByteRegister R, typename Cpu>
inline void load(Cpu& cpu, u8 value) {
    cpu.*R = set_nz(cpu, value);
}

template <typename Cpu>
inline void bitwise_or(Cpu& cpu, u8 value) {
    load<A>(cpu, cpu.a | value);
}

template <typename Cpu>
inline void bitwise_and(Cpu& cpu, u8 value) {
    load<A>(cpu, cpu.a & value);
}

template <typename Cpu>
inline void exclusive_or(Cpu& cpu, u8 value) {
    load<A>(cpu, cpu.a ^ value);
}

template <ByteRegister R, typename Cpu>
inline void compare(Cpu& cpu, u8 value) {
    // C means that no borrow was needed. 0x10 against 0x20 clears C and the difference wraps to
    // 0xf0, setting N; equal values set C and Z.
    set_carry(cpu, cpu.*R >= value);
    set_nz(cpu, cpu.*R - value);
}

// N and V copy the operand's top bits.
template <typename Cpu>
inline void test_masked(Cpu& cpu, u8 value, u8 mask) {
    cpu.set_flags(FLAG_N | FLAG_V | FLAG_Z | Cpu::cleared_by_results,
                  (value & (FLAG_N | FLAG_V)) | flag_if(!(value & mask), FLAG_Z));
}

template <typename Cpu>
inline void bit_test(Cpu& cpu, u8 value) {
    test_masked(cpu, value, cpu.a);
}

// A template argument, so a model without decimal mode compiles no test of D into ADC and SBC.
enum DecimalMode {
    NO_DECIMAL,    // D is stored and ignored
    NMOS_DECIMAL,  // N and Z come from half-finished results
    CMOS_DECIMAL,  // N and Z describe the result
};

// These two adjust the binary result, whose flags have been set.
template <typename Cpu>
u8 decimal_sum(Cpu& cpu, u8 a, u8 value, bool carry) {
    // 0x58 + 0x46 + 1: low is 15, adjusted to 0x15, and high becomes 0xa0, then 0x100. That sets C
    // and returns 0x05, for 105.
    int low = (a & 0x0f) + (value & 0x0f) + carry;
    int high = (a & 0xf0) + (value & 0xf0);
    if (low > 9) {
        low += 6;
        high += 0x10;
    }
    // N and V come from the high digit after the low one's carry but before its own adjustment. Z
    // stays as the binary sum left it.
    cpu.set_flags(FLAG_N, high & FLAG_N);
    const bool overflow = is_negative<u8>(~(a ^ value) & (a ^ high));
    if (high > 0x90) high += 0x60;
    set_carry_and_overflow(cpu, high > 0xff, overflow);
    return (high & 0xf0) | (low & 0x0f);
}

constexpr u8 decimal_difference(u8 a, u8 value, bool borrow) {
    // 0x42 - 0x15: low is -3, then -9, whose last four bits are 7; high drops from 0x30 to 0x20,
    // giving 0x27.
    int low = (a & 0x0f) - (value & 0x0f) - borrow;
    int high = (a & 0xf0) - (value & 0xf0);
    if (low < 0) {
        low -= 6;
        high -= 0x10;
    }
    if (high < 0) high -= 0x60;
    return (high & 0xf0) | (low & 0x0f);
}

template <DecimalMode Decimal, typename Cpu>
inline void add_with_carry(Cpu& cpu, u8 value) {
    // A and C are saved because the binary sum overwrites both before decimal_sum needs them.
    const u8 a = cpu.a;
    const bool carry = cpu.flag(FLAG_C);
    const AluResult<u8> sum = alu_add(a, value, carry);
    set_carry_and_overflow(cpu, sum.carry, sum.overflow);
    load<A>(cpu, sum.value);

    if (Decimal != NO_DECIMAL && cpu.flag(FLAG_D)) [[unlikely]] {
        cpu.a = decimal_sum(cpu, a, value, carry);
        // 0x99 + 0x01 gives 0x00. Without this step, N would be set and Z clear.
        if (Decimal == CMOS_DECIMAL) set_nz(cpu, cpu.a);
    }
}

template <DecimalMode Decimal, typename Cpu>
inline void subtract_with_carry(Cpu& cpu, u8 value) {
    const u8 a = cpu.a;
    // The 6502's C is an inverted borrow, so it is turned round on the way in and again on the way
    // out.
    const bool borrow = !cpu.flag(FLAG_C);
    const AluResult<u8> rest = alu_subtract(a, value, borrow);
    set_carry_and_overflow(cpu, !rest.carry, rest.overflow);
    load<A>(cpu, rest.value);

    if (Decimal != NO_DECIMAL && cpu.flag(FLAG_D)) [[unlikely]] {
        // C and V stay those of the binary subtraction.
        cpu.a = decimal_difference(a, value, borrow);
        if (Decimal == CMOS_DECIMAL) set_nz(cpu, cpu.a);
    }
}

// --- Changing an operand ------------------------------------------------------------------------

template <typename Cpu>
inline u8 increment(Cpu& cpu, u8 value) {
    return set_nz(cpu, value + 1);
}

template <typename Cpu>
inline u8 decrement(Cpu& cpu, u8 value) {
    return set_nz(cpu, value - 1);
}

template <typename Cpu>
inline u8 shift_left(Cpu& cpu, u8 value) {
    set_carry(cpu, bit(value, 7));
    return set_nz(cpu, value << 1);
}

template <typename Cpu>
inline u8 shift_right(Cpu& cpu, u8 value) {
    set_carry(cpu, bit(value, 0));
    return set_nz(cpu, value >> 1);
}

template <typename Cpu>
inline u8 rotate_left(Cpu& cpu, u8 value) {
    // The old carry must be taken in before set_carry replaces it with the bit that falls out.
    const u8 result = value << 1 | cpu.flag(FLAG_C);
    set_carry(cpu, bit(value, 7));
    return set_nz(cpu, result);
}

template <typename Cpu>
inline u8 rotate_right(Cpu& cpu, u8 value) {
    const u8 result = value >> 1 | cpu.flag(FLAG_C) << 7;
    set_carry(cpu, bit(value, 0));
    return set_nz(cpu, result);
}

// TSB and TRB; which flags they set is for the model's `Test` to say.
template <auto Test, bool Set, typename Cpu>
inline u8 test_and_change(Cpu& cpu, u8 value) {
    // The flags judge the operand as it was read, before the bits of A are set or cleared in it.
    Test(cpu, value);
    return Set ? value | cpu.a : value & ~cpu.a;
}

template <unsigned Bit, bool Set, typename Cpu>
inline u8 change_bit(Cpu&, u8 value) {
    return with_bit(value, Bit, Set);
}

}  // namespace vesk::m6502
