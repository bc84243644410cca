// The sprites of the K007121 and the K007420 are made of 8x8 tiles, up to 4 x 4 of them, numbered
// 0 1 4 5 across and 0 2 8 10 down from a code whose low bits the size clears.
#pragma once

#include "base/types.h"

namespace vesk {

struct KonamiSpriteShape {
    int width;  // in tiles
    int height;
    u32 code_mask;
};

// Sizes 0 to 4 are 2 x 2, one wide pair (or, with `tall_first`, a tall one), the other pair,
// 1 x 1 and 4 x 4; the rest are 1 x 1.
constexpr KonamiSpriteShape konami_sprite_shape(u32 size, bool tall_first) {
    constexpr KonamiSpriteShape wide{2, 1, ~1u};
    constexpr KonamiSpriteShape tall{1, 2, ~2u};
    switch (size) {
    case 0: return {2, 2, ~3u};
    case 1: return tall_first ? tall : wide;
    case 2: return tall_first ? wide : tall;
    case 4: return {4, 4, ~3u};
    default: return {1, 1, ~0u};
    }
}

// The tile at a column and row of the sprite, counted as drawn: the flips count them from the
// other side.
constexpr u32 konami_sprite_tile(const KonamiSpriteShape& shape, u32 code, int column, int row,
                                 bool flip_x, bool flip_y) {
    constexpr u32 across[4] = {0, 1, 4, 5};
    constexpr u32 down[4] = {0, 2, 8, 10};
    const int x = flip_x ? shape.width - 1 - column : column;
    const int y = flip_y ? shape.height - 1 - row : row;
    return (code & shape.code_mask) + across[x & 3] + down[y & 3];
}

}  // namespace vesk
