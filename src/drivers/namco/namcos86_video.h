// The video of Namco's System 86: four scrolling 64 x 32 layers of 8 x 8 tiles, each with a
// priority of its own, and 127 sprites of 16 x 16 or 32 x 32 drawn between them.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Two 8 KB chips, each with two layers of two bytes a tile: the code, and the colour.
u8 namco86_videoram1_r(u32 offset);
void namco86_videoram1_w(u32 offset, u8 data);
u8 namco86_videoram2_r(u32 offset);
void namco86_videoram2_w(u32 offset, u8 data);

void namco86_tilebank0_w(u32 offset, u8 data);
void namco86_tilebank1_w(u32 offset, u8 data);

// Each layer's x register (its scroll, with its priority in bits 9-11) and y scroll.
template <int Layer>
void namco86_scroll_w(u32 offset, u8 data);
void namco86_backcolor_w(u32 offset, u8 data);

// A layer's scroll registers, as Baraduke's board has them too: the x register's high byte, its
// low byte, then y.
inline void write_scroll_register(u16& x, u8& y, u32 offset, u8 data) {
    switch (offset) {
    case 0: x = u16((x & 0x00ff) | data << 8); break;
    case 1: x = u16((x & 0xff00) | data); break;
    default: y = data;
    }
}

// Where the main CPU's rows publish them.
extern MappedRam<u8> namco86_videoram1;
extern MappedRam<u8> namco86_videoram2;

// The sprite RAM that the main and sub CPUs share, from the main CPU's 0x4400.
extern MappedRam<u8> namco86_spriteram;

void palette_init_namcos86(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);
bool video_start_namcos86();
void video_update_namcos86(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
