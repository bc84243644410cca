// The registers of the 8080 and 8085A, and how they reach code, memory and the stack.
#pragma once

#include "cpu/arithmetic.h"
#include "cpu/byte_access.h"

namespace vesk::i8085 {

inline constexpr u8 FLAG_C = 0x01;
inline constexpr u8 FLAG_P = 0x04;
inline constexpr u8 FLAG_H = 0x10;  // the auxiliary carry
inline constexpr u8 FLAG_Z = 0x40;
inline constexpr u8 FLAG_S = 0x80;

// No instruction looks at these. Only the 8085A's PUSH PSW shows them.
inline constexpr u8 FLAG_N = 0x02;     // set by subtractions
inline constexpr u8 FLAG_WRAP = 0x08;  // INX or DCX carried out of the low byte
inline constexpr u8 FLAG_5 = 0x20;

// The 8080 has no such flags: in the status word that it shows, bit 1 is always set and bits 3
// and 5 are always clear.
inline constexpr u8 I8080_FIXED_SET = 0x02;
inline constexpr u8 I8080_FIXED_CLEAR = 0x28;

// Bits of `ireq` and values of `isrv`. In `im`, the same bit masks any source but TRAP.
enum Source : u8 { RST55 = 0x01, RST65 = 0x02, RST75 = 0x04, INTR = 0x08, TRAP = 0x10 };

inline constexpr u8 IM_ENABLE = 0x20;
inline constexpr unsigned IM_SID_BIT = 7;

struct I8085Context {
    u16 pc = 0, sp = 0;
    u16 af = 0, bc = 0, de = 0, hl = 0;
    u8 halt = 0;  // `pc` stays on the HLT

    // A source is requested, then chosen, then accepted, and is in service until the next EI.
    u8 im = 0;
    u8 ireq = 0;
    u8 isrv = 0;             // the source that is chosen or in service
    u32 intr = 0;            // the value that INTR was requested with
    u32 waiting_vector = 0;  // not 0 from the choice until the acceptance
    u32 accepted_vector = 0;
    bool ei_delay_active = false;

    i8 nmi_state = LINE_CLEAR;
    i8 irq_state[4]{};
    IrqAckCallback irq_ack = nullptr;

    bool is_8085 = false;

    u8& a() { return high_half(af); }
    u8& f() { return low_half(af); }
    bool flag(u8 mask) { return f() & mask; }

    // A and the flags as PUSH PSW stores them.
    u16 program_status() const {
        if (is_8085) return af;
        return (af & ~I8080_FIXED_CLEAR) | I8080_FIXED_SET;
    }
    void set_flags(u8 mask, u8 values) { f() = (f() & ~mask) | values; }
    bool interrupts_enabled() const { return im & IM_ENABLE; }
};

inline I8085Context cpu;
inline int i8085_icount;

using namespace byte_access;
inline constexpr auto& fetch_operand = Through<cpu>::fetch_operand;
inline constexpr auto& fetch_operand16 = Through<cpu>::fetch_operand16;
inline constexpr auto& push = Through<cpu>::push;
inline constexpr auto& pop = Through<cpu>::pop;
inline constexpr auto& call = Through<cpu>::call;

}  // namespace vesk::i8085
