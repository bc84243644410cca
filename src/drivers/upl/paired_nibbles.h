// UPL's graphics ROMs: four bits a pixel, one nibble each, with each pair of pixels of a row taken
// in turn from two places a fixed distance apart (two chips, or two halves of one region). Larger
// elements are made of 8 x 8 cells: top left, top right, bottom left, bottom right.
#pragma once

#include "drivers/common/layouts.h"

namespace vesk {

// `apart` is the distance between the two places, in bits; `size` is 8, 16 or 32.
constexpr GraphicsLayout paired_nibble_layout(u16 size, u32 apart, u32 total) {
    BitOffsets x = {0, 4, apart, apart + 4, 8, 12, apart + 8, apart + 12};
    BitOffsets y = steps(0, 8, 16);
    u32 cell_bits = 128;
    for (u16 side = 8; side < size; side *= 2) {
        x = x.repeated(2, int(cell_bits));
        y = y.repeated(2, int(2 * cell_bits));
        cell_bits *= 4;
    }
    return {.width = size,
            .height = size,
            .total = total,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = x,
            .y_offset = y,
            .element_increment = u16(cell_bits)};
}

}  // namespace vesk
