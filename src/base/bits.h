// Bits and fields of registers, and integers in a stated byte order.
#pragma once

#include "base/types.h"

namespace vesk {

constexpr bool bit(u64 value, unsigned n) { return (value >> n) & 1; }

// A mask of the lowest `count` bits, 0 to 32 of them.
constexpr u32 low_mask(unsigned count) { return u32((u64{1} << count) - 1); }

// The field of `count` bits that starts at bit `low`.
constexpr u32 bits(u64 value, unsigned low, unsigned count) {
    return u32(value >> low) & low_mask(count);
}

// `value` with the field of `count` bits at `low` replaced.
template <typename T>
constexpr T with_bits(T value, unsigned low, unsigned count, u32 field) {
    const u64 mask = u64{low_mask(count)} << low;
    return T((value & ~mask) | ((u64{field} << low) & mask));
}

template <typename T>
constexpr T with_bit(T value, unsigned n, bool set) {
    return with_bits(value, n, 1, set);
}

// Replaces the low bits of a 32-bit register with a narrower `value`, and stores the register
// whole. Left to itself, g++ stores only the part that changes, and the next read of the whole
// register then waits for that narrower store to leave. The empty statement hides what the value is
// made of.
template <typename T>
void store_low(u32& reg, T value) {
    static_assert(sizeof(T) < sizeof(u32));
    u32 merged = (reg & ~low_mask(8 * sizeof(T))) | value;
    asm("" : "+r"(merged));
    reg = merged;
}

// The lowest `count` bits, 1 to 32 of them, read as a two's complement number.
constexpr i32 sign_extend(u32 value, unsigned count) {
    return i32(value << (32 - count)) >> (32 - count);
}

constexpr u8 low_byte(u32 value) { return u8(value); }
constexpr u8 high_byte(u32 value) { return u8(value >> 8); }
constexpr u16 make_word(u8 high, u8 low) { return u16(high << 8 | low); }
constexpr u32 make_dword(u16 high, u16 low) { return u32{high} << 16 | low; }

template <typename T>
constexpr T load_le(const u8* bytes) {
    u64 value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= u64{bytes[i]} << (8 * i);
    return T(value);
}

template <typename T>
constexpr T load_be(const u8* bytes) {
    u64 value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value = value << 8 | bytes[i];
    return T(value);
}

template <typename T>
constexpr void store_le(u8* bytes, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = u8(u64(value) >> (8 * i));
}

template <typename T>
constexpr void store_be(u8* bytes, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) bytes[sizeof(T) - 1 - i] = u8(u64(value) >> (8 * i));
}

}  // namespace vesk
