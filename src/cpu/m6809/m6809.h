// What a driver needs of the Motorola 6809. The HD6309 and the KONAMI use the same numbers.
#pragma once

namespace vesk {

enum M6809RegisterNumber : int {
    M6809_REG_PC = 1,
    M6809_REG_S,
    M6809_REG_CC,
    M6809_REG_A,
    M6809_REG_B,
    M6809_REG_U,
    M6809_REG_X,
    M6809_REG_Y,
    M6809_REG_DP,
    M6809_REG_NMI_STATE,
    M6809_REG_IRQ_STATE,
    M6809_REG_FIRQ_STATE,
};

inline constexpr int M6809_IRQ_LINE = 0;
inline constexpr int M6809_FIRQ_LINE = 1;

}  // namespace vesk
