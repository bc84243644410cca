// Colours through resistors. Each bit of a gun drives the monitor through a resistor of its own,
// and adds its weight to the gun's level; the weights below are the usual networks of 2, 3 and 4
// bits, whose sum is full brightness.
#pragma once

#include "base/bits.h"
#include "video/palette.h"

namespace vesk {

// The weights from the gun's lowest bit up. Called with a value, it ignores any higher bits.
struct ResistorWeights {
    u8 weights[8]{};

    constexpr u8 operator()(u32 value) const {
        u32 level = 0;
        for (unsigned n = 0; n < 8; ++n) level += bit(value, n) ? weights[n] : 0;
        return u8(level);
    }
};

inline constexpr ResistorWeights two_bit_gun{{0x47, 0x97}};
inline constexpr ResistorWeights three_bit_gun{{0x21, 0x47, 0x97}};
inline constexpr ResistorWeights four_bit_gun{{0x0e, 0x1f, 0x43, 0x8f}};

// The usual byte of a palette PROM, named from its top bit down.
constexpr Rgb color_from_BBGGGRRR(u8 byte, const ResistorWeights& blue_gun = two_bit_gun) {
    return {three_bit_gun(byte), three_bit_gun(byte >> 3), blue_gun(byte >> 6)};
}

}  // namespace vesk
