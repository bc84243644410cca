// Bytes whose data lines a board wires in the opposite order: bit 0 of one side is bit 7 of the
// other.
#pragma once

#include "base/types.h"

namespace vesk {

// The low `width` bits of `value` in the opposite order.
constexpr u32 reversed_bits(u32 value, unsigned width = 8) {
    u32 reversed = 0;
    for (unsigned n = 0; n < width; ++n) reversed |= ((value >> n) & 1u) << (width - 1 - n);
    return reversed;
}

constexpr u8 reversed_byte(u8 value) { return u8(reversed_bits(value)); }

}  // namespace vesk
