// Colours from PROMs, through the resistor networks of video/resistor_weights.h.
#pragma once

#include <span>

#include "video/palette.h"
#include "video/resistor_weights.h"

namespace vesk {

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
