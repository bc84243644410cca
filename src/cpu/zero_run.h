// Runs of zeros in host memory, for the cores whose opcode of all zeros changes nothing but the
// program counter and the cycles once it has run: a program running wild through cleared or
// unmapped memory spends long stretches in them, and such a core passes a run over at once.
#pragma once

#include <cstring>

#include "base/types.h"
#include "core/bus.h"

namespace vesk {

// How many units of zeros, up to `most`, lie from `host` on: each unit is as wide as `Unit`. A
// slice of a fast CPU can cross hundreds of kilobytes of them, so the bytes are read 256 at a time
// while they can be, then eight at a time, then a unit at a time, each finer step finding the first
// that is not zero within what the coarser one stopped at.
template <typename Unit>
u32 zero_units(const u8* host, u32 most) {
    static_assert(8 % sizeof(Unit) == 0);
    using Sixteen = u64 __attribute__((vector_size(16)));
    constexpr u32 line_bytes = 256;
    constexpr u32 units_in_line = line_bytes / sizeof(Unit);
    constexpr u32 units_in_eight = 8 / sizeof(Unit);
    // Code where nothing is mapped is all of one block of zeros.
    if (in_unmapped_code(host, size_t(most) * sizeof(Unit))) return most;
    u32 count = 0;
    for (; count + units_in_line <= most; count += units_in_line, host += line_bytes) {
        const auto part = [&](u32 n) {
            Sixteen bytes;
            std::memcpy(&bytes, host + sizeof bytes * n, sizeof bytes);
            return bytes;
        };
        Sixteen any{};
#pragma GCC unroll 16
        for (u32 n = 0; n < line_bytes / sizeof any; ++n) any |= part(n);
        if ((any[0] | any[1]) != 0) break;
    }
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
