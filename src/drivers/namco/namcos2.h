// Namco System 2: two 68000s that share the video memory, a 6809 for the sound and an HD63705 for
// the controls. What the board file and the video file share.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// The memory that both 68000s see, published by the master's rows; the slave reaches it through
// the same handlers.
extern MappedRam<u16> namcos2_videoram;  // six tile layers
extern MappedRam<u16> namcos2_gfx_ctrl;  // scrolls, priorities and palette selects
extern MappedRam<u16> namcos2_palette;   // 32 banks, red, green and blue apart
extern MappedRam<u16> namcos2_sprite_ram;
extern MappedRam<u16> namcos2_roz_ram;
extern MappedRam<u16> namcos2_roz_ctrl;

void namcos2_videoram_w(u32 offset, u16 data, u16 mem_mask);
void namcos2_gfx_ctrl_w(u32 offset, u16 data, u16 mem_mask);
u16 namcos2_palette_r(u32 offset, u16 mem_mask);
void namcos2_palette_w(u32 offset, u16 data, u16 mem_mask);
void namcos2_sprite_bank_w(u32 offset, u16 data, u16 mem_mask);

// The shape ROM's masks, one bit a pixel and eight bytes a tile, turned for a screen whose tiles
// are stored column by column; the NB-1 board's layers take them too.
void namco_turn_shapes(std::span<u8> shapes);

// The tiles of the System 2 layers, and of the boards that took them over: 8 x 8, a byte a pixel.
inline constexpr GraphicsLayout namco_byte_tile_layout{
    .width = 8,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 8,
    .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
    .x_offset = steps(0, 8, 8),
    .y_offset = steps(0, 8, 64),
    .element_increment = 512,
};

bool video_start_namcos2();
void video_update_namcos2(Bitmap* bitmap, const Rectangle* clip);
void video_update_finallap(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
