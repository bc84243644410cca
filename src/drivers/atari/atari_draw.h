// One tile of the Atari Games video managers, drawn straight into the bitmap. The managers draw
// tens of thousands of small tiles a frame, each clipped to a band of a few lines, where the
// general element drawing would spend more on the request than on the pixels. What this draws is
// what drawgfx and pdrawgfx_mask draw, pixel for pixel and byte for byte in the priority map; a
// request outside what it knows (a turned screen, packed or exchanged sets, other modes, a colour
// beyond the table) goes to them.
#pragma once

#include "video/drawgfx.h"
#include "video/gfx.h"

namespace vesk {

// As drawgfx, in DRAW_OPAQUE, DRAW_PEN, DRAW_PENS and DRAW_OPAQUE_RAW.
void atari_draw_tile(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                     bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode,
                     u32 transparent = 0);

// As pdrawgfx_mask, with the same modes, against the priority map.
void atari_draw_tile_masked(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color,
                            bool flipx, bool flipy, int sx, int sy, const Rectangle* clip,
                            DrawMode mode, u32 transparent, u32 priority_mask);

}  // namespace vesk
