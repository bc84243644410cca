// The TC0480SCP: four scrolling, zooming background layers of 16x16 tiles, with a scroll for each
// line (integer and fraction), the last two also with a zoom and a vertical offset for each line,
// and a text layer of 8x8 characters whose font the game writes into the chip's RAM. A layer-order
// word says in which order the four backgrounds are to be drawn.
//
//     constexpr Tc0480scpTraits scp{.gfxnum = 1, .x_offset = 0x1f, .y_offset = 0x08};
//     {0x400000, 0x40ffff, tc0480scp_ram_r, tc0480scp_ram_w},
//     {0x430000, 0x43002f, tc0480scp_ctrl_r, tc0480scp_ctrl_w},
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

struct Tc0480scpTraits {
    int gfxnum = 1;
    int pixels = 0;  // a further shift of every layer to the left
    int x_offset = 0;
    int y_offset = 0;
    int text_xoffs = 0;
    int text_yoffs = 0;
    int flip_xoffs = 0;
    int flip_yoffs = 0;
    int col_base = 0;  // added to every tile's colour
};

// From the video start. False when a layer or the font can't be made.
bool tc0480scp_start(const Tc0480scpTraits& traits);

u16 tc0480scp_ram_r(u32 offset, u16 mem_mask);
void tc0480scp_ram_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0480scp_ctrl_r(u32 offset, u16 mem_mask);
void tc0480scp_ctrl_w(u32 offset, u16 data, u16 mem_mask);
// On a 32-bit bus, the even word in the high half.
u32 tc0480scp_ram32_r(u32 offset, u32 mem_mask);
void tc0480scp_ram32_w(u32 offset, u32 data, u32 mem_mask);
u32 tc0480scp_ctrl32_r(u32 offset, u32 mem_mask);
void tc0480scp_ctrl32_w(u32 offset, u32 data, u32 mem_mask);

// Once a frame, before drawing.
void tc0480scp_update();

// Layers 0-3 are the backgrounds, 4 the text.
void tc0480scp_draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority);

// What each place in the layer order marks in `priority_map`, from the bottom, and whether the
// lowest background is drawn opaque or over what the bitmap already holds.
struct Tc0480scpPlaces {
    u8 priority[4] = {1, 2, 4, 8};
    bool opaque_bottom = true;
};

// The four backgrounds in the layer order, each marking `priority_map` with its place's priority:
// as four calls of `tc0480scp_draw_layer`, in one pass where it can.
void tc0480scp_draw_backgrounds(Bitmap* bitmap, const Rectangle* clip,
                                const Tc0480scpPlaces& places = {});

// The four backgrounds from bottom to top, a nibble each from the most significant.
u16 tc0480scp_layer_order();

bool tc0480scp_present();

}  // namespace vesk
