#include "drivers/taito/taito_sprite_map.h"

namespace vesk {

void ChunkList::draw_backwards(Bitmap* bitmap, const Rectangle* clip,
                               const GraphicsElement* gfx) const {
    if (!gfx) return;
    for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
        pdrawgfxzoom(bitmap, gfx, chunk->code, chunk->colour, chunk->flip_x, chunk->flip_y,
                     chunk->x, chunk->y, clip, DRAW_PEN, 0, chunk->scale_x, chunk->scale_y,
                     chunk->primask);
    }
}

void log_invalid_chunks(u32 sprite, u32 count) {
    if (count) error_log_printf("Sprite number %04x had %02x invalid chunks\n", sprite, count);
}

}  // namespace vesk
