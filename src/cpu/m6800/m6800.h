// The Motorola 6800 family as boards see it: M6800, M6802, M6808 and NSC8105, and the M6801, M6803
// and HD63701 with their ports and timer.
#pragma once

#include "base/types.h"

namespace vesk {

enum M6800RegisterNumber : int {
    M6800_REG_PC = 1,
    M6800_REG_S,
    M6800_REG_A,
    M6800_REG_B,
    M6800_REG_X,
    M6800_REG_CC,
    M6800_REG_WAI_STATE,
    M6800_REG_NMI_STATE,
    M6800_REG_IRQ_STATE,
};

inline constexpr int M6800_LINE_IRQ1 = 0;
inline constexpr int M6800_LINE_TIN = 1;  // the timer's input-capture pin

// Where the chip's ports 1 and 2 appear in the CPU's port map.
inline constexpr u32 M6801_PORT1 = 0x100;
inline constexpr u32 M6801_PORT2 = 0x101;

// The on-chip registers, for 0x0000-0x001f of the CPU's own memory map, under each of the names
// that boards know them by.
u8 m6801_io_register_r(u32 offset);
void m6801_io_register_w(u32 offset, u8 data);
inline constexpr auto& m6801_internal_register_r = m6801_io_register_r;
inline constexpr auto& m6801_internal_register_w = m6801_io_register_w;
inline constexpr auto& m6803_onchip_r = m6801_io_register_r;
inline constexpr auto& m6803_onchip_w = m6801_io_register_w;

}  // namespace vesk
