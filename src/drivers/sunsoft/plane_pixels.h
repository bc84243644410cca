// The frame buffers of Sun Electronics' Kangaroo and Arabian boards: a byte a pixel, holding four
// planes of two bits, which the CPU writes four pixels at a time.
#pragma once

#include <array>

#include "base/bits.h"
#include "base/types.h"

namespace vesk {

using PlanePixels = std::array<u8, 256 * 256>;  // x + 256 y

// The mask of a pixel's bits that the planes of `enabled` own: bit 0 of `enabled` is plane 0
// (bits 0-1), bit 1 plane 1, and so on.
constexpr u8 plane_bits(u8 enabled) {
    return u8((enabled & 1 ? 0x03 : 0) | (enabled & 2 ? 0x0c : 0) | (enabled & 4 ? 0x30 : 0) |
              (enabled & 8 ? 0xc0 : 0));
}

// Offset bits 8-13 choose the group of four pixels across, bits 0-7 the row. Bit n + 4 of the
// byte is pixel n's high bit in every plane that `bits` enables, bit n its low bit.
inline void write_four_pixels(PlanePixels& pixels, u32 offset, u8 data, u8 bits) {
    const u32 x = 4 * ((offset >> 8) & 0x3f), y = offset & 0xff;
    for (u32 n = 0; n < 4; ++n) {
        const u8 two_bits = u8(bit(data, n + 4) << 1 | bit(data, n));
        u8& pixel = pixels[x + n + 256 * y];
        pixel = u8((pixel & ~bits) | (two_bits * 0x55 & bits));
    }
}

}  // namespace vesk
