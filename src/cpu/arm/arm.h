// The 26-bit ARM, as boards see it: its interrupt lines and register numbers.
#pragma once

namespace vesk {

inline constexpr int ARM_IRQ_LINE = 0;
inline constexpr int ARM_FIQ_LINE = 1;

enum ArmRegisterNumber : int {
    ARM_REG_R0 = 1,
    ARM_REG_R1,
    ARM_REG_R2,
    ARM_REG_R3,
    ARM_REG_R4,
    ARM_REG_R5,
    ARM_REG_R6,
    ARM_REG_R7,
    ARM_REG_R8,
    ARM_REG_R9,
    ARM_REG_R10,
    ARM_REG_R11,
    ARM_REG_R12,
    ARM_REG_R13,
    ARM_REG_R14,
    ARM_REG_R15,

    // The banks of the FIQ, IRQ and supervisor modes.
    ARM_REG_FR8,
    ARM_REG_FR9,
    ARM_REG_FR10,
    ARM_REG_FR11,
    ARM_REG_FR12,
    ARM_REG_FR13,
    ARM_REG_FR14,
    ARM_REG_IR13,
    ARM_REG_IR14,
    ARM_REG_SR13,
    ARM_REG_SR14,
};

}  // namespace vesk
