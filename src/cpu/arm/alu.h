// The ARM's barrel shifter and the sums and logic of its data-processing instructions, with the
// carry and overflow that they leave.
#pragma once

#include <bit>

#include "cpu/arithmetic.h"
#include "cpu/arm/state.h"

namespace vesk::arm {

// --- The barrel shifter ---

enum ShiftType : u32 { LSL, LSR, ASR, ROR };

struct Shifted {
    u32 value;
    bool carry;
};

// By 1 to 255 places.
[[gnu::always_inline]] inline Shifted shift(ShiftType type, u32 value, u32 count) {
    const u32 places = count < 33 ? count : 33;
    switch (type) {
    case LSL: return {u32(u64{value} << places), bit(u64{value} << places, 32)};
    case LSR: return {u32(u64{value} >> places), bit(value, places - 1)};
    case ASR: return {u32(i64{i32(value)} >> places), bit(i64{i32(value)}, places - 1)};
    default: return {std::rotr(value, int(count)), bit(value, (count - 1) % 32)};
    }
}

[[gnu::always_inline]] inline Shifted arm_shifter(u32 word) {
    const u32 rm = bits(word, 0, 4);
    const u32 value = rm == PC_REGISTER ? r15_ahead(PREFETCH) : r(rm);
    const auto type = ShiftType(bits(word, 5, 2));
    const bool by_register = bit(word, 4);
    const u32 count = by_register ? low_byte(r(bits(word, 8, 4))) : bits(word, 7, 5);

    if (count != 0) return shift(type, value, count);
    if (by_register || type == LSL) return {value, carry_flag()};

    // The other shifts by a constant 0 stand for RRX and for shifts by 32.
    if (type == ROR) return {value >> 1 | flag_if(carry_flag(), sign_bit<u32>), bit(value, 0)};
    return shift(type, value, 32);
}

inline Shifted rotated_immediate(u32 word) {
    const int places = 2 * bits(word, 8, 4);
    const u32 value = std::rotr(bits(word, 0, 8), places);
    return {value, places != 0 ? is_negative(value) : carry_flag()};
}

// --- Data processing ---

// clang-format off
enum Operation : u32 {
    AND, EOR, SUB, RSB, ADD, ADC, SBC, RSC, TST, TEQ, CMP, CMN, ORR, MOV, BIC, MVN,
};
// clang-format on

struct Outcome {
    u32 value;
    u32 carry_and_overflow;
};

inline u32 sign_and_zero(u32 value) { return (value & FLAG_N) | flag_if(value == 0, FLAG_Z); }

// A subtraction adds the complement, so that its carry means "no borrow".
inline Outcome add(u32 a, u32 b, bool carry) {
    const AluResult<u32> sum = alu_add(a, b, carry);
    return {sum.value, flag_if(sum.carry, FLAG_C) | flag_if(sum.overflow, FLAG_V)};
}

[[gnu::always_inline]] inline Outcome operate(Operation operation, u32 a, Shifted second) {
    const u32 b = second.value;
    const u32 logical_flags = flag_if(second.carry, FLAG_C) | (R15 & FLAG_V);
    switch (operation) {
    case AND:
    case TST: return {a & b, logical_flags};
    case EOR:
    case TEQ: return {a ^ b, logical_flags};
    case SUB:
    case CMP: return add(a, ~b, true);
    case ADD:
    case CMN: return add(a, b, false);
    case RSB: return add(b, ~a, true);
    case ADC: return add(a, b, carry_flag());
    case SBC: return add(a, ~b, carry_flag());
    case RSC: return add(b, ~a, carry_flag());
    case ORR: return {a | b, logical_flags};
    case MOV: return {b, logical_flags};
    case BIC: return {a & ~b, logical_flags};
    default: return {~b, logical_flags};
    }
}

}  // namespace vesk::arm
