// The TC0080VCO of Taito's H system: two zoomable background layers of 16x16 tiles, a text layer
// of 8x8 characters whose 3-bit font lives in the chip's RAM, and the sprite and chain tables that
// the board's sprite logic reads, all in one 0x21000-byte RAM.
//
//     bool video_start() { return tc0080vco_start({.bg_xoffs = 1, .bg_yoffs = 1, ...}); }
//     {0x400000, 0x420fff, tc0080vco_ram_r, tc0080vco_ram_w},
//     tc0080vco_update(); tc0080vco_draw_layer(bitmap, clip, 0, TILEMAP_IGNORE_TRANSPARENCY, 0);
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

struct Tc0080vcoTraits {
    int gfxnum = 0;  // the backgrounds' tiles
    bool has_tx = false;
    int bg_xoffs = 0;
    int bg_yoffs = 0;
    int bg_flip_yoffs = 0;
};

// From the video start. False when a layer or the font can't be made.
bool tc0080vco_start(const Tc0080vcoTraits& traits);

u16 tc0080vco_ram_r(u32 offset, u16 mem_mask);
void tc0080vco_ram_w(u32 offset, u16 data, u16 mem_mask);

// Once a frame, before drawing: the line scrolls, and the characters the game has changed.
void tc0080vco_update();

// 0 and 1 the backgrounds, 2 the text; any other number draws nothing.
void tc0080vco_draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 flags,
                          u32 priority);

// Word `index` of the chip's RAM, wrapping round it: the sprite logic's view.
u16 tc0080vco_word(u32 index);

// Whether the screen is flipped (both ways).
bool tc0080vco_flipped();

}  // namespace vesk
