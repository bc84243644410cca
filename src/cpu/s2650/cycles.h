// The 2650's cycles, by operation: the top six bits of the opcode.
#pragma once

#include "base/types.h"

namespace vesk::s2650 {

// A row is 32 opcodes.
// clang-format off
inline constexpr u8 s2650_cycles[64] = {
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 2, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
    2, 2, 3, 4,  2, 3, 3, 3,
};
// clang-format on

}  // namespace vesk::s2650
