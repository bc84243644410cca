// Konami's K007121: the tile-and-sprite controller of the 6809 boards from Contra on. Its eight
// registers hold a layer's scroll (0-2), the tile banking (3-5), the colour and sprite format (6)
// and the flip (7); each board builds its own tilemaps from them. Its sprites are 5-byte entries
// of 8x8 tiles in five sizes. A machine has up to two; chip n draws with graphics set n.
//
//     bool video_start() { K007121_vh_start(); ... }
//     {0x0000, 0x0007, {}, K007121_ctrl_0_w},
//     K007121_sprites_draw(0, bitmap, clip, sprite_buffer, 0, 40, 0, -1);
#pragma once

#include <span>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;
struct Tilemap;

inline constexpr int K007121_CHIPS = 2;

// From the video start: both chips' registers cleared, and put into saved states.
void K007121_vh_start();

// A register write. A change of the bits that the boards' tiles read (register 3's bit 0, registers
// 4 and 5, register 6's colour bits 4-5) marks every tilemap dirty; bit 3 of register 7 flips the
// screen.
void K007121_ctrl_w(int chip, u32 offset, u8 data);

u8 K007121_register(int chip, int n);
bool K007121_flipped(int chip);

// A layer that the chip's flip turns: x+y with register 7's bit 3, none without.
void K007121_set_layer_flip(Tilemap* layer, int chip);

// For a screen wider than its visible area, a layer that turns round within the visible area, as
// the sprites do, rather than within the whole width: the boards' flipped pictures then fit.
void K007121_mirror_within_visible_area(Tilemap* layer);

// The boards with a fixed strip of five tile columns beside the playfield: the strip lies at the
// left edge of the upright screen and, the picture turned half round, at the right edge of the
// flipped one. Both within the clip.
struct K007121StripClips {
    Rectangle playfield, strip;
};
K007121StripClips K007121_strip_clips(int chip, const Rectangle& clip);

// The tile bank that register 5 makes of a tile's attribute byte: bit 7 is the bank's bit 0, and
// four 2-bit fields of register 5 pick the attribute bits that give bits 1 to 4.
u32 K007121_attribute_bank(int chip, u8 attribute);

// The same, with register 3's bit 0 as bit 5 of the bank and the bits that register 4's high
// nibble masks replaced from its low nibble, that of chip `replacing`.
u32 K007121_playfield_bank(int chip, u8 attribute, int replacing);
inline u32 K007121_playfield_bank(int chip, u8 attribute) {
    return K007121_playfield_bank(chip, attribute, chip);
}

// The sprite list (as the board buffered it) drawn in colour codes from `base_color`, moved
// `x_offset` pixels right and with `bank_base` added to every code. Register 7's flip turns the
// list round within the visible area. A `priority_mask` of -1 draws
// over everything, first entry first; another hides behind `priority_map` as that mask says, and
// draws the list from its last entry.
void K007121_sprites_draw(int chip, Bitmap* bitmap, const Rectangle* clip,
                          std::span<const u8> sprites, int base_color, int x_offset, u32 bank_base,
                          int priority_mask);

// The colours of the boards with two chips and four lookup PROMs, chip 0's sprites and tiles,
// then chip 1's: the sprites' PROM gives the pens of each chip's even palettes, the tiles' its odd
// ones, and a sprite pen that looks up 0 stays clear. 128 colours, 4096 colour-table entries.
void palette_init_K007121_pair(std::span<u8> palette, std::span<u16> colortable,
                               std::span<const u8> prom);

template <int Chip>
void K007121_ctrl_n_w(u32 offset, u8 data) {
    K007121_ctrl_w(Chip, offset, data);
}
inline constexpr auto& K007121_ctrl_0_w = K007121_ctrl_n_w<0>;
inline constexpr auto& K007121_ctrl_1_w = K007121_ctrl_n_w<1>;

}  // namespace vesk
