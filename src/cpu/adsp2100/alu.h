// The computational units of the ADSP-2100 family: ALU, multiplier-accumulator and barrel shifter.
// Each operation finds its function and operands in the instruction word.
#pragma once

#include "cpu/adsp2100/state.h"
#include "cpu/arithmetic.h"

namespace vesk::adsp2100 {

inline constexpr DataRegister adsp2100_alu_xop[] = {AX0, AX1, AR, MR0, MR1, MR2, SR0, SR1};
inline constexpr DataRegister adsp2100_mac_xop[] = {MX0, MX1, AR, MR0, MR1, MR2, SR0, SR1};
inline constexpr DataRegister adsp2100_shift_xop[] = {SI, SI, AR, MR0, MR1, MR2, SR0, SR1};
inline constexpr DataRegister adsp2100_alu_yop[] = {AY0, AY1, AF, ZERO};
inline constexpr DataRegister adsp2100_mac_yop[] = {MY0, MY1, MF, ZERO};

inline u16 x_operand(const DataRegister (&table)[8], u32 op) {
    return cpu.regs[table[bits(op, 8, 3)]];
}

inline u16 y_operand(const DataRegister (&table)[4], u32 op) {
    return cpu.regs[table[bits(op, 11, 2)]];
}

constexpr u32 function_of(u32 op) { return bits(op, 13, 4); }

// --- ALU ----------------------------------------------------------------------------------------

inline u16 with_flags(u16 result, bool overflow = false, bool carry = false) {
    overflow |= mode(AV_LATCH) && flag(AV);
    const u32 flags =
        (result == 0) << AZ | is_negative(result) << AN | overflow << AV | carry << AC;
    cpu.astat = with_bits(cpu.astat, AZ, 4, flags);
    return result;
}

inline u16 add(u16 a, u16 b, bool carry = false) {
    const auto sum = alu_add(a, b, carry);
    return with_flags(sum.value, sum.overflow, sum.carry);
}

// AC is set when nothing was borrowed.
inline u16 subtract(u16 a, u16 b, bool carry = true) { return add(a, ~b, carry); }

inline u16 absolute(u16 x) {
    set_flag(AS, is_negative(x));
    return with_flags(is_negative(x) ? -x : x, x == sign_bit<u16>);
}

inline u16 alu(u32 op) {
    const u16 x = x_operand(adsp2100_alu_xop, op);
    const u16 y = y_operand(adsp2100_alu_yop, op);
    switch (function_of(op)) {
    case 0: return with_flags(y);
    case 1: return add(y, 1);
    case 2: return add(x, y, flag(AC));
    case 3: return add(x, y);
    case 4: return with_flags(~y);
    case 5: return subtract(0, y);
    case 6: return subtract(x, y, flag(AC));
    case 7: return subtract(x, y);
    case 8: return subtract(y, 1);
    case 9: return subtract(y, x);
    case 10: return subtract(y, x, flag(AC));
    case 11: return with_flags(~x);
    case 12: return with_flags(x & y);
    case 13: return with_flags(x | y);
    case 14: return with_flags(x ^ y);
    default: return absolute(x);
    }
}

inline void adsp2100_alu_to_af(u32 op) { cpu.regs[AF] = alu(op); }

inline void adsp2100_alu_to_ar(u32 op) {
    cpu.regs[AR] = alu(op);
    if (mode(AR_SATURATE) && flag(AV)) cpu.regs[AR] = flag(AC) ? 0x8000 : 0x7fff;
}

// Shifts the partial remainder in AF and the dividend in AY0 left, and a quotient bit in.
inline void shift_quotient(u16 remainder, bool quotient_bit) {
    cpu.regs[AF] = remainder << 1 | is_negative(cpu.regs[AY0]);
    cpu.regs[AY0] = cpu.regs[AY0] << 1 | quotient_bit;
}

inline void divide_sign(u32 op) {
    const u16 dividend = y_operand(adsp2100_alu_yop, op);
    set_flag(AQ, is_negative<u16>(dividend ^ x_operand(adsp2100_alu_xop, op)));
    shift_quotient(dividend, flag(AQ));
}

inline void divide_quotient(u32 op) {
    const u16 divisor = x_operand(adsp2100_alu_xop, op);
    const u16 remainder = flag(AQ) ? cpu.regs[AF] + divisor : cpu.regs[AF] - divisor;
    set_flag(AQ, is_negative<u16>(remainder ^ divisor));
    shift_quotient(remainder, !flag(AQ));
}

// --- Multiplier-accumulator ---------------------------------------------------------------------

inline constexpr u32 MAC_NO_OPERATION = 0;

inline i64 mr() { return i64{i16(cpu.regs[MR2])} << 32 | make_dword(cpu.regs[MR1], cpu.regs[MR0]); }

inline void set_mr(i64 value) {
    cpu.regs[MR0] = u16(value);
    cpu.regs[MR1] = u16(value >> 16);
    cpu.regs[MR2] = u16(value >> 32);
}

// Bit 1 of `format` takes X as unsigned, bit 0 Y. Fractions need their binary point moved back.
inline i64 product(u32 op, u32 format) {
    const u16 x = x_operand(adsp2100_mac_xop, op);
    const u16 y = y_operand(adsp2100_mac_yop, op);
    const i64 whole = i64{bit(format, 1) ? x : i16(x)} * (bit(format, 0) ? y : i16(y));
    return mode(INTEGER_MODE) ? whole : 2 * whole;
}

// Kind 1 is the bare product, 2 adds it to MR and 3 takes it from MR.
inline i64 accumulate(u32 kind, i64 term) {
    return kind == 1 ? term : kind == 2 ? mr() + term : mr() - term;
}

// To the nearest value of MR1, and from halfway to the even one.
constexpr i64 rounded(i64 value) {
    value += 0x8000;
    return u16(value) == 0 ? with_bit(value, 16, false) : value;
}

// Functions 1-3 are signed and rounded; the others are a kind above a format.
inline i64 mac(u32 op) {
    const u32 function = function_of(op);
    if (function < 4) return rounded(accumulate(function, product(op, 0)));
    return accumulate(function / 4, product(op, function % 4));
}

inline void adsp2100_mac_to_mr(u32 op) {
    if (function_of(op) == MAC_NO_OPERATION) return;
    const i64 result = mac(op);
    const u32 sign_bits = bits(result, 31, 9);
    set_flag(MV, sign_bits != 0 && sign_bits != low_mask(9));
    set_mr(result);
}

inline void adsp2100_mac_to_mf(u32 op) {
    if (function_of(op) != MAC_NO_OPERATION) cpu.regs[MF] = bits(mac(op), 16, 16);
}

inline void saturate_mr() {
    if (flag(MV)) set_mr(bit(cpu.regs[MR2], 7) ? INT32_MIN : INT32_MAX);
}

// --- Shifter ------------------------------------------------------------------------------------

// In the first six, the lowest bit of the function ORs the result into SR.
// clang-format off
enum ShifterFunction : u32 {
    LSHIFT_HI = 0, LSHIFT_LO = 2, ASHIFT_HI = 4, ASHIFT_LO = 6, NORM_HI = 8, NORM_LO = 10,
    EXP_HI = 12, EXP_HIX, EXP_LO, EXPADJ,
};
// clang-format on

// Left for a positive count. The type of the value decides what a right shift brings in.
constexpr u32 shifted(i64 value, int count) {
    if (count >= 0) return count > 31 ? 0 : u32(value) << count;
    return u32(value >> (count < -32 ? 32 : -count));
}

// A positive exponent is an overflow of the ALU, whose true sign is in AC.
inline u32 normalized_high(u32 value, int exponent) {
    if (exponent <= 0) return shifted(value, -exponent);
    return i32(with_bit(value >> 1, 31, flag(AC))) >> ((exponent - 1) % 32);
}

inline u32 shifter_output(u32 function, u16 x, int count) {
    const u32 high = make_dword(x, 0);
    switch (function & ~1) {
    case LSHIFT_HI: return shifted(high, count);
    case LSHIFT_LO: return shifted(x, count);
    case ASHIFT_HI: return shifted(i32(high), count);
    case ASHIFT_LO: return shifted(i16(x), count);
    case NORM_HI: return normalized_high(high, count);
    default: return shifted(x, -count);
    }
}

inline void shift_into_sr(u32 function, u16 x, int count) {
    u32 result = shifter_output(function, x, count);
    if (bit(function, 0)) result |= make_dword(cpu.regs[SR1], cpu.regs[SR0]);
    cpu.regs[SR0] = u16(result);
    cpu.regs[SR1] = u16(result >> 16);
}

constexpr int leading_bits(u16 x, bool ones) {
    return ones ? std::countl_one(x) : std::countl_zero(x);
}

inline void derive_exponent(u32 function, u16 x) {
    const int redundant_signs = leading_bits(x, is_negative(x)) - 1;
    if (function == EXPADJ) {
        const u32 fewest_so_far = -i16(cpu.regs[SB]);
        if (u32(redundant_signs) < fewest_so_far) cpu.regs[SB] = -redundant_signs;
    } else if (function == EXP_LO) {
        // The low word counts only if the high word was all sign.
        if (i16(cpu.regs[SE]) == -15) cpu.regs[SE] = -15 - leading_bits(x, flag(SS));
    } else {
        const bool overflowed = function == EXP_HIX && flag(AV);
        cpu.regs[SE] = overflowed ? 1 : -redundant_signs;
        set_flag(SS, is_negative(x) != overflowed);
    }
}

inline void adsp2100_shift(u32 op) {
    const u32 function = bits(op, 11, 4);
    const u16 x = x_operand(adsp2100_shift_xop, op);
    if (function >= EXP_HI) return derive_exponent(function, x);
    shift_into_sr(function, x, i8(cpu.regs[SE]));
}

inline void adsp2100_shift_immediate(u32 op) {
    const u32 function = bits(op, 11, 4);
    if (function < EXP_HI) shift_into_sr(function, x_operand(adsp2100_shift_xop, op), i8(op));
}

}  // namespace vesk::adsp2100
