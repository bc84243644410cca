// The video of the Phoenix, Pleiads and Survival boards. Naughty Boy has its graphics and colours.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// The leftmost pixel is a byte's lowest bit.
inline constexpr GraphicsLayout phoenix_character_layout = [] {
    GraphicsLayout layout = planar_layout(8, 2, TopPlane::last);
    layout.x_offset = steps(7, 8, -1);
    return layout;
}();

// The background's graphics and then the foreground's, with so many colour codes each.
template <int Codes>
inline constexpr GraphicsDecodeEntry phoenix_graphics[2] = {
    {REGION_TYPE_GFX1, 0, &phoenix_character_layout, 0, Codes},
    {REGION_TYPE_GFX2, 0, &phoenix_character_layout, 4 * Codes, Codes},
};

// For two banks of colours or four, as the colour table's length has it.
void phoenix_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom);

// The CPU's own memory behind the video RAM, for the map to fill in.
extern MappedRam<u8> phoenix_videoram_copy;

bool phoenix_video_start();
void phoenix_video_update(Bitmap* bitmap, const Rectangle* clip);

u8 phoenix_videoram_r(u32 offset);
void phoenix_videoram_w(u32 offset, u8 data);
void phoenix_videoreg_w(u32 offset, u8 data);
void pleiads_videoreg_w(u32 offset, u8 data);
void phoenix_scroll_w(u32 offset, u8 data);

// The controls of whichever player the screen faces.
u8 phoenix_input_port_0_r(u32 offset);

}  // namespace vesk
