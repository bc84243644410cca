// The Intel MCS-48 (8035, 8039, 8048) and the N7751, as boards see them: ports and registers.
#pragma once

#include "base/types.h"

namespace vesk {

// The pins in the port map. Ports 0x00-0xff are the external data memory of MOVX.
inline constexpr u32 MCS48_PORT_P1 = 0x101;
inline constexpr u32 MCS48_PORT_P2 = 0x102;
inline constexpr u32 MCS48_PORT_P4 = 0x104;
inline constexpr u32 MCS48_PORT_P5 = 0x105;
inline constexpr u32 MCS48_PORT_P6 = 0x106;
inline constexpr u32 MCS48_PORT_P7 = 0x107;
inline constexpr u32 MCS48_PORT_T0 = 0x110;  // not 0 is high
inline constexpr u32 MCS48_PORT_T1 = 0x111;
inline constexpr u32 MCS48_PORT_BUS = 0x120;

enum Mcs48RegisterNumber : int {
    MCS48_REG_PC = 1,
    MCS48_REG_SP,
    MCS48_REG_PSW,
    MCS48_REG_A,
    MCS48_REG_IRQ_STATE,
    MCS48_REG_TC,
    MCS48_REG_P1,
    MCS48_REG_P2,
    MCS48_REG_R0,
    MCS48_REG_R1,
    MCS48_REG_R2,
    MCS48_REG_R3,
    MCS48_REG_R4,
    MCS48_REG_R5,
    MCS48_REG_R6,
    MCS48_REG_R7,
};

}  // namespace vesk
