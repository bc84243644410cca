// The TC0280GRD: one 64x64 map of 8x8 tiles drawn rotated and zoomed over the whole screen, with
// wrap-around, from a start point and four steps in its eight control words. Some F2 boards carry
// a form of it whose steps along x are not doubled: its second face, over the same RAM and
// registers, so a board uses one face or the other.
//
//     {0x400000, 0x401fff, tc0280grd_ram_r, tc0280grd_ram_w},
//     {0x402000, 0x40200f, {}, tc0280grd_ctrl_w},
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// From the video start; false when the layer can't be made.
bool tc0280grd_start(int gfxnum);
bool tc0280grd_start_alt(int gfxnum);

u16 tc0280grd_ram_r(u32 offset, u16 mem_mask);
void tc0280grd_ram_w(u32 offset, u16 data, u16 mem_mask);
void tc0280grd_ctrl_w(u32 offset, u16 data, u16 mem_mask);
u16 tc0280grd_ram_alt_r(u32 offset, u16 mem_mask);
void tc0280grd_ram_alt_w(u32 offset, u16 data, u16 mem_mask);
void tc0280grd_ctrl_alt_w(u32 offset, u16 data, u16 mem_mask);

// Added to every tile's colour.
void tc0280grd_set_colour_base(u32 base);
void tc0280grd_set_colour_base_alt(u32 base);

void tc0280grd_draw(Bitmap* bitmap, const Rectangle* clip, int xoffset, int yoffset, u32 priority);
void tc0280grd_draw_alt(Bitmap* bitmap, const Rectangle* clip, int xoffset, int yoffset,
                        u32 priority);

// Whether the board maps the one face or the other.
bool tc0280grd_present();
bool tc0280grd_alt_present();

}  // namespace vesk
