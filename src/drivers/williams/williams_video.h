// The video of the Williams 6809 bitmap boards: a bitmap of 4 bits a pixel in video RAM, laid out
// in columns of 256 bytes (each byte two pixels side by side), which the CPU and the special-chip
// blitter write. Blaster adds a background colour and an erase for each line; the second
// generation a scrolling layer of 24 x 16 tiles behind the bitmap, with banked palettes.
#pragma once

#include "core/graphics_layout.h"
#include "drivers/common/guest.h"

struct Bitmap;
struct Rectangle;

namespace vesk {

// What differs from game to game, set by its init function.
struct WilliamsBlitterConfig {
    u8 xor_value = 0;  // the chip's width and height registers are taken XOR this
    bool remap = false;
    bool clip = false;
};

struct WilliamsBackgroundConfig {
    u8 tile_mask = 0xff;
    u8 colors[16] = {};  // one colour for each row of tiles
    u8 flip_mask = 0;
    u8 x_offset = 0;  // a signed byte
    bool two_palette_banks = false;
};

void williams_configure_video(const WilliamsBlitterConfig& blitter,
                              const WilliamsBackgroundConfig& background = {});

inline constexpr u32 WILLIAMS_VIDEORAM_SIZE = 0x13000;
u8* williams_videoram();

// Published by the maps: 2 KB of tile codes, and 256 bytes (bit 0 sets the line's colour, bit 1
// erases the line once it is shown).
extern MappedRam<u8> williams2_tilemap;
extern MappedRam<u8> blaster_line_control;
extern MappedRam<u8> blaster_line_colors;

bool williams_video_start();
bool blaster_video_start();
bool williams2_video_start();
void williams_video_update(Bitmap* bitmap, const Rectangle* clip);
void williams2_video_update(Bitmap* bitmap, const Rectangle* clip);

// The scanline with its two low bits clear.
u8 williams_video_counter_r(u32 offset);

void williams_videoram_w(u32 offset, u8 data);
void williams_blitter_w(u32 offset, u8 data);
void williams_set_blitter_clip(bool enabled);

void blaster_remap_select_w(u32 offset, u8 data);
void blaster_palette_0_w(u32 offset, u8 data);  // the colour of a line
void blaster_video_control_w(u32 offset, u8 data);

// The second generation's video RAM shares its bank with the CPU's view of ROM and palette.
void williams2_set_bank(u8 bank);
void williams2_videoram_w(u32 offset, u8 data);
void williams2_paletteram_w(u32 offset, u8 data);
void williams2_fg_select_w(u32 offset, u8 data);
void williams2_bg_select_w(u32 offset, u8 data);
void williams2_xscroll_low_w(u32 offset, u8 data);
void williams2_xscroll_high_w(u32 offset, u8 data);
void williams2_blit_inhibit_w(u32 offset, u8 data);
u8* williams2_paletteram();

extern const GraphicsLayout williams2_tile_layout;

}  // namespace vesk
