// The video of Sega's System 1 boards: 1,536 colours in RAM, a scrolling background and a fixed
// foreground of 8 x 8 tiles, and 32 sprites drawn a line at a time straight from the sprite ROM,
// which fill two collision RAMs as they are drawn.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// What the maps publish.
extern MappedRam<u8> system1_backgroundram;
extern MappedRam<u8> system1_foregroundram;
extern MappedRam<u8> system1_scrolly_reg;
extern MappedRam<u8> system1_scrollx_reg;
extern MappedRam<u8> system1_bgcollisionram;
extern MappedRam<u8> system1_sprcollisionram;
extern MappedRam<u8> chplft_scrollram;

void palette_init_system1(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> prom);
bool video_start_system1();
void video_update_system1(Bitmap* bitmap, const Rectangle* clip);
void video_update_chplft(Bitmap* bitmap, const Rectangle* clip);
void video_update_wbml(Bitmap* bitmap, const Rectangle* clip);

void system1_backgroundram_w(u32 offset, u8 data);
void system1_paletteram_w(u32 offset, u8 data);
void system1_bgcollision_reset_w(u32 offset, u8 data);
void system1_sprcollision_reset_w(u32 offset, u8 data);
void chplft_scrollram_w(u32 offset, u8 data);
void system1_videomode_w(u32 offset, u8 data);
u8 system1_videomode_r(u32 offset);
void wbml_bank_latch_w(u32 offset, u8 data);
u8 wbml_bank_latch_r(u32 offset);
u8 wbml_paged_videoram_r(u32 offset);
void wbml_paged_videoram_w(u32 offset, u8 data);

// 0 reads the background RAM for the sprites' collisions; 1, on the paged board, does not.
void system1_set_background_mode(int mode);

}  // namespace vesk
