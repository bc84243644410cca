// The video of Midway's T-unit and Wolf-unit: a 512 x 1024 video RAM of 16-bit pixels shown
// through 32,768 colours, the CPU's windows onto it and onto the graphics ROM, and the DMA
// blitter that draws packed, run-length and scaled images from that ROM.
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;

// The graphics data as the game's init lays it out, one byte for each 8 bits.
extern std::span<u8> tunit_image_rom;
extern MappedRam<u16> tunit_palette_ram;

// Mortal Kombat II and the Wolf-unit take the blitter's source offsets as they are, and let the
// control register bank the graphics ROM.
void wmstunit_set_direct_gfx_offsets(bool direct);

bool wmstunit_video_start();
bool wmswolfu_video_start();
bool revx_video_start();  // the Wolf-unit's, on a TMS34020 and with the pixel values selected
void wmstunit_screen_update(Bitmap* bitmap, const Rectangle* clip);

void wmstunit_vram_to_shifter(u32 address, std::span<u16> shiftreg);
void wmstunit_shifter_to_vram(u32 address, std::span<u16> shiftreg);

u16 wmstunit_pixels_r(u32 offset, u16 mem_mask);
void wmstunit_pixels_w(u32 offset, u16 data, u16 mem_mask);
u16 revx_pixels_r(u32 offset, u16 mem_mask);
void revx_pixels_w(u32 offset, u16 data, u16 mem_mask);
u16 revx_banks_r(u32 offset, u16 mem_mask);
void revx_banks_w(u32 offset, u16 data, u16 mem_mask);
void wmstunit_colors_w(u32 offset, u16 data, u16 mem_mask);
u16 wmstunit_romview_r(u32 offset, u16 mem_mask);
u16 wmswolfu_romview_r(u32 offset, u16 mem_mask);
void wmstunit_sysctl_w(u32 offset, u16 data, u16 mem_mask);
u16 wmswolfu_sysctl_r(u32 offset, u16 mem_mask);
void wmswolfu_sysctl_w(u32 offset, u16 data, u16 mem_mask);

u16 wmstunit_blitter_r(u32 offset, u16 mem_mask);
void wmstunit_blitter_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
