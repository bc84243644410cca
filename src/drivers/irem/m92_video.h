// The video of the Irem M92 boards: three playfields of 8 x 8 tiles from one 64 KB video RAM, each
// showing one 64 x 64 page or (playfields 1 and 3) a wide pair of pages, with row scroll; 256
// sprites copied by a timed DMA; a palette of 2048 colours in two banks that the CPU sees one at a
// time. The board draws the screen in bands, at its raster interrupts, with the scrolls of the
// moment.
#pragma once

#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

enum class M92Kind { normal, rtypeleo, majtitl2, lethalth };

// Set by the game's init.
void m92_set_kind(M92Kind kind);

extern MappedRam<u8> m92_vram_data;

void m92_vram_w(u32 offset, u8 data);
void m92_pf1_scroll_w(u32 offset, u8 data);
void m92_pf2_scroll_w(u32 offset, u8 data);
void m92_pf3_scroll_w(u32 offset, u8 data);
void m92_master_control_w(u32 offset, u8 data);
void m92_spritecontrol_w(u32 offset, u8 data);
void m92_videocontrol_w(u32 offset, u8 data);
u8 m92_paletteram_r(u32 offset);
void m92_paletteram_w(u32 offset, u8 data);

// 0x80 while the sprite DMA is idle, 0 while it copies.
u8 m92_sprite_dma_idle();

// The line that raises the raster interrupt, and whether it is raised at all.
int m92_raster_irq_position();
bool m92_raster_enabled();

// The board's: the DMA has finished.
void m92_sprite_interrupt();

bool video_start_m92();
void video_update_m92(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
