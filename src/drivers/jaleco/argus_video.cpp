// The video of NMK's Argus, Valtric and Butasan boards. Each has a text layer of 8 x 8 tiles and
// backgrounds of 16 x 16 tiles, all 32 x 32 tiles, and 16 x 16 sprites. Argus's first background
// has no RAM the program writes: the board copies its tiles from two map ROMs, a column at a time,
// as the scroll moves on. Argus and Valtric darken one background's colours by a value kept in the
// palette RAM, and can turn them grey. Butasan sizes its sprites by their place in the list, and
// pages four RAM blocks through one window.
#include "drivers/jaleco/argus_video.h"

#include <algorithm>

#include "drivers/common/sprites.h"

namespace vesk {

MappedRam<u8> argus_text_ram;
MappedRam<u8> argus_bg1_ram;
MappedRam<u8> argus_palette_ram;

namespace {

// --- State --------------------------------------------------------------------------------------

constexpr u32 block_size = 0x800;

struct {
    bool flipped = false;
    u8 bg_status = 0;
    u8 bg_status2 = 0;  // butasan's second background
    u16 dim = 0;        // subtracted from the dimmed colours: red, green, blue in bits 15-4
    u8 grey_mode = 0;
    u8 bg0_scrollx[2]{};  // low byte, then a byte whose bit 0 is the scroll's bit 8
    u8 bg0_scrolly[2]{};
    u8 bg1_scrollx[2]{};
    u8 bg1_scrolly[2]{};
    bool bg0_on = true;
    bool bg1_on = true;
    // Argus's generated background.
    u16 bg0_prev = 0;
    i32 bg0_frac = 0;
    u8 bg0_ram[block_size]{};  // argus's generated tiles, or butasan's background RAM
    // Butasan's window.
    u8 page = 0;
    u8 text_ram[block_size]{};
    u8 page_a[block_size]{};
    u8 page_b[block_size]{};
} video;

Tilemap* text_layer;
Tilemap* bg0_layer;
Tilemap* bg1_layer;

void start_video_state(const char* module) {
    start_state(module, video, video.flipped, video.bg_status, video.bg_status2, video.dim,
                video.grey_mode, video.bg0_scrollx, video.bg0_scrolly, video.bg1_scrollx,
                video.bg1_scrolly, video.bg0_on, video.bg1_on, video.bg0_prev, video.bg0_frac,
                video.bg0_ram, video.page, video.text_ram, video.page_a, video.page_b);
    text_layer = bg0_layer = bg1_layer = nullptr;
}

// --- Palette ------------------------------------------------------------------------------------

// A run of colours in palette RAM: each has a red-green byte (red in bits 4-7) and a blue byte
// (bits 4-7), `stride` bytes on from the colour before.
struct ColorBlock {
    u32 red_green;
    u32 blue;
    u32 count;
    u32 first_color;
    u32 stride = 1;
    bool dimmed = false;
    bool in_halves = false;  // each group of eight also sets the group eight colours on
};

// The last colour of the first block is the dimming register, on the boards that have one.
struct PaletteLayout {
    std::span<const ColorBlock> blocks;
    bool dim_register = false;
};

constexpr ColorBlock argus_blocks[] = {
    {0x000, 0x080, 0x80, 0},
    {0x400, 0x800, 0x100, 128, 1, true},
    {0x500, 0x900, 0x100, 384},
    {0x700, 0xb00, 0x100, 640},
};

constexpr ColorBlock valtric_blocks[] = {
    {0x000, 0x001, 0x100, 0, 2},
    {0x400, 0x401, 0x100, 256, 2, true},
    {0x600, 0x601, 0x100, 512, 2},
};

constexpr ColorBlock butasan_blocks[] = {
    {0x000, 0x001, 0x100, 256, 2}, {0x200, 0x201, 0x20, 192, 2},
    {0x400, 0x401, 0x40, 0, 2},    {0x480, 0x481, 0x40, 64, 2, false, true},
    {0x600, 0x601, 0x100, 512, 2},
};

constexpr PaletteLayout argus_palette{argus_blocks, true};
constexpr PaletteLayout valtric_palette{valtric_blocks, true};
constexpr PaletteLayout butasan_palette{butasan_blocks};

u32 gun(u32 value, u32 minus) { return value > minus ? value - minus : 0; }

void set_block_color(const ColorBlock& block, u32 index) {
    const u8 red_green = argus_palette_ram[block.red_green + index * block.stride];
    const u8 blue_byte = argus_palette_ram[block.blue + index * block.stride];
    u32 red = red_green >> 4;
    u32 green = red_green & 0x0fu;
    u32 blue = blue_byte >> 4;
    if (block.dimmed) {
        red = gun(red, bits(video.dim, 12, 4));
        green = gun(green, bits(video.dim, 8, 4));
        blue = gun(blue, bits(video.dim, 4, 4));
        if (bit(video.bg_status, 1)) {
            red = green = blue = (red + green + blue) / 3;
            if (video.grey_mode == 2) green = 0;
        }
    }
    const Rgb rgb{expand_gun(red, 4), expand_gun(green, 4), expand_gun(blue, 4)};
    if (!block.in_halves) return palette_set_color(block.first_color + index, rgb);
    const u32 color = block.first_color + (index >> 3) * 16 + (index & 7);
    palette_set_color(color, rgb);
    palette_set_color(color + 8, rgb);
}

// Which colour of which block a byte of palette RAM belongs to.
const ColorBlock* block_of(const PaletteLayout& layout, u32 offset, u32& index) {
    for (const ColorBlock& block : layout.blocks) {
        for (const u32 start : {block.red_green, block.blue}) {
            if (offset < start || offset >= start + block.count * block.stride) continue;
            if ((offset - start) % block.stride != 0) continue;
            index = (offset - start) / block.stride;
            return &block;
        }
    }
    return nullptr;
}

void recompute_dimmed(const PaletteLayout& layout) {
    for (const ColorBlock& block : layout.blocks) {
        if (!block.dimmed) continue;
        for (u32 i = 0; i < block.count; ++i) set_block_color(block, i);
    }
}

template <const PaletteLayout& Layout>
void palette_w(u32 offset, u8 data) {
    argus_palette_ram[offset] = data;
    u32 index = 0;
    const ColorBlock* const block = block_of(Layout, offset, index);
    if (!block) return;
    if (Layout.dim_register && block == Layout.blocks.data() && index == block->count - 1) {
        const u8 blue_byte = argus_palette_ram[block->blue + index * block->stride];
        video.dim =
            u16(argus_palette_ram[block->red_green + index * block->stride] << 8 | blue_byte);
        recompute_dimmed(Layout);
        video.grey_mode = blue_byte & 0x0f;
        return;
    }
    set_block_color(*block, index);
}

// --- Tiles --------------------------------------------------------------------------------------

// Code bits 0-7; then colour in bits 0-3, flips in bits 4-5 and code bits 8-9.
void two_byte_tile(int gfx_set, const u8* entry) {
    const u8 attributes = entry[1];
    tile_info_set(gfx_set, entry[0] | (attributes & 0xc0u) << 2, attributes & 0x0f,
                  tile_flips(bit(attributes, 4), bit(attributes, 5)));
}

void argus_text_tile(u32 index) { two_byte_tile(3, &argus_text_ram[2 * index]); }
void valtric_text_tile(u32 index) { two_byte_tile(2, &argus_text_ram[2 * index]); }
void argus_bg0_tile(u32 index) { two_byte_tile(1, &wrapped(video.bg0_ram, 2 * index)); }

void argus_bg1_tile(u32 index) {
    const u8 attributes = argus_bg1_ram[2 * index + 1];
    tile_info_set(2, argus_bg1_ram[2 * index], attributes & 0x0f,
                  tile_flips(bit(attributes, 4), bit(attributes, 5)));
}

void valtric_bg1_tile(u32 index) {
    const u8 attributes = argus_bg1_ram[2 * index + 1];
    const u32 code =
        argus_bg1_ram[2 * index] | (attributes & 0xc0u) << 2 | (bit(attributes, 5) ? 0x400u : 0);
    tile_info_set(1, code, attributes & 0x0f);
}

// Butasan keeps the text rows bottom to top, and each background in two halves of 16 columns,
// rows within each block of 16 again bottom to top. Its layers take the RAM's own entry number.
u32 butasan_text_entry(u32 col, u32 row, u32, u32) { return (row * 32 + col) ^ 0x3e0; }

u32 butasan_bg_entry(u32 col, u32 row, u32, u32) {
    return ((col & 0x0f) | row << 4 | (col >> 4) << 9) ^ 0xf0;
}

void butasan_text_tile(u32 entry) { two_byte_tile(3, &wrapped(video.text_ram, 2 * entry)); }
void butasan_bg0_tile(u32 entry) { two_byte_tile(1, &wrapped(video.bg0_ram, 2 * entry)); }

void butasan_bg1_tile(u32 entry) {
    const u8 value = argus_bg1_ram[entry];
    tile_info_set(2, value + (bit(video.bg_status2, 1) ? 256u : 0), value >> 7);
}

Tilemap* text_tilemap(tile_info_callback tile, tile_mapper_callback mapper) {
    Tilemap* const layer = tilemap_new(tile, mapper, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (layer) tilemap_set_clear_pen(layer, 15);
    return layer;
}

Tilemap* bg_tilemap(tile_info_callback tile, tile_mapper_callback mapper, u32 type) {
    Tilemap* const layer = tilemap_new(tile, mapper, type, 16, 16, 32, 32);
    if (layer && type == TILEMAP_TYPE_PEN) tilemap_set_clear_pen(layer, 15);
    return layer;
}

// A byte of a block of two-byte tiles.
void tile_block_w(u8 (&block)[block_size], Tilemap* layer, u32 offset, u8 data) {
    if (std::exchange(wrapped(block, offset), data) != data) tilemap_dirty_tile(layer, offset / 2);
}

// --- Scrolls and flips, set from the state at each frame, so that a loaded state brings them back

int scroll_of(const u8 (&pair)[2]) {
    const int value = (pair[1] & 1) * 256 + pair[0];
    return video.flipped ? (value + 256) & 0x1ff : value;
}

void set_layers(bool argus_bg0) {
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    if (bg0_layer) {
        if (!argus_bg0) tilemap_set_row_xscroll(bg0_layer, 0, scroll_of(video.bg0_scrollx));
        tilemap_set_col_yscroll(bg0_layer, 0, scroll_of(video.bg0_scrolly));
        tilemap_enable(bg0_layer, video.bg0_on);
    }
    if (bg1_layer) {
        tilemap_set_row_xscroll(bg1_layer, 0, scroll_of(video.bg1_scrollx));
        tilemap_set_col_yscroll(bg1_layer, 0, scroll_of(video.bg1_scrolly));
        tilemap_enable(bg1_layer, video.bg1_on);
    }
}

// --- Argus's generated background ---------------------------------------------------------------

constexpr u32 max_columns = 18;

// Four 16-bit entries of the map ROM a 16-pixel column, each naming a block of eight tiles.
void fill_bg0_column(u32 column) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_USER1);
    const std::span<const u8> blocks = region_bytes(REGION_TYPE_USER2);
    if (map.empty() || blocks.empty()) return;
    for (u32 k = 0; k < 4; ++k) {
        const u32 at = (column * 8 + k * 2) & 0x7ffe;
        const u32 entry = wrapped(map, at) | wrapped(map, at + 1) << 8;
        const u32 source = (entry & 0x7ff) * 16;
        const u32 dest = (column & 31) * 64 + k * 16;
        for (u32 i = 0; i < 16; ++i) video.bg0_ram[dest + i] = wrapped(blocks, source + i);
        for (u32 tile = 0; tile < 8; ++tile) tilemap_dirty_tile(bg0_layer, dest / 2 + tile);
    }
}

void argus_bg0_update() {
    const u16 scroll = make_word(video.bg0_scrollx[1], video.bg0_scrollx[0]);
    const int step = int(scroll) - int(video.bg0_prev);
    video.bg0_prev = scroll;
    if (step != 0) {
        u32 columns = 0;
        if (step > 0) {
            columns = u32(step >> 4);
            video.bg0_frac += step & 15;
            if (video.bg0_frac > 15) {
                video.bg0_frac -= 16;
                ++columns;
            }
        } else {
            columns = u32(-(step / 16));
            video.bg0_frac += step % 16;
            if (video.bg0_frac <= 0) {
                video.bg0_frac += 16;
                ++columns;
            }
        }
        const u32 first = step > 0 ? (scroll >> 4) + 16u : (scroll >> 4) - 1u;
        columns = std::min(columns, max_columns);
        for (u32 n = 0; n < columns; ++n) fill_bg0_column(step > 0 ? first - n : first + n);
    }
    tilemap_set_row_xscroll(bg0_layer, 0, (video.flipped ? scroll + 256 : scroll) & 0x1ff);
}

// --- Sprites ------------------------------------------------------------------------------------

// Argus and Valtric: bytes 11-15 of 16-byte entries. Argus's byte 15 bit 3 is its priority.
template <typename Draw>
void walk_argus_sprites(Draw draw) {
    walk_sprites<16>(std::span(spriteram, spriteram_size), [&](auto entry) {
        if (entry[15] == 0 && entry[11] == 0xf0) return;
        const u8 control = entry[13];
        const bool x_high = bit(control, 0);
        const bool y_high = !bit(control, 1);
        int x = entry[12];
        int y = entry[11];
        bool flip_x = bit(control, 4);
        bool flip_y = bit(control, 5);
        if (video.flipped) {
            x = 240 - x + (x_high ? 256 : 0);
            y = 240 - y + (y_high ? 256 : 0);
            flip_x = !flip_x;
            flip_y = !flip_y;
        } else {
            x -= x_high ? 256 : 0;
            y -= y_high ? 256 : 0;
        }
        draw(entry[14] | (control & 0xc0u) << 2, entry[15], flip_x, flip_y, x, y);
    });
}

void draw_argus_sprites(Bitmap* bitmap, const Rectangle* clip, bool priority) {
    walk_argus_sprites([&](u32 code, u8 attributes, bool flip_x, bool flip_y, int x, int y) {
        if (bit(attributes, 3) != priority) return;
        drawgfx(bitmap, Machine->gfx[0], code, attributes & 7, flip_x, flip_y, x, y, clip, DRAW_PEN,
                15);
    });
}

void draw_valtric_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_argus_sprites([&](u32 code, u8 attributes, bool flip_x, bool flip_y, int x, int y) {
        drawgfx(bitmap, Machine->gfx[0], code, attributes & 0x0f, flip_x, flip_y, x, y, clip,
                DRAW_PEN, 15);
    });
}

