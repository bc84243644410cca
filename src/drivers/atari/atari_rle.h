// The scalable motion objects of the later Atari Games boards: each object is a picture in
// run-length codes in a ROM region, which begins with a table of the objects' headers. Sprite RAM
// holds the entries that name an object, with its place, colour, scale, flip and drawing order;
// they are drawn by that order, each scaled by nearest neighbours, straight into a 16-bit screen.
#pragma once

#include "drivers/common/guest.h"

namespace vesk {

struct Bitmap;
struct Rectangle;

// A field's mask in each of the eight words of an entry; it lies in one word.
struct AtariRleField {
    u16 mask[8]{};
};

constexpr AtariRleField rle_word(int word, u16 mask) {
    AtariRleField field;
    field.mask[word & 7] = mask;
    return field;
}

struct AtariRleDesc {
    int region = 0;
    u16 entries = 256;
    u16 left_clip = 0, right_clip = 0;  // used when the right one is not 0
    u16 palette_base = 0;               // in the machine's pens
    u16 max_colors = 0;
    AtariRleField code, color, x, y, scale, hflip, order, reserved;
};

extern MappedRam<u16> atarirle_0_spriteram;
extern MappedRam<u32> atarirle_0_spriteram32;

// In video start, after the ROMs are loaded: it writes complemented row counts back plainly.
bool atarirle_init(int map, const AtariRleDesc& desc);
void atarirle_render(int map, Bitmap* bitmap, const Rectangle* clip);
void atarirle_set_xscroll(int map, int xscroll);
void atarirle_set_yscroll(int map, int yscroll);
int atarirle_get_xscroll(int map);
int atarirle_get_yscroll(int map);

void atarirle_0_spriteram_w(u32 offset, u16 data, u16 mem_mask);
void atarirle_0_spriteram32_w(u32 offset, u32 data, u32 mem_mask);

}  // namespace vesk
