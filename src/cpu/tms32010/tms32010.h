// The TMS32010, as boards see it: its register numbers, its inputs and its place in a memory map.
#pragma once

namespace vesk {

enum Tms32010RegisterNumber : int {
    TMS32010_REG_PC = 1,
    TMS32010_REG_SP,
    TMS32010_REG_STR,
    TMS32010_REG_ACC,
    TMS32010_REG_P,
    TMS32010_REG_T,
    TMS32010_REG_AR0,
    TMS32010_REG_AR1,
    TMS32010_REG_STK0,
    TMS32010_REG_STK1,
    TMS32010_REG_STK2,
    TMS32010_REG_STK3,
};

enum Tms32010Line : int { TMS32010_INT_LINE, TMS32010_BIO_LINE };

// Data word n is at byte address 2n, and so is port n. Program word n is at this address + 2n.
inline constexpr unsigned TMS32010_PROGRAM_BASE = 0x8000;

}  // namespace vesk
