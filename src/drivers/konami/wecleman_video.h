// The picture of Konami's WEC Le Mans 24 and Hot Chase boards: zoomed sprites from a list in RAM,
// a road of 64-pixel line tiles, and either two scrolling tile layers of four pages with a text
// layer (WEC Le Mans 24) or two K051316 rotate/zoom layers (Hot Chase).
#pragma once

#include "base/rectangle.h"
#include "base/types.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;

// Published by the maps.
extern MappedRam<u16> wecleman_pageram;  // pages of 64 x 32 tiles
extern MappedRam<u16> wecleman_txtram;   // the text tiles, then the page selects and scrolls
extern MappedRam<u16> wecleman_roadram;  // the sub CPU's road, a few words a line
extern MappedRam<u16> wecleman_spriteram;

// What the board's ports tell the picture: bit 6 of the first shows it, bit 2 of the second
// lights the lamp.
struct WeclemanControls {
    u16 irqctrl = 0;
    u8 selected_ip = 0;
};
extern WeclemanControls wecleman_controls;

void wecleman_pageram_w(u32 offset, u16 data, u16 mem_mask);
void wecleman_txtram_w(u32 offset, u16 data, u16 mem_mask);
void wecleman_paletteram_w(u32 offset, u16 data, u16 mem_mask);

bool video_start_wecleman();
bool video_start_hotchase();
void video_update_wecleman(Bitmap* bitmap, const Rectangle* clip);
void video_update_hotchase(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
