#include "drivers/suna/suna_tiles.h"

#include "core/machine.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/gfx.h"

namespace vesk {

void ShownTiles::clear(const Rectangle& clip) {
    clip_ = clip;
    tiles_.clear();
}

void ShownTiles::add(u32 code, u32 color, bool flip_x, bool flip_y, int sx, int sy) {
    if (screen_flipped_x) {
        sx = Machine->mdesc->screen_width - 8 - sx;
        sy = Machine->mdesc->screen_height - 8 - sy;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    // Most of a list's tiles lie off the screen.
    if (clip_.intersect({sx, sx + 7, sy, sy + 7}).empty()) return;
    tiles_.push_back({code, color, flip_x, flip_y, sx, sy});
}

void ShownTiles::draw(Bitmap* bitmap) const {
    constexpr size_t ahead = 16;
    const GraphicsElement* const gfx = Machine->gfx[0];
    if (!gfx || gfx->element_count == 0) return;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (i + ahead < tiles_.size()) {
            const u32 next = tiles_[i + ahead].code % gfx->element_count;
            const std::span<const u8> pixels = gfx->pixels_of(next);
            if (!pixels.empty()) __builtin_prefetch(pixels.data());
            if (next < gfx->pens_used.size()) __builtin_prefetch(&gfx->pens_used[next]);
        }
        const Tile& tile = tiles_[i];
        drawgfx(bitmap, gfx, tile.code, tile.color, tile.flip_x, tile.flip_y, tile.sx, tile.sy,
                &clip_, DRAW_PEN, 15);
    }
}

}  // namespace vesk
