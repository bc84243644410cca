// The live state of the HuC6280.
#pragma once

#include "cpu/h6280/h6280.h"
#include "cpu/m6502/state.h"

namespace vesk::h6280 {

// On the chip T redirects the next logical operation to memory. Here it is only kept.
inline constexpr u8 FLAG_T = 0x20;

enum Vector : u16 {
    VECTOR_IRQ2 = 0xfff6,  // and BRK
    VECTOR_IRQ1 = 0xfff8,
    VECTOR_TIMER = 0xfffa,
    VECTOR_NMI = 0xfffc,
    VECTOR_RESET = 0xfffe,
};

struct H6280Context : m6502::M6502Registers {
    using Memory = Bus8A21;
    static constexpr u16 zero_page = 0x2000;
    static constexpr u8 cleared_by_results = FLAG_T;
    static constexpr int page_crossing_cycles = 0;
    static constexpr int taken_branch_cycles = 2;

    u8 mpr[8]{};  // the physical page behind each 8 KB of logical addresses

    u8 irq_mask = 0;             // a set bit disables a source
    int nmi_state = LINE_CLEAR;  // the last state given for each line, nonzero while asserted
    int irq_state[3]{};
    int extra_cycles = 0;  // for interrupt entries, charged at either end of a slice

    // A block transfer is not interrupted: a check that its own writes ask for waits for its end.
    bool in_block_transfer = false;
    bool irq_check_waits = false;

    u8 timer_status = 0;    // running
    bool timer_ack = true;  // the next expiry may interrupt
    int timer_value = 0;    // counts cycles down
    int timer_load = 0;

    u32 physical(u16 address) const { return mpr[address >> 13] << 13 | (address & 0x1fff); }
    void jump(u16 target) { pc = target; }
};

extern H6280Context cpu;

void expire_timer();

// Nothing polls the lines between instructions: whatever may unmask or raise a request calls this.
void check_irq();

}  // namespace vesk::h6280
