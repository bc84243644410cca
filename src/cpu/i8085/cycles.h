// The cycles of the 8080 and 8085A.
#pragma once

#include "base/types.h"

namespace vesk::i8085 {

// A conditional instruction costs this when its condition fails.
// clang-format off
inline constexpr u8 cycles_of[256] = {
     4, 10,  7,  5,  5,  5,  7,  4,  4, 10,  7,  5,  5,  5,  7,  4,  // 0x
     8, 10,  7,  5,  5,  5,  7,  4,  7, 10,  7,  5,  5,  5,  7,  4,  // 1x
     7, 10, 16,  5,  5,  5,  7,  4,  7, 10, 16,  5,  5,  5,  7,  4,  // 2x
     4, 10, 13,  5, 10, 10, 10,  4,  7, 10, 13,  5,  5,  5,  7,  4,  // 3x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 4x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 5x
     5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,  // 6x
     7,  7,  7,  7,  7,  7,  4,  7,  5,  5,  5,  5,  5,  5,  7,  5,  // 7x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 8x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // 9x
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Ax
     4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,  // Bx
     5, 10,  7, 10, 11, 11,  7, 11,  5, 10,  7,  4, 11, 17,  7, 11,  // Cx
     5, 10,  7, 10, 11, 11,  7, 11,  5,  4,  7, 10, 11,  4,  7, 11,  // Dx
     5, 10,  7, 18, 11, 11,  7, 11,  5,  5,  7,  4, 11,  4,  7, 11,  // Ex
     5, 10,  7,  4, 11, 11,  7, 11,  5,  5,  7,  4, 11,  4,  7, 11,  // Fx
};
// clang-format on

inline constexpr int taken_jump_cycles = 3;
inline constexpr int taken_call_cycles = 6;
inline constexpr int taken_return_cycles = 6;

}  // namespace vesk::i8085
