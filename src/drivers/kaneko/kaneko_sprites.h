// What Kaneko's boards share in their sprites: the 16x16 graphics of four bits a pixel, and lists
// in which a sprite may be placed from the one before it.
#pragma once

#include "drivers/common/layouts.h"

namespace vesk {

// The left pixel of a byte in its high nibble, in quadrants of 8x8: top left, top right, bottom
// left, bottom right.
inline constexpr GraphicsLayout kaneko_quadrant_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{0, 4}.repeated(4, 8).repeated(2, 256),
    .y_offset = steps(0, 8, 32).repeated(2, 512),
    .element_increment = 1024};

// A relative entry adds its position to the running one, any other entry starts a new chain. Each
// list starts at (0, 0).
struct SpriteChain {
    int x = 0;
    int y = 0;

    void place(bool relative, int dx, int dy) {
        x = relative ? x + dx : dx;
        y = relative ? y + dy : dy;
    }
};

}  // namespace vesk
