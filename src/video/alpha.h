// Translucency, on the screens whose pens are colours: those 15 or 32 bits deep.
#pragma once

#include "base/types.h"

namespace vesk {

// Whether the screen can blend. Where it cannot, translucent things are drawn solid or flicker.
extern bool alpha_active;

// Rows of 256 entries that scale one gun by some 256ths, rounding down. Together they make 256.
extern const u8* alpha_source_scale;
extern const u8* alpha_dest_scale;

// Makes what is drawn replace what is there.
void alpha_init();

// From 0, where what is drawn does not show, to 255, where it alone does.
void alpha_level_select(u8 level);

// `Pixel` is u16 for three guns of 5 bits, u32 for three of 8.
template <typename Pixel>
Pixel alpha_blend(u32 source, u32 dest) {
    constexpr int gun_bits = sizeof(Pixel) == sizeof(u32) ? 8 : 5;
    constexpr u32 gun_mask = (1 << gun_bits) - 1;
    const auto blend_gun = [&](int shift) {
        const u32 level = alpha_source_scale[source >> shift & gun_mask] +
                          alpha_dest_scale[dest >> shift & gun_mask];
        return level << shift;
    };
    return Pixel(blend_gun(0) + blend_gun(gun_bits) + blend_gun(2 * gun_bits));
}

}  // namespace vesk
