// The TMS34010's jumps, calls, traps and status instructions. Displacements count words.
#pragma once

#include "cpu/tms34010/instructions.h"

namespace vesk::tms34010 {

// In the order of their codes.
enum class Condition { UC, P, LS, HI, LT, GE, LE, GT, C, NC, EQ, NE, V, NV, N, NN };

template <Condition When>
bool holds() {
    // After a compare, N differing from V means signed less, even where the subtraction
    // overflowed.
    const bool less = cpu.n_flag != cpu.v_flag;
    switch (When) {
    case Condition::UC: break;
    case Condition::P: return !cpu.n_flag && !cpu.z_flag;
    case Condition::LS: return cpu.c_flag || cpu.z_flag;
    case Condition::HI: return !cpu.c_flag && !cpu.z_flag;
    case Condition::LT: return less;
    case Condition::GE: return !less;
    case Condition::LE: return less || cpu.z_flag;
    case Condition::GT: return !less && !cpu.z_flag;
    case Condition::C: return cpu.c_flag;
    case Condition::NC: return !cpu.c_flag;
    case Condition::EQ: return cpu.z_flag;
    case Condition::NE: return !cpu.z_flag;
    case Condition::V: return cpu.v_flag;
    case Condition::NV: return !cpu.v_flag;
    case Condition::N: return cpu.n_flag;
    case Condition::NN: return !cpu.n_flag;
    }
    // UC alone breaks out of the switch and gets here, so it holds whatever the flags are.
    return true;
}

inline u32 fetch_relative_target() {
    // The word is fetched in a statement of its own because the target counts from pc after it.
    // The displacement is sign-extended and wraps in 32 bits, so 0xFFFE gives pc - 32.
    const u32 displacement = fetch_signed_word();
    return cpu.pc + 16 * displacement;
}

inline void branch(bool taken, u32 target, int taken_cycles, int other_cycles) {
    if (taken) cpu.pc = target;
    charge(taken ? taken_cycles : other_cycles);
}

// Two values of the displacement byte stand for the longer forms.
template <Condition When>
void jump_if() {
    constexpr u8 long_form = 0x00, absolute_form = 0x80;
    const u8 displacement = low_byte(cpu.opcode);
    // The operand words are fetched whether or not the jump is taken; otherwise an untaken jump
    // would go on to run them as instructions.
    if (displacement == long_form) return branch(holds<When>(), fetch_relative_target(), 3, 2);
    if (displacement == absolute_form) return branch(holds<When>(), fetch_long(), 3, 4);
    branch(holds<When>(), cpu.pc + 16 * i8(displacement), 2, 1);
}

template <File R, Condition When>
void decrement_and_jump() {
    // The register counts down only when the condition holds, as && stops before the decrement
    // otherwise. A count of 0 wraps to 0xFFFFFFFF and still jumps.
    const bool taken = holds<When>() && --rd<R>() != 0;
    branch(taken, fetch_relative_target(), 3, 2);
}

template <File R>
void decrement_and_jump_short() {
    const u32 distance = 16 * bits(cpu.opcode, 5, 5);
    const bool backwards = bit(cpu.opcode, 10);
    branch(--rd<R>() != 0, backwards ? cpu.pc - distance : cpu.pc + distance, 2, 3);
}

// --- Subroutines and traps ---

inline void call(u32& target) {
    tms34010_push32(cpu.pc);
    cpu.pc = target;
}

template <u32 (*Target)()>
void call_to() {
    // The target is fetched before the call, so the pushed return address lies past the operand
    // words.
    u32 target = Target();
    call(target);
}

inline void return_from_subroutine() {
    cpu.pc = tms34010_pop32();
    // The count of 0 to 31 words drops arguments left above the return address: 2 adds 32 bits to
    // SP.
    SP += 16 * bits(cpu.opcode, 0, 5);
}

inline void return_from_interrupt() {
    // Status comes off the stack before pc, and interrupts are checked once both are restored.
    tms34010_set_st(tms34010_pop32());
    cpu.pc = tms34010_pop32();
    tms34010_check_interrupt();
}

inline void software_trap() {
    const u32 number = bits(cpu.opcode, 0, 5);
    enter_trap(number, number != TRAP_RESET);
}

// --- The program counter and the status word ---

inline void jump(u32& target) { cpu.pc = target; }
inline void exchange_pc(u32& d) { std::swap(d, cpu.pc); }
inline void get_pc(u32& d) { d = cpu.pc; }
inline void get_status(u32& d) { d = tms34010_get_st(); }
inline void get_revision(u32& d) { d = 8; }

inline void put_status(u32& st) {
    // The new status may turn interrupts on, so one already waiting has to be looked for at once.
    tms34010_set_st(st);
    tms34010_check_interrupt();
}

inline void push_status() { tms34010_push32(tms34010_get_st()); }

inline void pop_status() {
    u32 st = tms34010_pop32();
    put_status(st);
}

inline void enable_interrupts() {
    cpu.ie_flag = true;
    tms34010_check_interrupt();
}

inline void disable_interrupts() { cpu.ie_flag = false; }
inline void set_carry() { cpu.c_flag = true; }
inline void clear_carry() { cpu.c_flag = false; }
inline void do_nothing() {}

}  // namespace vesk::tms34010
