// The video of the Jr. Pac-Man board.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// Latches that the memory map publishes. All but the scroll use only bit 0.
extern MappedRam<u8> jrpacman_palettebank;
extern MappedRam<u8> jrpacman_colortablebank;
extern MappedRam<u8> jrpacman_bgpriority;
extern MappedRam<u8> jrpacman_charbank;
extern MappedRam<u8> jrpacman_spritebank;
extern MappedRam<u8> jrpacman_scroll;

void jrpacman_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom);
bool jrpacman_video_start();
void jrpacman_video_update(Bitmap* bitmap, const Rectangle* clip);

void jrpacman_videoram_w(u32 offset, u8 data);
void jrpacman_palettebank_w(u32 offset, u8 data);
void jrpacman_colortablebank_w(u32 offset, u8 data);
void jrpacman_charbank_w(u32 offset, u8 data);
void jrpacman_flipscreen_w(u32 offset, u8 data);

}  // namespace vesk
