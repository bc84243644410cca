// What each opcode of the HuC6280 costs before it starts. Taken branches (BRA too) and the branch
// of BBR and BBS come on top; BSR and the block transfers pay when they are done.
#pragma once

#include "cpu/m6502/instructions.h"

namespace vesk::h6280 {

// clang-format off
inline constexpr m6502::CycleTable h6280_cycles = {
//  x0  x1  x2  x3  x4  x5  x6  x7  x8  x9  xA  xB  xC  xD  xE  xF
     8,  7,  3,  4,  6,  4,  6,  7,  3,  2,  2,  2,  7,  5,  7,  4,  // 0x
     2,  7,  7,  4,  6,  4,  6,  7,  2,  5,  2,  2,  7,  5,  7,  4,  // 1x
     7,  7,  3,  4,  4,  4,  6,  7,  4,  2,  2,  2,  5,  5,  7,  4,  // 2x
     2,  7,  7,  2,  4,  4,  6,  7,  2,  5,  2,  2,  5,  5,  7,  4,  // 3x
     7,  7,  3,  4,  0,  4,  6,  7,  3,  2,  2,  2,  4,  5,  7,  4,  // 4x
     2,  7,  7,  5,  2,  4,  6,  7,  2,  5,  3,  2,  2,  5,  7,  4,  // 5x
     7,  7,  2,  2,  4,  4,  6,  7,  4,  2,  2,  2,  7,  5,  7,  4,  // 6x
     2,  7,  7,  0,  4,  4,  6,  7,  2,  5,  4,  2,  7,  5,  7,  4,  // 7x
     2,  7,  2,  7,  4,  4,  4,  7,  2,  2,  2,  2,  5,  5,  5,  4,  // 8x
     2,  7,  7,  8,  4,  4,  4,  7,  2,  5,  2,  2,  5,  5,  5,  4,  // 9x
     2,  7,  2,  7,  4,  4,  4,  7,  2,  2,  2,  2,  5,  5,  5,  4,  // Ax
     2,  7,  7,  8,  4,  4,  4,  7,  2,  5,  2,  2,  5,  5,  5,  4,  // Bx
     2,  7,  2,  0,  4,  4,  6,  7,  2,  2,  2,  2,  5,  5,  7,  4,  // Cx
     2,  7,  7,  0,  2,  4,  6,  7,  2,  5,  3,  2,  2,  5,  7,  4,  // Dx
     2,  7,  2,  0,  4,  4,  6,  7,  2,  2,  2,  2,  5,  5,  7,  4,  // Ex
     2,  7,  7,  0,  2,  4,  6,  7,  2,  5,  4,  2,  2,  5,  7,  4,  // Fx
};
// clang-format on

}  // namespace vesk::h6280