// Butasan: the entry's place in the list sets its size, in 16 x 16 parts a side.
int butasan_parts(u32 number) {
    if (number < 16) return 0x21;  // two wide, one high
    if (number < 48) return 0x11;
    if (number < 64) return 0x21;
    if (number < 88) return 0x11;
    if (number < 98) return 0x22;
    return 0x44;
}

void draw_butasan_sprites(Bitmap* bitmap, const Rectangle* clip) {
    walk_sprites<16>(std::span(spriteram, spriteram_size), [&](auto entry, u32 number) {
        const bool flip_x = bit(entry[8], 0);
        const bool flip_y = bit(entry[8], 2);
        const u32 color = entry[9] & 0x0fu;
        const int x = entry[10] - (bit(entry[11], 0) ? 256 : 0);
        const int y = 240 - entry[12] + (bit(entry[13], 0) ? 256 : 0);
        const u32 code = entry[14] | (entry[15] & 0x0fu) << 8;
        const int parts = butasan_parts(number);
        const int wide = parts >> 4;
        const int high = parts & 15;
        for (int j = 0; j < high; ++j) {
            for (int k = 0; k < wide; ++k) {
                const int column = flip_x ? wide - 1 - k : k;
                const int row = flip_y ? high - 1 - j : j;
                const u32 part = code + u32(row * wide + column);
                int px = x + 16 * k;
                int py = y - 16 * j;
                if (video.flipped) {
                    px = 240 - px;
                    py = 240 - py;
                }
                drawgfx(bitmap, Machine->gfx[0], part, color, flip_x != video.flipped,
                        flip_y != video.flipped, px, py, clip, DRAW_PEN, 7);
            }
        }
    });
}

}  // namespace

