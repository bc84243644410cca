// What the Gee Bee and Warp & Warp boards share: the 8080, the 34 x 32 grid of one-bit characters
// whose first two rows of RAM are the side columns, and the ball.
#pragma once

#include "drivers/driver.h"

namespace vesk {

inline constexpr int GEEBEE_CLOCK = 2'048'000;

inline void mdesc_set_geebee_screen(MachineDescription& md, int vblank_microseconds) {
    mdesc_set_timing(md, 60, vblank_microseconds);
    mdesc_set_screen(md, 272, 256, {0, 271, 16, 239});
}

// One bit a pixel, a byte a row, in the program's region.
template <u32 Count>
inline constexpr GraphicsLayout geebee_character_layout{
    .width = 8,
    .height = 8,
    .total = Count,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

struct GeebeeCell {
    int x;
    int y;
};

// Rows 0 and 1 of the RAM are the right and left columns.
inline GeebeeCell geebee_cell(u32 n) {
    const int row = int(n / 32), column = int(n % 32);
    if (row == 0) return {264, 8 * column};
    if (row == 1) return {0, 8 * column};
    return {8 * (column + 1), 8 * row};
}

// Black, white and grey.
inline void geebee_palette() {
    palette_set_color(0, 0x00, 0x00, 0x00);
    palette_set_color(1, 0xff, 0xff, 0xff);
    palette_set_color(2, 0x7f, 0x7f, 0x7f);
}

// The 4 x 4 ball, pixel by pixel inside the clip.
inline void geebee_plot_ball(Bitmap* bitmap, const Rectangle* clip, int left, int top, u32 pen) {
    for (int y = top; y < top + 4; ++y) {
        for (int x = left; x < left + 4; ++x) {
            if (x >= clip->min_x && x <= clip->max_x && y >= clip->min_y && y <= clip->max_y) {
                bitmap->put_pixel(x, y, pen);
            }
        }
    }
}

}  // namespace vesk
