// The video parts that Data East's later 68000 boards share: a playfield generator of eight
// registers that drives two playfields, each with a table of row and column scrolls; the tile
// playfields of two or four pages of 32 x 32 tiles and the text playfields of 8 x 8; a list of 256
// sprites of four words whose columns are one to eight tiles tall; and the palettes kept in two
// RAMs or as two words a colour. Each board applies them with its own choices.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "base/bits.h"
#include "core/graphics_layout.h"
#include "core/memory_map.h"
#include "drivers/common/guest.h"
#include "drivers/common/layouts.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {

// --- The playfield generator's registers --------------------------------------------------------
//
//   word 0     bit 7 flips the screen, on the block that carries it (set or clear, per board)
//   words 1-4  x and y scroll of the first playfield, then of the second
//   word 5     column and row count codes: bits 0-2 and 3-5 of the first, 8-10 and 11-13 of the
//              second
//   word 6     bits 5 and 6: column and row scroll of the first playfield on; bits 13 and 14: of
//              the second; bit 7: the first shows 8 x 8 tiles (one board)
//   word 7     tile banks, on the boards that have them
using PlayfieldControl = std::array<u16, 8>;

// The blocks of a board's generators, as their map rows number them.
extern std::array<PlayfieldControl, 2> playfield_controls;

// Clears the blocks for a run and puts them into saved states; from the board's video start.
void playfield_controls_start();

template <int Block>
void playfield_control_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(playfield_controls[Block], offset), data, mem_mask);
}

inline bool control_flip_bit(const PlayfieldControl& block) { return bit(block[0], 7); }

// --- Graphics ----------------------------------------------------------------------------------

// Elements whose rows are two bytes, eight pixels a byte from bit planes that come in pairs of
// neighbouring bytes; a 16 x 16 element keeps the left half of each row 256 bits after the right
// half.
constexpr GraphicsLayout deco16_two_byte_layout(u16 size, u32 total,
                                                std::array<u32, MAX_GFX_PLANES> planes,
                                                u16 plane_count = 4) {
    return {.width = size,
            .height = size,
            .total = total,
            .planes = plane_count,
            .plane_offset = planes,
            .x_offset = size == 8 ? steps(0, 8) : steps(256, 8) + steps(0, 8),
            .y_offset = steps(0, size, 16),
            .element_increment = u16(size * 16 + (size == 16 ? 256 : 0))};
}

// 16 x 16 elements of four-byte rows, the left half of each row 512 bits after the right half.
constexpr GraphicsLayout deco16_four_byte_layout(u32 total,
                                                 std::array<u32, MAX_GFX_PLANES> planes) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 4,
            .plane_offset = planes,
            .x_offset = steps(512, 8) + steps(0, 8),
            .y_offset = steps(0, 16, 32),
            .element_increment = 1024};
}

// --- Playfields ---------------------------------------------------------------------------------

// Tile playfields of 16 x 16: 64 x 32 tiles in two pages of 32 x 32 side by side, or 64 x 64 in
// four pages, two across and two down. Text playfields of 8 x 8 lie in rows (`tilemap_map_rows`).
u32 deco16_scan_pages(u32 col, u32 row, u32 num_cols, u32 num_rows);
u32 deco16_scan_tall_pages(u32 col, u32 row, u32 num_cols, u32 num_rows);

// A tile word: the code in bits 0-11 (a board may add a bank above it), the colour in 12-15.
inline void deco16_tile_info(u16 word, int gfx_set, u32 bank = 0, u32 color_offset = 0) {
    tile_info_set(gfx_set, (word & 0xfffu) | bank, (word >> 12) + color_offset);
}

// The tile-info callback of a layer that takes its words as they stand.
template <MappedRam<u16>& Ram, int Set>
void deco16_plain_tile(u32 index) {
    deco16_tile_info(Ram[index], Set);
}

// A tile RAM is written through `wide_tile_ram_w` (drivers/common/maps.h): merged, and the tile
// redrawn only when its word changed.

