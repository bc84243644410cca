// The arithmetic of the 8086 family and its flags, for u8 and u16.
#pragma once

#include <algorithm>

#include "cpu/i86/state.h"

namespace vesk::i86 {

// In the order of their encodings. SAL is an undocumented second SHL.
enum AluOperation { ADD, OR, ADC, SBB, AND, SUB, XOR, CMP };
// shift() singles out SHR and SAR and shifts left for the rest, which is how SAL comes to equal
// SHL.
enum ShiftOperation { ROL, ROR, RCL, RCR, SHL, SHR, SAL, SAR };

template <typename T>
constexpr i32 as_signed(T value) {
    return sign_extend(value, bit_count<T>);
}

// Carry, overflow and aux are left to the callers. Parity depends on the low byte alone, for words
// too.
template <typename T>
inline T set_result_flags(I86Registers& cpu, T result) {
    cpu.sign = is_negative(result);
    cpu.zero = result == 0;
    cpu.parity_byte = low_byte(result);
    return result;
}

// All the flags of a sum but the carry, which INC and DEC leave alone.
template <typename T>
inline T set_count_flags(I86Registers& cpu, AluResult<T> sum) {
    cpu.overflow = sum.overflow;
    cpu.aux = sum.half_carry();
    return set_result_flags(cpu, sum.value);
}

template <typename T>
inline T set_sum_flags(I86Registers& cpu, AluResult<T> sum) {
    cpu.carry = sum.carry;
    return set_count_flags(cpu, sum);
}

// The result is passed on unchanged, and aux is cleared along with carry and overflow.
template <typename T>
inline T set_logic_flags(I86Registers& cpu, T result) {
    cpu.carry = cpu.overflow = cpu.aux = false;
    return set_result_flags(cpu, result);
}

template <typename T>
[[gnu::always_inline]] inline T calculate(I86Registers& cpu, AluOperation operation, T a, T b) {
    switch (operation) {
    case ADD: return set_sum_flags(cpu, alu_add(a, b));
    case ADC: return set_sum_flags(cpu, alu_add(a, b, cpu.carry));
    case SBB: return set_sum_flags(cpu, alu_subtract(a, b, cpu.carry));
    // `T` is spelled out because `a | b` is promoted to int, which would not match the type of the
    // result.
    case OR: return set_logic_flags<T>(cpu, a | b);
    case AND: return set_logic_flags<T>(cpu, a & b);
    case XOR: return set_logic_flags<T>(cpu, a ^ b);
    // SUB and CMP end here. CMP also returns the difference, which its callers must not store.
    default: return set_sum_flags(cpu, alu_subtract(a, b));
    }
}

template <typename T>
inline T count(I86Registers& cpu, T value, bool down) {
    return set_count_flags(cpu, down ? alu_subtract<T>(value, 1) : alu_add<T>(value, 1));
}

// --- Shifts and rotates. They leave the overflow flag to the caller. ----------------------------

template <typename T>
T rotate(I86Registers& cpu, ShiftOperation operation, T value, unsigned places) {
    const bool left = operation == ROL || operation == RCL;
    const bool through_carry = operation == RCL || operation == RCR;
    // One place is moved at a time, so no places leave the value and the carry alone. ROL of 0x81
    // by one gives 0x03 with carry set, while RCL of 0x80 with carry clear gives 0x00 with carry
    // set.
    for (; places > 0; --places) {
        const bool out = left ? is_negative(value) : bit(value, 0);
        const bool in = through_carry ? cpu.carry : out;
        value = left ? T(value << 1 | in) : T(value >> 1 | flag_if(in, sign_bit<T>));
        // This comes last because RCL and RCR take the old carry in above.
        cpu.carry = out;
    }
    return value;
}

// By one place or more.
template <typename T>
T shift(auto& cpu, ShiftOperation operation, T value, unsigned places) {
    // Both rules keep the count below 32, as shifting a 32-bit value further is undefined. A count
    // of 33 becomes 1 where counts wrap and 31 elsewhere.
    const auto limit = [&](unsigned n) {
        return cpu.quirks.shift_counts_wrap ? n % 32 : std::min(n, 31u);
    };
    if (cpu.quirks.shifts_set_aux) cpu.aux = true;

    if (operation == SHR || operation == SAR) {
        // Stopping one place short leaves the last bit to go out in bit 0: SHR of 0x05 by one sets
        // the carry and gives 0x02. With no places, `places - 1` would wrap around, hence the
        // minimum of one.
        const i32 all_but_last = (operation == SAR ? as_signed(value) : value) >> limit(places - 1);
        cpu.carry = bit(all_but_last, 0);
        return set_result_flags(cpu, T(all_but_last >> 1));
    }
    const u32 shifted = u32{value} << limit(places);
    // The bit just above the operand is the last one shifted out: 0x81 by one is 0x102, so a byte
    // gets 0x02 and a carry.
    cpu.carry = bit(shifted, bit_count<T>);
    return set_result_flags(cpu, T(shifted));
}

// --- Products and quotients ---------------------------------------------------------------------

template <typename T>
void multiply(auto& cpu, T factor, bool is_signed) {
    const T other = accumulator<T>(cpu);
    const i64 product = is_signed ? as_signed(other) * as_signed(factor) : i64{other} * factor;
    accumulator<T>(cpu) = T(product);
    extension<T>(cpu) = T(product >> bit_count<T>);
    // Both flags tell that the upper half is needed. For bytes, 0x10 times 0x10 is 0x100, whose
    // low half of 0 differs, so they are set; a signed -1 times 1 fits and clears them.
    cpu.carry = cpu.overflow = product != (is_signed ? as_signed(T(product)) : T(product));

    if (cpu.quirks.multiply_sets_result_flags) {
        // Sign and parity come from the accumulator as it was before the product, which is why
        // `other` is a copy.
        set_result_flags(cpu, other);
        cpu.zero = product == 0;
    }
}

// False, with nothing changed, if there is no quotient that fits.
template <typename T>
[[nodiscard]] bool divide(I86Registers& cpu, T by, bool is_signed) {
    if (by == 0) return false;
    const auto widen = [&](T value) -> i64 { return is_signed ? as_signed(value) : value; };
    // Only the upper half carries the sign. For signed bytes, 0xff above 0xfe is -256 | 0xfe, or
    // -2.
    const i64 dividend = widen(extension<T>(cpu)) << bit_count<T> | accumulator<T>(cpu);
    const i64 quotient = dividend / widen(by);
    // Narrowing and widening again must give the same number. An unsigned byte quotient of 256
    // narrows to 0 and is refused before a register changes.
    if (quotient != widen(T(quotient))) return false;

    accumulator<T>(cpu) = T(quotient);
    extension<T>(cpu) = T(dividend % widen(by));
    return true;
}

// --- Decimal adjustment: `direction` is 1 after an addition and -1 after a subtraction ----------

inline bool low_digit_overran(I86Registers& cpu) { return cpu.aux || bits(cpu.al(), 0, 4) > 9; }

inline void adjust_packed(I86Registers& cpu, int direction) {
    if (low_digit_overran(cpu)) {
        const int adjusted = cpu.al() + 6 * direction;
        cpu.al() = u8(adjusted);
        cpu.aux = true;
        // The correction carried if it left the range of a byte: 0xfe + 6 is 0x104, which is
        // stored as 0x04.
        cpu.carry |= adjusted != cpu.al();
    }
    // The upper digit is judged after the lower one is corrected. After 0x99 + 0x01, 0x9a becomes
    // 0xa0 and then 0x00 with carry, the decimal 100.
    if (cpu.carry || cpu.al() >= 0xa0) {
        cpu.al() += 0x60 * direction;
        cpu.carry = true;
    }
    set_result_flags(cpu, cpu.al());
}

inline void adjust_unpacked(I86Registers& cpu, int direction) {
    // The carry that was there before is not considered. After 7 + 5, AL is 0x0c: it becomes 0x12,
    // AH goes up by one, and the mask below leaves 0x02.
    cpu.carry = cpu.aux = low_digit_overran(cpu);
    if (cpu.carry) {
        cpu.al() += 6 * direction;
        cpu.ah() += direction;
    }
    cpu.al() &= 0x0f;
}

}  // namespace vesk::i86
