// The picture of Namco's NA-1 board: four 64 x 64 layers of 8 x 8 tiles drawn a scanline at a
// time with their own scroll on each line, sprites of 8 x 8 tiles, and a blitter that copies words
// from the ROMs or the work RAM into video memory. The tiles live in RAM: a byte a pixel in the
// character RAM and a bit a pixel of opacity in the shape RAM, both written through one window.
// Colours have 15 bits; each also has a copy at half brightness 0x1000 pens higher.
#include <algorithm>

#include "drivers/namco/namcona1.h"

namespace vesk {

MappedRam<u16> namcona1_vreg;
MappedRam<u16> namcona1_videoram;
MappedRam<u16> namcona1_palette;
MappedRam<u16> namcona1_sparevram;
MappedRam<u16> namcona1_scroll_ram;
MappedRam<u16> namcona1_spriteram;

namespace {

constexpr u32 tile_codes = 4096;
constexpr int layer_count = 4;

// Registers of the video chip.
enum Register : u32 {
    graphics_window = 6,
    blit_start = 12,
    interrupt_mask = 13,
    sprite_list_select = 0x11,
    display_enable = 0x47,
    layer_priority = 0x50,
    layer_palette = 0x58,
};

constexpr u32 window_characters = 2;
constexpr u32 window_shapes = 3;

// The priority that each level leaves in the priority map.
constexpr u8 level_priority[8] = {0x00, 0x01, 0x03, 0x07, 0x0f, 0x1f, 0x3f, 0x7f};

struct {
    u16 characters[tile_codes * 32] = {};  // 64 one-byte pixels a tile
    u16 shapes[tile_codes * 4] = {};       // 8 one-byte rows of opacity a tile
} gfx;

// The same, ready to draw: pixels in their order, and the mask rows as the 68000 wrote them.
struct Decoded {
    u8 pixels[tile_codes][64];
    u8 masks[tile_codes][8];
    bool code_dirty[tile_codes];
    bool any_dirty;
};
Decoded decoded;

Tilemap* layers[layer_count] = {};
int layer_bank[layer_count] = {};

void decode_character_word(u32 offset) {
    const u16 word = gfx.characters[offset];
    u8* const pixel = &decoded.pixels[offset >> 5][(offset & 31) * 2];
    pixel[0] = u8(word >> 8);
    pixel[1] = u8(word);
    decoded.code_dirty[offset >> 5] = decoded.any_dirty = true;
}

void decode_shape_word(u32 offset) {
    const u16 word = gfx.shapes[offset];
    u8* const row = &decoded.masks[offset >> 2][(offset & 3) * 2];
    row[0] = u8(word >> 8);
    row[1] = u8(word);
    decoded.code_dirty[offset >> 2] = decoded.any_dirty = true;
}

// A loaded state brings its own graphics RAM.
void decode_all() {
    for (u32 offset = 0; offset < std::size(gfx.characters); ++offset)
        decode_character_word(offset);
    for (u32 offset = 0; offset < std::size(gfx.shapes); ++offset) decode_shape_word(offset);
}

template <int Layer>
void layer_tile(u32 index) {
    const u16 word = namcona1_videoram[u32(Layer) * 0x1000 + index];
    const u32 code = word & 0xfff;
    tile_info.pixels = decoded.pixels[code];
    tile_info.pen_base = u32(layer_bank[Layer]) * 256;
    tile_info.tile_number = code;
    tile_info.flags = bit(word, 15) ? TILEINFO_OPAQUE : 0;
    tile_info.mask_data = decoded.masks[code];
}

constexpr tile_info_callback layer_tiles[layer_count] = {layer_tile<0>, layer_tile<1>,
                                                         layer_tile<2>, layer_tile<3>};

// Layer tiles whose graphics changed since the last frame are drawn again.
void refresh_graphics() {
    if (!std::exchange(decoded.any_dirty, false)) return;
    for (u32 layer = 0; layer < layer_count; ++layer) {
        for (u32 tile = 0; tile < 0x1000; ++tile) {
            if (decoded.code_dirty[namcona1_videoram[layer * 0x1000 + tile] & 0xfff]) {
                tilemap_dirty_tile(layers[layer], tile);
            }
        }
    }
    std::ranges::fill(decoded.code_dirty, false);
}

// --- The blitter --------------------------------------------------------------------------------

struct RowGeometry {
    int width;  // bytes a row
    u32 step;   // from the start of one row to the next
};

RowGeometry row_geometry(u32 code, bool shapes) {
    if (code == 1) return {0x1000, 0x1000};
    if (shapes) {
        if (code == 0x81) return {0x20, 0x120};
        return {(0x40 - int(code >> 2)) * 8, 0x200};
    }
    switch (code) {
    case 0x8d: return {8, 0x120};
    case 0xbd: return {4, 0x120};
    case 0x401: return {0x100, 0x900};
    default: return {(0x40 - int(code >> 5)) * 0x40, 0x1000};
    }
}

// One word from the ROMs or the work RAM; false from anywhere else.
bool blit_source(u32 address, u16& word) {
    if (address >= 0x400000 && address < 0xc00000) {
        return word = namcona1_data_rom_word(address - 0x400000), true;
    }
    if (address >= 0xc00000 && address < 0xe00000) {
        return word = namcona1_program_rom_word(address - 0xc00000), true;
    }
    if (address >= 0x001000 && address < 0x080000) {
        return word = namcona1_work_ram_word(address), true;
    }
    error_log_printf("bad blt src\n");
    return false;
}

bool blit_destination(u32 address, u16 word) {
    const auto in = [address](u32 start, u32 end) { return address >= start && address <= end; };
    if (in(0xf00000, 0xf01fff))
        return namcona1_paletteram_w((address - 0xf00000) / 2, word, 0), true;
    if (in(0xf40000, 0xf7ffff)) return namcona1_gfxram_w((address - 0xf40000) / 2, word, 0), true;
    if (in(0xff0000, 0xff7fff)) return namcona1_videoram_w((address - 0xff0000) / 2, word, 0), true;
    if (in(0xff8000, 0xffdfff)) return namcona1_sparevram[(address - 0xff8000) / 2] = word, true;
    if (in(0xfff000, 0xffffff)) return namcona1_spriteram[(address - 0xfff000) / 2] = word, true;
    error_log_printf("bad blt dst\n");
    return false;
}

void blit() {
    const auto reg = [](u32 n) { return u32(namcona1_vreg[n]); };
    const u32 gfx_window = reg(6);
    u32 source = (reg(7) << 16 | reg(8)) * 2;
    u32 destination = (reg(9) << 16 | reg(10)) * 2;
    u32 bytes = reg(11);
    error_log_printf("0x%08x: blt(%08x,%08x,%08x);%04x %04x %04x; %04x %04x %04x; gfx=%04x\n",
                     activecpu_get_pc_byte(), destination, source, bytes, reg(0), reg(1), reg(2),
                     reg(3), reg(4), reg(5), gfx_window);
    if (bytes & 1) ++bytes;
    const RowGeometry from = row_geometry(reg(1), gfx_window == window_shapes);
    const RowGeometry to = row_geometry(reg(4), gfx_window == window_shapes);
    if (destination < 0xf00000) destination += 0xf40000;

    int d = 0, s = 0;
    for (; bytes > 0; bytes -= 2) {
        u16 word = 0;
        if (!blit_source(source + u32(s), word)) return;
        if (!blit_destination(destination + u32(d), word)) return;
        if ((d += 2) == to.width) destination += to.step, d = 0;
        if ((s += 2) == from.width) source += from.step, s = 0;
    }
}

// --- Drawing ------------------------------------------------------------------------------------

// Line by line, each with its own scroll; a line whose X scroll word is 0xc001 shows 304 pixels
// from the spare RAM in front of every sprite.
void draw_layer(Bitmap* bitmap, const Rectangle& clip, int layer, u8 priority) {
    const u32 scroll = u32(layer) * 0x200;
    const std::span<const u32> pens = Machine->pens.subspan(u32(layer_bank[layer]) * 256, 256);
    int x_scroll = 0, y_scroll = 0;
    for (int y = std::max(clip.min_y, 0); y <= std::min(clip.max_y, 255); ++y) {
        const u16 xw = namcona1_scroll_ram[scroll + u32(y)];
        const u16 yw = namcona1_scroll_ram[scroll + 0x100 + u32(y)];
        if (xw != 0) x_scroll = xw + 58 - 2 * layer;
        if (bit(yw, 14)) y_scroll = (yw - y) & 0x1ff;
        if (xw == 0xc001) {
            // The line's words are fetched from the spare RAM alone: dots whose words would lie
            // before or past it are given nothing and keep what lies beneath.
            const int first = int(yw) - 0x3fe7;
            const int from = std::clamp(-first, 0, 152);
            const int to = std::clamp(int(namcona1_sparevram.count()) - first, from, 152);
            u8 line[304];
            for (int k = from; k < to; ++k) {
                const u16 word = namcona1_sparevram[u32(first + k)];
                line[2 * k] = u8(word >> 8);
                line[2 * k + 1] = u8(word);
            }
            for (int x = 0; x < 304; ++x) priority_map->put_pixel(x, y, 0xff);
            if (to == from) continue;
            bitmap_draw_row8(bitmap, 2 * from, y,
                             std::span<const u8>(line + 2 * from, size_t(2 * (to - from))), pens);
            continue;
        }
        tilemap_set_row_xscroll(layers[layer], 0, x_scroll);
        tilemap_set_col_yscroll(layers[layer], 0, y_scroll);
        const Rectangle line{clip.min_x, clip.max_x, y, y};
        tilemap_render(bitmap, &line, layers[layer], 0, priority);
    }
}

// A sprite's pixel shows where nothing in front of its level has drawn; either way the place is
// then taken, so that earlier sprites stay in front of later ones.
void draw_sprite_tile(Bitmap* bitmap, u32 code, u32 color, bool flip_x, bool flip_y, int sx, int sy,
                      bool opaque, u8 priority) {
    const int width = Machine->mdesc->screen_width, height = Machine->mdesc->screen_height;
    if (sx <= -8 || sx >= width || sy <= -8 || sy >= height) return;
    const u8* const pixels = decoded.pixels[code];
    const u8* const mask = decoded.masks[code];
    const std::span<const u32> pens = Machine->pens;
    for (int row = 0; row < 8; ++row) {
        const int source_row = flip_y ? 7 - row : row;
        for (int column = 0; column < 8; ++column) {
            const int source_column = flip_x ? 7 - column : column;
            const int x = sx + column, y = sy + row;
            if (x < 0 || x >= width || y < 0 || y >= height) continue;
            if (!opaque && !bit(mask[source_row], 7 - source_column)) continue;
            if (priority_map->get_pixel(x, y) <= priority) {
                const u32 pen = color * 256 + pixels[source_row * 8 + source_column];
                bitmap->put_pixel(x, y, pens[pen % pens.size()]);
            }
            priority_map->put_pixel(x, y, 0xff);
        }
    }
}

void draw_sprites(Bitmap* bitmap) {
    const u32 list = bit(namcona1_vreg[sprite_list_select], 0) ? 0x400 : 0;
    for (u32 entry = 0; entry < 256; ++entry) {
        const auto word = [&](u32 n) { return namcona1_spriteram[list + entry * 4 + n]; };
        const u16 w0 = word(0), w1 = word(1), w2 = word(2), w3 = word(3);
        if (bit(w0, 8)) return;
        const int width = bits(w2, 12, 2) + 1, height = bits(w0, 12, 3) + 1;
        const bool flip_x = bit(w2, 15), flip_y = bit(w0, 15);
        const u32 color = bits(w2, 4, 4);
        const u8 priority = level_priority[w2 & 7];
        for (int row = 0; row < height; ++row) {
            const int placed_row = flip_y ? height - 1 - row : row;
            for (int col = 0; col < width; ++col) {
                const int placed_col = flip_x ? width - 1 - col : col;
                const int x = int(((w3 & 0x1ffu) + 8 * u32(placed_col) + 6) & 0x1ff) - 8;
                const int y = int(((w0 & 0x1ffu) + 8 * u32(placed_row) + 10) & 0x1ff) - 8;
                const u32 code = (w1 + 64 * u32(row) + u32(col)) % tile_codes;
                draw_sprite_tile(bitmap, code, color, flip_x, flip_y, x, y, bit(w1, 15), priority);
            }
        }
    }
}

}  // namespace

// --- The 68000's side ---------------------------------------------------------------------------

void namcona1_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(namcona1_videoram[offset], data, mem_mask);
    tilemap_dirty_tile(layers[(offset >> 12) & 3], offset & 0xfff);
}

