// The HuC6280 as boards see it: its register numbers, its lines and its on-chip registers.
#pragma once

#include "base/types.h"

namespace vesk {

enum H6280RegisterNumber : int {
    H6280_REG_PC = 1,
    H6280_REG_S,
    H6280_REG_P,
    H6280_REG_A,
    H6280_REG_X,
    H6280_REG_Y,
    H6280_REG_IM,
    H6280_REG_TMR,
    H6280_REG_NMI,
    H6280_REG_IRQ1,
    H6280_REG_IRQ2,
    H6280_REG_IRQT,
};

inline constexpr int H6280_LINE_IRQ1 = 0;
inline constexpr int H6280_LINE_IRQ2 = 1;
inline constexpr int H6280_LINE_TIMER = 2;

// For 0x1fec00-0x1fec01 of the CPU's own map: the timer's count or reload value, and its run flag.
u8 h6280_timer_r(u32 offset);
void h6280_timer_w(u32 offset, u8 data);

// For 0x1ff402-0x1ff403: the interrupt mask, and the lines' states or the timer's acknowledge.
u8 h6280_irq_status_r(u32 offset);
void h6280_irq_status_w(u32 offset, u8 data);

}  // namespace vesk
