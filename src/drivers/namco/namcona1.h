// Namco NA-1: what the board file and the video file share.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// The video chip's registers, its tile RAM and palette, the spare RAM of raw lines, the per-line
// scrolls and the two sprite lists.
extern MappedRam<u16> namcona1_vreg;
extern MappedRam<u16> namcona1_videoram;
extern MappedRam<u16> namcona1_palette;
extern MappedRam<u16> namcona1_sparevram;
extern MappedRam<u16> namcona1_scroll_ram;
extern MappedRam<u16> namcona1_spriteram;

void namcona1_videoram_w(u32 offset, u16 data, u16 mem_mask);
u16 namcona1_gfxram_r(u32 offset, u16 mem_mask);
void namcona1_gfxram_w(u32 offset, u16 data, u16 mem_mask);
void namcona1_paletteram_w(u32 offset, u16 data, u16 mem_mask);
void namcona1_vreg_w(u32 offset, u16 data, u16 mem_mask);

bool video_start_namcona1();
void video_update_namcona1(Bitmap* bitmap, const Rectangle* clip);

// For the blitter: words of the ROMs from their windows' starts, and of the work RAM at its
// address. Each stays inside the ROM or RAM that the board has.
u16 namcona1_data_rom_word(u32 offset);
u16 namcona1_program_rom_word(u32 offset);
u16 namcona1_work_ram_word(u32 address);

// A write of the interrupt mask lets the VBLANK interrupts through.
void namcona1_enable_vblank();

}  // namespace vesk
