// The alphanumerics of the Atari Games boards: a fixed text layer of cols x rows characters in
// RAM, drawn unscrolled over everything else. A lookup built from the board's masks decodes each
// character word (ORed with a bank value) into code, colour, flip and opacity.
#pragma once

#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

struct AtariAlphaDesc {
    u8 gfx_index = 0;
    u8 cols = 0;  // powers of 2
    u8 rows = 0;
    u16 palette_base = 0;
    u16 max_colors = 0;
    u16 color_spread_mask = 0;  // colour bits outside it move up one; 0 = as decoded
    u32 tile_mask = 0;          // bits 0-8 are the code's own
    u32 color_mask = 0;
    u32 hflip_mask = 0;
    u32 opaque_mask = 0;  // the character draws its pen 0 too
};

// Published by the map rows; on a 32-bit main CPU the layer reads the 32-bit RAM, the upper half
// of each long word first.
extern MappedRam<u16> atarian_0_base;
extern MappedRam<u16> atarian_1_base;
extern MappedRam<u32> atarian_0_base32;

// In video start, after the playfields and motion objects. False after logging why.
bool atarian_init(int map, const AtariAlphaDesc& desc);
void atarian_render(int map, Bitmap* bitmap, const Rectangle* clip);
std::span<u32> atarian_get_lookup(int map);
std::span<u16> atarian_get_vram(int map);
void atarian_set_bank(int map, int bank);
int atarian_get_bank(int map);

void atarian_0_vram_w(u32 offset, u16 data, u16 mem_mask);
void atarian_1_vram_w(u32 offset, u16 data, u16 mem_mask);
void atarian_0_vram32_w(u32 offset, u32 data, u32 mem_mask);

}  // namespace vesk
