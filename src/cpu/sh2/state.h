// The SH-2's registers.
#pragma once

#include "base/bits.h"
#include "core/cpu_type.h"

namespace vesk::sh2 {

inline constexpr unsigned SR_T = 0;  // bit numbers: test and carry
inline constexpr unsigned SR_S = 1;  // multiply-accumulate saturates
inline constexpr unsigned SR_I = 4;  // four bits: the interrupt mask level
inline constexpr unsigned SR_Q = 8;  // the state of a division
inline constexpr unsigned SR_M = 9;
inline constexpr u32 SR_MASK = 0x3f3;

struct Sh2Context {
    u32 prev_pc;  // `pc` as it was right after the fetch
    u32 pc;       // past the running instruction; in a delay slot, already the branch's target
    u32 pr;
    u32 sr;
    u32 gbr;
    u32 vbr;
    u32 mach;
    u32 macl;
    u32 r[16];
    u32 ea;           // the last operand address or branch target
    u32 delay;        // the address of a delay slot that is yet to run, or 0
    u32 pending_irq;  // a bit for each asserted line
    bool check_irq;   // test the interrupts after this instruction and its slot
    bool sleeping;    // with `pc` on the SLEEP
    IrqAckCallback ack_callback;
    u8 fregs[512];  // the on-chip registers
};

inline Sh2Context cpu;
inline int sh2_icount;

}  // namespace vesk::sh2
