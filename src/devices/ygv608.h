// Yamaha YGV608 video display processor: two planes of 8 x 8 or 16 x 16 patterns (A in front of
// B) with vertical scroll by groups of columns, 64 sprites of 8 x 8 to 64 x 64 pixels and 256
// colours of 6-bit guns. The host reaches its memories only through eight byte-wide ports with
// address registers that count on by themselves. Its rotation and zoom registers are kept but not
// drawn.
//
// The chip draws from the machine's graphics sets 0-3 (8 x 8 to 64 x 64 patterns of 4 bits a
// pixel) and 4-5 (8 x 8 and 16 x 16 patterns of 8 bits a pixel).
//
//     {0x800000, 0x80000f, ygv608_r, ygv608_w},
//     mdesc_set_video(md, video_start_ygv608, video_update_ygv608);
#pragma once

#include "base/types.h"
#include "video/bitmap.h"

namespace vesk {

// Port n at word n; the chip's byte travels in the high half of the word.
u16 ygv608_r(u32 offset, u16 mem_mask);
void ygv608_w(u32 offset, u16 data, u16 mem_mask);

bool video_start_ygv608();
void video_update_ygv608(Bitmap* bitmap, const Rectangle* clip);

// A thousand times a second: the status bits of the frame and the raster, and their interrupts
// on the CPU's line 2.
void ygv608_timed_interrupt();

}  // namespace vesk
