// The status rules of the 9900 family: comparisons, sums and differences, and shifts, each with
// the flags it sets.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/tms9900/state.h"

namespace vesk::tms9900 {

// Bytes also leave the parity of the first operand.
template <typename T>
void compare(T first, T second) {
    using Signed = std::make_signed_t<T>;
    set_status(COMPARISON, flag_if(first > second, LOGICAL_GREATER) |
                               flag_if(Signed(first) > Signed(second), ARITHMETIC_GREATER) |
                               flag_if(first == second, EQUAL));
    if constexpr (sizeof(T) == 1) set_flag(ODD_PARITY, !has_even_parity(first));
}

// Nearly every result is compared with zero on its way.
template <typename T>
T tested(T value) {
    compare<T>(value, 0);
    return value;
}

template <typename T>
T add(T a, T b) {
    const AluResult<T> sum = alu_add(a, b);
    set_status(CARRY | OVERFLOWED, flag_if(sum.carry, CARRY) | flag_if(sum.overflow, OVERFLOWED));
    return tested(sum.value);
}

// The carry is set when nothing was borrowed.
template <typename T>
T subtract(T a, T b) {
    const AluResult<T> rest = alu_subtract(a, b);
    set_status(CARRY | OVERFLOWED,
               flag_if(!rest.carry, CARRY) | flag_if(rest.overflow, OVERFLOWED));
    return tested(rest.value);
}

enum class Shift { SRA, SRL, SLA, SRC };

// The carry is the last bit shifted out. Only SLA can overflow: when the sign changes on the way.
inline u16 shifted(Shift operation, u32 value, int count) {
    if (operation == Shift::SLA) {
        const i32 exact = i16(value) << count;
        set_flag(CARRY, bit(exact, 16));
        set_flag(OVERFLOWED, exact != i16(exact));
        return u16(exact);
    }
    set_flag(CARRY, bit(value, count - 1));
    if (operation == Shift::SRA) return u16(i16(value) >> count);
    return operation == Shift::SRL ? u16(value >> count) : std::rotr(u16(value), count);
}

}  // namespace vesk::tms9900
