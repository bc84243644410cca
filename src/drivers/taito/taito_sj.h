// The Taito SJ system's video, as its board's map reaches it.
#pragma once

#include <span>

#include "drivers/driver.h"

namespace vesk {

// Plain RAM rows of the main CPU's map that the video reads.
extern MappedRam<u8> taitosj_videoram;
extern MappedRam<u8> taitosj_colscrolly;
extern MappedRam<u8> taitosj_spriteram;
extern MappedRam<u8> taitosj_video_priority;
extern MappedRam<u8> taitosj_scroll;

void taitosj_characterram_w(u32 offset, u8 data);
void junglhbr_characterram_w(u32 offset, u8 data);
void taitosj_videoram_w(u32 offset, u8 data);
void taitosj_videoram2_w(u32 offset, u8 data);
void taitosj_videoram3_w(u32 offset, u8 data);
void taitosj_paletteram_w(u32 offset, u8 data);
u8 taitosj_collision_reg_r(u32 offset);
void taitosj_colorbank_w(u32 offset, u8 data);
void taitosj_collision_reg_clear_w(u32 offset, u8 data);
void taitosj_videoenable_w(u32 offset, u8 data);

void taitosj_init_palette(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> color_prom);
bool taitosj_vh_start();
void taitosj_vh_update(Bitmap* bitmap, const Rectangle* clip);

extern const std::span<const GraphicsDecodeEntry> taitosj_graphics;

}  // namespace vesk
