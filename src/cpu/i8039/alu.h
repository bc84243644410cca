// The arithmetic of the MCS-48 and the UPI-41, with its flags.
#pragma once

#include "cpu/i8039/state.h"

namespace vesk::i8039 {

// Changes the accumulator and flags in place: add leaves the half carry that decimal_adjust reads
// later, and the rotates treat the carry as a ninth bit.
inline void add(I8039Registers& cpu, u8 value, bool carry) {
    const auto sum = alu_add(cpu.a, value, carry);
    cpu.a = sum.value;
    cpu.set_flag(PSW_CY, sum.carry);
    cpu.set_flag(PSW_AC, sum.half_carry());
}

inline void decimal_adjust(I8039Registers& cpu) {
    // Decided before the low digit is corrected, since that can wrap: 0xfa plus 6 is 0x00, no
    // longer above 0x99.
    const bool carry = cpu.flag(PSW_CY) || cpu.a > 0x99;
    if (cpu.flag(PSW_AC) || bits(cpu.a, 0, 4) > 9) cpu.a += 0x06;
    if (carry) cpu.a += 0x60;
    cpu.set_flag(PSW_CY, carry);
}

inline void rotate_left_through_carry(I8039Registers& cpu) {
    const bool leaving = bit(cpu.a, 7);
    cpu.a = cpu.a << 1 | cpu.flag(PSW_CY);
    cpu.set_flag(PSW_CY, leaving);
}

inline void rotate_right_through_carry(I8039Registers& cpu) {
    const bool leaving = bit(cpu.a, 0);
    cpu.a = cpu.a >> 1 | cpu.flag(PSW_CY) << 7;
    cpu.set_flag(PSW_CY, leaving);
}

}  // namespace vesk::i8039
