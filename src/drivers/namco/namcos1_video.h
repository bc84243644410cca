// The video of Namco's System 1: four scrolling playfields and two fixed text layers of 8-bit
// tiles, each with a one-bit mask of its own, and 127 sprites cut from 32 x 32 cells, drawn in
// eight priority passes. The CPUs reach it only through chip selects of namcos1.cpp: palette RAM,
// video RAM, and the sprite and playfield-control RAM.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Palette RAM: three 8 KB chips of one byte a gun. Offsets run over all three.
u8 namcos1_paletteram_r(u32 offset);
void namcos1_paletteram_w(u32 offset, u8 data);

// Video RAM: four 8 KB chips, two bytes a tile.
u8 namcos1_videoram_r(u32 offset);
void namcos1_videoram_w(u32 offset, u8 data);

// The sprite and playfield-control chip, which the CPUs read directly.
void namcos1_spriteram_w(u32 offset, u8 data);

bool video_start_namcos1();
void video_update_namcos1(Bitmap* bitmap, const Rectangle* clip);

// The board RAM: palette RAM, a RAM page, the sprite and control RAM, and work RAM.
inline constexpr u32 namcos1_palette_ram = 0x0000;
inline constexpr u32 namcos1_sprite_ram = 0x8000;
inline constexpr u32 namcos1_board_ram_size = 0x14000;

inline constexpr int namcos1_total_colors = 5121;

}  // namespace vesk
