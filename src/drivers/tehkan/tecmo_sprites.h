// The sprites of Tecmo's boards from Rygar on: a block of 8x8 tiles, one, two, four or eight to a
// side, whose codes run through the block in an order that interleaves the bits of column and row.
// Each quarter of a block is thus itself a block of the next smaller size, and a square block
// whose code is aligned to its size is one element of 16, 32 or 64 pixels made of consecutive
// tiles: a board decodes its sprite tiles in all four sizes, and a block is drawn whole.
#pragma once

#include <array>

#include "core/graphics_layout.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

struct TecmoSprite {
    u32 code = 0;  // of the block's first tile
    u32 color = 0;
    bool flip_x = false;
    bool flip_y = false;
    int x = 0;
    int y = 0;
    int columns = 1;  // 1, 2, 4 or 8 tiles
    int rows = 1;
};

// The code offset of the tile at a column and row of a block: c0 + 2 r0 + 4 c1 + 8 r1 + 16 c2 +
// 32 r2, with cK and rK the bits of the column and the row.
constexpr u32 tecmo_sprite_tile_order(u32 column, u32 row) {
    u32 offset = 0;
    for (u32 place = 0; place < 3; ++place) {
        offset |= (column >> place & 1) << (2 * place);
        offset |= (row >> place & 1) << (2 * place + 1);
    }
    return offset;
}

// The mask of a sprite's two priority bits, over layers that mark `priority_map` with 1
// (background), 2 (foreground) and 4 (text): 0 above all, 1 behind the text, 2 behind the
// foreground too, 3 behind every layer.
constexpr u32 tecmo_priority_mask(u32 priority) {
    constexpr u32 masks[] = {0x00, 0xf0, 0xfc, 0xfe};
    return masks[priority & 3];
}

// The tiles' layout grown to a square block of `size` pixels, of four blocks of half the size.
constexpr GraphicsLayout tecmo_block_layout(GraphicsLayout tile, int size) {
    for (int side = tile.width; side < size; side *= 2) {
        for (int i = 0; i < side; ++i) {
            tile.x_offset[side + i] = tile.x_offset[i] + tile.element_increment;
            tile.y_offset[side + i] = tile.y_offset[i] + 2u * tile.element_increment;
        }
        tile.width = tile.height = u16(2 * side);
        tile.element_increment = u16(4 * tile.element_increment);
    }
    return tile;
}

// A board's sprite tiles in the four sizes, for four consecutive entries of its decode list.
constexpr std::array<GraphicsLayout, 4> tecmo_sprite_blocks(const GraphicsLayout& tile) {
    return {tile, tecmo_block_layout(tile, 16), tecmo_block_layout(tile, 32),
            tecmo_block_layout(tile, 64)};
}

inline constexpr auto tecmo_char_blocks = tecmo_sprite_blocks(tecmo_char_layout);
inline constexpr auto tecmo_split_blocks = tecmo_sprite_blocks(tecmo_split_layout(8, 8));

// `first_set` is the number of the 8x8 set, which the three larger follow.
//
// Behind the layers that the mask names, and behind the sprites drawn before it: a list is drawn
// from the sprite on top down.
void draw_tecmo_sprite(Bitmap* bitmap, int first_set, const TecmoSprite& sprite,
                       const Rectangle* clip, u32 priority_mask);

// Over whatever lies below, for boards without priority masks: drawn from the bottom up.
void draw_tecmo_sprite(Bitmap* bitmap, int first_set, const TecmoSprite& sprite,
                       const Rectangle* clip);

}  // namespace vesk
