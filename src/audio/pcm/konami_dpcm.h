// The 4-bit codes of Konami's packed samples. Each stands for a difference: the square of the code
// read as a signed number, with that number's sign.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk {

inline constexpr std::array<i8, 16> konami_dpcm_differences = {0,   1,   4,   9,   16,  25, 36, 49,
                                                               -64, -49, -36, -25, -16, -9, -4, -1};

}  // namespace vesk
