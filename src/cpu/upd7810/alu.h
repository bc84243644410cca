// The arithmetic of the uPD7810, on bytes and on the 16-bit accumulator alike.
#pragma once

#include "cpu/upd7810/state.h"

namespace vesk::upd7810 {

// Numbered as in bits 3-6 of the opcode after a prefix.
enum Operation : u8 {
    ANA = 1,
    XRA,
    ORA,
    ADDNC,  // add, and skip if no carry
    GTA,    // skip if greater
    SUBNB,  // subtract, and skip if no borrow
    LTA,    // skip if less
    ADD,
    ONA,  // skip if any of the bits is on
    ADC,
    OFFA,  // skip if all of them are off
    SUB,
    NEA,  // skip if not equal
    SBB,
    EQA,  // skip if equal
};

constexpr bool is_bit_test(Operation op) { return op == ONA || op == OFFA; }

constexpr bool writes_back(Operation op) {
    return !is_bit_test(op) && op != GTA && op != LTA && op != NEA && op != EQA;
}

template <typename T>
inline T logical(T value) {
    cpu.set_flag(Z, value == 0);
    return value;
}

// The half carry is that of bit 3, in 16 bits too.
template <typename T>
inline T arithmetic(AluResult<T> result) {
    cpu.set_flag(HC, result.half_carry());
    cpu.set_flag(CY, result.carry);
    return logical(result.value);
}

template <Operation Op, typename T>
inline T compute(T d, T x) {
    if (Op == ANA || is_bit_test(Op)) return logical<T>(d & x);
    if (Op == XRA) return logical<T>(d ^ x);
    if (Op == ORA) return logical<T>(d | x);
    if (Op == ADD || Op == ADDNC) return arithmetic(alu_add(d, x));
    if (Op == ADC) return arithmetic(alu_add(d, x, cpu.flag(CY)));
    return arithmetic(alu_subtract(d, x, Op == GTA || (Op == SBB && cpu.flag(CY))));
}

template <Operation Op, typename T>
inline void operate(T& d, T x) {
    const T result = compute<Op>(d, x);
    if (writes_back(Op)) d = result;

    if (Op == ADDNC || Op == SUBNB || Op == GTA) cpu.skip_if(!cpu.flag(CY));
    if (Op == LTA) cpu.skip_if(cpu.flag(CY));
    if (Op == NEA || Op == ONA) cpu.skip_if(!cpu.flag(Z));
    if (Op == EQA || Op == OFFA) cpu.skip_if(cpu.flag(Z));
}

template <Operation Op>
inline void operate_immediate(u8& d) {
    operate<Op>(d, fetch_operand());
}

// INR with ADD, DCR with SUB. The carry out of the step only decides the skip: CY keeps its value.
template <Operation Op>
inline void step_by_one(u8& d) {
    const bool carry = cpu.flag(CY);
    operate<Op>(d, u8{1});
    cpu.skip_if(cpu.flag(CY));
    cpu.set_flag(CY, carry);
}

template <typename T>
inline void shift_left(T& value, bool entering = false) {
    cpu.set_flag(CY, is_negative(value));
    value = T(value << 1 | entering);
}

template <typename T>
inline void shift_right(T& value, bool entering = false) {
    cpu.set_flag(CY, bit(value, 0));
    value = value >> 1 | flag_if(entering, sign_bit<T>);
}

inline void divide(u8& divisor) {
    const u16 dividend = cpu.ea;
    cpu.ea = divisor == 0 ? 0xffff : dividend / divisor;
    if (divisor != 0) divisor = dividend % divisor;
}

// A sum of two decimal digits that carries leaves 3 at most. Beyond that, nothing is corrected.
inline void decimal_adjust() {
    const u32 units = bits(cpu.a(), 0, 4);
    const bool decimal = !cpu.flag(HC) || units <= 3;
    const bool units_overflowed = cpu.flag(HC) || units > 9;
    const bool tens_overflowed = cpu.flag(CY) || cpu.a() > 0x99;
    if (!units_overflowed && !tens_overflowed) return;

    const bool carry = cpu.flag(CY);
    const u8 correction = (units_overflowed ? 0x06 : 0) | (tens_overflowed ? 0x60 : 0);
    operate<ADD, u8>(cpu.a(), decimal ? correction : 0);
    cpu.psw |= flag_if(carry, CY);
}

}  // namespace vesk::upd7810
