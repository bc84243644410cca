// The Y-unit's video: a 512 x 512 video RAM of 16-bit pixels (colour bank above, pixel value
// below) that the TMS34010 shows through a pen table, its auto-erase, and the DMA blitter that
// copies images out of the graphics ROM into it.
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;

// The graphics ROM, one byte per pixel, as the game's init decodes it: the blitter's source.
inline constexpr u32 YUNIT_IMAGE_ROM_SIZE = 0x800000;
extern std::span<u8> yunit_image_rom;

// Palette RAM, 8,192 words of xRRRRRGGGGGBBBBB, published by its map row.
extern MappedRam<u16> yunit_palette_ram;

// What the game's init leaves for the first screen update, and the display interrupt's lead.
void wmsyunit_video_configure(const Rectangle& pending_area, int scanline_offset);

bool wmsyunit_video_start_4bpp();
bool wmsyunit_video_start_6bpp();
bool wmsyunit_video_start_8bpp();
void wmsyunit_screen_update(Bitmap* bitmap, const Rectangle* clip);
void wmsyunit_frame_end();
void wmsyunit_frame_end_autoerase_off();

void wmsyunit_scanline_irq(int scanline);
void wmsyunit_vram_to_shifter(u32 address, std::span<u16> shiftreg);
void wmsyunit_shifter_to_vram(u32 address, std::span<u16> shiftreg);

u16 wmsyunit_pixels_r(u32 offset, u16 mem_mask);
void wmsyunit_pixels_w(u32 offset, u16 data, u16 mem_mask);
void wmsyunit_colors_w(u32 offset, u16 data, u16 mem_mask);
u16 wmsyunit_romview_r(u32 offset, u16 mem_mask);

// The control register's video bits: the CPU's plane and auto-erase.
void wmsyunit_video_control(bool plane_select, bool erase_active);

u16 wmsyunit_blitter_r(u32 offset, u16 mem_mask);
void wmsyunit_blitter_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
