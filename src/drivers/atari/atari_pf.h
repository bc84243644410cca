// The tile playfields of the Atari Games boards: a map of cols x rows tiles, each a tile word and,
// on most boards, an upper word of colour, kept drawn in a bitmap of its own and copied to the
// screen scrolled. The scrolls and the tile bank may change in mid-frame: each change is kept with
// the scanline from which it holds, and the screen is drawn in bands, one for each.
//
// A lookup turns the high bits of a tile's value (bits 0-15 the tile word, 16-31 the upper word,
// ORed with the bank) into element set, code bank, colour, flips and priority, so one renderer
// serves boards whose words are laid out differently. After a motion object is drawn, the tiles
// beneath it may be drawn again over it, as the board's callback decides: the playfield's
// priority over the objects.
#pragma once

#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

struct AtariPlayfieldDesc {
    u8 gfx_index = 0;
    u8 cols = 0;  // powers of 2
    u8 rows = 0;
    u8 xmult = 0;  // index steps of a column and of a row in the tile array
    u8 ymult = 0;
    u16 palette_base = 0;  // in the colour table
    u16 max_colors = 0;
    u8 reserved = 0;
    u16 latch_mask = 0;            // bits of the upper word that the colour latch supplies
    u32 transparent_pen_mask = 0;  // 1 << the pen that shows what lies below; 0 = opaque
    u32 tile_mask = 0;             // bits 0-7 must be set
    u32 color_mask = 0;
    u32 hflip_mask = 0;
    u32 vflip_mask = 0;
    u32 priority_mask = 0;
};

// What a motion object asks of the playfield that may cover it, and what the board's callback
// tells it back.
struct AtariPfOverrenderData {
    Bitmap* bitmap = nullptr;
    int clip_min_x = 0, clip_max_x = 0, clip_min_y = 0, clip_max_y = 0;  // the object's rectangle
    u32 mo_pens_used = 0;
    int mo_color = 0;
    int mo_priority = 0;
    int pf_color = 0;  // of the tile at hand
    int pf_priority = 0;
    int draw_mode = 0;  // a DrawMode
    int transparent = 0;
    int priority_mask = 0;
};

// Stage 0 once a band: 0 skips it, 2 draws all its tiles, anything else asks in stage 1 for each
// tile (0 skips it). Stage 2 after the band.
using AtariPfOverrenderCallback = int (*)(AtariPfOverrenderData& data, int stage);

// The driver's RAM, published by the map rows: tile words of each playfield, the upper words
// (one array for both: playfield 0 in its low bytes, 1 in its high bytes where both have them).
extern MappedRam<u16> ataripf_0_base;
extern MappedRam<u16> ataripf_1_base;
extern MappedRam<u16> ataripf_0_upper;
extern MappedRam<u32> ataripf_0_base32;

// In video start, after any blending of element sets. False after logging why.
bool ataripf_init(int map, const AtariPlayfieldDesc& desc);
void ataripf_render(int map, Bitmap* bitmap, const Rectangle* clip);
void ataripf_overrender(int map, AtariPfOverrenderCallback callback,
                        const AtariPfOverrenderData& data);

// Each holds from that scanline on (normally the present one + 1).
void ataripf_set_bank(int map, int bank, int scanline);
void ataripf_set_xscroll(int map, int xscroll, int scanline);
void ataripf_set_yscroll(int map, int yscroll, int scanline);
int ataripf_get_bank(int map);
int ataripf_get_xscroll(int map);
int ataripf_get_yscroll(int map);

std::span<u32> ataripf_get_vram(int map);
// The lookup, to be edited by the board; the element sets it names are made ready at the next
// render.
std::span<u32> ataripf_get_lookup(int map);

// -1 switches the latch off.
void ataripf_set_latch(int map, int value);
void ataripf_set_latch_lo(int value);
void ataripf_set_latch_hi(int value);

// Merges set b into set a, pixel by pixel under the masks, and frees set b.
void ataripf_blend_gfx(int gfx_a, int gfx_b, u8 mask_a, u8 mask_b);

void ataripf_0_simple_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_0_latched_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_0_upper_msb_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_0_upper_lsb_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_0_interleaved_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_0_split_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_1_simple_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_1_latched_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_01_upper_lsb_msb_w(u32 offset, u16 data, u16 mem_mask);
void ataripf_0_split32_w(u32 offset, u32 data, u32 mem_mask);

}  // namespace vesk
