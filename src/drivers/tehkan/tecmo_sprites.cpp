// A Tecmo sprite block as the fewest elements: squares as large as its shorter side, where its
// code is aligned to them, else its single tiles.
#include "drivers/tehkan/tecmo_sprites.h"

#include <algorithm>
#include <bit>

#include "core/machine.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

template <typename Draw>
void for_each_square(const TecmoSprite& sprite, int first_set, Draw draw) {
    int side = std::min(sprite.columns, sprite.rows);
    const u32 tiles_in_square = u32(side * side);
    if (sprite.code % tiles_in_square != 0) side = 1;
    const GraphicsElement* const gfx = Machine->gfx[first_set + std::countr_zero(u32(side))];
    const int columns = sprite.columns / side;
    const int rows = sprite.rows / side;
    const int pixels = 8 * side;
    for (int row = 0; row < rows; ++row) {
        const int y = sprite.y + pixels * (sprite.flip_y ? rows - 1 - row : row);
        for (int column = 0; column < columns; ++column) {
            const int x = sprite.x + pixels * (sprite.flip_x ? columns - 1 - column : column);
            const u32 tile =
                sprite.code + tecmo_sprite_tile_order(u32(column * side), u32(row * side));
            draw(gfx, tile / u32(side * side), x, y);
        }
    }
}

}  // namespace

void draw_tecmo_sprite(Bitmap* bitmap, int first_set, const TecmoSprite& sprite,
                       const Rectangle* clip, u32 priority_mask) {
    for_each_square(sprite, first_set, [&](const GraphicsElement* gfx, u32 code, int x, int y) {
        pdrawgfx(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y, clip,
                 DRAW_PEN, 0, priority_mask);
    });
}

void draw_tecmo_sprite(Bitmap* bitmap, int first_set, const TecmoSprite& sprite,
                       const Rectangle* clip) {
    for_each_square(sprite, first_set, [&](const GraphicsElement* gfx, u32 code, int x, int y) {
        drawgfx(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y, clip, DRAW_PEN,
                0);
    });
}

}  // namespace vesk
