// The motion objects of the Atari Games boards: 8-byte entries of four words in sprite RAM,
// chained by a link field into a display list whose start may come, band by band, from a SLIP
// RAM. Each object is a rectangle of tiles with code, colour, position, flips and priority; where
// each field lies in the four words is the board's description.
//
// Games change the list, the scrolls and the bank during the frame, so the list is taken every
// few scanlines into bands; a band like the one before it is dropped. Objects are drawn in list
// order over the playfields, and where the board gives callbacks the playfield manager then draws
// its tiles again over each object, by the object's and the tiles' priorities.
#pragma once

#include "drivers/atari/atari_pf.h"

namespace vesk {

// A field's mask in each of the four words of an entry; it lies in one word.
struct AtariMoField {
    u16 mask[4]{};
};

constexpr AtariMoField mo_word(int word, u16 mask) {
    AtariMoField field;
    field.mask[word & 3] = mask;
    return field;
}

// Given the raw x field and the negated y field; the object is not drawn.
using AtariMoSpecialCallback = int (*)(Bitmap* bitmap, const Rectangle* clip, int code, int color,
                                       int x, int y);

struct AtariMotionObjectDesc {
    u8 gfx_index = 0;
    u8 banks = 1;
    u8 linked = 0;   // the next object is the link field's, else the following entry
    u8 split = 0;    // word w of entry i at (w << entry bits) + i, else the four together
    u8 reverse = 0;  // a band's objects drawn last to first
    u8 swapxy = 0;   // an object's tiles walked column by column
    u8 next_neighbor = 0;
    u16 slip_height = 0;  // scanlines of one SLIP word; 0 = no SLIP RAM
    u16 update_interval = 8;
    u16 palette_base = 0;
    u16 max_colors = 0;
    u8 transparent_pen = 0;
    AtariMoField link, gfx, code, code_high, color, x, y, width, height, hflip, vflip, priority,
        neighbor, absolute, special;
    u16 special_value = 0;
    AtariMoSpecialCallback special_callback = nullptr;
};

extern MappedRam<u16> atarimo_0_spriteram;
extern MappedRam<u16> atarimo_0_slipram;
extern MappedRam<u16> atarimo_1_spriteram;
extern MappedRam<u16> atarimo_1_slipram;

// In video start, after the playfields. False after logging why.
bool atarimo_init(int map, const AtariMotionObjectDesc& desc);
void atarimo_render(int map, Bitmap* bitmap, const Rectangle* clip,
                    AtariPfOverrenderCallback playfield_0, AtariPfOverrenderCallback playfield_1);

// Each takes the list again at that scanline, the change holding from there.
void atarimo_force_update(int map, int scanline);
void atarimo_set_bank(int map, int bank, int scanline);
void atarimo_set_xscroll(int map, int xscroll, int scanline);
void atarimo_set_yscroll(int map, int yscroll, int scanline);
void atarimo_set_palettebase(int map, int base);
int atarimo_get_bank(int map);
int atarimo_get_palettebase(int map);
int atarimo_get_xscroll(int map);
int atarimo_get_yscroll(int map);

// The lookups of the code, colour and element-set fields, for the board to edit.
std::span<u16> atarimo_get_code_lookup(int map);
std::span<u8> atarimo_get_color_lookup(int map);
std::span<u8> atarimo_get_gfx_lookup(int map);

void atarimo_0_spriteram_w(u32 offset, u16 data, u16 mem_mask);
void atarimo_1_spriteram_w(u32 offset, u16 data, u16 mem_mask);
// Sprite RAM of which every second word carries nothing.
void atarimo_0_spriteram_expanded_w(u32 offset, u16 data, u16 mem_mask);
void atarimo_0_slipram_w(u32 offset, u16 data, u16 mem_mask);
void atarimo_1_slipram_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
