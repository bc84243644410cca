// Binary arithmetic and logic at any operand size, with the condition codes that they leave.
#pragma once

#include "cpu/m68000/state.h"

namespace vesk::m68k {

// These two set N, V and C; what becomes of Z and X depends on the instruction.
template <typename T>
inline T sum(ConditionCodes& flags, T target, T source, bool carry = false) {
    const u64 wide = u64{target} + source + carry;
    const T result = T(wide);
    flags.n_bit = is_negative(result);
    flags.v_bit = is_negative(T((source ^ result) & (target ^ result)));
    flags.c_bit = bit(wide, width<T>);
    return result;
}

template <typename T>
inline T difference(ConditionCodes& flags, T target, T source, bool borrow = false) {
    const u64 wide = u64{target} - source - borrow;
    const T result = T(wide);
    flags.n_bit = is_negative(result);
    flags.v_bit = is_negative(T((source ^ target) & (result ^ target)));
    flags.c_bit = bit(wide, width<T>);
    return result;
}

// The extended forms can only clear Z, so that it speaks for all the parts of a longer number.
template <typename T>
inline T finish_extended(ConditionCodes& flags, T result) {
    flags.z_value |= result;
    flags.x_bit = flags.c_bit;
    return result;
}

template <typename T>
inline void compare(ConditionCodes& flags, T target, T source) {
    flags.z_value = difference(flags, target, source);
}

enum class Operation { add, subtract, add_extended, subtract_extended, bit_and, bit_or, bit_eor };

// The result alone, for targets that have no flags: address registers and the status register.
template <Operation operation>
constexpr u32 combine(u32 target, u32 source) {
    if constexpr (operation == Operation::add) return target + source;
    if constexpr (operation == Operation::subtract) return target - source;
    if constexpr (operation == Operation::bit_and) return target & source;
    if constexpr (operation == Operation::bit_or) return target | source;
    if constexpr (operation == Operation::bit_eor) return target ^ source;
}

template <Operation operation, typename T>
inline T apply(ConditionCodes& flags, T target, T source) {
    if constexpr (operation == Operation::add || operation == Operation::subtract) {
        const T result = operation == Operation::add ? sum(flags, target, source)
                                                     : difference(flags, target, source);
        flags.z_value = result;
        flags.x_bit = flags.c_bit;
        return result;
    } else if constexpr (operation == Operation::add_extended) {
        return finish_extended(flags, sum(flags, target, source, flags.x_bit));
    } else if constexpr (operation == Operation::subtract_extended) {
        return finish_extended(flags, difference(flags, target, source, flags.x_bit));
    } else {
        return flags.test(T(combine<operation>(target, source)));
    }
}

}  // namespace vesk::m68k
