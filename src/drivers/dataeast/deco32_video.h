// The video of Data East's ARM boards: two playfield generators whose registers and tile RAMs are
// 32-bit words (four playfields), 32-bit sprite lists and a palette of 8-bit guns. Captain America
// scrolls by rows, switches its front layer between 8 x 8 and 16 x 16 tiles and puts its sprites
// above or below its top layer; the other boards draw their layers in a fixed order.
#pragma once

#include <span>

#include "core/graphics_layout.h"
#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

// Tile RAMs, one tile a word, and the row tables of the layers that scroll by rows.
extern MappedRam<u32> deco32_pf1_data;
extern MappedRam<u32> deco32_pf2_data;
extern MappedRam<u32> deco32_pf3_data;
extern MappedRam<u32> deco32_pf4_data;
extern MappedRam<u32> deco32_pf1_rowscroll;
extern MappedRam<u32> deco32_pf2_rowscroll;
extern MappedRam<u32> deco32_pf3_rowscroll;

void deco32_palette_w(u32 offset, u32 data, u32 mem_mask);
void deco32_pf1_data_w(u32 offset, u32 data, u32 mem_mask);
void deco32_pf2_data_w(u32 offset, u32 data, u32 mem_mask);
void deco32_pf3_data_w(u32 offset, u32 data, u32 mem_mask);
void deco32_pf4_data_w(u32 offset, u32 data, u32 mem_mask);

// The two blocks of registers: pf1 and pf2's, then pf3 and pf4's. Their low halves hold what the
// 16-bit boards' blocks do.
void deco32_pf12_control_w(u32 offset, u32 data, u32 mem_mask);
void deco32_pf34_control_w(u32 offset, u32 data, u32 mem_mask);
u32 deco32_pf12_control_r(u32 offset, u32 mem_mask);
u32 deco32_pf34_control_r(u32 offset, u32 mem_mask);

void captaven_pri_w(u32 offset, u32 data, u32 mem_mask);
void deco32_pri_w(u32 offset, u32 data, u32 mem_mask);

extern const std::span<const GraphicsDecodeEntry> captaven_gfxdecodeinfo;
extern const std::span<const GraphicsDecodeEntry> fghthist_gfxdecodeinfo;
extern const std::span<const GraphicsDecodeEntry> dragngun_gfxdecodeinfo;

bool video_start_captaven();
bool video_start_fghthist();
bool video_start_dragngun();
bool video_start_tattass();
void video_eof_captaven();
void video_update_captaven(Bitmap* bitmap, const Rectangle* clip);
void video_update_fghthist(Bitmap* bitmap, const Rectangle* clip);
void video_update_dragngun(Bitmap* bitmap, const Rectangle* clip);
void video_update_tattass(Bitmap* bitmap, const Rectangle* clip);

}  // namespace vesk
