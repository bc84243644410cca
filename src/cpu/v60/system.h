// The V60's instructions for the processor itself: its status, its halt and its traps.
#pragma once

#include "base/log.h"
#include "cpu/v60/instructions.h"

namespace vesk::v60 {

// T is the part of the PSW that can change, and the size of the operands.
template <typename T>
u32 update_psw() {
    Operands operands = Operands::two();
    const u32 value = operands.first_value<T>();
    const u32 mask = operands.second_value<T>();
    v60_write_psw((v60_pack_psw() & ~mask) | (value & mask));
    return operands.length();
}

// Without memory management, every access is allowed.
inline u32 check_access() {
    Operands operands = Operands::two();
    operands.first_value<u8>();
    operands.second_value<u8>();
    cpu.flag_z = true;
    cpu.flag_cy = cpu.flag_s = false;
    return operands.length();
}

inline u32 opNOP() { return 1; }

inline u32 opHALT() {
    cpu.halted = true;
    return 1;
}

inline u32 opBRK() {
    error_log_printf("Skipping BRK opcode!");
    return 1;
}

inline u32 opCLRTLBA() {
    error_log_printf("Skipping CLRTLBA opcode!\n");
    return 1;
}

inline u32 opTRAPFL() {
    const u32 floating_point_flags = bits(v60_pack_psw(), 8, 5);
    if (floating_point_flags & bits(named(V60_REG_TKCW), 4, 5)) error_log_printf("Hit TRAPFL!\n");
    return 1;
}

}  // namespace vesk::v60
