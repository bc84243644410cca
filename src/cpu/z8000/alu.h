// The Z8002's operations on bytes, words and longs, with their flags.
#pragma once

#include <algorithm>

#include "cpu/z8000/state.h"

namespace vesk::z8000 {

inline constexpr u16 FLAGS_ZS = FLAG_Z | FLAG_S;
inline constexpr u16 FLAGS_CZSV = FLAG_C | FLAGS_ZS | FLAG_V;

template <typename T>
u16 zero_and_sign(T value) {
    return flag_if(value == 0, FLAG_Z) | flag_if(is_negative(value), FLAG_S);
}

// Codes 8 to 15 are the opposites of 0 to 7.
constexpr bool condition_holds(unsigned code, u16 fcw) {
    // S differing from V is a signed less-than, even when the difference has wrapped. Code 0 never
    // holds, so code 8 always does; code 14 is the opposite of 6 and needs Z clear.
    const bool carry = fcw & FLAG_C, zero = fcw & FLAG_Z;
    const bool sign = fcw & FLAG_S, overflow = fcw & FLAG_V;
    const bool less = sign != overflow;
    const bool tests[] = {false, less, less || zero, carry || zero, overflow, sign, zero, carry};
    return tests[code % 8] != (code >= 8);
}

// For each value of the flags C, Z, S and V, a bit for each condition code.
inline constexpr auto true_conditions = [] {
    // The index is FCW bits 4 to 7 moved down: V counts 1, S 2, Z 4 and C 8. With Z alone, entry 4
    // has bits 2, 3 and 6 set among the codes below 8.
    std::array<u16, 16> table{};
    for (unsigned flags = 0; flags < 16; ++flags) {
        for (unsigned code = 0; code < 16; ++code) {
            table[flags] |= condition_holds(code, flags << 4) << code;
        }
    }
    return table;
}();

inline bool condition(unsigned code) { return bit(true_conditions[bits(cpu.fcw, 4, 4)], code); }

// --- Sums ---

template <typename T>
void set_sum_flags(AluResult<T> sum) {
    set_flags(FLAGS_CZSV, flag_if(sum.carry, FLAG_C) | zero_and_sign(sum.value) |
                              flag_if(sum.overflow, FLAG_V));
}

// Byte sums also prepare for DAB.
template <typename T>
T finish_sum(AluResult<T> sum, u16 direction) {
    set_sum_flags(sum);
    // Wider sums leave D and H alone, so DAB can still follow a byte sum after them.
    if (sizeof(T) == 1) set_flags(FLAG_D | FLAG_H, direction | flag_if(sum.half_carry(), FLAG_H));
    return sum.value;
}

template <typename T>
T finish_count(AluResult<T> sum) {
    // C is not in the mask, so a loop can count with INC or DEC and keep the carry of a longer
    // sum.
    set_flags(FLAGS_ZS | FLAG_V, zero_and_sign(sum.value) | flag_if(sum.overflow, FLAG_V));
    return sum.value;
}

template <typename T>
T finish_logic(T value) {
    set_flags(FLAGS_ZS, zero_and_sign(value));
    if (sizeof(T) == 1) set_flag(FLAG_V, has_even_parity(value));
    return value;
}

// Bits 8 to 15 of a byte do not exist.
template <typename T>
T bit_mask(unsigned n) {
    return T(1u << n);
}

enum Operation { ADD, ADC, SUB, SBC, INC, DEC, AND, OR, XOR, SET, RES, CP, BIT };

constexpr bool only_sets_flags(Operation operation) { return operation == CP || operation == BIT; }

template <Operation Op, typename T>
T operate(T a, T b) {
    // SET and RES touch no flags. CP and BIT break out and give back `a` unchanged.
    switch (Op) {
    case ADD: return finish_sum(alu_add(a, b), 0);
    case ADC: return finish_sum(alu_add(a, b, flag(FLAG_C)), 0);
    case SUB: return finish_sum(alu_subtract(a, b), FLAG_D);
    case SBC: return finish_sum(alu_subtract(a, b, flag(FLAG_C)), FLAG_D);
    case INC: return finish_count(alu_add(a, b));
    case DEC: return finish_count(alu_subtract(a, b));
    case AND: return finish_logic<T>(a & b);
    case OR: return finish_logic<T>(a | b);
    case XOR: return finish_logic<T>(a ^ b);
    case SET: return a | bit_mask<T>(b);
    case RES: return a & ~bit_mask<T>(b);
    case CP: set_sum_flags(alu_subtract(a, b)); break;
    case BIT: set_flag(FLAG_Z, (a & bit_mask<T>(b)) == 0); break;
    }
    return a;
}

inline u8 decimal_adjusted(u8 value) {
    // After an addition, a digit is corrected if it carried or exceeds 9: 0x15 + 0x27 leaves 0x3c,
    // which becomes 0x42. After a subtraction only H and C decide: 0x2d with H set becomes 0x27.
    // Both tests need the uncorrected value: 0x9a gets 0x66 added and ends as 0 with C and Z.
    const bool after_addition = !flag(FLAG_D);
    const bool low = flag(FLAG_H) || (after_addition && (value & 0x0f) > 9);
    const bool high = flag(FLAG_C) || (after_addition && value > 0x99);
    const u8 correction = (low ? 0x06 : 0) | (high ? 0x60 : 0);
    value = after_addition ? value + correction : value - correction;
    set_flags(FLAG_C | FLAGS_ZS, flag_if(high, FLAG_C) | zero_and_sign(value));
    return value;
}

// --- Multiplication and division ---

template <typename T>
using Double = std::conditional_t<sizeof(T) == 2, u32, u64>;

template <typename T>
constexpr auto as_signed(T value) {
    return std::make_signed_t<T>(value);
}

template <typename T>
constexpr bool fits_in(i64 value) {
    // Cut to T and widened with its sign, a value survives only if it was in range: for a word
    // 32767 does, but 32768 comes back as -32768.
    return value == as_signed(T(value));
}

template <typename T>
constexpr T negated_if(bool negate, T value) {
    // The lowest value is its own negative: 0x8000 stays 0x8000, which is the right magnitude once
    // it is read as unsigned, as the division does.
    return negate ? T(0 - value) : value;
}

template <typename T>
Double<T> product_of(T a, T b) {
    const i64 product = i64{as_signed(a)} * as_signed(b);
    // C tells that the product needs its upper half: the words 0x4000 and 2 give 32768, too much
    // for a signed word.
    set_flags(FLAGS_CZSV, zero_and_sign(u64(product)) | flag_if(!fits_in<T>(product), FLAG_C));
    return Double<T>(product);
}

// The remainder in the upper half, and the quotient in the lower.
template <typename T>
Double<T> divided(Double<T> dividend, T divisor) {
    if (divisor == 0) {
        set_flags(FLAGS_CZSV, FLAG_Z | FLAG_V);
        return dividend;
    }
    // Magnitudes are divided and the signs put back afterwards, the remainder taking the
    // dividend's. For -7 by 2, 3 and 1 become -3 and -1.
    const Double<T> numerator = negated_if(is_negative(dividend), dividend);
    const T denominator = negated_if(is_negative(divisor), divisor);
    const T remainder = negated_if(is_negative(dividend), T(numerator % denominator));
    const bool signs_differ = is_negative(dividend) != is_negative(divisor);
    i64 quotient = as_signed(negated_if<Double<T>>(signs_differ, numerator / denominator));

    if (fits_in<T>(quotient)) {
        set_flags(FLAGS_CZSV, zero_and_sign(T(quotient)));
    } else if (fits_in<T>(quotient >> 1)) {
        // The quotient is one bit too wide, as 40000 is for a word. Only its sign is kept, as 0 or
        // -1, and C joins V.
        quotient = quotient < 0 ? -1 : 0;
        set_flags(FLAGS_CZSV, FLAG_C | FLAG_V | zero_and_sign(T(quotient)));
    } else {
        set_flags(FLAGS_CZSV, FLAG_V);
    }
    return Double<T>{remainder} << bit_count<T> | T(quotient);
}

// --- Shifts and rotates ---

enum Rotation { RL, RR, RLC, RRC };

template <Rotation Kind, typename T>
T rotated_once(T value) {
    constexpr bool left = Kind == RL || Kind == RLC;
    const bool leaving = left ? is_negative(value) : bit(value, 0);
    // RLC and RRC bring in the old C, so it must be read before the next line replaces it. With C
    // clear, 0x80 becomes 0x01 by RL but 0x00 by RLC; both set C.
    const bool entering = Kind == RLC || Kind == RRC ? flag(FLAG_C) : leaving;
    set_flag(FLAG_C, leaving);
    return left ? T(value << 1 | entering) : T(value >> 1 | flag_if(entering, sign_bit<T>));
}

enum Shift { logical, arithmetic };

// To the left for a positive count. Sets C, Z and S.
template <Shift Kind, typename T>
T shifted(T value, int count) {
    // One place more than the width, and nothing of the operand is left, not even in the carry.
    const unsigned places = std::min<unsigned>(count < 0 ? -count : count, bit_count<T> + 1);
    bool carry = false;
    if (count > 0) {
        // The last bit to leave lands just above the width: the byte 0x81 moved one place is
        // 0x102, which gives a carry of 1 and the value 0x02.
        const u64 wide = u64{value} << places;
        carry = bit(wide, bit_count<T>);
        value = T(wide);
    } else if (count < 0) {
        const i64 wide = Kind == arithmetic ? i64{as_signed(value)} : i64{value};
        carry = bit(wide, places - 1);
        value = T(wide >> places);
    }
    set_flags(FLAG_C | FLAGS_ZS, flag_if(carry, FLAG_C) | zero_and_sign(value));
    return value;
}

template <typename T>
void set_overflow_on_sign_change(T before, T after) {
    set_flag(FLAG_V, is_negative<T>(before ^ after));
}

}  // namespace vesk::z8000
