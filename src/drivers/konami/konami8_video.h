// What Konami's 8-bit boards of 1982-1984 share in their video: the packing of their graphics ROMs,
// four pixels of two planes to a byte, and the colour circuit of a 32-entry palette PROM with
// 3-3-2 resistor weights followed by lookup PROMs for the sprites' and characters' pens.
#pragma once

#include <algorithm>
#include <span>

#include "drivers/common/colors.h"
#include "drivers/common/layouts.h"
#include "drivers/driver.h"

namespace vesk {

// Each byte holds four pixels of two planes; an 8-pixel row is two such bytes 8 bytes apart, and
// rows are one byte apart. A 4-plane set takes its other two planes from the region's second half.
inline constexpr GraphicsLayout konami8_char_layout{.width = 8,
                                                    .height = 8,
                                                    .total = WHOLE_REGION,
                                                    .planes = 2,
                                                    .plane_offset = {4, 0},
                                                    .x_offset = steps(0, 4) + steps(64, 4),
                                                    .y_offset = steps(0, 8, 8),
                                                    .element_increment = 128};

// Four columns of 4 pixels 8 bytes apart; the lower 8 rows lie 32 bytes further.
inline constexpr GraphicsLayout konami8_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 2,
    .plane_offset = {4, 0},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512};

constexpr GraphicsLayout konami8_four_planes(GraphicsLayout layout) {
    const u32 half = REGION_FRACTION(1, 2);
    layout.total = REGION_FRACTION(1, 2);
    layout.planes = 4;
    layout.plane_offset = {half + 4, half + 0, 4, 0};
    return layout;
}

inline constexpr GraphicsLayout konami8_char4_layout = konami8_four_planes(konami8_char_layout);
inline constexpr GraphicsLayout konami8_sprite4_layout = konami8_four_planes(konami8_sprite_layout);

// Later boards' packing: one pixel a nibble, the high nibble first, rows one after another.
inline constexpr GraphicsLayout konami8_nibble_char_layout = nibble_layout(8, 8, LeftNibble::high);
inline constexpr GraphicsLayout konami8_nibble_sprite_layout =
    nibble_layout(16, 16, LeftNibble::high);

// The same, but with the two bytes of each pair of pixels swapped: pixels 2 and 3 come first.
inline constexpr GraphicsLayout konami8_paired_nibble_char_layout{
    .width = 8,
    .height = 8,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {8, 12, 0, 4, 24, 28, 16, 20},
    .y_offset = steps(0, 8, 32),
    .element_increment = 256};

// The same, with a sprite's right half 32 bytes after its left and its lower half 64 after its
// upper.
inline constexpr GraphicsLayout konami8_nibble_quarters_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = steps(0, 8, 4) + steps(256, 8, 4),
    .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
    .element_increment = 1024};

// Four planes, a quarter of the region each; a sprite's right half 16 bytes after its left.
inline constexpr GraphicsLayout konami8_quarters_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// The palette PROM, then the sprites' and the characters' lookup PROMs, whose names are not known.
inline constexpr auto konami8_proms =
    join(rom_region(REGION_TYPE_PROMS, 0x220), rom_load("", 0x000, 0x020),
         rom_series(0x020, 0x100, {"", ""}));

// Red, green and blue, then the characters' and the sprites' lookup PROMs.
inline constexpr auto konami8_rgb_proms_roms =
    join(rom_region(REGION_TYPE_PROMS, 0x500), rom_series(0x000, 0x100, {"", "", "", "", ""}));

// Where the lookup PROMs' entries go in the colour table.
struct Konami8Colours {
    u32 sprites_at;     // set 1's first colour-table entry
    u32 sprite_count;   // its colour codes times their pens
    u32 characters_at;  // set 0's
    u32 character_count;
    u16 character_palette = 0x10;  // characters pick among palette entries 16-31
};

// 32 palette bytes, then the sprites' lookup, then the characters', read in turn.
void palette_init_konami8(std::span<u16> colortable, std::span<const u8> prom,
                          const Konami8Colours& colours);

// The lookup PROMs alone, from `from` on, for boards whose palette is wired otherwise.
void konami8_lookup(std::span<u16> colortable, std::span<const u8> prom, u32 from,
                    const Konami8Colours& colours);

// Where a character or a sprite lands and which way it faces, on a screen that the board may turn
// round by half a circle.
struct KonamiPlace {
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

// A 16x16 sprite turned round within the 256 x 256 screen.
constexpr KonamiPlace konami8_turned(KonamiPlace place, bool turned) {
    return turned ? KonamiPlace{240 - place.x, 240 - place.y, !place.flip_x, !place.flip_y} : place;
}

// The cell of a character map of `columns` x `rows`, in pixels, turned round with the screen.
constexpr KonamiPlace konami8_cell(u32 offset, u32 columns, u32 rows, bool flip_x, bool flip_y,
                                   bool turned) {
    u32 column = offset % columns;
    u32 row = offset / columns % rows;
    if (turned) {
        column = columns - 1 - column;
        row = rows - 1 - row;
    }
    return {8 * int(column), 8 * int(row), flip_x != turned, flip_y != turned};
}

// Sprites that a board draws line by line, from the copies of their list that it takes as the beam
// reaches each line. For each entry, from the last to the first, the lines from `first` to `last`
// whose copies of it are alike are drawn as one band: `draw(entry, band)`, the band being the
// lines that the entry may cover.
template <size_t Stride, size_t Lines, size_t Bytes, typename Draw>
void konami8_draw_line_sprites(const u8 (&copies)[Lines][Bytes], const Rectangle& clip, Draw draw) {
    const int first = std::max(clip.min_y, 0);
    const int last = std::min(clip.max_y, int(Lines) - 1);
    for (size_t entry = Bytes / Stride; entry-- > 0;) {
        const size_t at = entry * Stride;
        for (int y = first; y <= last;) {
            const u8* const copy = &copies[y][at];
            int end = y;
            while (end < last && std::equal(copy, copy + Stride, &copies[end + 1][at])) ++end;
            draw(copy, Rectangle{clip.min_x, clip.max_x, y, end});
            y = end + 1;
        }
    }
}

// The later boards' palette: 256 colours from three 4-bit PROMs of red, green and blue, one after
// another.
void konami8_rgb_proms(std::span<const u8> prom);

// Eight banks of 32 palette entries, 256 colour-table entries each: the sprites take a bank's first
// 16 colours from 2048 on, the characters its last 16 from 0, through the lookup PROMs that follow
// the three colour PROMs. On some boards a sprite pen that looks up 0 takes palette entry 0 in
// every bank.
enum class SpriteZero { in_bank, first_entry };
void palette_init_konami8_banks(std::span<u16> colortable, std::span<const u8> prom,
                                SpriteZero zero = SpriteZero::in_bank);

}  // namespace vesk
