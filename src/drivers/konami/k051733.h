// Konami's K051733: arithmetic and collision for the 6809 boards. The program writes big-endian
// 16-bit operands into its 32 registers (the dividend and divisor at 0-3, a square-root operand at
// 4-5, a radius at 6-7 and two points at 8-15) and reads back the quotient and remainder, the root,
// and whether the two points lie within twice the radius of each other.
//
//     {0x0f00, 0x0f1f, K051733_r, K051733_w},
#pragma once

#include "base/types.h"

namespace vesk {

// From the machine or video start: the registers cleared, and put into saved states.
void K051733_start();

u8 K051733_r(u32 offset);
void K051733_w(u32 offset, u8 data);

}  // namespace vesk
