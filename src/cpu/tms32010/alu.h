// The TMS32010's accumulator and multiplier: sums that may saturate, a step of division, and
// products.
#pragma once

#include "cpu/tms32010/state.h"

namespace vesk::tms32010 {

// A result that has overflowed shows the wrong sign.
template <typename T>
T settle(AluResult<T> result) {
    set_status(OV, result.overflow);
    if (!result.overflow || !status(OVM)) return result.value;
    return result.negative() ? sign_bit<T> - 1 : sign_bit<T>;
}

inline void add(u32 value) { cpu.acc = settle(alu_add(cpu.acc, value)); }
inline void subtract(u32 value) { cpu.acc = settle(alu_subtract(cpu.acc, value)); }

inline u16 acc_high() { return u16(cpu.acc >> 16); }
inline void set_acc_high(u16 value) { cpu.acc = make_dword(value, u16(cpu.acc)); }

// One step of a division.
inline void subtract_conditionally(u32 divisor) {
    const u32 rest = cpu.acc - (divisor << 15);
    if (is_negative(rest)) set_status(OV, true);
    cpu.acc = is_negative(rest) ? cpu.acc << 1 : (rest << 1) + 1;
}

inline void absolute() {
    if (is_negative(cpu.acc)) cpu.acc = -cpu.acc;
    if (is_negative(cpu.acc) && status(OVM)) cpu.acc = sign_bit<u32> - 1;
}

// The multiplier gets the sign of its one 31-bit product wrong.
inline void multiply(i16 factor) {
    cpu.p = i16(cpu.t) * factor;
    if (cpu.p == 0x40000000) cpu.p = 0xc0000000;
}

}  // namespace vesk::tms32010
