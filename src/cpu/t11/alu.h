// The T-11's operations and their condition codes. T is u8 or u16. Those with one operand have the
// shape `T(T destination)`, those with two `T(T source, T destination)`.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/t11/state.h"

namespace vesk::t11 {

// Yields 0 or 1, so `rol` can OR it straight into the low bit.
inline bool carry_flag() { return cpu.psw & FLAG_C; }

// Bits of `flags` outside `affected` are dropped and the psw keeps its own there. That is how
// `inc` spares C and `mtps` spares the trace bit.
inline void set_flags(u8 affected, u8 flags) {
    cpu.psw = (cpu.psw & ~affected) | (flags & affected);
}

template <typename T>
u8 sign_and_zero(T value) {
    return flag_if(is_negative(value), FLAG_N) | flag_if(value == 0, FLAG_Z);
}

template <typename T>
T logical(T value) {
    // `sign_and_zero` never yields V, so V is cleared, while C keeps its old value.
    set_flags(FLAGS & ~FLAG_C, sign_and_zero(value));
    return value;
}

template <typename T>
T arithmetic(AluResult<T> result, u8 affected = FLAGS) {
    set_flags(affected, sign_and_zero(result.value) | flag_if(result.overflow, FLAG_V) |
                            flag_if(result.carry, FLAG_C));
    return result.value;
}

// V becomes N xor C, both taken after the shift. `asl` of the byte 0x40 gives 0x80 with no carry:
// N is set, C is clear, so V is set.
template <typename T>
T shifted(T value, bool carry) {
    return arithmetic<T>({.value = value, .carry = carry, .overflow = is_negative(value) != carry});
}

template <typename T>
struct Alu {
    static T tst(T d) { return arithmetic<T>({.value = d}); }
    static T clr(T) { return tst(0); }
    static T com(T d) { return arithmetic<T>({.value = T(~d), .carry = true}); }
    static T inc(T d) { return arithmetic(alu_add<T>(d, 1), FLAGS & ~FLAG_C); }
    static T dec(T d) { return arithmetic(alu_subtract<T>(d, 1), FLAGS & ~FLAG_C); }
    static T neg(T d) { return arithmetic(alu_subtract<T>(0, d)); }
    static T adc(T d) { return arithmetic(alu_add<T>(d, 0, carry_flag())); }
    static T sbc(T d) { return arithmetic(alu_subtract<T>(d, 0, carry_flag())); }
    // Both arguments are worked out before `shifted` sets the flags, so the old carry enters at
    // the top while bit 0 becomes the new one. The byte 0x01 with C set gives 0x80 and C set
    // again.
    static T ror(T d) { return shifted<T>(d >> 1 | flag_if(carry_flag(), sign_bit<T>), d & 1); }
    static T rol(T d) { return shifted<T>(d << 1 | carry_flag(), is_negative(d)); }
    static T asr(T d) { return shifted<T>(d >> 1 | (d & sign_bit<T>), d & 1); }
    static T asl(T d) { return shifted<T>(d << 1, is_negative(d)); }

    static T mov(T s, T) { return logical(s); }
    // Source minus destination, the reverse of `sub`.
    static T cmp(T s, T d) { return arithmetic(alu_subtract(s, d)); }
    static T bit(T s, T d) { return logical<T>(s & d); }
    static T bic(T s, T d) { return logical<T>(d & ~s); }
    static T bis(T s, T d) { return logical<T>(d | s); }
};

// These come in one size only.

inline u16 add(u16 s, u16 d) { return arithmetic(alu_add(d, s)); }
inline u16 sub(u16 s, u16 d) { return arithmetic(alu_subtract(d, s)); }
// N is read before `logical` rewrites it, and comes out unchanged; Z becomes its opposite.
inline u16 sxt(u16) { return logical<u16>(cpu.psw & FLAG_N ? 0xffff : 0); }
// The psw is passed by value, so the result holds the flags from before this instruction.
inline u8 mfps(u8) { return logical(cpu.psw); }

// The flags are those of the new low byte.
inline u16 swab(u16 d) { return make_word(low_byte(d), Alu<u8>::tst(high_byte(d))); }

}  // namespace vesk::t11
