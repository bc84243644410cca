// The video of the Pac-Land board: a back and a front playfield of 64 x 32 tiles that scroll
// sideways between fixed bands of rows, 64 sprites of 16 x 16 cells, and four palettes of 256
// colours that the program switches between.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Two bytes a tile, the code's low byte and the attribute: the front playfield, then the back.
extern MappedRam<u8> pacland_videoram;
void pacland_videoram_w(u32 offset, u8 data);

// The three sprite areas: code and colour; y and x; attributes and the x's top bit.
extern std::array<MappedRam<u8>, 3> pacland_spriteram;

// The address's low bit is the scroll's ninth. Layer 0 is the front playfield.
template <int Layer>
void pacland_scroll_w(u32 offset, u8 data);

// The ROM bank of the main CPU's 0x4000-0x5fff, and the palette.
void pacland_bankswitch_w(u32 offset, u8 data);

extern const std::span<const GraphicsDecodeEntry> pacland_graphics;
void palette_init_pacland(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> prom);
bool video_start_pacland();
void video_update_pacland(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
