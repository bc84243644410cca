// The Intel UPI-41, as boards see it: its host interface, input lines and registers. Its ports P0
// to P7 have those numbers in the port map.
#pragma once

#include "base/types.h"

namespace vesk {

// The host processor reaches the chip through `cpunum_get_reg` and `cpunum_set_reg`.
enum I8x41RegisterNumber : int {
    I8X41_REG_PC = 1,
    I8X41_REG_SP,
    I8X41_REG_PSW,
    I8X41_REG_A,
    I8X41_REG_T,
    I8X41_REG_HOST_DATA,     // reads the output buffer; writes the input buffer and clears F1
    I8X41_REG_HOST_COMMAND,  // writes the input buffer and sets F1
    I8X41_REG_HOST_STATUS,
    I8X41_REG_R0,
    I8X41_REG_R1,
    I8X41_REG_R2,
    I8X41_REG_R3,
    I8X41_REG_R4,
    I8X41_REG_R5,
    I8X41_REG_R6,
    I8X41_REG_R7,
};

// Bits of the status. The upper four are the program's own.
inline constexpr u8 I8X41_STATUS_OBF = 0x01;  // output buffer full
inline constexpr u8 I8X41_STATUS_IBF = 0x02;  // input buffer full
inline constexpr u8 I8X41_STATUS_T0 = 0x04;
inline constexpr u8 I8X41_STATUS_T1 = 0x08;

enum I8x41Line : int { I8X41_LINE_IBF, I8X41_LINE_T0, I8X41_LINE_T1 };

// The board maps the chip's RAM here, as plain RAM of the CPU's own region.
inline constexpr u32 I8X41_RAM_START = 0x800;
inline constexpr u32 I8X41_RAM_SIZE = 0x40;

}  // namespace vesk
