// Colours as the pixels of a 15-bit or 32-bit screen, with blue lowest.
#pragma once

#include <algorithm>

#include "video/palette.h"

namespace vesk {

constexpr u16 pack_555(u32 red, u32 green, u32 blue) { return u16(red << 10 | green << 5 | blue); }

constexpr u16 to_555(Rgb rgb) { return pack_555(rgb.red >> 3, rgb.green >> 3, rgb.blue >> 3); }
constexpr u32 to_888(Rgb rgb) { return u32(rgb.red << 16 | rgb.green << 8 | rgb.blue); }

constexpr Rgb from_555(u32 pixel) {
    return {expand_gun(pixel >> 10, 5), expand_gun(pixel >> 5, 5), expand_gun(pixel, 5)};
}

constexpr Rgb from_888(u32 pixel) { return {u8(pixel >> 16), u8(pixel >> 8), u8(pixel)}; }

// Two lights on one spot: each gun adds up until it is full.
constexpr Rgb add_light(Rgb a, Rgb b) {
    const auto gun = [](int x, int y) { return u8(std::min(x + y, 255)); };
    return {gun(a.red, b.red), gun(a.green, b.green), gun(a.blue, b.blue)};
}

constexpr u16 add_light_555(u32 a, u32 b) {
    const auto gun = [=](u32 field) { return std::min((a & field) + (b & field), field); };
    return u16(gun(0x7c00) | gun(0x03e0) | gun(0x001f));
}

}  // namespace vesk
