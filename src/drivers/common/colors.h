// Colours from PROMs. Each bit of a gun drives the monitor through a resistor of its own, and adds
// its weight to the gun's level.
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

// A nibble for each gun.
constexpr Rgb color_from_nibbles(u32 red, u32 green, u32 blue) {
    return {four_bit_gun(red), four_bit_gun(green), four_bit_gun(blue)};
}

// Sets the colours from `first` on, one for each of these bytes.
inline void palette_set_BBGGGRRR(std::span<const u8> prom, u32 first = 0) {
    for (const u8 byte : prom) palette_set_color(first++, color_from_BBGGGRRR(byte));
}

// Fills a stretch of the colour table from a 4-bit lookup PROM that picks among 16 colours.
inline void colortable_from_nibbles(std::span<u16> entries, std::span<const u8> prom,
                                    u16 first_color = 0) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = first_color + (prom[i] & 0x0f);
}

}  // namespace vesk
