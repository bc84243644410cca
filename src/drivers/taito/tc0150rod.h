// The TC0150ROD road generator of Taito's driving boards: two roads, A and B, described a line at a
// time in the chip's 8 KB of RAM, each line a left edge, a body and a right edge round the road's
// centre, in 2-bit pixels from a ROM of raw road lines. The chip merges both roads by their
// priorities into one line of the picture.
//
//     bool video_start() { return tc0150rod_start() && ...; }
//     {0x800000, 0x801fff, tc0150rod_ram_r, tc0150rod_ram_w},
//     tc0150rod_draw(bitmap, clip, {.y_offset = -1, .palette_offset = 0xc0, .low_priority = 2});
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

// How a board's video update draws the roads.
struct RoadDraw {
    int y_offset = 0;          // the road line entry of the first line drawn
    int palette_offset = 0;    // added to every colour
    int type = 0;              // 0, 1 or 2: the board's wiring of pens and of road B
    bool transparent = false;  // pen 0 of a road's body shows what lies under the road
    u8 low_priority = 0;       // written to `priority_map` under every pixel drawn
    u8 behind = 0;  // `priority_map` bits of layers drawn already that lie in front of the road
};

// From the video start: clears the RAM and puts it into saved states. Always true.
bool tc0150rod_start();

u16 tc0150rod_ram_r(u32 offset, u16 mem_mask);
void tc0150rod_ram_w(u32 offset, u16 data, u16 mem_mask);

// Both roads, on every line of `clip`, from the road ROM in the third graphics region.
void tc0150rod_draw(Bitmap* bitmap, const Rectangle* clip, const RoadDraw& road);

// Whether CPU 0, 1 or 2 maps the chip.
bool tc0150rod_present();

}  // namespace vesk
