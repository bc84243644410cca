// The registers of the MCS-48 and its relative the UPI-41, and the places they keep in RAM.
//
// The two share their instructions as templates over a `Cpu`: a struct derived from
// `I8039Registers` that adds what differs between them.
//
//     r(n)                               a register of the selected bank
//     read_ram(a), write_ram(a, v)       internal RAM, which ignores the address bits it lacks
//     push_pc(), pop_pc()                the latter gives the byte that holds the PSW's upper half
//     load_psw(v)
//     page_bits, memory_bank()           the program counter's page, and the bank that jumps enter
//     expander_port                      the port number of P4, which P5-P7 follow
//     t0(), t1()                         the test inputs
//     end_interrupt(), illegal(opcode)
#pragma once

#include "core/bus.h"
#include "cpu/arithmetic.h"
#include "cpu/i8039/i8039.h"

namespace vesk::i8039 {

using Memory = Bus8A16;

inline constexpr u8 PSW_CY = 0x80;
inline constexpr u8 PSW_AC = 0x40;
inline constexpr u8 PSW_F0 = 0x20;
inline constexpr u8 PSW_BS = 0x10;       // the register bank
inline constexpr u8 PSW_STACKED = 0xf0;  // pushed beside the program counter
inline constexpr u8 PSW_DEPTH = 0x07;    // of the stack

// Places in internal RAM.
inline constexpr u8 STACK_START = 8;
inline constexpr u8 BANK_1_START = 24;

inline constexpr u16 EXTERNAL_VECTOR = 3;
inline constexpr u16 TIMER_VECTOR = 7;

struct I8039Registers {
    u16 prev_pc = 0, pc = 0;
    u8 a = 0;
    u8 psw = 0;
    bool f1 = false;
    bool timer_flag = false;  // set by an overflow, cleared by JTF
    IrqAckCallback irq_ack = nullptr;

    bool flag(u8 mask) const { return psw & mask; }
    void set_flag(u8 mask, bool set) { psw = (psw & ~mask) | flag_if(set, mask); }
    u8 bank_start() const { return flag(PSW_BS) ? BANK_1_START : 0; }
    u8 stacked_high_byte() const { return (psw & PSW_STACKED) | bits(pc, 8, 4); }

    u8 fetch_operand() { return Memory::fetch_argument<u8>(pc++); }

    u8 fetch_opcode() {
        prev_pc = pc;
        return Memory::fetch_opcode<u8>(pc++);
    }
};

inline u8 in(u32 port) { return port_read<u8>(port); }
inline void out(u32 port, u8 value) { port_write(port, value); }

}  // namespace vesk::i8039
