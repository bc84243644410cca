// The T-11's addressing modes and instructions. Each charges its cycles before it touches memory.
// Opcodes and vectors are in octal, as everywhere in the PDP-11 family.
#pragma once

#include "cpu/t11/alu.h"

namespace vesk::t11 {

// --- Addressing ---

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

// --- Instructions on data ---

template <Access How>
void charge(Operand destination, int other_cycles) {
    t11_icount -= other_cycles + (How == READ ? read_cycles : write_cycles)[destination.mode];
}

template <auto Operation, Access How = MODIFY>
void single_operand(u16 opcode) {
    using T = decltype(Operation(0));
    charge<How>(destination_of(opcode), BASE_CYCLES);
    apply<T, How>(destination_of(opcode), [](T d) { return Operation(d); });
}

template <auto Operation, Access How = MODIFY>
void double_operand(u16 opcode) {
    using T = decltype(Operation(0, 0));
    const Operand source = source_of(opcode);
    charge<How>(destination_of(opcode), BASE_CYCLES + read_cycles[source.mode]);
    const T s = read_source<T>(source);
    apply<T, How>(destination_of(opcode), [s](T d) { return Operation(s, d); });
}

inline void exclusive_or(u16 opcode) {
    charge<MODIFY>(destination_of(opcode), BASE_CYCLES);
    const u16 s = source_of(opcode).reg();
    apply<u16, MODIFY>(destination_of(opcode), [s](u16 d) { return logical<u16>(s ^ d); });
}

inline void mtps(u16 opcode) {
    charge<READ>(destination_of(opcode), 24);
    apply<u8, READ>(destination_of(opcode), [](u8 status) {
        set_flags(FLAGS | PSW_PRIORITY, status);
        return status;
    });
    t11_check_interrupts();
}

// --- Flow ---

inline constexpr u16 ILLEGAL_VECTOR = 010;
inline constexpr u16 BPT_VECTOR = 014;
inline constexpr u16 IOT_VECTOR = 020;
inline constexpr u16 EMT_VECTOR = 030;
inline constexpr u16 TRAP_VECTOR = 034;

inline void t11_trap(u16 vector) {
    t11_icount -= 48;
    push(cpu.psw);
    push(PC);
    PC = Memory::read_word(vector);
    cpu.psw = low_byte(Memory::read_word(vector + 2));
    t11_check_interrupts();
}

inline void t11_illegal(u16) { t11_trap(ILLEGAL_VECTOR); }
inline void emt(u16) { t11_trap(EMT_VECTOR); }
inline void trap(u16) { t11_trap(TRAP_VECTOR); }

inline void return_from_interrupt(int cycles) {
    t11_icount -= cycles;
    PC = pop();
    cpu.psw = low_byte(pop());
    t11_check_interrupts();
}

// HALT only gives up the slice, and RESET reaches no device.
inline void without_operand(u16 opcode) {
    enum : u16 { HALT, WAIT, RTI, BPT, IOT, RESET, RTT };
    switch (opcode) {
    case WAIT: cpu.waiting = true; [[fallthrough]];
    case HALT: t11_icount = 0; return;
    case RTI: return return_from_interrupt(24);
    case BPT: return t11_trap(BPT_VECTOR);
    case IOT: return t11_trap(IOT_VECTOR);
    case RESET: t11_icount -= 110; return;
    case RTT: return return_from_interrupt(33);
    default: return t11_illegal(opcode);
    }
}

// Unlike other instructions, a jump reads an absolute address as data.
inline u16 jump_target(Operand operand) {
    t11_icount -= jump_cycles[operand.mode];
    if (operand.is(AUTOINCREMENT_DEFERRED, PC_REGISTER)) {
        return Memory::read_word(post_increment(PC, 2));
    }
    return address_of<u16>(operand);
}

inline void jmp(u16 opcode) {
    if (destination_of(opcode).mode == REGISTER) return t11_illegal(opcode);
    PC = jump_target(destination_of(opcode));
}

inline void jsr(u16 opcode) {
    if (destination_of(opcode).mode == REGISTER) return t11_illegal(opcode);
    t11_icount -= 12;
    const u16 target = jump_target(destination_of(opcode));
    u16& link = source_of(opcode).reg();
    push(link);
    link = PC;
    PC = target;
}

inline void rts(u16 opcode) {
    t11_icount -= 21;
    u16& link = destination_of(opcode).reg();
    PC = link;
    link = pop();
}

inline void change_condition_codes(u16 opcode) {
    t11_icount -= 18;
    set_flags(opcode & FLAGS, flag_if(bit(opcode, 4), FLAGS));
}

inline void rts_or_condition_codes(u16 opcode) {
    if (opcode <= 0'000207) return rts(opcode);
    if (opcode >= 0'000240) return change_condition_codes(opcode);
    t11_illegal(opcode);
}

inline void sob(u16 opcode) {
    t11_icount -= 18;
    if (--source_of(opcode).reg() != 0) PC -= 2 * bits(opcode, 0, 6);
}

// A bit for each of the sixteen values of NZVC under which a branch is taken.
enum Condition : u16 {
    ALWAYS = 0xffff,
    MINUS = 0xff00,
    EQUAL = 0xf0f0,
    OVERFLOWED = 0xcccc,
    CARRIED = 0xaaaa,
    LESS = MINUS ^ OVERFLOWED,
};

template <int TakenIf>
void branch(u16 opcode) {
    t11_icount -= 12;
    if (bit(u16(TakenIf), cpu.psw & FLAGS)) PC += 2 * i8(opcode);
}
}  // namespace vesk::t11
