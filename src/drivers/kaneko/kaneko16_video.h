// The video of Kaneko's 68000 boards: one or two tile chips of two scrolling 16x16 layers each,
// a sprite generator that reads one of four list formats, and on The Berlin Wall a background of
// 15-bit colour pages decoded once from ROM.
#pragma once

#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk {

// What each board's reset sets.
struct Kaneko16VideoConfig {
    int sprite_format = 0;   // 0-3; any other draws no sprites
    u16 sprite_shift_x = 0;  // in 1/64 pixel
    u16 sprite_shift_y = 0;
    u8 layer_order[4] = {0, 1, 2, 3};  // the tile category of each drawing pass
    u32 sprite_pri_masks[4] = {};      // the `pdrawgfx` mask of each sprite priority
};
inline Kaneko16VideoConfig kaneko16_config;

// The sprite list, published by the boards' map rows.
inline MappedRam<u16> kaneko16_spriteram;
// Each chip's registers and the sprite control words, which the program reads back as it wrote
// them: published by their map rows too.
inline MappedRam<u16> kaneko16_chip_regs[2];
inline MappedRam<u16> kaneko16_spritectl;
// Each chip's window: the tile maps of layers A and B, then the two line-scroll tables.
inline MappedRam<u16> kaneko16_tiles[2][2];
inline MappedRam<u16> kaneko16_line_scroll[2];

bool kaneko16_video_start_one_chip();
bool kaneko16_video_start_two_chips();
bool kaneko16_video_start_hicolor();
bool kaneko16_video_start_sandscrp();
void kaneko16_video_update(Bitmap* bitmap, const Rectangle* clip);
void kaneko16_hicolor_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>);

void kaneko16_chip1_tiles_a_w(u32 offset, u16 data, u16 mem_mask);
void kaneko16_chip1_tiles_b_w(u32 offset, u16 data, u16 mem_mask);
void kaneko16_chip2_tiles_a_w(u32 offset, u16 data, u16 mem_mask);
void kaneko16_chip2_tiles_b_w(u32 offset, u16 data, u16 mem_mask);
void kaneko16_chip1_regs_w(u32 offset, u16 data, u16 mem_mask);
void kaneko16_chip2_regs_w(u32 offset, u16 data, u16 mem_mask);
u16 kaneko16_spritectl_r(u32 offset, u16 mem_mask);
void kaneko16_spritectl_w(u32 offset, u16 data, u16 mem_mask);
u16 kaneko16_hicolor_page_r(u32 offset, u16 mem_mask);
void kaneko16_hicolor_page_w(u32 offset, u16 data, u16 mem_mask);
u16 kaneko16_hicolor_aux_r(u32 offset, u16 mem_mask);
void kaneko16_hicolor_aux_w(u32 offset, u16 data, u16 mem_mask);

// Sand Scorpion flips its sprites from a board register of its own.
void kaneko16_set_screen_flip(bool flip_x, bool flip_y);

}  // namespace vesk