u16 namcona1_gfxram_r(u32 offset, u16) {
    const u32 window = namcona1_vreg[graphics_window];
    if (window == window_shapes) return offset < std::size(gfx.shapes) ? gfx.shapes[offset] : 0;
    if (window == window_characters) return gfx.characters[offset % std::size(gfx.characters)];
    return 0;
}

void namcona1_gfxram_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 window = namcona1_vreg[graphics_window];
    if (window == window_shapes && offset < std::size(gfx.shapes)) {
        const u16 before = gfx.shapes[offset];
        combine_data(gfx.shapes[offset], data, mem_mask);
        if (gfx.shapes[offset] != before) decode_shape_word(offset);
    } else if (window == window_characters) {
        offset %= std::size(gfx.characters);
        const u16 before = gfx.characters[offset];
        combine_data(gfx.characters[offset], data, mem_mask);
        if (gfx.characters[offset] != before) decode_character_word(offset);
    }
}

void namcona1_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(namcona1_palette[offset], data, mem_mask);
    const u16 v = namcona1_palette[offset];
    const u8 r = expand_gun(bits(v, 10, 5), 5), g = expand_gun(bits(v, 5, 5), 5);
    const u8 b = expand_gun(bits(v, 0, 5), 5);
    palette_set_color(offset, r, g, b);
    palette_set_color(offset + 0x1000, r >> 1, g >> 1, b >> 1);
}

