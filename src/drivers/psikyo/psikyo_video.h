// The video of Psikyo's 68EC020 boards: two layers of 16x16 tiles, each shaped 32 x 128 or
// 64 x 64 tiles as the program chooses and scrolled line by line, and sprites of up to 8 x 8
// tiles, shrunk in sixteen steps, in front of the front layer or behind it.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// The RAM that the board's map publishes, as the CPU's 32-bit longs.
extern MappedRam<u32> psikyo_sprite_attr;  // 768 entries of four words
extern MappedRam<u32> psikyo_sprite_list;  // 1024 entry numbers, ended by 0xffff
extern MappedRam<u32> psikyo_tile_ram[2];
extern MappedRam<u32> psikyo_vregs;

bool psikyo_vstart();
void psikyo_tiles_0_w(u32 offset, u32 data, u32 mem_mask);
void psikyo_tiles_1_w(u32 offset, u32 data, u32 mem_mask);
void psikyo_vupdate(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
