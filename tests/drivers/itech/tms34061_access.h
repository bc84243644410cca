// The TMS34061 of the Incredible Technologies 8-bit boards as a test reaches it: its display state
// (video RAM, latch RAM, dirty flags and registers), and its registers through a 6809 window, in
// which an address with bit 1 clear reaches a register's high byte.
#pragma once

#include "devices/tms34061.h"
#include "support/board_rig.h"

namespace vesk {

inline Tms34061Display tms34061_display() {
    Tms34061Display state;
    tms34061_read_display_state(state);
    return state;
}

// Register n's high byte at base + 4n, its low byte two on.
inline void tms34061_register_w(BoardRig& board, u32 base, int reg, u16 value) {
    board.write(base + 4 * u32(reg), u8(value >> 8));
    board.write(base + 4 * u32(reg) + 2, u8(value));
}

inline u16 tms34061_register_r(BoardRig& board, u32 base, int reg) {
    return u16(board.read(base + 4 * u32(reg)) << 8 | board.read(base + 4 * u32(reg) + 2));
}

}  // namespace vesk
