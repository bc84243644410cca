// The Cinematronics CPU's cycles, by opcode.
#pragma once

#include <array>

#include "base/types.h"

namespace vesk::ccpu {

inline constexpr int JUMP_CYCLES = 2;  // more, for the jumps that decide, whichever way they do
inline constexpr int WAITING_CYCLES = 100;

inline constexpr auto ccpu_cycles = [] {
    constexpr u8 by_row[] = {1, 1, 1, 1, 3, 2, 3, 3, 1, 1, 3, 3, 3, 2};
    constexpr u8 in_last_two_rows[] = {1, 2, 7, 2, 1, 0, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    std::array<u8, 256> cycles{};
    for (u32 opcode = 0; opcode < cycles.size(); ++opcode) {
        cycles[opcode] = opcode < 0xe0 ? by_row[opcode / 16] : in_last_two_rows[opcode % 16];
    }
    cycles[0x20] = cycles[0x30] = 3;  // with an operand byte
    return cycles;
}();

}  // namespace vesk::ccpu
