// What each opcode of the 6805 family costs: the HMOS parts' timing.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk::m6805 {

// An illegal opcode costs the least that still lets time pass.
inline constexpr u8 XX = 1;

// clang-format off
inline constexpr std::array<u8, 256> m6805_cycles = {
//  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,  // 0x
     7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  // 1x
     4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  // 2x
     6, XX, XX,  6,  6, XX,  6,  6,  6,  6,  6, XX,  6,  6, XX,  6,  // 3x
     4, XX, XX,  4,  4, XX,  4,  4,  4,  4,  4, XX,  4,  4, XX,  4,  // 4x
     4, XX, XX,  4,  4, XX,  4,  4,  4,  4,  4, XX,  4,  4, XX,  4,  // 5x
     7, XX, XX,  7,  7, XX,  7,  7,  7,  7,  7, XX,  7,  7, XX,  7,  // 6x
     6, XX, XX,  6,  6, XX,  6,  6,  6,  6,  6, XX,  6,  6, XX,  6,  // 7x
     9,  6, XX, 11, XX, XX, XX, XX, XX, XX, XX, XX, XX, XX, XX, XX,  // 8x
    XX, XX, XX, XX, XX, XX, XX,  2,  2,  2,  2,  2,  2,  2, XX,  2,  // 9x
     2,  2,  2,  2,  2,  2,  2, XX,  2,  2,  2,  2, XX,  8,  2, XX,  // Ax
     4,  4,  4,  4,  4,  4,  4,  5,  4,  4,  4,  4,  3,  7,  4,  5,  // Bx
     5,  5,  5,  5,  5,  5,  5,  6,  5,  5,  5,  5,  4,  8,  5,  6,  // Cx
     6,  6,  6,  6,  6,  6,  6,  7,  6,  6,  6,  6,  5,  9,  6,  7,  // Dx
     5,  5,  5,  5,  5,  5,  5,  6,  5,  5,  5,  5,  4,  8,  5,  6,  // Ex
     4,  4,  4,  4,  4,  4,  4,  5,  4,  4,  4,  4,  3,  7,  4,  5,  // Fx
};
// clang-format on

}  // namespace vesk::m6805
