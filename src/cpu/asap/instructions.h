// The ASAP's 32 opcodes and the operations behind them.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/asap/access.h"

namespace vesk::asap {

enum Opcode : u32 {
    TRAP_0,
    BRANCH_IF,
    BRANCH_LINK,
    ADD_WORDS,
    ADD_HALVES,
    SUBTRACT_FROM,
    XOR,
    XOR_NOT,
    ADD,
    SUBTRACT,
    ADD_CARRY,
    SUBTRACT_CARRY,
    AND,
    AND_NOT,
    OR,
    OR_NOT,
    LOAD_WORD,
    LOAD_HALF,
    LOAD_UHALF,
    STORE_HALF,
    STORE_WORD,
    LOAD_BYTE,
    LOAD_UBYTE,
    STORE_BYTE,
    SHIFT_SIGNED,
    SHIFT_RIGHT,
    SHIFT_LEFT,
    ROTATE_LEFT,
    GET_STATUS,
    PUT_STATUS,
    JUMP,
    TRAP_31,
};

struct Instruction {
    u32 word;

    Opcode opcode() const { return Opcode(bits(word, 27, 5)); }
    u32 dst() const { return bits(word, 22, 5); }
    bool sets_flags() const { return bit(word, 21); }
    u32 src1() const { return cpu.registers[bits(word, 16, 5)]; }
    u32 branch_target() const { return cpu.ppc + 4 * u32(sign_extend(word, 22)); }

    // The highest 32 values of the field name registers; the others stand for themselves.
    u32 src2() const {
        constexpr u32 first_register = 0x10000 - REGISTER_COUNT;
        const u32 field = bits(word, 0, 16);
        return field >= first_register ? cpu.registers[field - first_register] : field;
    }

    u32 scaled_sum(u32 scale) const { return src1() + src2() * scale; }

    void write(u32 value) const {
        if (dst() != 0) cpu.registers[dst()] = value;
    }

    void result(u32 value) const {
        if (sets_flags()) cpu.flag_zn = i32(value);
        write(value);
    }
};

// --- Stores ---

template <typename T>
T value_to_store(Instruction op) {
    const T value = op.dst() != 0 ? T(cpu.registers[op.dst()]) : 0;
    if (op.sets_flags()) cpu.flag_zn = i32(value);
    return value;
}

// --- Arithmetic ---

// A subtraction adds the complement, so that its carry means "no borrow".
inline void add(Instruction op, u32 a, u32 b, bool carry) {
    const AluResult<u32> sum = alu_add(a, b, carry);
    if (op.sets_flags()) {
        cpu.flag_c = sum.carry;
        cpu.flag_v = sum.overflow;
    }
    op.result(sum.value);
}

inline bool overflows_when_shifted(u32 value, u32 places) {
    return i32(value << places) >> places != i32(value);
}

// The sum scales src2, but the flags tell what scaling src1 would lose.
inline void add_scaled(Instruction op, u32 places) {
    const u32 a = op.src1();
    const u32 b = op.src2();
    const u32 sum = a + (b << places);
    if (op.sets_flags()) {
        cpu.flag_c = alu_add(a, b).carry || a >> (32 - places) != 0;
        cpu.flag_v = is_negative(~(a ^ b) & (a ^ sum)) || overflows_when_shifted(a, places);
    }
    op.result(sum);
}

// `value` is src1, extended with whatever is to be shifted in.
inline void shift_right(Instruction op, i64 value) {
    const u32 places = op.src2();
    if (op.sets_flags()) cpu.flag_c = places != 0 && places < 32 && bit(value, places - 1);
    op.result(u32(value >> (places < 32 ? places : 32)));
}

inline void shift_left(Instruction op) {
    const u32 value = op.src1();
    const u32 places = op.src2();
    const u64 shifted = places < 32 ? u64{value} << places : 0;
    if (op.sets_flags()) {
        cpu.flag_c = bit(shifted, 32);
        cpu.flag_v = places < 32 && overflows_when_shifted(value, places);
    }
    op.result(u32(shifted));
}

// --- Flow ---

// An odd condition is the opposite of the one before it.
inline bool condition_holds(u32 code) {
    const bool less = flag_n() != cpu.flag_v;
    bool holds = false;
    switch (bits(code, 1, 3)) {
    case 0: holds = !flag_z() && !flag_n(); break;
    case 1: holds = !flag_z() && !less; break;
    case 2: holds = !less; break;
    case 3: holds = !flag_z() && cpu.flag_c; break;
    case 4: holds = !cpu.flag_c; break;
    case 5: holds = !flag_n(); break;
    case 6: holds = !flag_z(); break;
    case 7: holds = !cpu.flag_v; break;
    }
    return holds != bit(code, 0);
}

// The slot runs with the program counter already at the target.
inline void asap_delay_slot(u32 target) {
    cpu.slot_pending = true;
    cpu.slot_address = cpu.pc;
    cpu.slot_opcode = fetch(cpu.pc);
    cpu.pc = target;
}

// A transfer returns whether it was taken, and so has a slot to run.

inline bool branch_if(Instruction op) {
    if (!condition_holds(op.dst())) return false;
    asap_delay_slot(op.branch_target());
    return true;
}

inline bool branch_and_link(Instruction op) {
    op.write(cpu.pc + 4);
    asap_delay_slot(op.branch_target());
    return true;
}

// With the flag bit set, this is the return from an exception.
[[gnu::always_inline]] inline bool jump(Instruction op) {
    op.write(cpu.pc + 4);
    asap_delay_slot(op.scaled_sum(4));
    if (op.sets_flags()) {
        cpu.ie = cpu.pie;
        check_interrupt();
    }
    return true;
}

inline void put_status(Instruction op) {
    unpack_status(op.src2());
    check_interrupt();
}

}  // namespace vesk::asap
