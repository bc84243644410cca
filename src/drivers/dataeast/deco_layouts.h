// The graphics layouts of Data East's early boards, which keep three bit planes a fixed distance
// apart, each row of an element in one byte of each plane.
#pragma once

#include <array>

#include "drivers/common/layouts.h"

namespace vesk {

// 8 x 8 elements, or 16 x 16 ones made of two columns of 16 rows: the right column first. The
// planes lie at these bit offsets, the top plane first.
constexpr GraphicsLayout column_pair_layout(u16 size, u32 total, u16 planes,
                                            std::array<u32, MAX_GFX_PLANES> plane_offset) {
    return {.width = size,
            .height = size,
            .total = total,
            .planes = planes,
            .plane_offset = plane_offset,
            .x_offset = size == 8 ? steps(0, 8) : steps(128, 8) + steps(0, 8),
            .y_offset = steps(0, size, 8),
            .element_increment = u16(size * size)};
}

// Three planes `plane_bits` apart.
constexpr GraphicsLayout three_plane_layout(u16 size, u32 total, u32 plane_bits) {
    return column_pair_layout(size, total, 3, {2 * plane_bits, plane_bits, 0});
}

// 8 x 8 elements of two planes in the two nibbles of a byte a row, the left four pixels from the
// byte `left_half` bits further on.
constexpr GraphicsLayout nibble_pair_layout(u32 total, u32 left_half) {
    return {.width = 8,
            .height = 8,
            .total = total,
            .planes = 2,
            .plane_offset = {0, 4},
            .x_offset = steps(left_half, 4) + steps(0, 4),
            .y_offset = steps(0, 8, 8),
            .element_increment = 64};
}

// 16 x 16 tiles whose rows take their pixels four at a time from the low nibbles of four bytes:
// one, its partner 0x2000 bytes on, and the same two 16 bytes further on for the right half.
constexpr GraphicsLayout split_nibble_tile_layout(u32 total, u16 planes,
                                                  std::array<u32, MAX_GFX_PLANES> plane_offset) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = planes,
            .plane_offset = plane_offset,
            .x_offset = steps(0, 4) + steps(0x10000, 4) + steps(128, 4) + steps(0x10080, 4),
            .y_offset = steps(0, 16, 8),
            .element_increment = 256};
}

// 16 x 16 tiles of four columns of four pixels, the rightmost column first, each pixel taking a
// bit from the low nibble of a byte of each plane (the planes at these offsets, the top first).
constexpr GraphicsLayout nibble_column_tile_layout(u32 total, u32 top, u32 middle, u32 bottom) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 3,
            .plane_offset = {top, middle, bottom},
            .x_offset = steps(384, 4) + steps(256, 4) + steps(128, 4) + steps(0, 4),
            .y_offset = steps(0, 16, 8),
            .element_increment = 512};
}

}  // namespace vesk
