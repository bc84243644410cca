// The cassette system's video. All of it is drawn from RAM that the game loads from tape: a layer
// of 8 x 8 characters and eight 16 x 16 sprites from 24 KB of character RAM, a background of
// 16 x 16 tiles in an upper and a lower half that scroll apart, whose graphics and map share 2 KB
// of tile RAM, a one-bit object of 128 x 128 pixels, a dashed centre line and 16 missiles.
#pragma once

#include <array>
#include <span>

#include "core/graphics_layout.h"
#include "drivers/common/guest.h"
#include "video/bitmap.h"

namespace vesk {

// Published by the board's map.
extern MappedRam<u8> decocass_charram;
extern MappedRam<u8> decocass_fgvideoram;
extern MappedRam<u8> decocass_colorram;
extern MappedRam<u8> decocass_tileram;
extern MappedRam<u8> decocass_objectram;

// Every set is decoded from the main CPU's memory, and again as the game writes it.
extern const std::array<GraphicsDecodeEntry, 5> decocass_gfxdecodeinfo;

void palette_init_decocass(std::span<u8> palette, std::span<u16> colortable,
                           std::span<const u8> prom);
bool video_start_decocass();
void video_update_decocass(Bitmap* bitmap, const Rectangle* clip);

void decocass_charram_w(u32 offset, u8 data);
void decocass_fgvideoram_w(u32 offset, u8 data);
void decocass_colorram_w(u32 offset, u8 data);
u8 decocass_mirrorvideoram_r(u32 offset);
u8 decocass_mirrorcolorram_r(u32 offset);
void decocass_mirrorvideoram_w(u32 offset, u8 data);
void decocass_mirrorcolorram_w(u32 offset, u8 data);
void decocass_tileram_w(u32 offset, u8 data);
void decocass_objectram_w(u32 offset, u8 data);
void decocass_paletteram_w(u32 offset, u8 data);

void decocass_watchdog_count_w(u32 offset, u8 data);
void decocass_watchdog_flip_w(u32 offset, u8 data);
void decocass_color_missiles_w(u32 offset, u8 data);
void decocass_mode_set_w(u32 offset, u8 data);
void decocass_back_h_shift_w(u32 offset, u8 data);
void decocass_back_vl_shift_w(u32 offset, u8 data);
void decocass_back_vr_shift_w(u32 offset, u8 data);
void decocass_part_h_shift_w(u32 offset, u8 data);
void decocass_part_v_shift_w(u32 offset, u8 data);
void decocass_color_center_bot_w(u32 offset, u8 data);
void decocass_center_h_shift_space_w(u32 offset, u8 data);
void decocass_center_v_shift_w(u32 offset, u8 data);

}  // namespace vesk
