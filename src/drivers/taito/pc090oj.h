// The PC090OJ sprite chip of the earlier Taito 68000 boards: a list of 256 sprites of four words
// in its RAM, drawn first to last against the priority map. Some boards latch the list at the
// end of each frame.
//
//     constexpr Pc090ojTraits oj{.gfxnum = 0, .y_offset = 8, .buffered = true};
//     {0xd00000, 0xd03fff, pc090oj_ram_r, pc090oj_ram_w},
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

struct Pc090ojTraits {
    int gfxnum = 0;
    int x_offset = 0;
    int y_offset = 0;
    bool buffered = false;  // the list drawn is the one latched at the last end of frame
};

void pc090oj_start(const Pc090ojTraits& traits);

u16 pc090oj_ram_r(u32 offset, u16 mem_mask);
void pc090oj_ram_w(u32 offset, u16 data, u16 mem_mask);

// The board's own sprite control: bits 0-3 the colour bank, bit 15 the priority of priority
// type 2.
void pc090oj_set_control(u16 value);

// From the end-of-frame callback.
void pc090oj_frame_end();

// Priority type 0 puts every sprite in front of priority code 1 and behind 2 and 4 (0xf0 hides
// it), 1 in front of codes 1 and 2, and 2 takes the choice from the control's bit 15.
void pc090oj_draw(Bitmap* bitmap, const Rectangle* clip, int pri_type);

}  // namespace vesk
