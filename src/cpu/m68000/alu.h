// Binary arithmetic and logic at any operand size, with the condition codes that they leave.
#pragma once

#include "cpu/m68000/state.h"

namespace vesk::m68000 {

// Sets N, V and C. What becomes of Z and X depends on the instruction.
template <typename T>
inline T file_flags(ConditionCodes& flags, AluResult<T> result) {
    flags.n_bit = result.negative();
    flags.v_bit = result.overflow;
    flags.c_bit = result.carry;
    return result.value;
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
    flags.z_value = file_flags(flags, alu_subtract(target, source));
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
        const T result =
            file_flags(flags, operation == Operation::add ? alu_add(target, source)
                                                          : alu_subtract(target, source));
        flags.z_value = result;
        flags.x_bit = flags.c_bit;
        return result;
    } else if constexpr (operation == Operation::add_extended) {
        return finish_extended(flags, file_flags(flags, alu_add(target, source, flags.x_bit)));
    } else if constexpr (operation == Operation::subtract_extended) {
        return finish_extended(flags, file_flags(flags, alu_subtract(target, source, flags.x_bit)));
    } else {
        return flags.test(T(combine<operation>(target, source)));
    }
}

}  // namespace vesk::m68000
