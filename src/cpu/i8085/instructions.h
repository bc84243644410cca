// The instruction set of the 8080, and RIM and SIM, which the 8085A adds.
#pragma once

#include "cpu/i8085/alu.h"
#include "cpu/i8085/cycles.h"
#include "cpu/i8085/interrupts.h"

namespace vesk::i8085 {

// --- The fields of an opcode ---

enum Operand { B, C, D, E, H, L, M, A };  // M is the byte at HL

inline constexpr u16* pairs[] = {&cpu.bc, &cpu.de, &cpu.hl, &cpu.sp};
inline constexpr u16* stacked_pairs[] = {&cpu.bc, &cpu.de, &cpu.hl, &cpu.af};

template <Operand R>
inline u8& byte_register() {
    if (R == A) return cpu.a();
    return R % 2 == 0 ? high_half(*pairs[R / 2]) : low_half(*pairs[R / 2]);
}

template <Operand R>
inline u8 load() {
    return R == M ? read(cpu.hl) : byte_register<R>();
}

template <Operand R>
inline void store(u8 value) {
    if (R == M) {
        write(cpu.hl, value);
    } else {
        byte_register<R>() = value;
    }
}

// NZ, Z, NC, C, PO, PE, P, M.
inline bool holds(unsigned condition) {
    constexpr u8 flags[] = {FLAG_Z, FLAG_C, FLAG_P, FLAG_S};
    return cpu.flag(flags[condition / 2]) == bit(condition, 0);
}

// --- Instructions of more than one step ---

inline void jump_if(bool taken) {
    if (taken) {
        i8085_icount -= taken_jump_cycles;
        cpu.pc = fetch_operand16();
    } else {
        cpu.pc += 2;
    }
}

inline void call_if(bool taken) {
    if (taken) {
        i8085_icount -= taken_call_cycles;
        call(fetch_operand16());
    } else {
        cpu.pc += 2;
    }
}

inline void return_if(bool taken) {
    if (!taken) return;
    i8085_icount -= taken_return_cycles;
    cpu.pc = pop();
}

inline void exchange_hl_with_stack() {
    const u16 top = pop();
    push(cpu.hl);
    cpu.hl = top;
}

// On the 8080 these opcodes are no instruction.
inline void read_interrupt_masks_8085() {
    if (cpu.is_8085) cpu.a() = read_interrupt_masks();
}

inline void set_interrupt_masks_8085() {
    if (cpu.is_8085) set_interrupt_masks(cpu.a());
}

inline void halt() {
    --cpu.pc;
    cpu.halt = 1;
    if (i8085_icount > 0) i8085_icount = 0;
}

}  // namespace vesk::i8085
