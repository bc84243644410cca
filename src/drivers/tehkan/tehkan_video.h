// What the Tehkan and Tecmo boards' video has in common: the screen, and the graphics layouts that
// several of them decode.
#pragma once

#include "drivers/common/board.h"
#include "drivers/common/layouts.h"

namespace vesk {

// 256 x 256 at 60 frames a second, of which lines 16 to 239 show.
inline void mdesc_set_tehkan_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

// --- Four bits a pixel, in a nibble ------------------------------------------------------------

inline constexpr GraphicsLayout tecmo_char_layout = nibble_layout(8, 8, LeftNibble::high);

// Four of those characters: top left, top right, bottom left, bottom right.
inline constexpr GraphicsLayout tecmo_tile_layout{.width = 16,
                                                  .height = 16,
                                                  .total = WHOLE_REGION,
                                                  .planes = 4,
                                                  .plane_offset = {0, 1, 2, 3},
                                                  .x_offset = steps(0, 8, 4) + steps(256, 8, 4),
                                                  .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
                                                  .element_increment = 1024};

// Each row's pixel pairs alternate between the region's two halves, 8 pixels a half-row in each;
// a side of 16 is two such cells, 16 bytes apart across and 32 down.
constexpr GraphicsLayout tecmo_split_layout(u16 width, u16 height) {
    constexpr u32 half = REGION_FRACTION(1, 2);
    BitOffsets rows = steps(0, 8, 16);
    if (height > 8) rows = rows + steps(256, 8, 16);
    return {.width = width,
            .height = height,
            .total = REGION_FRACTION(1, 2),
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = BitOffsets{0, 4, half, half + 4}.repeated(2, 8).repeated(width / 8, 128),
            .y_offset = rows,
            .element_increment = u16(2 * width * height)};
}

// --- Three planes, one bit each ----------------------------------------------------------------

// Sprites of 32x32 made of four 16x16 quarters.
inline constexpr GraphicsLayout tehkan_large_sprite_layout{
    .width = 32,
    .height = 32,
    .total = 32,
    .planes = 3,
    .plane_offset = {REGION_FRACTION(0, 3), REGION_FRACTION(1, 3), REGION_FRACTION(2, 3)},
    .x_offset = steps(0, 8) + steps(64, 8) + steps(256, 8) + steps(320, 8),
    .y_offset = steps(0, 8, 8) + steps(128, 8, 8) + steps(512, 8, 8) + steps(640, 8, 8),
    .element_increment = 1024};

}  // namespace vesk
