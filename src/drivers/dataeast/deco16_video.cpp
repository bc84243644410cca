// The shared video parts of Data East's later 68000 boards: page scans, scroll set-up, the sprite
// columns and the palettes.
#include "drivers/dataeast/deco16_video.h"

#include <algorithm>

#include "core/machine.h"
#include "core/save_state.h"
#include "core/scheduler.h"
#include "video/palette.h"
#include "video/palette_ram.h"

namespace vesk {

// Control words become playfield scrolls, sprite entries become columns of tiles, and palette
// writes become colours. The register blocks kept here are unpacked by first_playfield and
// second_playfield into a PlayfieldScroll, which apply_playfield_scroll then sets on a tilemap,
// together with a table of offsets if there is one. The scan functions turn a tile position into a
// word index. The palette handlers merge a write into palette RAM first, then rebuild the whole
// colour from it.
std::array<PlayfieldControl, 2> playfield_controls;

void playfield_controls_start() {
    playfield_controls = {};
    state_save_add("deco16", 0, "control_0", playfield_controls[0]);
    state_save_add("deco16", 0, "control_1", playfield_controls[1]);
}

// Masks wrap each part, so the index stays within 0-0x7ff. Column 33, row 2 gives 1 + 64 + 1024 =
// 1089.
u32 deco16_scan_pages(u32 col, u32 row, u32, u32) {
    return (col & 0x1f) + ((row << 5) & 0x3ff) + (((col >> 5) << 10) & 0x7ff);
}

// Rows from 32 on add 0x800: column 33, row 34 gives 1 + 64 + 1024 + 2048 = 3137.
u32 deco16_scan_tall_pages(u32 col, u32 row, u32, u32) {
    return (col & 0x1f) + ((row << 5) & 0x3ff) + (((col >> 5) << 10) & 0x7ff) +
           (((row >> 5) << 11) & 0xfff);
}

int scroll_band_count(ScrollBands kind, u32 code) {
    code &= 7;
    switch (kind) {
    case ScrollBands::tile_rows: return 512 >> code;
    case ScrollBands::text_rows: return 256 >> code;
    // Code 7 would shift 64 down to 0, so the count is held at one column. The row kinds still
    // give 4 and 2 there.
    case ScrollBands::columns: return std::max(64 >> code, 1);
    }
    return 1;
}

// With 0x0a in the low byte of word 5, the row code is 1 and the column code 2: 256 tile rows or
// 16 columns.
PlayfieldScroll first_playfield(const PlayfieldControl& block, ScrollBands row_kind) {
    return {.x = block[1],
            .y = block[2],
            .rows = bit(block[6], 6),
            .columns = bit(block[6], 5),
            .row_code = bits(block[5], 3, 3),
            .column_code = bits(block[5], 0, 3),
            .row_kind = row_kind};
}

PlayfieldScroll second_playfield(const PlayfieldControl& block, ScrollBands row_kind) {
    return {.x = block[3],
            .y = block[4],
            .rows = bit(block[6], 14),
            .columns = bit(block[6], 13),
            .row_code = bits(block[5], 11, 3),
            .column_code = bits(block[5], 8, 3),
            .row_kind = row_kind};
}

void apply_playfield_scroll(Tilemap* tilemap, const PlayfieldScroll& scroll,
                            const ScrollTable& table) {
    if (!tilemap) return;
    const bool has_table = table.ram.count() != 0;
    if (scroll.rows && has_table) {
        const int rows = scroll_band_count(scroll.row_kind, scroll.row_code);
        tilemap_set_scroll_row_count(tilemap, rows);
        // The other axis goes back to a single band, so a count left by an earlier mode doesn't
        // persist.
        tilemap_set_scroll_col_count(tilemap, 1);
        tilemap_set_col_yscroll(tilemap, 0, scroll.y);
        for (int i = 0; i < rows; ++i) {
            // The sum is cut to 16 bits, so an offset of 0xffff moves the row back by one pixel.
            tilemap_set_row_xscroll(tilemap, i, u16(scroll.x + table.ram[table.row_base + u32(i)]));
        }
    } else if (scroll.columns && has_table) {
        const int columns = scroll_band_count(ScrollBands::columns, scroll.column_code);
        tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_scroll_col_count(tilemap, columns);
        tilemap_set_row_xscroll(tilemap, 0, scroll.x);
        for (int i = 0; i < columns; ++i) {
            tilemap_set_col_yscroll(tilemap, i,
                                    u16(scroll.y + table.ram[table.column_base + u32(i)]));
        }
    } else {
        tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_scroll_col_count(tilemap, 1);
        tilemap_set_row_xscroll(tilemap, 0, scroll.x);
        tilemap_set_col_yscroll(tilemap, 0, scroll.y);
    }
}

namespace {

// Bit 8 is the sign: 0x0ff is 255, 0x100 is -256 and 0x1ff is -1.
int signed_9(u16 value) { return (value & 0x1ff) - (bit(value, 8) ? 0x200 : 0); }

}  // namespace

// A column of 1 << n tiles: unflipped, its first tile at the top and the codes rising downward.
void deco16_draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u16, 4> entry,
                        const SpriteFormat& format, bool flip_screen, u32 color) {
    u32 code = entry[1] & format.code_mask;
    // Tested before the height bits are cleared below, so a tall sprite with code 1 is still
    // drawn, starting from tile 0.
    if (code == 0) return;
    if (bit(entry[0], 12) && (cpu_frame_number() & 1)) return;
    const bool wide = format.screen_width == 320;
    const int x = wide ? ((entry[2] & 0x1ff) >= 320 ? (entry[2] & 0x1ff) - 512 : entry[2] & 0x1ff)
                       : signed_9(entry[2]);
    const int y = signed_9(entry[0]);
    int sx = (wide ? 304 : 240) - x;
    // Judged on the unflipped position, before a screen flip replaces sx.
    if (format.skip_past_edge && sx > format.screen_width) return;
    int sy = 240 - y;
    bool flip_x = bit(entry[0], 13);
    bool flip_y = bit(entry[0], 14);

    // Height bits of 2 give multi = 3, a column of four tiles. Code 0x123 is aligned to 0x120,
    // then raised to 0x123 when unflipped, so the loop draws 0x120 at sy - 48 down to 0x123 at sy.
    // With flip y the codes run the other way.
    const u32 multi = (1u << bits(entry[0], 9, 2)) - 1;
    code &= ~multi;
    int inc = -1;
    if (!flip_y) {
        code += multi;
        inc = 1;
    }
    int mult = -16;
    // The tile order was fixed above from the entry's own flip bit, so inverting flip_y here
    // mirrors each tile while the positive step mirrors the column.
    if (flip_screen) {
        sx = x;
        sy = y;
        flip_x = !flip_x;
        flip_y = !flip_y;
        mult = 16;
    }
    const GraphicsElement* const gfx = Machine->gfx[format.gfx_set];
    for (int m = int(multi); m >= 0; --m) {
        drawgfx(bitmap, gfx, u32(int(code) - m * inc), color, flip_x, flip_y, sx, sy + mult * m,
                clip, DRAW_PEN, 0);
    }
}

namespace {

// Reads both RAMs, so the colour comes out right whichever half was written last.
void set_split_color(u32 color) {
    const u16 red_green = paletteram16[color];
    palette_set_color(color, low_byte(red_green), high_byte(red_green),
                      low_byte(paletteram16_2[color]));
}

}  // namespace

void deco16_palette_rg_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    set_split_color(offset);
}

void deco16_palette_b_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16_2[offset], data, mem_mask);
    set_split_color(offset);
}

void deco16_palette_pair_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    // Either word of the pair rebuilds the colour: offset 5 takes blue from word 4, red and green
    // from word 5, and sets colour 2.
    const u32 first = offset & ~1u;
    const u16 red_green = paletteram16[first + 1];
    palette_set_color(offset >> 1, low_byte(red_green), high_byte(red_green),
                      low_byte(paletteram16[first]));
}

}  // namespace vesk
