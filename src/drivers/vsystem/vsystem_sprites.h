// The sprite entry that Video System's boards share: four words giving a block of up to 8 x 8
// tiles of 16 x 16 pixels that can shrink in 16 steps on each axis.
//
//     word 0: y (bits 0-8), y zoom step (bits 12-15)
//     word 1: x (bits 0-8), x zoom step (bits 12-15)
//     word 2: flip y (15), rows - 1 (12-14), flip x (11), columns - 1 (8-10), enabled (7),
//             in front (4), colour (0-3)
//     word 3: the first tile, or where the tiles are looked up
#pragma once

#include <span>

#include "base/bits.h"
#include "base/rectangle.h"
#include "base/types.h"
#include "core/graphics_layout.h"

namespace vesk {

struct Bitmap;
struct GraphicsElement;

// Sprites whose ROMs are two halves of the region, four bits a pixel: each row takes four pixels
// from one half, four from the other, then the next four of each. `order` gives the bit offsets
// of a group of four.
constexpr GraphicsLayout vsystem_halves_layout(const u32 (&order)[4], u16 height = 16) {
    constexpr u32 half = REGION_FRACTION(1, 2);
    GraphicsLayout layout{.width = 16,
                          .height = height,
                          .total = half,
                          .planes = 4,
                          .plane_offset = {0, 1, 2, 3},
                          .x_offset = {},
                          .y_offset = {},
                          .element_increment = u16(32 * height)};
    for (u32 i = 0; i < 16; ++i) {
        const u32 group = i / 4;
        layout.x_offset[i] = (group & 1 ? half : 0) + (group & 2 ? 16 : 0) + order[i % 4];
    }
    for (u32 y = 0; y < height; ++y) layout.y_offset[y] = 32 * y;
    return layout;
}

inline constexpr u32 vsystem_nibble_pairs[4] = {4, 0, 12, 8};

// A zoom step's tile pitch in pixels, from 16 down to 9.
constexpr int vsystem_zoom_pitch(u32 step) {
    constexpr u8 shrink[16] = {0, 7, 14, 20, 25, 30, 34, 38, 42, 46, 49, 52, 54, 57, 59, 61};
    return 16 - shrink[step & 15] / 8;
}

// The drawing scale of that pitch, in 16.16 fixed point.
constexpr int vsystem_zoom_scale(int pitch) { return pitch * 4096; }

struct VsystemSprite {
    int x = 0;  // the nine bits as they stand
    int y = 0;
    int pitch_x = 16;
    int pitch_y = 16;
    bool zoomed = false;  // either step is not 0
    int columns = 1;
    int rows = 1;
    bool flip_x = false;
    bool flip_y = false;
    bool enabled = false;
    bool in_front = false;
    u32 color = 0;
    u16 tile = 0;

    // Where a tile of the block lies, from the block's top left corner.
    int column_x(int column) const { return pitch_x * (flip_x ? columns - 1 - column : column); }
    int row_y(int row) const { return pitch_y * (flip_y ? rows - 1 - row : row); }
};

inline VsystemSprite vsystem_sprite(std::span<const u16, 4> entry) {
    const u16 size = entry[2];
    return {.x = entry[1] & 0x1ff,
            .y = entry[0] & 0x1ff,
            .pitch_x = vsystem_zoom_pitch(entry[1] >> 12),
            .pitch_y = vsystem_zoom_pitch(entry[0] >> 12),
            .zoomed = (entry[0] >> 12) != 0 || (entry[1] >> 12) != 0,
            .columns = int(bits(size, 8, 3)) + 1,
            .rows = int(bits(size, 12, 3)) + 1,
            .flip_x = bit(size, 11),
            .flip_y = bit(size, 15),
            .enabled = bit(size, 7),
            .in_front = bit(size, 4),
            .color = size & 15u,
            .tile = entry[3]};
}

// The block's tiles one after another from `first`, row by row, with its top left corner at
// (x, y): at full size unless a step is set. Pen 15 is clear.
void draw_vsystem_block(Bitmap* bitmap, const GraphicsElement* gfx, const VsystemSprite& sprite,
                        u32 first, int x, int y, const Rectangle* clip);

}  // namespace vesk
