// Sums, differences and their flags for u8, u16 and u32. Each core files the flags in its own
// register; those it does not look at cost nothing.
#pragma once

#include <bit>

#include "base/bits.h"

namespace vesk {

template <typename T>
inline constexpr unsigned bit_count = 8 * sizeof(T);

template <typename T>
inline constexpr T sign_bit = T(T{1} << (bit_count<T> - 1));

template <typename T>
constexpr bool is_negative(T value) {
    return value & sign_bit<T>;
}

constexpr bool has_even_parity(u32 value) { return !__builtin_parity(value); }

// `flag` if the condition holds, else nothing: a flag register is an OR of these.
template <typename T>
constexpr T flag_if(bool condition, T flag) {
    return condition ? flag : T{};
}

// After a subtraction, every carry is a borrow.
template <typename T>
struct AluResult {
    T value;
    T carries;  // bit n: the carry into bit n
    bool carry;
    bool overflow;

    constexpr bool zero() const { return value == 0; }
    constexpr bool negative() const { return is_negative(value); }
    constexpr bool carry_out_of(unsigned n) const { return bit(carries, n + 1); }
    constexpr bool half_carry() const { return carry_out_of(3); }
};

template <typename T>
constexpr AluResult<T> alu_add(T a, T b, bool carry = false) {
    static_assert(std::is_unsigned_v<T> && sizeof(T) <= 4);
    const u64 sum = u64{a} + b + carry;
    return {T(sum), T(a ^ b ^ sum), bit(sum, bit_count<T>), is_negative(T((a ^ sum) & (b ^ sum)))};
}

template <typename T>
constexpr AluResult<T> alu_subtract(T a, T b, bool borrow = false) {
    static_assert(std::is_unsigned_v<T> && sizeof(T) <= 4);
    const u64 rest = u64{a} - b - borrow;
    return {T(rest), T(a ^ b ^ rest), bit(rest, bit_count<T>),
            is_negative(T((a ^ b) & (a ^ rest)))};
}

// The halves of a 16-bit register as registers of their own.
static_assert(std::endian::native == std::endian::little);
inline u8& low_half(u16& pair) { return reinterpret_cast<u8*>(&pair)[0]; }
inline u8& high_half(u16& pair) { return reinterpret_cast<u8*>(&pair)[1]; }

}  // namespace vesk
