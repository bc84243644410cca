// What SunA's 8-bit and 16-bit boards share: 8 x 8 tiles of four planes, two in each half of the
// region, with the pixels of each byte pair stored right to left; and a picture that is nothing
// but a list of blocks of such tiles.
#pragma once

#include "core/machine.h"
#include "drivers/common/layouts.h"
#include "drivers/common/shown_tiles.h"
#include "video/generic.h"

namespace vesk {

inline constexpr GraphicsLayout suna_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// SunA's pictures are lists of these tiles, many thousands in a frame, from the first graphics set
// with pen 15 clear. This places one before the screen's flip, which it applies.
inline void add_suna_tile(ShownTiles& shown, u32 code, u32 color, bool flip_x, bool flip_y, int sx,
                          int sy) {
    if (screen_flipped_x) {
        sx = Machine->mdesc->screen_width - 8 - sx;
        sy = Machine->mdesc->screen_height - 8 - sy;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    shown.add(Machine->gfx[0], code, color, flip_x, flip_y, sx, sy);
}

// Whether any of the columns from x on, so many pixels wide, shows: the tiles of a block that
// lies wholly beside the screen need not be looked at.
bool suna_columns_shown(const ShownTiles& shown, int x, int width);

}  // namespace vesk