// --- Video starts -------------------------------------------------------------------------------

bool argus_video_start() {
    start_video_state("argus_video");
    text_layer = text_tilemap(argus_text_tile, tilemap_map_cols);
    bg0_layer = bg_tilemap(argus_bg0_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE);
    bg1_layer = bg_tilemap(argus_bg1_tile, tilemap_map_cols, TILEMAP_TYPE_PEN);
    return text_layer && bg0_layer && bg1_layer;
}

bool valtric_video_start() {
    start_video_state("valtric_video");
    text_layer = text_tilemap(valtric_text_tile, tilemap_map_cols);
    bg1_layer = bg_tilemap(valtric_bg1_tile, tilemap_map_cols, TILEMAP_TYPE_OPAQUE);
    return text_layer && bg1_layer;
}

bool butasan_video_start() {
    start_video_state("butasan_video");
    text_layer = text_tilemap(butasan_text_tile, butasan_text_entry);
    bg0_layer = bg_tilemap(butasan_bg0_tile, butasan_bg_entry, TILEMAP_TYPE_OPAQUE);
    bg1_layer = bg_tilemap(butasan_bg1_tile, butasan_bg_entry, TILEMAP_TYPE_OPAQUE);
    return text_layer && bg0_layer && bg1_layer;
}

// --- Screen updates -----------------------------------------------------------------------------

