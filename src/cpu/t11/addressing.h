// The T-11's eight addressing modes, each applied to one of its eight registers, and what an
// instruction does with the operand it finds. PC and SP step by a word even over bytes.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/t11/state.h"

namespace vesk::t11 {

enum Mode : u32 {
    REGISTER,
    REGISTER_DEFERRED,
    AUTOINCREMENT,
    AUTOINCREMENT_DEFERRED,
    AUTODECREMENT,
    AUTODECREMENT_DEFERRED,
    INDEX,
    INDEX_DEFERRED,
};

struct Operand {
    Mode mode;
    u32 number;

    u16& reg() const { return cpu.regs[number]; }
    bool is(Mode other, u32 other_number) const { return mode == other && number == other_number; }
};

inline Operand source_of(u16 opcode) { return {Mode(bits(opcode, 9, 3)), bits(opcode, 6, 3)}; }
inline Operand destination_of(u16 opcode) { return {Mode(bits(opcode, 3, 3)), bits(opcode, 0, 3)}; }

inline constexpr int BASE_CYCLES = 12;
inline constexpr int read_cycles[8] = {0, 6, 6, 12, 9, 15, 15, 21};
inline constexpr int write_cycles[8] = {0, 9, 9, 15, 12, 18, 18, 24};
inline constexpr int jump_cycles[8] = {0, 15, 18, 18, 18, 21, 21, 27};

inline u16 post_increment(u16& value, u16 step) { return (value += step) - step; }

inline u16 indexed(Operand operand) {
    const u16 index = t11_fetch();
    return index + operand.reg();
}

// For every mode but REGISTER. SP and PC step by a word even over bytes.
template <typename T>
[[gnu::always_inline]] inline u16 address_of(Operand operand) {
    u16& rn = operand.reg();
    const u16 step = operand.number >= SP_REGISTER ? 2 : sizeof(T);
    switch (operand.mode) {
    case AUTOINCREMENT: return post_increment(rn, step);
    case AUTOINCREMENT_DEFERRED:
        if (operand.number == PC_REGISTER) return t11_fetch();
        return Memory::read_word(post_increment(rn, 2));
    case AUTODECREMENT: return rn -= step;
    case AUTODECREMENT_DEFERRED: return Memory::read_word(rn -= 2);
    case INDEX: return indexed(operand);
    case INDEX_DEFERRED: return Memory::read_word(indexed(operand));
    default: return rn;
    }
}

template <typename T>
[[gnu::always_inline]] inline T read_source(Operand operand) {
    if (operand.mode == REGISTER) return T(operand.reg());
    if (operand.is(AUTOINCREMENT, PC_REGISTER)) return T(t11_fetch());
    return Memory::read<T>(address_of<T>(operand));
}

// What an instruction does with its destination.
enum Access {
    READ,
    MODIFY,
    WRITE,
    WRITE_EXTENDED,  // a byte fills a whole register with its sign
};

template <typename T, Access How, typename Operation>
[[gnu::always_inline]] inline void apply(Operand operand, Operation operation) {
    if (operand.mode == REGISTER) {
        u16& rn = operand.reg();
        const T result = operation(T(rn));
        if (How == WRITE_EXTENDED) rn = u16(sign_extend(result, bit_count<T>));
        if (How == WRITE || How == MODIFY) rn = with_bits(rn, 0, bit_count<T>, result);
        return;
    }
    const u16 address = address_of<T>(operand);
    const T result = operation(How == READ || How == MODIFY ? Memory::read<T>(address) : 0);
    if (How != READ) Memory::write<T>(address, result);
}

// Charges `other_cycles` and what the destination's mode costs an instruction that reads it,
// or one that writes it.
template <Access How>
void charge(Operand destination, int other_cycles) {
    t11_icount -= other_cycles + (How == READ ? read_cycles : write_cycles)[destination.mode];
}

}  // namespace vesk::t11
