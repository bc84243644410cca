// The DEC T-11, as boards see it: its start-up mode and register numbers.
#pragma once

#include "base/types.h"

namespace vesk {

// A slot's configuration. Bits 15 to 13 choose the start address; without one they are 0.
using T11ModeWord = u16;

enum T11RegisterNumber : int {
    T11_REG_R0 = 1,
    T11_REG_R1,
    T11_REG_R2,
    T11_REG_R3,
    T11_REG_R4,
    T11_REG_R5,
    T11_REG_SP,
    T11_REG_PC,
    T11_REG_PSW,

    // The four interrupt lines, which together are one code: a level and a vector within it.
    T11_REG_IRQ0,
    T11_REG_IRQ1,
    T11_REG_IRQ2,
    T11_REG_IRQ3,

    // Where in the CPU's region each 8 KB page of the instruction stream lies. A board that banks
    // its program must move these along with its banks.
    T11_REG_B0,
    T11_REG_B1,
    T11_REG_B2,
    T11_REG_B3,
    T11_REG_B4,
    T11_REG_B5,
    T11_REG_B6,
    T11_REG_B7,
};

}  // namespace vesk
