// What the tile layers of Seibu's and Tad's boards share: their graphics ROMs' layouts, and the
// 68000 boards' tile word, whose 12 low bits are the code and whose 4 high bits the colour.
#pragma once

#include "drivers/common/guest.h"
#include "drivers/common/layouts.h"
#include "video/tilemap.h"

namespace vesk {

// The V30 boards' 16x16 elements: a byte pair holds four pixels' planes, the rows 32 bits apart,
// the right half 512 bits on.
template <u32 Count>
inline constexpr GraphicsLayout raiden_tile_layout{
    .width = 16,
    .height = 16,
    .total = Count,
    .planes = 4,
    .plane_offset = {12, 8, 4, 0},
    .x_offset = steps(0, 4) + steps(16, 4) + steps(512, 4) + steps(528, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 1024};

// Their 8x8 text: two planes in each half of the ROM, `Half` bits apart.
template <u32 Count, u32 Half>
inline constexpr GraphicsLayout raiden_text_layout{.width = 8,
                                                   .height = 8,
                                                   .total = Count,
                                                   .planes = 4,
                                                   .plane_offset = {4, 0, Half + 4, Half},
                                                   .x_offset = steps(0, 4) + steps(8, 4),
                                                   .y_offset = steps(0, 8, 16),
                                                   .element_increment = 128};

// The 68000 boards' 16x16 elements: as the V30 boards', with each nibble's pixels right to left.
template <u32 Count>
inline constexpr GraphicsLayout seibu_tile_layout{
    .width = 16,
    .height = 16,
    .total = Count,
    .planes = 4,
    .plane_offset = {8, 12, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(19, 4, -1) + steps(515, 4, -1) + steps(531, 4, -1),
    .y_offset = steps(0, 16, 32),
    .element_increment = 1024};

// Their 8x8 text, with the planes of the pen's upper bits in the first or the second half.
enum class UpperPlanes { first_half, second_half };

template <u32 Count, UpperPlanes Upper>
inline constexpr GraphicsLayout seibu_text_layout{
    .width = 8,
    .height = 8,
    .total = Count,
    .planes = 4,
    .plane_offset = Upper == UpperPlanes::first_half
                        ? std::array<u32, MAX_GFX_PLANES>{0, 4, 0x80000, 0x80004}
                        : std::array<u32, MAX_GFX_PLANES>{0x80000, 0x80004, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

template <MappedRam<u16>& Ram, int Set>
void seibu_tile(u32 index) {
    tile_info_set(Set, Ram[index] & 0xfffu, Ram[index] >> 12);
}

// A layer that scrolls as a whole.
inline void seibu_scroll(Tilemap* layer, int x, int y) {
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

}  // namespace vesk
