// What Orca's Z80 boards of Marine Boy, Espial and Zodiack share.
#pragma once

#include <span>

#include "base/types.h"
#include "drivers/common/layouts.h"

namespace vesk {

// Characters of two planes in the nibbles of each byte, the left four pixels in the first 8 bytes.
constexpr GraphicsLayout orca_char_layout(u32 elements, u32 first_plane = 0, u32 second_plane = 4) {
    return {.width = 8,
            .height = 8,
            .total = elements,
            .planes = 2,
            .plane_offset = {first_plane, second_plane},
            .x_offset = steps(0, 4) + steps(64, 4),
            .y_offset = steps(0, 8, 8),
            .element_increment = 128};
}

// Sprites of 16x16 pixels in four 8x8 cells, with a plane in each half of the ROM.
constexpr GraphicsLayout orca_sprite_layout(u32 elements, u32 second_plane) {
    return {.width = 16,
            .height = 16,
            .total = elements,
            .planes = 2,
            .plane_offset = {0, second_plane},
            .x_offset = steps(0, 8) + steps(64, 8),
            .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
            .element_increment = 256};
}

// Two PROMs of one byte a colour: red in the first's bits 0-2, green in its bit 3 and the second's
// bits 0-1, blue in the second's bits 2-3.
void espial_palette_init(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom);

// No interrupt reaches the main CPU until its program enables them.
void espial_reset();

}  // namespace vesk
