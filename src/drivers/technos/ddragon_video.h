// The Technos video of Double Dragon and the boards after it: a 16x16 background of four
// 16 x 16-tile quadrants scrolled as one, an 8x8 text layer over it, and 5-byte sprites of one,
// two or four 16x16 tiles between the two.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// How the sprite entry's third byte and the text attribute are laid out.
enum class TechnosVideo : u8 {
    ddragon,   // code bits 8-11, colour in bits 4-6
    chinagat,  // as ddragon; the sprites sit in their own RAM and wrap at the left and top edges
    ddragon2,  // code bits 8-12, colour in bits 5-7
};

struct DdragonVideoState {
    TechnosVideo hw = TechnosVideo::ddragon;  // set by the video start
    int scroll_x_hi = 0;                      // 0 or 0x100: bit 8 of the background's scrolls
    int scroll_y_hi = 0;
    u8 scroll_x_lo = 0;
    u8 scroll_y_lo = 0;
};

extern DdragonVideoState ddragon_video;
extern MappedRam<u8> ddragon_bg_ram;
extern MappedRam<u8> ddragon_fg_ram;
extern MappedRam<u8> ddragon_sprite_ram;  // 64 entries of 5 bytes at its start

// The 8x8 text and 16x16 tile formats of this video and of the Technos 68000 boards after it.
extern const GraphicsLayout technos_text_layout;
extern const GraphicsLayout technos_tile_layout;
// Four quadrants of 16 x 16 tiles, left to right and then top to bottom.
u32 technos_quadrant_scan(u32 col, u32 row, u32 num_cols, u32 num_rows);

extern const GraphicsDecodeEntry ddragon_graphics[3];
extern const GraphicsDecodeEntry chinagat_graphics[3];

void ddragon_bg_ram_w(u32 offset, u8 data);
void ddragon_fg_ram_w(u32 offset, u8 data);
void ddragon_scroll_x_lo_w(u32, u8 data);
void ddragon_scroll_y_lo_w(u32, u8 data);

bool ddragon_video_start();
bool ddragon2_video_start();
bool chinagat_video_start();
void ddragon_video_update(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
