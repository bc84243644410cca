// The TMS32010's live state, its three address spaces and its stack.
#pragma once

#include "core/bus.h"
#include "cpu/arithmetic.h"
#include "cpu/tms32010/tms32010.h"

namespace vesk::tms32010 {

using Memory = Bus16beA16;

// The status register.
inline constexpr u16 OV = 0x8000;    // overflow
inline constexpr u16 OVM = 0x4000;   // an overflow saturates
inline constexpr u16 INTM = 0x2000;  // the interrupt is masked
inline constexpr u16 ARP = 0x0100;   // which auxiliary register is the current one
inline constexpr u16 DP = 0x0001;    // the data page
inline constexpr u16 ALWAYS_SET = 0x1efe;

inline constexpr u16 ADDRESS_MASK = 0x0fff;
inline constexpr u32 STACK_DEPTH = 4;
inline constexpr u32 TOP = STACK_DEPTH - 1;

struct Tms32010Context {
    u16 pc;
    u16 str;
    u32 acc;
    u32 p;
    u16 t;
    u16 ar[2];
    u16 stack[STACK_DEPTH];
    u32 int_pending;
    bool bio_line;
    IrqAckCallback irq_callback;
};

inline Tms32010Context cpu;
inline int tms32010_icount;

inline bool status(u16 flag) { return cpu.str & flag; }

inline void set_status(u16 flag, bool on) {
    cpu.str = (cpu.str & ~flag) | flag_if(on, flag) | ALWAYS_SET;
}

constexpr u16 program_address(u32 word) { return u16(TMS32010_PROGRAM_BASE + 2 * word); }

inline u16 read_data(u32 word) { return Memory::read_word(2 * word); }
inline void write_data(u32 word, u32 value) { Memory::write_word(2 * word, u16(value)); }

// The stack is a shift register: a push loses the bottom entry, and a pop repeats it.
inline void push(u32 value) {
    for (u32 n = 0; n < TOP; ++n) cpu.stack[n] = cpu.stack[n + 1];
    cpu.stack[TOP] = value & ADDRESS_MASK;
}

inline u16 pop() {
    const u16 value = cpu.stack[TOP] & ADDRESS_MASK;
    for (u32 n = TOP; n > 0; --n) cpu.stack[n] = cpu.stack[n - 1];
    return value;
}

}  // namespace vesk::tms32010
