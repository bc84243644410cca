// The ASAP's 32 opcodes.
#pragma once

#include <bit>

#include "cpu/arithmetic.h"
#include "cpu/asap/state.h"

namespace vesk::asap {

// clang-format off
enum Opcode : u32 {
    TRAP_0,       BRANCH_IF,    BRANCH_LINK,  ADD_WORDS,
    ADD_HALVES,   SUBTRACT_FROM, XOR,         XOR_NOT,
    ADD,          SUBTRACT,     ADD_CARRY,    SUBTRACT_CARRY,
    AND,          AND_NOT,      OR,           OR_NOT,
    LOAD_WORD,    LOAD_HALF,    LOAD_UHALF,   STORE_HALF,
    STORE_WORD,   LOAD_BYTE,    LOAD_UBYTE,   STORE_BYTE,
    SHIFT_SIGNED, SHIFT_RIGHT,  SHIFT_LEFT,   ROTATE_LEFT,
    GET_STATUS,   PUT_STATUS,   JUMP,         TRAP_31,
};
// clang-format on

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

// --- Memory. An unaligned access does not go on into the next word. ---

[[gnu::noinline]] inline u32 fetch_unaligned(u32 address) {
    u32 word = 0;
    for (u32 n = 0; n < 4; ++n) word |= u32{Memory::fetch_opcode<u8>(address + n)} << 8 * n;
    return word;
}

inline u32 fetch(u32 address) {
    return address % 4 == 0 ? Memory::fetch_opcode<u32>(address) : fetch_unaligned(address);
}

inline u32 load_word(u32 address) { return Memory::read_dword(address) >> 8 * (address % 4); }

inline u16 load_half(u32 address) {
    return address % 2 == 0 ? Memory::read_word(address) : u16(load_word(address));
}

inline void store_word(u32 address, u32 value) {
    switch (address % 4) {
    case 0: return Memory::write_dword(address, value);
    case 1: mem_write(address, u8(value)); return mem_write(address + 1, u16(value >> 8));
    case 2: return mem_write(address, u16(value));
    case 3: return mem_write(address, u8(value));
    }
}

// The exception: at an odd address, this begins a byte further on.
inline void store_half(u32 address, u16 value) {
    if (address % 2 == 0) return Memory::write_word(address, value);
    mem_write(address + 1, low_byte(value));
    if (address % 4 == 1) mem_write(address + 2, high_byte(value));
}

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

inline void branch_if(Instruction op) {
    if (condition_holds(op.dst())) asap_delay_slot(op.branch_target());
}

inline void branch_and_link(Instruction op) {
    op.write(cpu.pc + 4);
    asap_delay_slot(op.branch_target());
}

// With the flag bit set, this is the return from an exception.
inline void jump(Instruction op) {
    op.write(cpu.pc + 4);
    asap_delay_slot(op.scaled_sum(4));
    if (op.sets_flags()) {
        cpu.ie = cpu.pie;
        check_interrupt();
    }
}

inline void put_status(Instruction op) {
    unpack_status(op.src2());
    check_interrupt();
}

[[gnu::always_inline]] inline void asap_dispatch(Instruction op) {
    switch (op.opcode()) {
    case TRAP_0: return asap_exception_entry(TRAP_0_VECTOR);
    case BRANCH_IF: return branch_if(op);
    case BRANCH_LINK: return branch_and_link(op);
    case ADD_WORDS: return add_scaled(op, 2);
    case ADD_HALVES: return add_scaled(op, 1);
    case SUBTRACT_FROM: return add(op, op.src2(), ~op.src1(), true);
    case XOR: return op.result(op.src1() ^ op.src2());
    case XOR_NOT: return op.result(op.src1() ^ ~op.src2());
    case ADD: return add(op, op.src1(), op.src2(), false);
    case SUBTRACT: return add(op, op.src1(), ~op.src2(), true);
    case ADD_CARRY: return add(op, op.src1(), op.src2(), cpu.flag_c);
    case SUBTRACT_CARRY: return add(op, op.src1(), ~op.src2(), cpu.flag_c);
    case AND: return op.result(op.src1() & op.src2());
    case AND_NOT: return op.result(op.src1() & ~op.src2());
    case OR: return op.result(op.src1() | op.src2());
    case OR_NOT: return op.result(op.src1() | ~op.src2());
    case LOAD_WORD: return op.result(load_word(op.scaled_sum(4)));
    case LOAD_HALF: return op.result(i16(load_half(op.scaled_sum(2))));
    case LOAD_UHALF: return op.result(load_half(op.scaled_sum(2)));
    case STORE_HALF: return store_half(op.scaled_sum(2), value_to_store<u16>(op));
    case STORE_WORD: return store_word(op.scaled_sum(4), value_to_store<u32>(op));
    case LOAD_BYTE: return op.result(i8(Memory::read_byte(op.scaled_sum(1))));
    case LOAD_UBYTE: return op.result(Memory::read_byte(op.scaled_sum(1)));
    case STORE_BYTE: return Memory::write_byte(op.scaled_sum(1), value_to_store<u8>(op));
    case SHIFT_SIGNED: return shift_right(op, i32(op.src1()));
    case SHIFT_RIGHT: return shift_right(op, op.src1());
    case SHIFT_LEFT: return shift_left(op);
    case ROTATE_LEFT: return op.result(std::rotl(op.src1(), int(op.src2() % 32)));
    case GET_STATUS: return op.write(pack_status());
    case PUT_STATUS: return put_status(op);
    case JUMP: return jump(op);
    case TRAP_31: return asap_exception_entry(TRAP_31_VECTOR);
    }
}

}  // namespace vesk::asap
