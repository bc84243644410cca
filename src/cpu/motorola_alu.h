// The arithmetic and condition codes of Motorola's 8-bit processors: the 6800, 6805 and 6809.
//
// Every operation takes the condition-code register first and gives its result. They come in two
// shapes, `T(u8& cc, T value)` and `T(u8& cc, T accumulator, T operand)`, so that one can be the
// parameter of an addressing mode. T is u8, u16 or u32.
#pragma once

#include "cpu/arithmetic.h"

namespace vesk {

// Where a family keeps its flags, and the few rules in which the families differ.
struct MotorolaRules {
    u8 half_carry = 0x20;
    u8 negative = 0x08;
    u8 zero = 0x04;
    u8 overflow = 0x02;  // 0 if there is no such flag
    u8 carry = 0x01;

    bool right_shifts_set_overflow = false;  // to N xor C, as left shifts do
    bool test_clears_carry = false;
    bool clear_keeps_carry = false;
};

template <MotorolaRules Rules>
struct MotorolaAlu {
    static constexpr u8 H = Rules.half_carry;
    static constexpr u8 N = Rules.negative;
    static constexpr u8 Z = Rules.zero;
    static constexpr u8 V = Rules.overflow;
    static constexpr u8 C = Rules.carry;

    static constexpr void set_flags(u8& cc, u8 affected, u8 flags) {
        cc = (cc & ~affected) | (flags & affected);
    }

    template <typename T>
    static constexpr u8 sign_and_zero(T value) {
        return flag_if(is_negative(value), N) | flag_if(value == 0, Z);
    }

    // The flags of a load, a store or a logical result: N and Z, with V cleared.
    template <typename T>
    static constexpr T logical(u8& cc, T value) {
        set_flags(cc, N | Z | V, sign_and_zero(value));
        return value;
    }

    // Files those of a sum's or difference's flags that are `affected`.
    template <typename T>
    static constexpr T arithmetic(u8& cc, u8 affected, AluResult<T> result) {
        set_flags(cc, affected,
                  flag_if(result.half_carry(), H) | sign_and_zero(result.value) |
                      flag_if(result.overflow, V) | flag_if(result.carry, C));
        return result.value;
    }

    // --- An accumulator and an operand. Those that only test give the accumulator back. ---

    template <typename T>
    static constexpr T add(u8& cc, T a, T b) {
        return arithmetic(cc, sum_flags<T>, alu_add(a, b));
    }

    template <typename T>
    static constexpr T add_with_carry(u8& cc, T a, T b) {
        return arithmetic(cc, sum_flags<T>, alu_add(a, b, cc & C));
    }

    template <typename T>
    static constexpr T subtract(u8& cc, T a, T b) {
        return arithmetic(cc, N | Z | V | C, alu_subtract(a, b));
    }

    template <typename T>
    static constexpr T subtract_with_carry(u8& cc, T a, T b) {
        return arithmetic(cc, N | Z | V | C, alu_subtract(a, b, cc & C));
    }

    template <typename T>
    static constexpr T compare(u8& cc, T a, T b) {
        subtract(cc, a, b);
        return a;
    }

    template <typename T>
    static constexpr T load(u8& cc, T, T b) {
        return logical(cc, b);
    }

    template <typename T>
    static constexpr T bitwise_and(u8& cc, T a, T b) {
        return logical<T>(cc, a & b);
    }

    template <typename T>
    static constexpr T bitwise_or(u8& cc, T a, T b) {
        return logical<T>(cc, a | b);
    }

    template <typename T>
    static constexpr T exclusive_or(u8& cc, T a, T b) {
        return logical<T>(cc, a ^ b);
    }

    template <typename T>
    static constexpr T bit_test(u8& cc, T a, T b) {
        bitwise_and(cc, a, b);
        return a;
    }

    // --- One operand ---

    template <typename T>
    static constexpr T negate(u8& cc, T value) {
        return subtract<T>(cc, 0, value);
    }

    template <typename T>
    static constexpr T complement(u8& cc, T value) {
        cc |= C;
        return logical(cc, T(~value));
    }

    template <typename T>
    static constexpr T increment(u8& cc, T value) {
        return arithmetic(cc, N | Z | V, alu_add<T>(value, 1));
    }

    template <typename T>
    static constexpr T decrement(u8& cc, T value) {
        return arithmetic(cc, N | Z | V, alu_subtract<T>(value, 1));
    }

    template <typename T>
    static constexpr T test(u8& cc, T value) {
        if (Rules.test_clears_carry) cc &= ~C;
        return logical(cc, value);
    }

    template <typename T>
    static constexpr T clear(u8& cc, T) {
        if (!Rules.clear_keeps_carry) cc &= ~C;
        return logical<T>(cc, 0);
    }

    template <typename T>
    static constexpr T shift_left(u8& cc, T value) {
        return arithmetic(cc, N | Z | V | C, alu_add(value, value));
    }

    template <typename T>
    static constexpr T rotate_left(u8& cc, T value) {
        return arithmetic(cc, N | Z | V | C, alu_add(value, value, cc & C));
    }

    template <typename T>
    static constexpr T shift_right(u8& cc, T value) {
        return shift_in_from_top(cc, value, false);
    }

    template <typename T>
    static constexpr T shift_right_arithmetic(u8& cc, T value) {
        return shift_in_from_top(cc, value, is_negative(value));
    }

    template <typename T>
    static constexpr T rotate_right(u8& cc, T value) {
        return shift_in_from_top(cc, value, cc & C);
    }

    // DAA may set the carry but never clears it.
    static constexpr u8 decimal_adjust(u8& cc, u8 value) {
        u8 correction = 0;
        if ((value & 0x0f) > 9 || (cc & H)) correction |= 0x06;
        if (value > 0x99 || (cc & C)) correction |= 0x60;
        const AluResult<u8> sum = alu_add(value, correction);
        cc |= flag_if(sum.carry, C);
        return logical(cc, sum.value);
    }

    // Whether a branch is taken, by the low digit of its opcode; an odd one is the opposite of the
    // one before. The 6805 shares only the first eight.
    static constexpr bool condition(u8 cc, unsigned opcode) {
        const bool less = bool(cc & N) != bool(cc & V);
        bool holds = true;  // BRA
        switch (opcode & 0x0e) {
        case 0x2: holds = !(cc & (C | Z)); break;     // BHI
        case 0x4: holds = !(cc & C); break;           // BCC
        case 0x6: holds = !(cc & Z); break;           // BNE
        case 0x8: holds = !(cc & V); break;           // BVC
        case 0xa: holds = !(cc & N); break;           // BPL
        case 0xc: holds = !less; break;               // BGE
        case 0xe: holds = !less && !(cc & Z); break;  // BGT
        }
        return holds != bit(opcode, 0);
    }

private:
    // Only a sum of bytes has a half carry.
    template <typename T>
    static constexpr u8 sum_flags = flag_if(sizeof(T) == 1, H) | N | Z | V | C;

    template <typename T>
    static constexpr T shift_in_from_top(u8& cc, T value, bool top) {
        const T result = value >> 1 | flag_if(top, sign_bit<T>);
        const bool carry = bit(value, 0);
        set_flags(cc, N | Z | C | flag_if(Rules.right_shifts_set_overflow, V),
                  sign_and_zero(result) | flag_if(top != carry, V) | flag_if(carry, C));
        return result;
    }
};

}  // namespace vesk
