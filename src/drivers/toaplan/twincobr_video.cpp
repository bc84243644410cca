// The video of the Twin Cobra and Wardner boards: text, foreground and background layers of 8x8
// tiles, each in its own RAM behind a pointer, and 16x16 sprites in three priority groups. The
// background is kept in a bitmap of its own in which only written tiles are redrawn.
#include "drivers/common/sprites.h"
#include "drivers/toaplan/twincobr.h"

namespace vesk::twincobr {

// Writes through the layer ports change RAM, and those to the background also flag the tile at the
// pointer. Each update with the display on redraws the flagged tiles into the kept bitmap and
// copies it scrolled to the screen. It then lays sprite group 1, the foreground, group 2, the text
// and group 3 over it in that order. Anything that changes how the whole background looks, such as
// flip, bank or a loaded state, must flag every tile, or old ones stay in the kept bitmap.
Video video;

namespace {

constexpr int background_columns = 64;
constexpr int background_tiles = 64 * 64;

struct Drawing {
    Bitmap* background = nullptr;
    // Indexed by word offset within the selected background bank, not within the whole RAM, so a
    // bank change makes every flag meaningless until all are set.
    std::array<bool, background_tiles> dirty{};
} drawing;

std::span<u16> layer_ram(Layer layer) {
    switch (layer) {
    case TEXT: return video.text_ram;
    case FOREGROUND: return video.foreground_ram;
    case BACKGROUND: break;
    }
    // Bank 0x1000 yields words 0x1000-0x1fff. The mask keeps the span inside the RAM whatever the
    // latch holds.
    return std::span(video.background_ram).subspan(video.background_bank & 0x1000, 0x1000);
}

void mark_all_dirty() { drawing.dirty.fill(true); }

// A loaded state may hold any value in the latches.
void after_state_load() {
    video.background_bank &= 0x1000;
    video.foreground_rom_bank &= 0x1000;
    // data_r and data_w index with the pointers unchecked, so they must be in range before the
    // program runs on.
    for (int layer = TEXT; layer <= BACKGROUND; ++layer)
        video.pointer[layer] %= pointer_range[layer];
    mark_all_dirty();
}

// The tile layers that are drawn tile by tile: 41 columns of 31 rows, from the scrolled corner,
// wrapping within each 64-tile row.
void draw_layer(Bitmap* bitmap, std::span<const u16> ram, u32 tile_mask, int set, u32 tile_bank,
                u32 x_mask, u32 y_mask, Layer layer) {
    const u32 x = (video.scroll_x[layer] + video.flip_x_offset) & x_mask;
    const u32 y = (video.scroll_y[layer] + video.flip_y_offset) & y_mask;
    const u32 base_column = x >> 3;
    const u32 base = (y >> 3) << 6 | base_column;
    const GraphicsElement* const gfx = Machine->gfx[set];
    // Set 0 has 11 bits of tile number and 5 of colour, the other set 12 and 4. In set 1 with bank
    // 0x1000, word 0x3005 is tile 0x1005 in colour 3.
    const u32 color_shift = set == 0 ? 11 : 12;
    for (int r = 30; r >= 0; --r) {
        for (int c = 40; c >= 0; --c) {
            u32 index = u16(c + (u32(r) << 6) + base);
            // Running past column 63 would carry into the next row. From base column 50, c = 20
            // gives 70, and taking off 64 leaves column 6 of the same row.
            if (c + base_column > 63) index -= 64;
            const u16 word = ram[index & tile_mask];
            const u32 code = (word & ((1u << color_shift) - 1)) | tile_bank;
            const u32 color = word >> color_shift;
            if (video.flip) {
                drawgfx(bitmap, gfx, code, color, true, true, int(x & 7) - 7 + 8 * (40 - c),
                        int(y & 7) - 7 + 8 * (30 - r), &Machine->visible_area, DRAW_PEN, 0);
            } else {
                drawgfx(bitmap, gfx, code, color, false, false, 8 * c - int(x & 7),
                        8 * r - int(y & 7), &Machine->visible_area, DRAW_PEN, 0);
            }
        }
    }
}

void draw_sprites(Bitmap* bitmap, u32 group) {
    walk_sprites<4>(std::span(buffered_spriteram16, spriteram_size / 2), [&](auto sprite) {
        const u16 attributes = sprite[1];
        const int y = sprite[3] >> 7;
        // Bits 10-11 hold the group, and a y of 0x100 hides the sprite. Group 0 is never asked
        // for, so its sprites are not drawn.
        if ((attributes & 0xc00) != group << 10 || y == 0x100) return;
        const bool flip_x = bit(attributes, 8);
        const int x = (sprite[2] >> 7) - (flip_x ? 14 : 0);
        drawgfx(bitmap, Machine->gfx[3], bits(sprite[0], 0, 11), bits(attributes, 0, 6), flip_x,
                bit(attributes, 9), x - 32, y - 16, &Machine->visible_area, DRAW_PEN, 0);
    });
}

void redraw_background() {
    if (vh_attribute_changed()) mark_all_dirty();
    const std::span<const u16> ram = layer_ram(BACKGROUND);
    for (int i = 0; i < background_tiles; ++i) {
        if (!drawing.dirty[i]) continue;
        drawing.dirty[i] = false;
        int column = i % background_columns;
        int row = i / background_columns;
        // Flip mirrors both the tile's place and its pixels: tile 0 goes to column 63, row 63.
        // Hence set_flip flags everything.
        if (video.flip) {
            column = 63 - column;
            row = 63 - row;
        }
        const u16 word = ram[i];
        drawgfx(drawing.background, Machine->gfx[2], bits(word, 0, 12), bits(word, 12, 4),
                video.flip, video.flip, 8 * column, 8 * row, nullptr, DRAW_OPAQUE, 0);
    }
}

// Wardner's programs leave four sprites of one scene in the wrong group; the board's fix, which
// the program switches on, moves them over the foreground.
void fix_wardner_sprites() {
    const u16 fg_x = video.scroll_x[FOREGROUND];
    if (!video.wardner_sprite_fix || fg_x == video.scroll_x[BACKGROUND]) return;
    // With these scrolls the foreground's x offset brings it to the edge of its 512 pixels: 0x1c9
    // + 0x37 = 0x200, which wraps to 0, and flipped 0x17a + 0x85 = 0x1ff.
    if (fg_x != (video.flip ? 0x17a : 0x1c9)) return;
    u16* const entries = buffered_spriteram16;
    if (spriteram_size / 2 < 356 * 4) return;
    const u16 x = entries[352 * 4 + 2];
    if (x < 0x3901 || x > 0x86ff) return;
    // Setting bit 10 turns group 2 (0x800) into group 3 (0xc00), so the last pass draws these
    // sprites, above the text too. The change is made in the buffered list itself.
    for (int entry = 352; entry < 356; ++entry) entries[entry * 4 + 1] |= 0x0400;
}

}  // namespace

void set_flip(bool on) {
    if (on != video.flip) mark_all_dirty();
    video.flip = on;
    video.flip_x_offset = on ? 0x85 : 0x37;
    video.flip_y_offset = on ? 0xf2 : 0x1e;
}

// The layer shows the other half of its RAM at once: the kept bitmap is drawn anew from it.
void set_background_bank(u16 bank) {
    // The comparison must come before the store, and spares a full redraw when the program writes
    // the same bank again.
    if (bank != video.background_bank) mark_all_dirty();
    video.background_bank = bank;
}

void pointer_w(Layer layer, u16 data, u16 mem_mask) {
    u16& pointer = video.pointer[layer];
    combine_data(pointer, data, mem_mask);
    // The reduction follows the merge because a write of one byte keeps the other from the old
    // pointer. For the text layer 0x0900 becomes 0x0100.
    pointer %= pointer_range[layer];
}

void scroll_w(Layer layer, int axis, u16 data, u16 mem_mask) {
    // The full 16 bits are kept; wrapping to the layer's size happens when it is drawn.
    combine_data(axis == 0 ? video.scroll_x[layer] : video.scroll_y[layer], data, mem_mask);
}

u16 data_r(Layer layer) { return layer_ram(layer)[video.pointer[layer]]; }

void data_w(Layer layer, u16 data, u16 mem_mask) {
    const u16 pointer = video.pointer[layer];
    combine_data(layer_ram(layer)[pointer], data, mem_mask);
    // The pointer is below 0x1000, so it fits the flags, and the write went to the selected bank,
    // the one they describe.
    if (layer == BACKGROUND) drawing.dirty[pointer] = true;
}

bool twincobr_video_start() {
    start_state("twincobr_video", video, video.text_ram, video.foreground_ram, video.background_ram,
                video.pointer, video.scroll_x, video.scroll_y, video.background_bank,
                video.foreground_rom_bank, video.flip, video.flip_x_offset, video.flip_y_offset,
                video.display_on, video.wardner_sprite_fix);
    ss_register_postload_func(after_state_load);
    // The kept bitmap and its flags are not part of the saved state; they are rebuilt from the
    // RAM.
    drawing = {};
    mark_all_dirty();
    drawing.background =
        tracked_bitmap_create(Machine->mdesc->screen_width, 2 * Machine->mdesc->screen_height);
    return drawing.background != nullptr;
}

void twincobr_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle* const visible = &Machine->visible_area;
    // Returning here leaves the dirty flags set, so writes made while the display is off are drawn
    // once it is on again.
    if (!video.display_on) {
        bitmap_fill(bitmap, Machine->pens[0], visible);
        return;
    }
    redraw_background();
    const u16 bg_x = video.scroll_x[BACKGROUND];
    const u16 bg_y = video.scroll_y[BACKGROUND];
    // Unflipped, 0x1c9 is -0x37 modulo 512, the same offset the tile layers add, here with the
    // scroll negated. The masks below bring negative sums into 0-511: a bg_y of 0 gives -0x1e,
    // which becomes 0x1e2.
    const int scroll_x = video.flip ? bg_x + video.flip_x_offset + 0x141 : 0x1c9 - bg_x;
    const int scroll_y = video.flip ? bg_y + video.flip_y_offset + 0xf1 : -bg_y - 0x1e;
    const int rowscroll[] = {scroll_x & 0x1ff};
    const int colscroll[] = {scroll_y & 0x1ff};
    copybitmap_scroll(bitmap, drawing.background, rowscroll, colscroll, visible, DRAW_OPAQUE);

    draw_sprites(bitmap, 1);
    // Must run before the passes for groups 2 and 3, which read the group bits it changes.
    fix_wardner_sprites();
    draw_layer(bitmap, video.foreground_ram, 0xfff, 1, video.foreground_rom_bank, 0x1ff, 0x1ff,
               FOREGROUND);
    draw_sprites(bitmap, 2);
    draw_layer(bitmap, video.text_ram, 0x7ff, 0, 0, 0x1ff, 0xff, TEXT);
    draw_sprites(bitmap, 3);
}

}  // namespace vesk::twincobr
