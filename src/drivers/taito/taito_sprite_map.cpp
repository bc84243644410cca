#include "drivers/taito/taito_sprite_map.h"

#include <algorithm>

namespace vesk {

void ChunkList::draw_backwards(Bitmap* bitmap, const Rectangle* clip,
                               const GraphicsElement* gfx) const {
    if (!gfx) return;
    // A chunk's extent, a pixel wider on each side than any rounding of its zoom can make it.
    const i64 side = std::max(gfx->width, gfx->height);
    const auto misses_clip = [&](const ChunkDraw& chunk) {
        if (!clip || chunk.scale_x <= 0 || chunk.scale_y <= 0) return false;
        const int width = int((chunk.scale_x * side >> 16) + 1);
        const int height = int((chunk.scale_y * side >> 16) + 1);
        return clip->intersect({chunk.x - 1, chunk.x + width, chunk.y - 1, chunk.y + height})
            .empty();
    };
    for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
        if (misses_clip(*chunk)) continue;
        pdrawgfxzoom(bitmap, gfx, chunk->code, chunk->colour, chunk->flip_x, chunk->flip_y,
                     chunk->x, chunk->y, clip, DRAW_PEN, 0, chunk->scale_x, chunk->scale_y,
                     chunk->primask);
    }
}

void log_invalid_chunks(u32 sprite, u32 count) {
    if (count) error_log_printf("Sprite number %04x had %02x invalid chunks\n", sprite, count);
}

}  // namespace vesk
