#include "drivers/suna/suna_tiles.h"

#include "core/machine.h"
#include "video/generic.h"

namespace vesk {

void add_suna_tile(ShownTiles& shown, u32 code, u32 color, bool flip_x, bool flip_y, int sx,
                   int sy) {
    if (screen_flipped_x) {
        sx = Machine->mdesc->screen_width - 8 - sx;
        sy = Machine->mdesc->screen_height - 8 - sy;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    shown.add(Machine->gfx[0], code, color, flip_x, flip_y, sx, sy);
}

bool suna_columns_shown(const ShownTiles& shown, int x, int width) {
    if (screen_flipped_x) x = Machine->mdesc->screen_width - x - width;
    return x + width > shown.clip().min_x && x <= shown.clip().max_x;
}

}  // namespace vesk
