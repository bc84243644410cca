// The Signetics 2650, as boards see it: register numbers, lines, ports and the FLAG pin.
#pragma once

#include "base/types.h"

namespace vesk {

// R1 to R3 are those of the selected bank, and the three after them those of the other.
enum S2650RegisterNumber : int {
    S2650_REG_PC = 1,
    S2650_REG_PS,
    S2650_REG_R0,
    S2650_REG_R1,
    S2650_REG_R2,
    S2650_REG_R3,
    S2650_REG_R1_ALT,
    S2650_REG_R2_ALT,
    S2650_REG_R3_ALT,
    S2650_REG_HALT,
    S2650_REG_IRQ_STATE,
    S2650_REG_SI,
    S2650_REG_FO,
};

// The vector of a request is the operand byte of a ZBSR.
enum S2650Line : int { S2650_LINE_IRQ, S2650_LINE_SENSE };

// Above the 256 extended ports. Bit 7 of the last is ORed with the SENSE line.
inline constexpr u32 S2650_IO_CONTROL = 0x100;
inline constexpr u32 S2650_IO_DATA = 0x101;
inline constexpr u32 S2650_IO_SENSE = 0x102;

// The FLAG output of the 2650 that runs, or ran last.
bool s2650_get_flag();

}  // namespace vesk
