// The Leland boards as a test reaches them: a CPU's video address through its two bytes at 0xF800,
// and the 80186's 16-bit registers a byte at a time, the even byte first.
#pragma once

#include "support/board_rig.h"

namespace vesk {

inline void video_address(BoardRig& board, u16 address, int cpu) {
    board.write(0xf800, u8(address >> 1), cpu);
    board.write(0xf801, u8(address >> 9), cpu);
}

inline constexpr int LELAND_SOUND_CPU = 2;

inline void sound_out16(BoardRig& board, u32 port, u16 data) {
    board.out(port, u8(data), LELAND_SOUND_CPU);
    board.out(port + 1, u8(data >> 8), LELAND_SOUND_CPU);
}

}  // namespace vesk
