// Runs of zeros in host memory, for the cores whose opcode of all zeros changes nothing but the
// program counter and the cycles once it has run: a program running wild through cleared or
// unmapped memory spends long stretches in them, and such a core passes a run over at once.
#pragma once

#include <cstring>

#include "base/types.h"

namespace vesk {

// How many units of zeros, up to `most`, lie from `host` on: each unit is as wide as `Unit`, and
// the bytes are read eight at a time while they can be.
template <typename Unit>
u32 zero_units(const u8* host, u32 most) {
    static_assert(8 % sizeof(Unit) == 0);
    constexpr u32 units_in_eight = 8 / sizeof(Unit);
    u32 count = 0;
    for (u64 eight = 0; count + units_in_eight <= most; count += units_in_eight, host += 8) {
        std::memcpy(&eight, host, sizeof eight);
        if (eight != 0) break;
    }
    for (Unit one = 0; count < most; ++count, host += sizeof one) {
        std::memcpy(&one, host, sizeof one);
        if (one != 0) break;
    }
    return count;
}

}  // namespace vesk
