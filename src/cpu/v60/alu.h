// The V60's integer operations. An operation takes the destination's value, then the source's,
// sets the flags and gives the result.
#pragma once

#include <algorithm>

#include "cpu/v60/state.h"

namespace vesk::v60 {

// --- Sums and logic ---

template <typename T>
T with_flags(AluResult<T> sum) {
    cpu.flag_cy = sum.carry;
    cpu.flag_ov = sum.overflow;
    return with_sign_and_zero(sum.value);
}

// Leaves the carry.
template <typename T>
T with_flags(T value, bool overflow = false) {
    cpu.flag_ov = overflow;
    return with_sign_and_zero(value);
}

template <typename T>
T add(T a, T b) {
    return with_flags(alu_add(a, b));
}

template <typename T>
T add_with_carry(T a, T b) {
    return with_flags(alu_add(a, b, cpu.flag_cy));
}

template <typename T>
T subtract(T a, T b) {
    return with_flags(alu_subtract(a, b));
}

template <typename T>
T subtract_with_carry(T a, T b) {
    return with_flags(alu_subtract(a, b, cpu.flag_cy));
}

template <typename T>
T logical_and(T a, T b) {
    return with_flags(T(a & b));
}

template <typename T>
T logical_or(T a, T b) {
    cpu.flag_cy = false;
    return with_flags(T(a | b));
}

template <typename T>
T logical_xor(T a, T b) {
    cpu.flag_cy = false;
    return with_flags(T(a ^ b));
}

// --- Multiplication and division. Dividing by zero leaves the destination as it is. ---

template <typename T>
T multiply(T a, T b) {
    const i64 product = i64{as_signed(a)} * as_signed(b);
    return with_flags(T(product), product != as_signed(T(product)));
}

template <typename T>
T multiply_unsigned(T a, T b) {
    const u64 product = u64{a} * b;
    return with_flags(T(product), product != T(product));
}

template <typename T>
T divide(T a, T b) {
    const i64 quotient = i64{as_signed(a)} / (b == 0 ? 1 : as_signed(b));
    return with_flags(T(quotient), quotient != as_signed(T(quotient)));
}

template <typename T>
T divide_unsigned(T a, T b) {
    return with_flags(T(b == 0 ? a : a / b));
}

template <typename T>
T remainder(T a, T b) {
    return with_flags(T(b == 0 ? a : i64{as_signed(a)} % as_signed(b)));
}

template <typename T>
T remainder_unsigned(T a, T b) {
    return with_flags(T(b == 0 ? a : a % b));
}

inline u64 multiply_extended(u64 pair, u32 factor) {
    return with_sign_and_zero(u64(i64{i32(pair)} * i32(factor)));
}

inline u64 multiply_extended_unsigned(u64 pair, u32 factor) {
    return with_sign_and_zero(u64{u32(pair)} * factor);
}

inline u64 division_result(u64 quotient, u64 rest) {
    return rest << 32 | with_sign_and_zero(u32(quotient));
}

inline u64 divide_extended_unsigned(u64 pair, u32 divisor) {
    if (divisor == 0) return division_result(pair, pair >> 32);
    return division_result(pair / divisor, pair % divisor);
}

inline u64 divide_extended(u64 pair, u32 divisor) {
    if (divisor == 0) return division_result(pair, pair >> 32);
    if (i32(divisor) == -1) return division_result(-pair, 0);  // the host may trap on it
    return division_result(i64(pair) / i32(divisor), i64(pair) % i32(divisor));
}

// --- Shifts and rotates, to the left for a positive count ---

template <typename T>
T rotate(T value, u8 count) {
    value = std::rotl(value, i8(count));
    cpu.flag_cy = count != 0 && (is_negative(count) ? is_negative(value) : bit(value, 0));
    return with_flags(value);
}

template <typename T>
T rotate_through_carry(T value, u8 count) {
    constexpr int ring_size = bit_count<T> + 1;
    const int places = (i8(count) % ring_size + ring_size) % ring_size;
    const u64 ring = u64{cpu.flag_cy} << bit_count<T> | value;
    const u64 turned = ring << places | ring >> (ring_size - places);
    cpu.flag_cy = count != 0 && bit(turned, bit_count<T>);
    return with_flags(T(turned));
}

// `wide` is the value with whatever is to enter from the left above it.
template <typename T>
T shifted(i64 wide, int count) {
    // One place more than the width, and nothing of the value is left, not even in the carry.
    const unsigned places = std::min<unsigned>(count < 0 ? -count : count, bit_count<T> + 1);
    if (count < 0) {
        cpu.flag_cy = bit(wide, places - 1);
        return T(wide >> places);
    }
    const u64 moved = u64{T(wide)} << places;
    cpu.flag_cy = bit(moved, bit_count<T>);
    return T(moved);
}

template <typename T>
T shift_logical(T value, u8 count) {
    return with_flags(shifted<T>(value, i8(count)));
}

// Overflows if the sign changes on the way, that is if the product by 2^count does not fit.
template <typename T>
T shift_arithmetic(T value, u8 count) {
    const int sign_copies = is_negative(value) ? std::countl_one(value) : std::countl_zero(value);
    const bool overflow = value != 0 && std::min<int>(i8(count), bit_count<T>) >= sign_copies;
    return with_flags(shifted<T>(as_signed(value), i8(count)), overflow);
}

// --- Single bits ---

// Gives the bit's mask.
inline u32 test_bit(u32 word, u32 number) {
    const u32 mask = 1u << number % 32;
    cpu.flag_cy = word & mask;
    cpu.flag_z = !cpu.flag_cy;
    return mask;
}

inline u32 set_bit(u32 word, u32 number) { return word | test_bit(word, number); }
inline u32 clear_bit(u32 word, u32 number) { return word & ~test_bit(word, number); }
inline u32 invert_bit(u32 word, u32 number) { return word ^ test_bit(word, number); }

inline u8 test_and_set(u8 value, u8) {
    subtract<u8>(value, 0xff);
    return 0xff;
}

}  // namespace vesk::v60
