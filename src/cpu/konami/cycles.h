// What the KONAMI's instructions and addressing post-bytes cost.
#pragma once

#include "base/bits.h"

namespace vesk::m6809 {

// clang-format off
inline constexpr u8 konami_cycles[] = {
     1,  1,  1,  1,  1,  1,  1,  1,  4,  4,  4,  4,  5,  5,  5,  5,  // 0x
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 1x
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  // 2x
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  7,  6,  // 3x
     3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  3,  3,  4,  4,  // 4x
     4,  4,  4,  4,  4,  4,  4,  4,  3,  3,  3,  3,  3,  1,  1,  1,  // 5x
     3,  3,  3,  3,  3,  3,  3,  3,  5,  5,  5,  5,  5,  5,  5,  5,  // 6x
     3,  3,  3,  3,  3,  3,  3,  3,  5,  5,  5,  5,  5,  5,  5,  5,  // 7x
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  5,  // 8x
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  6,  // 9x
     2,  2,  2,  4,  4,  4,  4,  4,  2,  2,  2,  2,  3,  3,  2,  1,  // Ax
     3,  2,  2, 11, 22, 11,  2,  4,  3,  3,  3,  3,  3,  3,  3,  3,  // Bx
     3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  2,  2,  3,  2,  // Cx
     2,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // Dx
     1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // Ex
     1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  // Fx
};

inline constexpr u8 NO = 0xff;  // not a valid post-byte

inline constexpr u8 konami_postbyte_cycles[] = {
    NO, NO, NO, NO, NO, NO, NO,  2, NO, NO, NO, NO, NO, NO, NO,  4,  // 0x
    NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO,  // 1x
     2,  3,  2,  3,  2,  4,  0, NO,  5,  6,  5,  6,  4,  7,  3, NO,  // 2x
     2,  3,  2,  3,  2,  4,  0, NO,  5,  6,  5,  6,  4,  7,  3, NO,  // 3x
    NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO,  // 4x
     2,  3,  2,  3,  2,  4,  0, NO,  5,  6,  5,  6,  4,  7,  3, NO,  // 5x
     2,  3,  2,  3,  2,  4,  0, NO,  5,  6,  5,  6,  4,  7,  3, NO,  // 6x
     2,  3,  2,  3,  2,  4,  0, NO,  5,  6,  5,  6,  4,  7,  3, NO,  // 7x
    NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO,  // 8x
    NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO, NO,  // 9x
     1,  1, NO, NO, NO, NO, NO,  4,  4,  4, NO, NO, NO, NO, NO,  7,  // Ax
     1,  1, NO, NO, NO, NO, NO,  4,  4,  4, NO, NO, NO, NO, NO,  7,  // Bx
    NO, NO, NO, NO,  1, NO, NO, NO, NO, NO, NO, NO,  4, NO, NO, NO,  // Cx
     1,  1, NO, NO, NO, NO, NO,  4,  4,  4, NO, NO, NO, NO, NO,  7,  // Dx
     1,  1, NO, NO, NO, NO, NO,  4,  4,  4, NO, NO, NO, NO, NO,  7,  // Ex
     1,  1, NO, NO, NO, NO, NO,  4,  4,  4, NO, NO, NO, NO, NO,  7,  // Fx
};
// clang-format on

}  // namespace vesk::m6809
