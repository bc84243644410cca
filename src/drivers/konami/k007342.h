// Konami's K007342 and its sprite companion K007420.
//
// The K007342 holds two layers of 64 x 32 tiles of 8x8 in 8 KB: layer 0's attributes and codes,
// then layer 1's, 2 KB each, every 2 KB two pages of 32 x 32 side by side. An attribute's bits 4-5
// flip the tile and bit 7 gives it priority 1; the board's callback makes the code and colour of
// the rest and of register 1. Layer 0 scrolls as a whole, by the line or by the column, from its
// registers and a 512-byte scroll RAM. The K007420 draws 64 sprites of 8 bytes, zoomed, from 512
// bytes of its own RAM, flipped with the K007342's screen.
//
//     bool video_start() { return K007342_vh_start(0, tile_callback) && K007420_vh_start(1,
//     sprite_callback); } {0x0000, 0x1fff, K007342_r, K007342_w}, K007342_tilemap_update();
//     K007342_tilemap_draw(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 0);
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// Gets a tile's layer, register 1, its code and its attribute byte as the colour.
using K007342TileCallback = void (*)(int layer, int bank, u32& code, u32& color);
// Gets a sprite's code and colour bytes.
using K007420SpriteCallback = void (*)(u32& code, u32& color);

// From the video start: the tiles of graphics set `gfx_index`. False without memory.
bool K007342_vh_start(int gfx_index, K007342TileCallback callback);

u8 K007342_r(u32 offset);
void K007342_w(u32 offset, u8 data);
u8 K007342_scroll_r(u32 offset);
void K007342_scroll_w(u32 offset, u8 data);

// 0: bit 1 interrupt enable, bit 4 flip; 1: the bank for the callback; 2: bits 0-1 x scroll bit 8
// of layers 0 and 1, bits 2-4 layer 0's scroll mode, bit 7 sprite wrap; 3-6 the x and y scrolls.
void K007342_vreg_w(u32 offset, u8 data);

// Sets the layers' scrolls from the registers, once a frame before they are drawn.
void K007342_tilemap_update();
void K007342_tilemap_set_enable(int layer, bool enable);
void K007342_tilemap_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority);
bool K007342_is_INT_enabled();

// From the video start: the sprites of graphics set `gfx_index`. False without memory.
bool K007420_vh_start(int gfx_index, K007420SpriteCallback callback);

u8 K007420_r(u32 offset);
void K007420_w(u32 offset, u8 data);
void K007420_sprites_draw(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
