// The graphics of the Seicross, Wiping and Clash Road boards, where a byte holds two planes of four
// pixels.
#pragma once

#include "drivers/common/colors.h"
#include "drivers/common/layouts.h"

namespace vesk {

// An element is 8 x 8, or 16 x 16 and made of four such cells. Of four planes, the upper two lie in
// the second half of the region.
constexpr GraphicsLayout paired_plane_layout(u16 size, u16 planes) {
    constexpr u32 half = REGION_FRACTION(1, 2);
    GraphicsLayout layout{.width = size,
                          .height = size,
                          .total = planes == 4 ? half : WHOLE_REGION,
                          .planes = planes,
                          .plane_offset = {0, 4},
                          .x_offset = (steps(0, 4) + steps(8, 4)).repeated(size / 8, 128),
                          .y_offset = steps(0, 8, 16).repeated(size / 8, 256),
                          .element_increment = u16(2 * size * size)};
    if (planes == 4) layout.plane_offset = {half, half + 4, 0, 4};
    return layout;
}

// These boards' two bits of blue reach full brightness.
inline constexpr ResistorWeights full_blue_gun{{0x4f, 0xa8}};

}  // namespace vesk
