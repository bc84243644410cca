// The Motorola 68000, 68010, 68EC020 and 68020, as boards see them.
//
// Interrupt line n asks for level n, and NMI for level 7. The CPU holds one level: the last change
// of any line decides it.
#pragma once

#include "base/types.h"

namespace vesk {

// SP, MSP and CACR to PREF_DATA exist only on the 68EC020 and 68020.
// clang-format off
enum M68kRegister : int {
    M68K_PC = 1, M68K_SP, M68K_ISP, M68K_USP, M68K_MSP, M68K_SR, M68K_VBR, M68K_SFC, M68K_DFC,
    M68K_CACR, M68K_CAAR, M68K_PREF_ADDR, M68K_PREF_DATA,
    M68K_D0, M68K_D1, M68K_D2, M68K_D3, M68K_D4, M68K_D5, M68K_D6, M68K_D7,
    M68K_A0, M68K_A1, M68K_A2, M68K_A3, M68K_A4, M68K_A5, M68K_A6, M68K_A7,
};
// clang-format on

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
