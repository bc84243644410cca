// The V60's decimal instructions, on two digits at a time. They only ever clear Z, so that it tells
// of a whole number. Their third operand is the pattern of a zoned digit's upper half.
#pragma once

#include "base/log.h"
#include "cpu/v60/instructions.h"

namespace vesk::v60 {

constexpr u8 upper_digit(u32 byte) { return bits(byte, 4, 4); }
constexpr u8 lower_digit(u32 byte) { return bits(byte, 0, 4); }
constexpr u8 packed_value(u8 byte) { return 10 * upper_digit(byte) + lower_digit(byte); }

inline void store_decimal_sum(Operand target, u8 sum) {
    if (sum != 0 || cpu.flag_cy) cpu.flag_z = false;
    target.set(u8(sum / 10 << 4 | sum % 10));
}

inline void add_decimal(Operand target, u8 source, u32 pattern) {
    if (pattern != 0) error_log_printf("ADDDC %x (pat: %x)\n", source, pattern);
    const u8 sum = packed_value(target.get<u8>()) + packed_value(source) + cpu.flag_cy;
    cpu.flag_cy = sum > 99;
    store_decimal_sum(target, cpu.flag_cy ? sum - 100 : sum);
}

inline void subtract_decimal(Operand target, u8 source, u32 pattern) {
    if (pattern != 0) error_log_printf("SUBDC %x (pat: %x)\n", source, pattern);
    const u8 rest = packed_value(target.get<u8>()) - packed_value(source) - cpu.flag_cy;
    cpu.flag_cy = is_negative(rest);
    store_decimal_sum(target, cpu.flag_cy ? rest + 100 : rest);
}

// The upper digit comes first in memory.
inline void packed_to_zoned(Operand target, u8 packed, u32 pattern) {
    if (packed != 0) cpu.flag_z = false;
    target.set(u16((lower_digit(packed) | pattern) << 8 | upper_digit(packed) | pattern));
}

inline void zoned_to_packed(Operand target, u16 zoned, u32 pattern) {
    const u8 tens = low_byte(zoned), units = high_byte(zoned);
    if (upper_digit(tens) != upper_digit(pattern) || upper_digit(units) != upper_digit(tens)) {
        error_log_printf("CVTD.ZP Decimal exception #1!\n");
    }
    if (lower_digit(tens) > 9 || lower_digit(units) > 9) {
        error_log_printf("CVTD.ZP Decimal exception #2!\n");
    }
    const u8 packed = lower_digit(tens) << 4 | lower_digit(units);
    if (packed != 0) cpu.flag_z = false;
    target.set(packed);
}

template <auto Operation, typename From = u8, typename To = u8>
u32 decimal() {
    Operands operands = Operands::of_group();
    const From source = operands.first_value<From>();
    const Operand target = operands.second<To>();
    Operation(target, source, operands.extension());
    return operands.length();
}

}  // namespace vesk::v60
