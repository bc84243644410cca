// The registers of the 6809 and its relatives the HD6309 and the KONAMI, their condition codes and
// the other bits they keep.
#pragma once

#include "core/bus.h"
#include "cpu/m6809/m6809.h"
#include "cpu/motorola_alu.h"

namespace vesk::m6809 {

using Memory = Bus8A16;
using Alu = MotorolaAlu<MotorolaRules{}>;

inline constexpr u8 CC_E = 0x80;  // the entire state is on the stack
inline constexpr u8 CC_F = 0x40;  // masks FIRQ
inline constexpr u8 CC_H = Alu::H;
inline constexpr u8 CC_I = 0x10;  // masks IRQ
inline constexpr u8 CC_N = Alu::N;
inline constexpr u8 CC_Z = Alu::Z;
inline constexpr u8 CC_V = Alu::V;
inline constexpr u8 CC_C = Alu::C;

inline constexpr u8 INT_CWAI = 0x08;       // waiting, with the registers already stacked
inline constexpr u8 INT_SYNC = 0x10;       // waiting for any line
inline constexpr u8 INT_NMI_ARMED = 0x20;  // S has been loaded since reset

inline constexpr u8 MD_NATIVE = 0x01;
inline constexpr u8 MD_FIRQ_AS_IRQ = 0x02;
inline constexpr u8 MD_ILLEGAL_TRAP = 0x40;
inline constexpr u8 MD_DIV_ZERO_TRAP = 0x80;

enum Vector : u16 {
    VECTOR_TRAP = 0xfff0,
    VECTOR_SWI3 = 0xfff2,
    VECTOR_SWI2 = 0xfff4,
    VECTOR_FIRQ = 0xfff6,
    VECTOR_IRQ = 0xfff8,
    VECTOR_SWI = 0xfffa,
    VECTOR_NMI = 0xfffc,
    VECTOR_RESET = 0xfffe,
};

// The bits of the post-byte of PSHS, PULS, PSHU and PULU.
enum RegisterList : u8 {
    LIST_CC = 0x01,
    LIST_A = 0x02,
    LIST_B = 0x04,
    LIST_DP = 0x08,
    LIST_X = 0x10,
    LIST_Y = 0x20,
    LIST_OTHER_STACK = 0x40,
    LIST_PC = 0x80,

    LIST_BELOW_W = LIST_CC | LIST_A | LIST_B,
    LIST_ABOVE_W = 0xff & ~LIST_BELOW_W,
};

// In the order of bits 4 and 5 of Motorola's opcodes.
enum class Mode { immediate, direct, indexed, extended };

template <typename T>
using UnaryOperation = T (*)(u8& cc, T value);
template <typename T>
using BinaryOperation = T (*)(u8& cc, T accumulator, T operand);

struct M6809Registers {
    u16 pc, prev_pc;
    u16 d, x, y, u, s;
    u8 dp, cc;

    u16 w, v;  // these three stay zero but in the HD6309
    u8 md;

    u8 irq_lines[2];
    u8 nmi_line;
    u8 int_flags;
    i32 pending_cycles;  // of interrupt entries, not yet taken from a budget
    int cycles_left;
    IrqAckCallback ack_callback;

    u8& a() { return high_half(d); }
    u8& b() { return low_half(d); }
    bool is_native() const { return md & MD_NATIVE; }
    bool is_waiting() const { return int_flags & (INT_CWAI | INT_SYNC); }
};

}  // namespace vesk::m6809
