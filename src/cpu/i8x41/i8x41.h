// The Intel UPI-41, as boards see it: its host interface, input lines and registers. Its ports P0
// to P7 have those numbers in the port map.
#pragma once

#include "base/types.h"

namespace vesk {

// The host processor reaches the chip through `cpunum_get_reg` and `cpunum_set_reg`.
enum Upi41RegisterNumber : int {
    UPI41_REG_PC = 1,
    UPI41_REG_SP,
    UPI41_REG_PSW,
    UPI41_REG_A,
    UPI41_REG_T,
    UPI41_HOST_DATA,     // reads the output buffer; writes the input buffer and clears F1
    UPI41_HOST_COMMAND,  // writes the input buffer and sets F1
    UPI41_HOST_STATUS,
    UPI41_REG_R0,
    UPI41_REG_R1,
    UPI41_REG_R2,
    UPI41_REG_R3,
    UPI41_REG_R4,
    UPI41_REG_R5,
    UPI41_REG_R6,
    UPI41_REG_R7,
};

// Bits of the status. The upper four are the program's own.
inline constexpr u8 UPI41_STATUS_OBF = 0x01;  // output buffer full
inline constexpr u8 UPI41_STATUS_IBF = 0x02;  // input buffer full
inline constexpr u8 UPI41_STATUS_T0 = 0x04;
inline constexpr u8 UPI41_STATUS_T1 = 0x08;

enum Upi41Line : int { UPI41_LINE_IBF, UPI41_LINE_T0, UPI41_LINE_T1 };

// The board maps the chip's RAM here, as plain RAM of the CPU's own region.
inline constexpr u32 UPI41_RAM_START = 0x800;
inline constexpr u32 UPI41_RAM_SIZE = 0x40;

}  // namespace vesk
