/*
 * Tests a block's horizontal span, mirrored under flip, against the clip.
 */
#include "drivers/suna/suna_tiles.h"

namespace vesk {

bool suna_columns_shown(const ShownTiles& shown, int x, int width) {
    // On a 256-pixel screen, x 0 with width 16 becomes 240.
    if (screen_flipped_x) x = Machine->mdesc->screen_width - x - width;
    return x + width > shown.clip().min_x && x <= shown.clip().max_x;
}

}  // namespace vesk
