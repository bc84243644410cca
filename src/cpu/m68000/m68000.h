// The Motorola 68000, 68010, 68EC020 and 68020, as boards see them.
//
// Interrupt line n asks for level n, and NMI for level 7. The CPU holds one level: the last change
// of any line decides it.
#pragma once

#include "base/types.h"

namespace vesk {

// SP, MSP and CACR to PREF_DATA exist only on the 68EC020 and 68020.
enum M68000RegisterNumber : int {
    M68000_REG_PC = 1,
    M68000_REG_SP,
    M68000_REG_ISP,
    M68000_REG_USP,
    M68000_REG_MSP,
    M68000_REG_SR,
    M68000_REG_VBR,
    M68000_REG_SFC,
    M68000_REG_DFC,
    M68000_REG_CACR,
    M68000_REG_CAAR,
    M68000_REG_PREF_ADDR,
    M68000_REG_PREF_DATA,
    M68000_REG_D0,
    M68000_REG_D1,
    M68000_REG_D2,
    M68000_REG_D3,
    M68000_REG_D4,
    M68000_REG_D5,
    M68000_REG_D6,
    M68000_REG_D7,
    M68000_REG_A0,
    M68000_REG_A1,
    M68000_REG_A2,
    M68000_REG_A3,
    M68000_REG_A4,
    M68000_REG_A5,
    M68000_REG_A6,
    M68000_REG_A7,
};

// What an acknowledge callback may give in place of a vector number.
inline constexpr int M68K_AUTOVECTOR = -1;
inline constexpr int M68K_SPURIOUS_INTERRUPT = -2;  // an autovector on the 68000 and 68010

// The reset parameter of a 68000 whose PC-relative operands do not come from its data bus, as on
// a board that encrypts its program.
struct M68kFetchOverride {
    u8 (*code_read_byte)(u32 address) = nullptr;
    u16 (*code_read_word)(u32 address) = nullptr;
    u32 (*code_read_long)(u32 address) = nullptr;
};

// `callback`, which may be null, stands for the board's devices on the RESET pin: it is called
// whenever the CPU executes a RESET instruction. It outlasts resets of the CPU itself.
void set_m68k_reset_callback(int cpu, void (*callback)());

}  // namespace vesk
