// The V60's single-precision operations, on the bit patterns that registers and memory hold.
#pragma once

#include <cmath>

#include "cpu/v60/state.h"

namespace vesk::v60 {

inline float real(u32 pattern) { return std::bit_cast<float>(pattern); }

// The flags go by the pattern, so -0.0 is negative and not zero.
inline u32 float_result(float value) {
    cpu.flag_cy = cpu.flag_ov = false;
    return with_sign_and_zero(std::bit_cast<u32>(value));
}

inline u32 float_add(u32 a, u32 b) { return float_result(real(a) + real(b)); }
inline u32 float_subtract(u32 a, u32 b) { return float_result(real(a) - real(b)); }
inline u32 float_multiply(u32 a, u32 b) { return float_result(real(a) * real(b)); }
inline u32 float_divide(u32 a, u32 b) { return float_result(real(a) / real(b)); }
inline u32 float_scale(u32 a, u16 power) { return float_result(std::ldexp(real(a), i16(power))); }

inline u32 float_compare(u32 a, u32 b) {
    cpu.flag_cy = cpu.flag_ov = false;
    cpu.flag_z = real(a) == real(b);
    cpu.flag_s = real(a) < real(b);
    return a;
}

inline u32 word_to_float(u32 word) {
    const u32 pattern = float_result(float(i32(word)));
    cpu.flag_cy = cpu.flag_s;
    return pattern;
}

// The low word of the integer part, which is 0 for anything beyond 64 bits.
inline u32 float_to_word(u32 pattern) {
    const float value = real(pattern);
    const u32 word = std::fabs(value) < 0x1p63f ? u32(i64(value)) : 0;
    cpu.flag_cy = value < 0;
    cpu.flag_ov = false;
    cpu.flag_s = is_negative(word);
    cpu.flag_z = value == 0;
    return word;
}

}  // namespace vesk::v60
