// Konami's K054157 tile chip, with its companion that reads the tile ROMs: four layers of 8 x 8
// tiles in 64 KB of RAM, each a map of 64 x 64 tiles or the first half of one, scrolled whole, by
// the line or by eight lines from a table in a page of the RAM. The program reaches the RAM a page
// of 8 KB at a time, and reads the tile ROM back through a banked window.
//
//     void tile(K054157Tile& tile) {
//         tile.code |= (tile.color & 0x0f) << 16;
//         tile.color = layer_colorbase[tile.layer] + (tile.color >> 8 & 0x0f);
//     }
//     constexpr int scroll_offsets[16] = {...};
//     bool video_start() {
//         return K054157_vh_start(REGION_TYPE_GFX1, false, scroll_offsets, 24, 16, 8, 0, tile);
//     }
//     {0x400000, 0x401fff, K054157_ram_word_r, K054157_ram_word_w},
//     {0x480000, 0x48003f, {}, K054157_reg_word_w},
//     K054157_tilemap_update();
//     K054157_tilemap_draw(bitmap, clip, 0, 0, 1);
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// A tile as the chip hands it to the board: its attribute word as the colour, and its code.
struct K054157Tile {
    int layer = 0;
    u32 code = 0;
    u32 color = 0;
    u32 flags = 0;  // TILEINFO_FLIP_X and TILEINFO_FLIP_Y
};

using K054157TileCallback = void (*)(K054157Tile& tile);

// From the video start. `big` gives the board eight CPU pages in place of four. The scroll offsets
// are x and y of layers 0-3, then the same for the flipped screen; the planes are bit offsets
// within each row of 32 bits. The tile ROM is read back while the game runs, so the region is
// kept. False when no graphics slot is free or memory runs out.
bool K054157_vh_start(int gfx_region, bool big, std::span<const int, 16> scroll_offsets, int plane0,
                      int plane1, int plane2, int plane3, K054157TileCallback callback);

// The CPU page that register 0x19 selects, as words. A page the chip lacks reads 0.
u16 K054157_ram_word_r(u32 offset, u16 mem_mask);
void K054157_ram_word_w(u32 offset, u16 data, u16 mem_mask);

// The same page by the half: the codes of its 2048 tiles, then their attributes; writes reach
// the codes only.
u16 K054157_ram_half_word_r(u32 offset, u16 mem_mask);
void K054157_ram_half_word_w(u32 offset, u16 data, u16 mem_mask);

void K054157_reg_word_w(u32 offset, u16 data, u16 mem_mask);
void K054157_b_word_w(u32 offset, u16 data, u16 mem_mask);

// The tile ROM through the bank that registers 0x1a and 0x1b select, 8 KB of it.
u16 K054157_rom_word_r(u32 offset, u16 mem_mask);

// Once a frame, before drawing: the scrolls to the layers.
void K054157_tilemap_update();
void K054157_tilemap_draw(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority);
void K054157_mark_layer_dirty(int layer);
bool K054157_is_IRQ_enabled();

// Four bits of register 0x1c, with the high tile bank above them when the board uses it.
int K054157_get_lookup(int field_number);
void K054157_set_tile_bank(int bank);

}  // namespace vesk
