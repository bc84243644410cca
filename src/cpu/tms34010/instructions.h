// What the TMS34010's groups of instructions share: the forms in which an operation becomes an
// instruction, on the destination register and an operand, on the register alone, or on neither,
// with the instruction's cycles; and the operands that are neither Rs nor the words that follow.
#pragma once

#include "cpu/tms34010/state.h"

namespace vesk::tms34010 {

// --- Operands besides Rs and the words that follow ---

inline u32 constant() { return bits(cpu.opcode, 5, 5); }
inline u32 constant_1_to_32() { return constant() ? constant() : 32; }

// The assembler stores some operands inverted.
template <u32 (*Operand)()>
u32 inverted() {
    return ~Operand();
}

// --- The forms of an instruction ---

template <File R, void (*Operation)(u32&, u32), auto Operand, int Cycles>
void binary() {
    const u32 operand = Operand();
    Operation(rd<R>(), operand);
    charge(Cycles);
}

template <File R, void (*Operation)(u32&), int Cycles>
void unary() {
    Operation(rd<R>());
    charge(Cycles);
}

template <void (*Operation)(), int Cycles>
void implied() {
    Operation();
    charge(Cycles);
}

}  // namespace vesk::tms34010
