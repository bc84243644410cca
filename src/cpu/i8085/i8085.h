// The Intel 8080 and 8085A, as boards see them: register numbers, interrupt lines and pins.
#pragma once

#include "base/types.h"

namespace vesk {

enum I8085RegisterNumber : int {
    I8085_REG_PC = 1,
    I8085_REG_SP,
    I8085_REG_AF,
    I8085_REG_BC,
    I8085_REG_DE,
    I8085_REG_HL,
    I8085_REG_HALT,
    I8085_REG_IM,
    I8085_REG_IREQ,
    I8085_REG_ISRV,
    I8085_REG_VECTOR,
    I8085_REG_TRAP_STATE,
    I8085_REG_INTR_STATE,
    I8085_REG_RST55_STATE,
    I8085_REG_RST65_STATE,
    I8085_REG_RST75_STATE,
};

// NMI_LINE is TRAP. On the 8080 all four lines are INTR, whose vector is an opcode such as RST, or
// a JMP or CALL opcode in bits 16-23 above its address.
enum I8085Line : int { I8085_LINE_INTR, I8085_LINE_RST55, I8085_LINE_RST65, I8085_LINE_RST75 };

// The pins of the active 8085A, driven at once and past the emulator's record of the lines.
void i8085_pin_trap(bool level);
void i8085_pin_rst75(bool level);  // latched: only its service or SIM ends the request
void i8085_pin_rst65(bool level);
void i8085_pin_rst55(bool level);
u32 i8085_pin_intr(u32 value);   // 0 withdraws the request; gives `value` back
void i8085_pin_sid(bool level);  // what RIM reads in bit 7

}  // namespace vesk
