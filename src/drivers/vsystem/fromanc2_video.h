// The two-monitor video of the Final Romance 2, R and 4 versus boards: a full set of tile layers
// for each player's side, four of 4 bits a pixel (Final Romance 2) or three of 8 (R and 4), each
// side with its own palette, banks and scrolls. The screen shows one side at a time: the board
// chooses which.
#pragma once

#include "drivers/driver.h"

namespace vesk {

bool fromanc2_vstart();
bool fromancr_vstart();
bool fromanc4_vstart();
void fromanc2_vupdate(Bitmap* bitmap, const Rectangle* clip);

// The side whose layers the screen shows: 0 for player 1's monitor, anything else player 2's.
void fromanc2_show_side(int side);

// The tile RAM windows: each fills two of the layers, one after the other.
void fromanc2_tiles_0_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_tiles_1_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_tiles_2_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_tiles_3_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_tiles_0_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_tiles_1_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_tiles_2_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_layer0_ram_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_layer1_ram_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_layer2_ram_w(u32 offset, u16 data, u16 mem_mask);

void fromanc2_scroll_0_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_scroll_1_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_scroll_2_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_scroll_3_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_scroll_0_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_scroll_1_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_layer0_ctrl_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_layer1_ctrl_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_layer2_ctrl_w(u32 offset, u16 data, u16 mem_mask);

void fromanc2_bank_0_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_bank_1_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_bank_w(u16 data);

u16 fromanc2_palette_0_r(u32 offset, u16 mem_mask);
u16 fromanc2_palette_1_r(u32 offset, u16 mem_mask);
void fromanc2_palette_0_w(u32 offset, u16 data, u16 mem_mask);
void fromanc2_palette_1_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_palette_0_w(u32 offset, u16 data, u16 mem_mask);
void fromancr_palette_1_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_palette_0_w(u32 offset, u16 data, u16 mem_mask);
void fromanc4_palette_1_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
