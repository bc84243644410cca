// The video of Video System's Z80 mahjong boards and of Pipe Dream and Hatris: two layers of
// 8x4-pixel tiles in byte-wide pages that the video CPU sees one at a time, a palette of byte
// pairs in two pages, a CRT controller whose register 11 times the video CPU's interrupt, and
// (Pipe Dream) shrinkable block sprites.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Eight pixels across, four down, four bits a pixel.
inline constexpr GraphicsLayout fromance_tile_layout = nibble_layout(8, 4, LeftNibble::low);

bool fromance_vstart();
bool nekkyoku_vstart();

void fromance_vupdate(Bitmap* bitmap, const Rectangle* clip);
void pipedrm_vupdate(Bitmap* bitmap, const Rectangle* clip);

u8 fromance_page_r(u32 offset);
void fromance_page_w(u32 offset, u8 data);
u8 fromance_color_r(u32 offset);
void fromance_color_w(u32 offset, u8 data);
void fromance_control_w(u32 offset, u8 data);
void fromance_scroll_w(u32 offset, u8 data);
void fromance_crtc_index_w(u32 offset, u8 data);
void fromance_crtc_data_w(u32 offset, u8 data);

// Pipe Dream's sprite RAM, laid over its palette's last kilobyte.
extern MappedRam<u8> pipedrm_sprite_ram;

}  // namespace vesk
