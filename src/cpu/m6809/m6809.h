// What a driver needs of the Motorola 6809. The HD6309 and the KONAMI use the same numbers.
#pragma once

namespace vesk {

enum M6809Register {
    M6809_PC = 1,
    M6809_S,
    M6809_CC,
    M6809_A,
    M6809_B,
    M6809_U,
    M6809_X,
    M6809_Y,
    M6809_DP,
    M6809_NMI_STATE,
    M6809_IRQ_STATE,
    M6809_FIRQ_STATE,
};

inline constexpr int M6809_IRQ_LINE = 0;
inline constexpr int M6809_FIRQ_LINE = 1;

}  // namespace vesk
