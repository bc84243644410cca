// The live state of the 9900 family and the bits of its status register. R0 to R15 are not here:
// they are the sixteen words of memory that WP points to.
#pragma once

#include "core/bus.h"
#include "core/cpu_type.h"
#include "core/timer.h"
#include "cpu/arithmetic.h"

namespace vesk::tms9900 {

using Memory = Bus8A16;

inline constexpr u16 LOGICAL_GREATER = 0x8000;
inline constexpr u16 ARITHMETIC_GREATER = 0x4000;
inline constexpr u16 EQUAL = 0x2000;
inline constexpr u16 CARRY = 0x1000;
inline constexpr u16 OVERFLOWED = 0x0800;
inline constexpr u16 ODD_PARITY = 0x0400;
inline constexpr u16 IN_XOP = 0x0200;
inline constexpr u16 EXTENDED_STATUS = 0x01f0;  // only the TMS9995 has these bits
inline constexpr u16 OVERFLOW_INTERRUPT_ENABLE = 0x0020;
inline constexpr u16 INTERRUPT_MASK = 0x000f;
inline constexpr u16 COMPARISON = LOGICAL_GREATER | ARITHMETIC_GREATER | EQUAL;

// Interrupt levels: the lower, the more urgent.
inline constexpr u8 NO_LEVEL = 16;

struct Tms9900Context {
    u16 wp;
    u16 pc;
    u16 st;
    u16 ir;
    u16 chained_x;  // an X that another X has reached and that has yet to run, or 0
    bool idle;
    bool interrupt_pending;  // the inputs must be looked at after this instruction
    bool interrupt_inhibit;  // a called routine's first instruction always runs
    bool load_requested;
    u8 pending_level = NO_LEVEL;
    IrqAckCallback acknowledge_callback;

    // The rest is the TMS9995's.
    u8 line_state;        // bit n: the input of level n is asserted
    u8 latched_requests;  // bit n: level n
    u16 internal_flags;
    bool mid_latched;  // macro-instruction detect
    bool dec_running;
    u16 dec_start_value;
    u16 dec_event_count;
    Timer* dec_timer;
    double dec_time_left;  // only for saved states
    int byte_wait_cycles;
    int word_wait_cycles;
    u8 internal_ram[256];
};

inline Tms9900Context cpu;

inline bool status(u16 flags) { return cpu.st & flags; }
inline void set_status(u16 affected, u16 flags) { cpu.st = (cpu.st & ~affected) | flags; }
inline void set_flag(u16 flag, bool on) { set_status(flag, flag_if(on, flag)); }

inline bool is_unmasked(u8 level) { return level <= (cpu.st & INTERRUPT_MASK); }

}  // namespace vesk::tms9900
