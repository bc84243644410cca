// Video System's block sprites, drawn tile by tile.
#include "drivers/vsystem/vsystem_sprites.h"

#include "video/drawgfx.h"

namespace vesk {

// Walks the block by rows and columns, taking the next code for each tile. A flip leaves that
// order alone: column_x and row_y mirror where each tile lands, and the draw call mirrors its
// pixels. A shrunk block is scaled to its pitch, so tiles still meet: pitch 9 gives 9 * 4096 =
// 36864, or 9/16 in 16.16.
void draw_vsystem_block(Bitmap* bitmap, const GraphicsElement* gfx, const VsystemSprite& sprite,
                        u32 first, int x, int y, const Rectangle* clip) {
    u32 code = first;
    for (int row = 0; row < sprite.rows; ++row) {
        for (int column = 0; column < sprite.columns; ++column) {
            const int tile_x = x + sprite.column_x(column);
            const int tile_y = y + sprite.row_y(row);
            if (sprite.zoomed) {
                drawgfxzoom(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, tile_x,
                            tile_y, clip, DRAW_PEN, 15, vsystem_zoom_scale(sprite.pitch_x),
                            vsystem_zoom_scale(sprite.pitch_y));
            } else {
                drawgfx(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, tile_x,
                        tile_y, clip, DRAW_PEN, 15);
            }
            ++code;
        }
    }
}

}  // namespace vesk
