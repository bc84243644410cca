// The video of the M72 boards: two scrolling 512 x 512 layers of 8 x 8 tiles, each split by its
// tiles' priority groups into a half behind the sprites and a half in front; 128 sprites of 16 x 16
// tiles, copied into a buffer when the program asks; two palettes of 256 colours; and scrolls that
// change from a programmed raster line to the bottom of the screen. Major Title adds a wide
// background with row scroll and a second sprite list.
#pragma once

#include "core/graphics_layout.h"
#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

// The RAM that the boards' maps publish.
extern MappedRam<u8> m72_videoram1;    // the foreground
extern MappedRam<u8> m72_videoram2;    // the background
extern MappedRam<u8> m72_paletteram1;  // the sprites' colours
extern MappedRam<u8> m72_paletteram2;  // the tiles'
extern MappedRam<u8> majtitle_rowscrollram;
extern MappedRam<u8> majtitle_spriteram2;

extern const GraphicsLayout m72_tile_layout;
extern const GraphicsLayout m72_sprite_layout;

u8 m72_palette1_r(u32 offset);
u8 m72_palette2_r(u32 offset);
void m72_palette1_w(u32 offset, u8 data);
void m72_palette2_w(u32 offset, u8 data);
void m72_videoram1_w(u32 offset, u8 data);
void m72_videoram2_w(u32 offset, u8 data);

void m72_scrolly1_w(u32 offset, u8 data);
void m72_scrollx1_w(u32 offset, u8 data);
void m72_scrolly2_w(u32 offset, u8 data);
void m72_scrollx2_w(u32 offset, u8 data);
void m72_irq_line_w(u32 offset, u8 data);
void m72_dma_w(u32 offset, u8 data);
void m72_port02_w(u32 offset, u8 data);
void rtype2_port02_w(u32 offset, u8 data);
void majtitle_gfx_ctrl_w(u32 offset, u8 data);

// Set by the board's reset: the interrupt number of the frame; the raster line's is 2 more.
void m72_set_irq_base(int base);

// The main CPU's interrupt, 256 times a frame.
void m72_raster_interrupt();

bool video_start_m72();
bool video_start_rtype2();
bool video_start_majtitle();
bool video_start_hharry();
bool video_start_poundfor();
void video_update_m72(Bitmap* bitmap, const Rectangle* clip);
void video_update_majtitle(Bitmap* bitmap, const Rectangle* clip);
void video_eof_m72();

}  // namespace vesk
