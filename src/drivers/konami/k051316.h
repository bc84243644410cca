// Konami's K051316: one layer of 32 x 32 tiles of 16 x 16 pixels, drawn rotated and zoomed through
// an affine transform whose start and steps the program writes into the chip's registers. A board
// carries up to three; each has its own RAM, registers, tile callback and graphics set. Tiles are
// 4, 7 or 8 bits deep.
//
//     void zoom_tile(u32& code, u32& color, u32&) {
//         code += (color & 3) << 8;
//         color = 32 + (color >> 3 & 7);
//     }
//     bool video_start() {
//         return K051316_vh_start_chip0(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_OPAQUE, 0, zoom_tile);
//     }
//     {0x500000, 0x5007ff, K051316_ram_0_r, K051316_ram_0_w},
//     {0x510000, 0x51000f, {}, K051316_reg_0_w},
//     K051316_draw_chip0(bitmap, clip, 0, 0);
#pragma once

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

struct Bitmap;

inline constexpr int K051316_CHIPS = 3;

// Gets a tile's code (RAM byte n) and colour (byte n + 0x400) and may change both, and set the
// tile's flips (TILEINFO_FLIP_X, TILEINFO_FLIP_Y), which start clear.
using K051316TileCallback = void (*)(u32& code, u32& color, u32& flags);

// From the video start: the chip's graphics come from that region, `bpp` 4, 7 or 8 bits a pixel;
// the layer is of that tilemap type, with that pen clear. False when no graphics slot is free,
// memory runs out or the depth is not one of those.
bool K051316_vh_start(int chip, int gfx_region, int bpp, u32 tilemap_type, u32 transparent_pen,
                      K051316TileCallback callback);

// The chip's 2 KB: codes, then colours. Each chip's own door, as a CPU reaches them often.
template <int Chip>
u8 K051316_ram_r(u32 offset);
template <int Chip>
void K051316_ram_w(u32 offset, u8 data);

// The graphics ROM as the program reads it back, through registers 0x0c and 0x0d.
u8 K051316_rom_r(int chip, u32 offset);

// The sixteen control registers: start, steps, read-back address and its switch.
void K051316_reg_w(int chip, u32 offset, u8 data);

// Whether the layer repeats beyond its 512 pixels, and where the picture sits: both 0 at start.
void K051316_set_wrap(int chip, bool enable);
void K051316_set_xy_offset(int chip, int x, int y);

// Rotated and zoomed, with the tilemap's drawing flags and the priority it leaves behind.
void K051316_zoom_draw(int chip, Bitmap* bitmap, const Rectangle* clip, u32 flags, u32 priority);

// --- Each chip's doors, for maps and video starts -----------------------------------------------

template <int Chip>
bool K051316_vh_start(int gfx_region, int bpp, u32 tilemap_type, u32 transparent_pen,
                      K051316TileCallback callback) {
    return K051316_vh_start(Chip, gfx_region, bpp, tilemap_type, transparent_pen, callback);
}
template <int Chip>
u8 K051316_rom_r(u32 offset) {
    return K051316_rom_r(Chip, offset);
}
template <int Chip>
void K051316_reg_w(u32 offset, u8 data) {
    K051316_reg_w(Chip, offset, data);
}
template <int Chip>
void K051316_draw(Bitmap* bitmap, const Rectangle* clip, u32 flags, u32 priority) {
    K051316_zoom_draw(Chip, bitmap, clip, flags, priority);
}

inline constexpr auto& K051316_vh_start_chip0 = K051316_vh_start<0>;
inline constexpr auto& K051316_vh_start_chip1 = K051316_vh_start<1>;
inline constexpr auto& K051316_vh_start_chip2 = K051316_vh_start<2>;
inline constexpr auto& K051316_ram_0_r = K051316_ram_r<0>;
inline constexpr auto& K051316_ram_1_r = K051316_ram_r<1>;
inline constexpr auto& K051316_ram_2_r = K051316_ram_r<2>;
inline constexpr auto& K051316_ram_0_w = K051316_ram_w<0>;
inline constexpr auto& K051316_ram_1_w = K051316_ram_w<1>;
inline constexpr auto& K051316_ram_2_w = K051316_ram_w<2>;
inline constexpr auto& K051316_rom_0_r = K051316_rom_r<0>;
inline constexpr auto& K051316_rom_1_r = K051316_rom_r<1>;
inline constexpr auto& K051316_rom_2_r = K051316_rom_r<2>;
inline constexpr auto& K051316_reg_0_w = K051316_reg_w<0>;
inline constexpr auto& K051316_reg_1_w = K051316_reg_w<1>;
inline constexpr auto& K051316_reg_2_w = K051316_reg_w<2>;
inline constexpr auto& K051316_draw_chip0 = K051316_draw<0>;
inline constexpr auto& K051316_draw_chip1 = K051316_draw<1>;
inline constexpr auto& K051316_draw_chip2 = K051316_draw<2>;

}  // namespace vesk
