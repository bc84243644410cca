// Xexex's background generator: a picture drawn a line at a time from a table of 512 lines in its
// own RAM, each line a window of 4-bit pixels of its ROM walked with a step of its own, so that
// the layer stretches and bends line by line.
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// From the video start: the ROM of 4-bit pixels, the RAM and registers into saved states.
void xexexbg_start(int gfx_region);

u16 xexexbg_ram_r(u32 offset, u16 mem_mask);
void xexexbg_ram_w(u32 offset, u16 data, u16 mem_mask);

// Eight byte registers, one a word: 0-1 x scroll, 2-3 y scroll, 4 the mode, 5 bit 0 lets the CPU
// read the ROM, 7 the bank it reads.
u16 xexexbg_reg_r(u32 offset, u16 mem_mask);
void xexexbg_reg_w(u32 offset, u16 data, u16 mem_mask);
u16 xexexbg_rom_r(u32 offset, u16 mem_mask);

// With pen 0 clear, each colour's 16 pens from `colorbase` on, and `priority` left behind.
void xexexbg_draw(Bitmap* bitmap, const Rectangle* clip, int colorbase, u32 priority);

}  // namespace vesk
