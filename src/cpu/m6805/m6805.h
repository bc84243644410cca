// The Motorola 6805 family as boards see it: M6805, M68705 and HD63705. Their ports and timers are
// for the board's memory map to supply.
//
// An M68705's configuration is a `u32`, the mask of its address space; without one that is 0x7ff.
#pragma once

namespace vesk {

enum M6805RegisterNumber : int {
    M6805_REG_PC = 1,
    M6805_REG_S,
    M6805_REG_CC,
    M6805_REG_A,
    M6805_REG_X,
    M6805_REG_IRQ_STATE,
};

// The M6805 and M68705 take every line for this one, NMI too.
inline constexpr int M6805_LINE_IRQ = 0;

enum Hd63705Line : int {
    HD63705_LINE_IRQ1,
    HD63705_LINE_IRQ2,
    HD63705_LINE_TIMER1,
    HD63705_LINE_TIMER2,
    HD63705_LINE_TIMER3,
    HD63705_LINE_PCI,
    HD63705_LINE_SCI,
    HD63705_LINE_ADCONV,
    HD63705_LINE_COUNT
};

}  // namespace vesk
