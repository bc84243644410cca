// Atari System 1's video, as its board sees it: the scroll and priority registers, the
// motion-object RAM whose interrupt markers the board watches, and the banks that the bank-select
// word picks.
#pragma once

#include "base/types.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

bool atarisy1_video_start();
void atarisy1_video_update(Bitmap* bitmap, const Rectangle* clip);

void atarisy1_xscroll_w(u32 offset, u16 data, u16 mem_mask);
void atarisy1_yscroll_w(u32 offset, u16 data, u16 mem_mask);
void atarisy1_priority_w(u32 offset, u16 data, u16 mem_mask);
void atarisy1_spriteram_w(u32 offset, u16 data, u16 mem_mask);

// The motion-object and playfield banks of a bank-select word, from the scanline after `scanline`.
void atarisy1_set_video_banks(u16 bankselect, int scanline);

}  // namespace vesk
