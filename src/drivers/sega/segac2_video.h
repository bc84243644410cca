// The video display processor of Sega's C2 board, and the board's palette RAM that its pens index.
#pragma once

#include "core/memory_map.h"
#include "video/bitmap.h"

namespace vesk {

// At 0xc00000: the data port, the control port and status, and the H/V counter.
u16 segac2_vdp_r(u32 offset, u16 mem_mask);
void segac2_vdp_w(u32 offset, u16 data, u16 mem_mask);

bool video_start_segac2();
void video_eof_segac2();
void video_update_segac2(Bitmap* bitmap, const Rectangle* clip);

// Draws the lines above `line` with what stands now, before the board changes their colours.
void segac2_update_to_scanline(int line);
void segac2_display_enable(bool enable);

// The register as the program last wrote it: the board reads the line interrupt's from here.
u8 segac2_vdp_register(int reg);

// The board's choice of colours: which quarter of the 2,048 the VDP's pens and the 68000's window
// fall in, and the offsets of the planes' and the sprites' colours within it.
u32 segac2_palette_bank();
void segac2_set_palette_bank(u32 bank);
void segac2_set_palette_bases(u32 background, u32 sprites);

// The 68000's window of 512 colours into the current quarter.
u16 segac2_palette_r(u32 offset, u16 mem_mask);
void segac2_palette_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