void namcona1_vreg_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(namcona1_vreg[offset], data, mem_mask);
    if (offset == blit_start) blit();
    if (offset == interrupt_mask) namcona1_enable_vblank();
}

bool video_start_namcona1() {
    start_state("namcona1_video", gfx, gfx.characters, gfx.shapes);
    decoded = {};
    ss_register_postload_func(decode_all);
    std::ranges::fill(layer_bank, -1);
    for (int layer = 0; layer < layer_count; ++layer) {
        layers[layer] =
            tilemap_new(layer_tiles[layer], tilemap_map_rows, TILEMAP_TYPE_BITMASK, 8, 8, 64, 64);
        if (!layers[layer]) return false;
    }
    return true;
}

void video_update_namcona1(Bitmap* bitmap, const Rectangle* clip) {
    if (namcona1_vreg[display_enable] == 0) return;
    refresh_graphics();
    for (int layer = 0; layer < layer_count; ++layer) {
        const int bank = namcona1_vreg[layer_palette + u32(layer)] & 15;
        if (bank == layer_bank[layer]) continue;
        tilemap_dirty_all(layers[layer]);
        layer_bank[layer] = bank;
    }
    const Rectangle area = clip ? *clip : Machine->visible_area;
    bitmap_fill(priority_map, 0, clip);
    bitmap_fill(bitmap, palette_black_pen(), clip);
    for (u32 level = 0; level < 8; ++level) {
        for (int layer = layer_count - 1; layer >= 0; --layer) {
            if (namcona1_vreg[layer_priority + u32(layer)] == level) {
                draw_layer(bitmap, area, layer, level_priority[level]);
            }
        }
    }
    draw_sprites(bitmap);
}

}  // namespace vesk
