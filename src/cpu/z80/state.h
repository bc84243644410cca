// The registers of the Z80 and its relative the Z180.
//
// The two share their instructions as templates over a `Cpu`: a struct derived from `Z80Registers`
// that adds what differs between them.
//
//     physical(address)         the bus address of a logical one, and `Memory`, that bus
//     in(port), out(port, v)    the port space
//     cycles                    the six cycle tables in force
//     pending_line()            the interrupt line that waits, or NO_LINE
//     accept(line)              takes that line's interrupt, if interrupts are enabled
//     execute_added(opcode)     runs an ED instruction of the model's own; false if it is none
//     name, nop_cycles, quirks
#pragma once

#include "core/cpu_type.h"
#include "cpu/arithmetic.h"
#include "cpu/z80/z80.h"

namespace vesk::z80 {

inline constexpr u8 FLAG_C = 0x01;
inline constexpr u8 FLAG_N = 0x02;
inline constexpr u8 FLAG_PV = 0x04;
inline constexpr u8 FLAG_H = 0x10;
inline constexpr u8 FLAG_Z = 0x40;
inline constexpr u8 FLAG_S = 0x80;
inline constexpr u8 FLAGS_53 = 0x28;  // undocumented copies of some byte's bits 5 and 3
inline constexpr u8 FLAGS_SZP = FLAG_S | FLAG_Z | FLAG_PV;

// Where the models differ in undocumented flags.
struct Quirks {
    bool compare_copies_operand;  // CP takes bits 5 and 3 from the operand, not the difference
    bool word_sums_copy_result;   // 16-bit sums take them from the high byte, or else clear them
    bool rrca_copies_result;      // RRCA takes them from the new A, not the old
    bool block_io_wraps_port;     // block I/O works out its carry from C +- 1 in eight bits
};

enum HaltState : u8 { RUNNING, HALTED, SLEEPING };

inline constexpr int NO_LINE = -1;
inline constexpr i8 NO_DEVICE = -1;
inline constexpr u16 IN_INTERRUPT = 0xffff;  // as `prev_pc`

using CycleTables = std::array<const u8*, Z80_TABLE_COUNT>;

struct Z80Registers {
    u16 pc = 0, sp = 0;
    u16 af = FLAG_Z, bc = 0, de = 0, hl = 0;
    u16 ix = 0xffff, iy = 0xffff;
    u16 af2 = 0, bc2 = 0, de2 = 0, hl2 = 0;
    u16 prev_pc = 0;

    u8 r = 0;   // counts opcode fetches in all eight bits
    u8 r2 = 0;  // the refresh register's real bit 7, which only a load changes
    u8 i = 0;
    u8 im = 0;
    u8 iff1 = 0, iff2 = 0;
    u8 halt = RUNNING;
    bool ei_delay_active = false;  // an interrupt waits for the end of this instruction

    u8 nmi_state = LINE_CLEAR;
    u8 irq_state = LINE_CLEAR;
    IrqAckCallback irq_callback = nullptr;

    Z80DaisyList daisy_chain{};
    u8 irq_max = 0;              // the number of devices in it
    i8 request_irq = NO_DEVICE;  // the one that is accepted next
    i8 service_irq = NO_DEVICE;  // the one under service
    u8 int_state[4]{};

    int icount = 0;
    int owed_cycles = 0;  // for interrupts, which are mostly accepted between slices

    u8& a() { return high_half(af); }
    u8& f() { return low_half(af); }
    u8& b() { return high_half(bc); }
    u8& c() { return low_half(bc); }
    u8& d() { return high_half(de); }
    u8& e() { return low_half(de); }
    u8& h() { return high_half(hl); }
    u8& l() { return low_half(hl); }

    bool flag(u8 mask) { return f() & mask; }
    u8 refresh() const { return (r & 0x7f) | (r2 & 0x80); }

    void set_refresh(u8 value) {
        r = value;
        r2 = value & 0x80;
    }

    bool irq_pending() const { return irq_state != LINE_CLEAR || request_irq != NO_DEVICE; }
};

}  // namespace vesk::z80
