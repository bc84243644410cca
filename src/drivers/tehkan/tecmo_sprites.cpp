// The tiles of a Tecmo sprite block, each in its place and flipped with the block.
#include "drivers/tehkan/tecmo_sprites.h"

#include "video/drawgfx.h"

namespace vesk {
namespace {

template <typename DrawTile>
void for_each_tile(const TecmoSprite& sprite, DrawTile draw_tile) {
    for (int row = 0; row < sprite.rows; ++row) {
        const int y = sprite.y + 8 * (sprite.flip_y ? sprite.rows - 1 - row : row);
        for (int column = 0; column < sprite.columns; ++column) {
            const int x = sprite.x + 8 * (sprite.flip_x ? sprite.columns - 1 - column : column);
            draw_tile(sprite.code + tecmo_sprite_tile_order(u32(column), u32(row)), x, y);
        }
    }
}

}  // namespace

void draw_tecmo_sprite(Bitmap* bitmap, const GraphicsElement* gfx, const TecmoSprite& sprite,
                       const Rectangle* clip, u32 priority_mask) {
    for_each_tile(sprite, [&](u32 code, int x, int y) {
        pdrawgfx(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y, clip,
                 DRAW_PEN, 0, priority_mask);
    });
}

void draw_tecmo_sprite(Bitmap* bitmap, const GraphicsElement* gfx, const TecmoSprite& sprite,
                       const Rectangle* clip) {
    for_each_tile(sprite, [&](u32 code, int x, int y) {
        drawgfx(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y, clip, DRAW_PEN,
                0);
    });
}

}  // namespace vesk
