// The PSX CPU as boards see it. Interrupt lines 0 to 5 are the six inputs that show in bits 10 to
// 15 of Cause.
#pragma once

#include "base/types.h"

namespace vesk {

enum PsxCpuRegisterNumber : int {
    PSXCPU_REG_PC = 1,
    PSXCPU_REG_DELAY_PC,
    PSXCPU_REG_DELAY,
    PSXCPU_REG_HI,
    PSXCPU_REG_LO,
    PSXCPU_REG_R0,                          // and R1 to R31
    PSXCPU_REG_CP0R0 = PSXCPU_REG_R0 + 32,  // and the other 31 of coprocessor 0
};
}  // namespace vesk
