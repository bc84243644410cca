// The ASAP's registers, its status word and its exceptions.
#pragma once

#include "base/bits.h"
#include "core/bus.h"

namespace vesk::asap {

using Memory = Bus32leA32;

inline constexpr int REGISTER_COUNT = 32;

struct AsapContext {
    u32 registers[REGISTER_COUNT];
    u32 pc;

    bool pie;  // what `ie` was before the last exception
    bool ie;
    bool flag_c;
    bool flag_v;
    i32 flag_zn;  // the last result that set flags, so Z and N are never both set

    // Not beside `pc`: the two are set together for each instruction, and as neighbours the
    // compiler would pack them into a vector first.
    u32 ppc;

    // A transfer has been taken, and the instruction at `slot_address` has yet to run.
    bool slot_pending;
    bool check_after_slot;
    u32 slot_address;
    u32 slot_opcode;

    bool irq_state;
    i32 irq_cycles;  // of exceptions, not yet charged to a slice
    IrqAckCallback irq_callback;
};

inline AsapContext cpu;
inline int asap_icount;

enum StatusBit : unsigned { PS_C, PS_V, PS_Z, PS_N, PS_IE, PS_PIE };

inline bool flag_z() { return cpu.flag_zn == 0; }
inline bool flag_n() { return cpu.flag_zn < 0; }

inline u32 pack_status() {
    return cpu.flag_c << PS_C | cpu.flag_v << PS_V | flag_z() << PS_Z | flag_n() << PS_N |
           cpu.ie << PS_IE | cpu.pie << PS_PIE;
}

inline void unpack_status(u32 status) {
    cpu.flag_c = bit(status, PS_C);
    cpu.flag_v = bit(status, PS_V);
    cpu.flag_zn = bit(status, PS_N) ? -1 : 1;
    if (bit(status, PS_Z)) cpu.flag_zn = 0;
    cpu.ie = bit(status, PS_IE);
    cpu.pie = bit(status, PS_PIE);
}

inline constexpr u32 TRAP_0_VECTOR = 0x40;
inline constexpr u32 TRAP_31_VECTOR = 0x80;
inline constexpr u32 INTERRUPT_VECTOR = 0xc0;

// A handler returns by a jump to R30 with a jump to R31 in its delay slot.
inline void asap_exception_entry(u32 vector) {
    cpu.pie = cpu.ie;
    cpu.ie = false;
    cpu.registers[30] = cpu.pc;
    cpu.registers[31] = cpu.pc + 4;
    cpu.pc = vector;
    ++cpu.irq_cycles;
}

// No interrupt comes between a transfer and its delay slot.
inline void check_interrupt() {
    cpu.check_after_slot = cpu.slot_pending;
    if (cpu.slot_pending || !cpu.irq_state || !cpu.ie) return;
    asap_exception_entry(INTERRUPT_VECTOR);
    if (cpu.irq_callback) cpu.irq_callback(0);
}

}  // namespace vesk::asap