// --- Scrolling ----------------------------------------------------------------------------------

// What the count codes count in: rows of a 512-pixel layer of 16 x 16 tiles, rows of a 256-pixel
// text layer, or columns.
enum class ScrollBands { tile_rows, text_rows, columns };

// How many rows or columns a count code gives.
int scroll_band_count(ScrollBands kind, u32 code);

// One playfield's part of a control block, which a board may amend before it applies it.
struct PlayfieldScroll {
    u16 x = 0;
    u16 y = 0;
    bool rows = false;  // row scroll on
    bool columns = false;
    u32 row_code = 0;
    u32 column_code = 0;
    ScrollBands row_kind = ScrollBands::tile_rows;
};

PlayfieldScroll first_playfield(const PlayfieldControl& block,
                                ScrollBands row_kind = ScrollBands::tile_rows);
PlayfieldScroll second_playfield(const PlayfieldControl& block,
                                 ScrollBands row_kind = ScrollBands::tile_rows);

// Row offsets from word `row_base` of the table, column offsets from word `column_base`; a table
// shorter than the counts ask wraps round, as its address lines would.
struct ScrollTable {
    MappedRam<u16> ram;
    u32 row_base = 0;
    u32 column_base = 512;
};

// Row scroll wins over column scroll; with neither the layer scrolls as one. Without a table the
// layer scrolls as one too.
void apply_playfield_scroll(Tilemap* tilemap, const PlayfieldScroll& scroll,
                            const ScrollTable& table = {});

// --- Sprites ------------------------------------------------------------------------------------
//
//   word 0  bit 14 flip y, 13 flip x, 12 flash (hidden on odd frames), bits 9-10 the height as
//           1 << n tiles, bits 0-8 y (signed)
//   word 1  tile code: a masked code of 0 is no sprite
//   word 2  bits 9-13 colour (as wide as the board wires it), bits 0-8 x
struct SpriteFormat {
    int gfx_set = 0;
    u16 code_mask = 0xffff;
    int screen_width = 256;      // 256: x is signed; 320: x of 320 and above lies left of 0
    bool skip_past_edge = true;  // a sprite whose place is past the right edge is not drawn
};

// The board's own tests on an entry: its colour code, or nothing when this pass leaves it out.
using SpriteColor = std::optional<u32>;

// Entries in list order, later ones on top; the board chooses which pass takes which.
template <typename ColorOf>
void deco16_draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<const u16> list,
                         const SpriteFormat& format, bool flip_screen, ColorOf color_of);

void deco16_draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u16, 4> entry,
                        const SpriteFormat& format, bool flip_screen, u32 color);

template <typename ColorOf>
void deco16_draw_sprites(Bitmap* bitmap, const Rectangle* clip, std::span<const u16> list,
                         const SpriteFormat& format, bool flip_screen, ColorOf color_of) {
    const size_t entries = list.size() / 4;
    for (size_t n = 0; n < entries; ++n) {
        const std::span<const u16, 4> entry{&list[4 * n], 4};
        if (const SpriteColor color = color_of(entry)) {
            deco16_draw_sprite(bitmap, clip, entry, format, flip_screen, *color);
        }
    }
}

// The colour in bits 9 and up of word 2, `width` bits of it.
inline u32 sprite_color_bits(std::span<const u16, 4> entry, int width) {
    return bits(entry[2], 9, width);
}

// --- Palettes -----------------------------------------------------------------------------------

// Split: red and green in `paletteram16`, blue in `paletteram16_2`, eight bits each.
void deco16_palette_rg_w(u32 offset, u16 data, u16 mem_mask);
void deco16_palette_b_w(u32 offset, u16 data, u16 mem_mask);

// Two words a colour in `paletteram16`: blue in the low byte of the first, green and red in the
// high and low bytes of the second.
void deco16_palette_pair_w(u32 offset, u16 data, u16 mem_mask);

}  // namespace vesk
