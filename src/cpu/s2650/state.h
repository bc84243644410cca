// The registers of the 2650. Its 32 KB are four pages of 8 KB, and an address that counts on wraps
// within its page.
#pragma once

#include <array>

#include "base/bits.h"
#include "core/bus.h"
#include "cpu/s2650/s2650.h"

namespace vesk::s2650 {

using Memory = Bus8A16;

inline constexpr u16 PAGE_MASK = 0x6000;
inline constexpr u16 OFFSET_MASK = 0x1fff;
inline constexpr u16 ADDRESS_MASK = PAGE_MASK | OFFSET_MASK;

// The upper status byte.
inline constexpr u8 SENSE = 0x80;
inline constexpr u8 FLAG = 0x40;
inline constexpr u8 INTERRUPT_INHIBIT = 0x20;
inline constexpr u8 STACK_POINTER = 0x07;

// The lower status byte.
inline constexpr u8 CC = 0xc0;
inline constexpr u8 IDC = 0x20;  // inter-digit carry
inline constexpr u8 RS = 0x10;   // register bank select
inline constexpr u8 WC = 0x08;   // with carry
inline constexpr u8 OVF = 0x04;
inline constexpr u8 COM = 0x02;  // unsigned comparisons
inline constexpr u8 CARRY = 0x01;

struct S2650Context {
    u16 pc;
    u16 prev_pc;
    u8 psu, psl;
    std::array<u8, 7> regs;  // R0, the selected bank, the other bank
    std::array<u16, 8> ras;  // the return address stack
    u8 halted;
    u8 irq_level;
    IrqAckCallback ack_callback;
};

inline S2650Context cpu;
inline int s2650_icount;

inline void assign(u8& status, u8 mask, u32 value) { status = (status & ~mask) | (value & mask); }

inline u8 psu_with_sense() { return cpu.psu | (port_read<u8>(S2650_IO_SENSE) & SENSE); }

// Takes a waiting request unless interrupts are inhibited.
void s2650_take_interrupt();

}  // namespace vesk::s2650
