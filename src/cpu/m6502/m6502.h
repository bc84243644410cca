// The 6502 family as boards see it: M6502, M65C02, M6510 and N2A03.
#pragma once

namespace vesk {

enum M6502RegisterNumber : int {
    M6502_REG_PC = 1,
    M6502_REG_S,
    M6502_REG_P,
    M6502_REG_A,
    M6502_REG_X,
    M6502_REG_Y,
    M6502_REG_EA,
    M6502_REG_ZP,
    M6502_REG_NMI_STATE,
    M6502_REG_IRQ_STATE,
    M6502_REG_SO_STATE,
    M6502_REG_SUBTYPE,
};

inline constexpr int M6502_LINE_IRQ = 0;
inline constexpr int M6502_LINE_SO = 1;  // sets V as it is cleared

// The 2A03's own audio unit interrupts it: at once, unless I is set. This acts on whichever CPU of
// the family was active last.
void n2a03_enter_irq();

}  // namespace vesk
