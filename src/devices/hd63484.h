// Hitachi HD63484 graphics processor, as the boards that carry it wire it: 2 MB of frame memory
// at one byte a pixel, rows of 384 bytes, a screen of 384 x 280, and a host interface of two
// 8-bit port pairs (address and status, data). The host queues commands in the chip's write FIFO;
// the chip draws them into its memory a share at a time, and scans out a base screen and an
// optional window.
//
//     {0x00, 0x01, hd63484_stat_r, hd63484_addr_w},
//     {0x02, 0x03, hd63484_word_r, hd63484_word_w},
//     mdesc_set_video(md, hd63484_vram_start, hd63484_screen_update);
#pragma once

#include "base/types.h"
#include "video/bitmap.h"

namespace vesk {

inline constexpr int HD63484_SCREEN_WIDTH = 384;
inline constexpr int HD63484_SCREEN_HEIGHT = 280;

// Port pairs: offset 0 is the low byte, 1 the high byte.
void hd63484_addr_w(u32 offset, u8 data);
void hd63484_word_w(u32 offset, u8 data);
u8 hd63484_stat_r(u32 offset);
u8 hd63484_word_r(u32 offset);

bool hd63484_vram_start();
void hd63484_screen_update(Bitmap* bitmap, const Rectangle* clip);

// The frame memory, for a board's tests.
u8 hd63484_vram_byte(u32 address);

}  // namespace vesk