void argus_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_layers(true);
    argus_bg0_update();
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_render(bitmap, clip, bg0_layer);
    draw_argus_sprites(bitmap, clip, true);
    tilemap_render(bitmap, clip, bg1_layer);
    draw_argus_sprites(bitmap, clip, false);
    tilemap_render(bitmap, clip, text_layer);
}

void valtric_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_layers(false);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_render(bitmap, clip, bg1_layer);
    draw_valtric_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text_layer);
}

void butasan_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_layers(false);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_render(bitmap, clip, bg1_layer);
    tilemap_render(bitmap, clip, bg0_layer);
    draw_butasan_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text_layer);
}

// --- Handlers -----------------------------------------------------------------------------------

void argus_text_w(u32 offset, u8 data) {
    if (std::exchange(argus_text_ram[offset], data) != data) {
        tilemap_dirty_tile(text_layer, offset / 2);
    }
}

void argus_bg1_w(u32 offset, u8 data) {
    if (std::exchange(argus_bg1_ram[offset], data) != data) {
        tilemap_dirty_tile(bg1_layer, offset / 2);
    }
}

void butasan_bg1_w(u32 offset, u8 data) {
    if (std::exchange(argus_bg1_ram[offset], data) != data) tilemap_dirty_tile(bg1_layer, offset);
}

