// The Taito L system's video chip, as its board sees it: 48 KB of RAM in twelve pages and a page
// of palette RAM, which the main CPU reaches only through four 4 KB windows, and two registers.
#pragma once

#include <span>

#include "core/graphics_layout.h"
#include "drivers/driver.h"

namespace vesk {

// What a window select value shows: a page of the chip's RAM (0x14-0x1f), the palette (0x80), or
// a scratch page for any other value.
u8* taitol_window_page(u8 select);

// A byte that the program changed in the page that `select` shows, at `offset` within it.
void taitol_window_changed(u8 select, u32 offset);

// Every RAM character decoded again, as after the machine's reset.
void taitol_decode_all_characters();

u8 taitol_bankc_r(u32 offset);
void taitol_bankc_w(u32 offset, u8 data);
u8 taitol_control_r(u32 offset);
void taitol_control_w(u32 offset, u8 data);
void horshoes_gfxbank_w(u32 offset, u8 data);

bool taitol_vh_start();
void taitol_vh_update(Bitmap* bitmap, const Rectangle* clip);
void taitol_eof_callback();

// Tiles and sprites from ROM packed two pixels a byte (A) or in two halves of the region (B); the
// RAM characters are the third set in both.
extern const std::span<const GraphicsDecodeEntry> taitol_graphics_packed;
extern const std::span<const GraphicsDecodeEntry> taitol_graphics_split;

}  // namespace vesk
