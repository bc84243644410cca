// The video of NMK's Argus, Valtric and Butasan boards: a text layer of 8 x 8 tiles, up to two
// backgrounds of 16 x 16 tiles, 16 x 16 sprites, and palette RAM whose layout each game has its
// own.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Published by the main CPU's map.
extern MappedRam<u8> argus_text_ram;     // argus, valtric
extern MappedRam<u8> argus_bg1_ram;      // all three; butasan's has a byte a tile
extern MappedRam<u8> argus_palette_ram;  // all three

bool argus_video_start();
bool valtric_video_start();
bool butasan_video_start();
void argus_video_update(Bitmap* bitmap, const Rectangle* clip);
void valtric_video_update(Bitmap* bitmap, const Rectangle* clip);
void butasan_video_update(Bitmap* bitmap, const Rectangle* clip);

void argus_text_w(u32 offset, u8 data);
void argus_bg1_w(u32 offset, u8 data);
void butasan_bg1_w(u32 offset, u8 data);

void argus_palette_w(u32 offset, u8 data);
void valtric_palette_w(u32 offset, u8 data);
void butasan_palette_w(u32 offset, u8 data);

void argus_bg0_scrollx_w(u32 offset, u8 data);
void butasan_bg0_scrollx_w(u32 offset, u8 data);
void argus_bg0_scrolly_w(u32 offset, u8 data);
void argus_bg1_scrollx_w(u32 offset, u8 data);
void argus_bg1_scrolly_w(u32 offset, u8 data);

void argus_flip_w(u32 offset, u8 data);
void argus_bg_status_w(u32 offset, u8 data);
void valtric_bg_status_w(u32 offset, u8 data);
void butasan_bg0_status_w(u32 offset, u8 data);
void butasan_bg1_status_w(u32 offset, u8 data);

// Butasan's 4 KB window, whose blocks the page latch chooses (bit 0).
void butasan_page_select_w(u32 offset, u8 data);
u8 butasan_page_r(u32 offset);
void butasan_page_w(u32 offset, u8 data);

}  // namespace vesk