void argus_palette_w(u32 offset, u8 data) { palette_w<argus_palette>(offset, data); }
void valtric_palette_w(u32 offset, u8 data) { palette_w<valtric_palette>(offset, data); }
void butasan_palette_w(u32 offset, u8 data) { palette_w<butasan_palette>(offset, data); }

// Argus's generator takes up the new scroll at the next frame.
void argus_bg0_scrollx_w(u32 offset, u8 data) { wrapped(video.bg0_scrollx, offset) = data; }
void butasan_bg0_scrollx_w(u32 offset, u8 data) { wrapped(video.bg0_scrollx, offset) = data; }
void argus_bg0_scrolly_w(u32 offset, u8 data) { wrapped(video.bg0_scrolly, offset) = data; }
void argus_bg1_scrollx_w(u32 offset, u8 data) { wrapped(video.bg1_scrollx, offset) = data; }
void argus_bg1_scrolly_w(u32 offset, u8 data) { wrapped(video.bg1_scrolly, offset) = data; }

void argus_flip_w(u32, u8 data) { video.flipped = bit(data, 7); }

template <const PaletteLayout& Layout>
void bg_status_w(u8 data) {
    if (video.bg_status == data) return;
    video.bg_status = data;
    video.bg1_on = bit(data, 0);
    if (bit(data, 1)) recompute_dimmed(Layout);
}

void argus_bg_status_w(u32, u8 data) { bg_status_w<argus_palette>(data); }
void valtric_bg_status_w(u32, u8 data) { bg_status_w<valtric_palette>(data); }

void butasan_bg0_status_w(u32, u8 data) {
    if (video.bg_status == data) return;
    video.bg_status = data;
    video.bg0_on = bit(data, 0);
}

void butasan_bg1_status_w(u32, u8 data) {
    if (video.bg_status2 == data) return;
    video.bg_status2 = data;
    video.bg1_on = bit(data, 0);
    tilemap_dirty_all(bg1_layer);
}

void butasan_page_select_w(u32, u8 data) { video.page = data; }

// With page bit 0 set the window shows the text RAM and page A; clear, the first background's RAM
// and page B.
u8 butasan_page_r(u32 offset) {
    const bool text = bit(video.page, 0);
    const u32 at = offset % block_size;
    if (offset < block_size) return text ? video.text_ram[at] : video.bg0_ram[at];
    return text ? video.page_a[at] : video.page_b[at];
}

void butasan_page_w(u32 offset, u8 data) {
    const bool text = bit(video.page, 0);
    const u32 at = offset % block_size;
    if (offset >= block_size) {
        (text ? video.page_a : video.page_b)[at] = data;
    } else if (text) {
        tile_block_w(video.text_ram, text_layer, at, data);
    } else {
        tile_block_w(video.bg0_ram, bg0_layer, at, data);
    }
}

}  // namespace vesk
