// Konami's K052109 tile chip, with the K051962 that reads its tile ROMs: three layers of 64 x 32
// tiles of 8 x 8 pixels in 24 KB of RAM (F, which stays put, and A and B, which scroll by the
// screen, by the line, by eight lines or by the column), and a window through which the program
// reads the tile ROMs back. The board's callback turns the chip's code and colour byte into an
// element and a colour; the board draws the layers with its sprites.
//
//     void tile(K052109Tile& tile) {
//         tile.code |= (tile.color & 0x1f) << 8 | tile.bank << 13;
//         tile.color = layer_base[tile.layer] + (tile.color >> 5);
//     }
//     bool video_start() { return K052109_vh_start(REGION_TYPE_GFX1, 0, 1, 2, 3, tile); }
//     {0x4000, 0x7fff, K052109_r, K052109_w},
//     K052109_tilemap_update();
//     K052109_tilemap_draw(bitmap, clip, 1, TILEMAP_IGNORE_TRANSPARENCY, 1);
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// A tile as the chip hands it to the board, which may change its code, colour, flips and category.
struct K052109Tile {
    int layer = 0;  // 0 F, 1 A, 2 B
    int bank = 0;   // the character bank's upper bits
    u32 code = 0;   // the two code bytes, high byte above
    u32 color = 0;  // the colour byte, its bank field replaced by the bank's lower bits
    u32 flags = 0;  // TILEINFO_FLIP_X and TILEINFO_FLIP_Y
    u32 priority = 0;
};

using K052109TileCallback = void (*)(K052109Tile& tile);

// From the video start. The planes are byte offsets within each pixel row of four bytes. The tile
// ROMs are read back while the game runs, so the region is kept. False when no graphics slot is
// free or memory runs out.
bool K052109_vh_start(int gfx_region, int plane0, int plane1, int plane2, int plane3,
                      K052109TileCallback callback);

// The 8-bit window: 0x0000-0x5fff.
u8 K052109_r(u32 offset);
void K052109_w(u32 offset, u8 data);

// On a 68000, word n carries tile n's colour byte above and its code's low byte below.
u16 K052109_word_r(u32 offset, u16 mem_mask);
void K052109_word_w(u32 offset, u16 data, u16 mem_mask);

// While the RMRD line is asserted, reads return tile ROM in place of RAM.
void K052109_set_RMRD_line(int state);
bool K052109_RMRD_asserted();

// Once a frame, before drawing: the scroll registers to the layers.
void K052109_tilemap_update();
void K052109_tilemap_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority);

bool K052109_is_IRQ_enabled();

}  // namespace vesk
