// The T-11's instructions. Each charges its cycles before it touches memory.
// Opcodes and vectors are in octal, as everywhere in the PDP-11 family.
#pragma once

#include "cpu/t11/addressing.h"
#include "cpu/t11/alu.h"

namespace vesk::t11 {

// --- Instructions on data ---

template <auto Operation, Access How = MODIFY>
void single_operand(u16 opcode) {
    using T = decltype(Operation(0));
    charge<How>(destination_of(opcode), BASE_CYCLES);
    // `apply` works out the address once for both the read and the write, so an autoincrement
    // steps its register once.
    apply<T, How>(destination_of(opcode), [](T d) { return Operation(d); });
}

template <auto Operation, Access How = MODIFY>
void double_operand(u16 opcode) {
    using T = decltype(Operation(0, 0));
    const Operand source = source_of(opcode);
    charge<How>(destination_of(opcode), BASE_CYCLES + read_cycles[source.mode]);
    // The source is read, with its side effects, before the destination is decoded. Its extra word
    // thus comes first in the instruction stream, and a register that it steps is seen stepped by
    // the destination.
    const T s = read_source<T>(source);
    apply<T, How>(destination_of(opcode), [s](T d) { return Operation(s, d); });
}

inline void exclusive_or(u16 opcode) {
    charge<MODIFY>(destination_of(opcode), BASE_CYCLES);
    // The source is a plain register: the bits where a mode would be belong to the opcode.
    const u16 s = source_of(opcode).reg();
    apply<u16, MODIFY>(destination_of(opcode), [s](u16 d) { return logical<u16>(s ^ d); });
}

inline void mtps(u16 opcode) {
    charge<READ>(destination_of(opcode), 24);
    apply<u8, READ>(destination_of(opcode), [](u8 status) {
        // The trace bit is not in the mask and keeps its value.
        set_flags(FLAGS | PSW_PRIORITY, status);
        return status;
    });
    // A lowered priority may unmask a request that is already standing.
    t11_check_interrupts();
}

// --- Flow ---

inline constexpr u16 ILLEGAL_VECTOR = 010;
inline constexpr u16 BPT_VECTOR = 014;
inline constexpr u16 IOT_VECTOR = 020;
inline constexpr u16 EMT_VECTOR = 030;
inline constexpr u16 TRAP_VECTOR = 034;

// Pushes the psw below PC, the order in which `return_from_interrupt` undoes it. The vector holds
// the new PC and, in the next word, the new psw.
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
    // The values are the opcodes themselves, 0 to 6.
    enum : u16 { HALT, WAIT, RTI, BPT, IOT, RESET, RTT };
    switch (opcode) {
    case WAIT: cpu.waiting = true; [[fallthrough]];
    // A count of zero ends the loop in `t11_execute` after this instruction.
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
    // A register has no address to jump to.
    if (destination_of(opcode).mode == REGISTER) return t11_illegal(opcode);
    PC = jump_target(destination_of(opcode));
}

inline void jsr(u16 opcode) {
    if (destination_of(opcode).mode == REGISTER) return t11_illegal(opcode);
    t11_icount -= 12;
    // Comes before the push and the link: an index word moves PC, and the return address must lie
    // past it. The link register may also be the one that gives the target.
    const u16 target = jump_target(destination_of(opcode));
    u16& link = source_of(opcode).reg();
    push(link);
    // With PC as the link this changes nothing, and the call is a plain push and jump.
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
    // Bit 4 chooses between setting and clearing the flags named by the low four bits: 0'000261
    // sets C, 0'000241 clears it, and 0'000240 changes nothing.
    set_flags(opcode & FLAGS, flag_if(bit(opcode, 4), FLAGS));
}

inline void rts_or_condition_codes(u16 opcode) {
    // 0'000210 to 0'000237 belong to neither group and trap.
    if (opcode <= 0'000207) return rts(opcode);
    if (opcode >= 0'000240) return change_condition_codes(opcode);
    t11_illegal(opcode);
}

inline void sob(u16 opcode) {
    t11_icount -= 18;
    // The offset is unsigned and counts words backwards from the next instruction. A register that
    // starts at 0 wraps to 0xffff and branches.
    if (--source_of(opcode).reg() != 0) PC -= 2 * bits(opcode, 0, 6);
}

// A bit for each of the sixteen values of NZVC under which a branch is taken.
enum Condition : u16 {
    // Bit n stands for NZVC equal to n. Z is bit 2 of n, so EQUAL has bits 4 to 7 and 12 to 15.
    // Combining masks combines conditions: LESS is 0x33cc, where N differs from V.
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
    // The offset is in signed words from the next instruction, so 0'000777, with -1, branches to
    // itself.
    if (bit(u16(TakenIf), cpu.psw & FLAGS)) PC += 2 * i8(opcode);
}
}  // namespace vesk::t11
