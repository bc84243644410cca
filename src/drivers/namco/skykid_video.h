// The video of Namco's Sky Kid and Baraduke boards: a fixed 36 x 28 text layer over one (Sky Kid)
// or two (Baraduke) scrolling 64 x 32 tile layers, and sprites of 16 x 16 cells.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Text RAM: codes, then colours. The tile RAM of each board.
extern MappedRam<u8> skykid_textram;
extern MappedRam<u8> skykid_videoram;

void skykid_videoram_w(u32 offset, u8 data);

// The address, not the data, is the scroll.
void skykid_scroll_x_w(u32 offset, u8 data);
void skykid_scroll_y_w(u32 offset, u8 data);
void skykid_flipscreen_priority_w(u32 offset, u8 data);

// The three sprite areas: code and colour; y and x; attributes and the x's top bit.
extern std::array<MappedRam<u8>, 3> skykid_spriteram;

extern const std::span<const GraphicsDecodeEntry> skykid_graphics;
void palette_init_skykid(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom);
bool video_start_skykid();
void video_update_skykid(Bitmap* bitmap, const Rectangle* clip);

// Baraduke: the sprite list of 127 entries with its registers, and two tile layers.
extern MappedRam<u8> baraduke_spriteram;
void baraduke_videoram_w(u32 offset, u8 data);
template <int Layer>
void baraduke_scroll_w(u32 offset, u8 data);

extern const std::span<const GraphicsDecodeEntry> baraduke_graphics;
void palette_init_baraduke(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);
bool video_start_baraduke();
void video_update_baraduke(Bitmap* bitmap, const Rectangle* clip);
void video_update_metrocrs(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
