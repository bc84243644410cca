// Kaneko's 16-bit video: each tile chip scrolls two 512x512 layers of 16x16 tiles, by 1/64 pixel
// and line by line; the sprite generator walks the whole of its list, and the first sprite drawn
// (the last in the list) keeps its pixels.
#include "drivers/kaneko/kaneko16_video.h"

#include <vector>

#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr int layer_a = 0;
constexpr int layer_b = 1;
constexpr u32 scroll_rows = 512;
constexpr u32 max_sprites = 1024;

enum ControlBits : u16 {
    A_LINE_SCROLL = 1 << 3,
    A_OFF = 1 << 4,
    FLIP_Y = 1 << 8,
    FLIP_X = 1 << 9,
    B_LINE_SCROLL = 1 << 11,
    B_OFF = 1 << 12,
};

struct {
    u16 regs[2][16]{};
    u16 spritectl[32]{};
    bool flip_x = false;
    bool flip_y = false;
    u16 hicolor_page = 0;
    u16 hicolor_aux = 0;
} video;

struct Sprite {
    u32 code = 0;
    u32 color = 0;
    int x = 0;
    int y = 0;
    int xoffs = 0;
    int yoffs = 0;
    bool flip_x = false;
    bool flip_y = false;
    u32 priority = 0;
};

Tilemap* layers[2][2];  // [chip][layer]
int chips = 0;
Bitmap* hicolor = nullptr;
std::vector<Sprite> sprites;

template <int Chip, int Layer>
void layer_tile(u32 index) {
    const MappedRam<u16>& ram = kaneko16_tiles[Chip][Layer];
    const u16 attr = ram[2 * index];
    tile_info_set(Chip + 1, ram[2 * index + 1], bits(attr, 2, 6),
                  tile_flips(bit(attr, 1), bit(attr, 0)));
    tile_info.priority = bits(attr, 8, 2);
}

template <int Chip, int Layer>
void tiles_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = kaneko16_tiles[Chip][Layer][offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word != old) tilemap_dirty_tile(layers[Chip][Layer], (offset & 0x7ff) >> 1);
}

void dirty_all() {
    for (int chip = 0; chip < chips; ++chip) {
        for (Tilemap* layer : layers[chip]) tilemap_dirty_all(layer);
    }
}

bool start_chip(int chip) {
    if (chip == 0) {
        layers[0][layer_a] =
            tilemap_new(layer_tile<0, layer_a>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
        layers[0][layer_b] =
            tilemap_new(layer_tile<0, layer_b>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    } else {
        layers[1][layer_a] =
            tilemap_new(layer_tile<1, layer_a>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
        layers[1][layer_b] =
            tilemap_new(layer_tile<1, layer_b>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    }
    const int w = Machine->mdesc->screen_width;
    const int h = Machine->mdesc->screen_height;
    const Rectangle& visible = Machine->mdesc->initial_visible_area;
    const int dx = w == 256 ? 91 : w == 320 ? 51 : 0;
    const int height = visible.max_y - visible.min_y;
    const int dy = height == 223 ? -8 : height == 231 ? 8 : 0;
    for (int layer = 0; layer < 2; ++layer) {
        Tilemap* tilemap = layers[chip][layer];
        if (!tilemap) return false;
        const int extra = layer == layer_a ? 2 : 0;
        tilemap_set_xscroll_offset(tilemap, -dx - extra, dx + w - 1 + extra);
        tilemap_set_yscroll_offset(tilemap, -dy, dy + h - 1);
        tilemap_set_clear_pen(tilemap, 0);
        tilemap_set_scroll_row_count(tilemap, int(scroll_rows));
    }
    chips = chip + 1;
    return true;
}

// The x scroll of each pixel row: the register, plus that row's entry where line scroll is on.
void scroll_layer(int chip, int layer) {
    const u16 control = video.regs[chip][4];
    Tilemap* tilemap = layers[chip][layer];
    const u16 x = video.regs[chip][2 * layer];
    const bool lines = control & (layer == layer_a ? A_LINE_SCROLL : B_LINE_SCROLL);
    tilemap_enable(tilemap, !(control & (layer == layer_a ? A_OFF : B_OFF)));
    tilemap_set_flip_flags(
        tilemap, (control & FLIP_X ? TILEMAP_FLIPX : 0) | (control & FLIP_Y ? TILEMAP_FLIPY : 0));
    tilemap_set_col_yscroll(tilemap, 0, video.regs[chip][2 * layer + 1] >> 6);
    // Without line scroll the layer moves as one, and is drawn so.
    if (!lines) {
        tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_row_xscroll(tilemap, 0, x >> 6);
        return;
    }
    tilemap_set_scroll_row_count(tilemap, int(scroll_rows));
    for (u32 row = 0; row < scroll_rows; ++row) {
        const u16 line = kaneko16_line_scroll[chip][u32(layer) * 0x800 + row];
        tilemap_set_row_xscroll(tilemap, int(row), u16(x + line) >> 6);
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// The entry's words as attribute, code, x and y, with format 1's attribute moved to format 0's
// places.
struct Entry {
    u16 attr;
    u16 code;
    u16 x;
    u16 y;
};

Entry format_3_entry(u32 at) {
    const auto low = [&](u32 word) { return u16(kaneko16_spriteram[at + word] & 0xff); };
    const u16 a = low(3);
    const u16 code = u16(low(6) | low(7) << 8);
    const int x = int(low(4)) - (bit(a, 0) ? 256 : 0);
    const int y = int(low(5)) - (bit(a, 1) ? 256 : 0);
    // Priority 3, the colour, the relative bit; the flips ride in the code.
    const u16 attr = u16(0x300 | bits(a, 4, 4) << 2 | (bit(a, 2) ? 0x2000 : 0) | bit(code, 14) |
                         bit(code, 15) << 1);
    return {attr, code, u16(x * 64), u16(y * 64)};
}

// Every entry up to the end of the list is read; there is no end marker.
u32 read_sprites() {
    const int format = kaneko16_config.sprite_format;
    const u32 words = kaneko16_spriteram.count();
    const u32 stride = format == 2 ? 8 : format == 3 ? 8 : 4;
    const u32 first = format == 2 ? 4 : 0;
    const int min_y = Machine->visible_area.min_y;
    Sprite previous;
    int raw_x = 0;
    int raw_y = 0;
    u32 count = 0;
    for (u32 at = first; at < words && count < max_sprites; at += stride) {
        Entry e;
        if (format == 3) {
            e = format_3_entry(at - first);
        } else {
            e = {kaneko16_spriteram[at], kaneko16_spriteram[at + 1], kaneko16_spriteram[at + 2],
                 kaneko16_spriteram[at + 3]};
        }
        u16 attr = e.attr;
        if (format == 1)
            attr = u16((attr & 0xf800) | bits(attr, 0, 6) << 2 | bits(attr, 6, 2) << 8 |
                       bit(attr, 8) | bit(attr, 9) << 1);
        Sprite s;
        if (format == 3) {
            s.xoffs = 0;
            s.yoffs = 0;
        } else {
            const u32 pair = bits(attr, 11, 2);
            s.xoffs = video.spritectl[8 + 2 * pair];
            s.yoffs = int(video.spritectl[9 + 2 * pair]) - video.spritectl[1] +
                      (video.flip_y ? -64 : 64) * min_y;
        }
        const bool next_code = format != 3 && bit(attr, 15);
        const bool repeat = format != 3 && bit(attr, 14);
        s.code = next_code ? previous.code + 1 : e.code;
        if (repeat) {
            s.color = previous.color;
            s.priority = previous.priority;
            s.xoffs = previous.xoffs;
            s.yoffs = previous.yoffs;
            s.flip_x = previous.flip_x;
            s.flip_y = previous.flip_y;
        } else {
            s.color = bits(attr, 2, 6);
            s.priority = bits(attr, 8, 2);
            s.flip_x = bit(attr, 1);
            s.flip_y = bit(attr, 0);
        }
        if (format == 3) s.code = e.code;
        int x = e.x;
        int y = e.y;
        if (bit(attr, 13)) {
            x += raw_x;
            y += raw_y;
        }
        raw_x = x;
        raw_y = y;
        x += s.xoffs + kaneko16_config.sprite_shift_x;
        y += s.yoffs + kaneko16_config.sprite_shift_y;
        const int w = Machine->mdesc->screen_width <= 256 ? 0x4000 : 0x8000;
        if (video.flip_x) {
            x = w - x - 1024;
            s.flip_x = !s.flip_x;
        }
        if (video.flip_y) {
            y = w - y - 1024;
            s.flip_y = !s.flip_y;
        }
        // Bits 6-15 of the 16-bit position, as a signed 10-bit pixel.
        s.x = int(i16(u16(x))) >> 6;
        s.y = int(i16(u16(y))) >> 6;
        previous = s;
        sprites[count++] = s;
    }
    return count;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const int format = kaneko16_config.sprite_format;
    if (format < 0 || format > 3) return;
    for (u32 n = read_sprites(); n-- > 0;) {
        const Sprite& s = sprites[n];
        pdrawgfx(bitmap, Machine->gfx[0], s.code, s.color, s.flip_x, s.flip_y, s.x, s.y, clip,
                 DRAW_PEN, 0, kaneko16_config.sprite_pri_masks[s.priority & 3]);
    }
}

// --- The Berlin Wall's background ---------------------------------------------------------------

constexpr u32 hicolor_pages = 32;

// The ROM's words hold their colour's bits scrambled; the pen is 0x800 + GGGGGRRRRRBBBBB.
u32 hicolor_pen(u16 v) {
    u32 g = v >> 11;
    const u32 r = ((v >> 6) & 0x1f) ^ 9;
    u32 b = ((v >> 1) & 0x1f) ^ 3;
    if (!bit(g, 3)) g ^= 0x10;
    g = (g - 1) & 31;
    if (!bit(b, 3)) b ^= 0x10;
    const u32 t = b + 2;
    b = t & 31;
    if (bit(r, 4) && bit(t, 4)) g = (g - 1) & 31;
    return 0x800 + (g << 10 | r << 5 | b);
}

bool build_hicolor() {
    hicolor = tracked_bitmap_create_depth(256 * hicolor_pages, 256, 16);
    if (!hicolor) return false;
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX3);
    if (rom.empty()) return true;
    for (u32 page = 0; page < hicolor_pages; ++page) {
        for (u32 row = 0; row < 256; ++row) {
            for (u32 col = 0; col < 256; ++col) {
                const u32 at = 2 * ((page * 256 + row) * 256 + col);
                const u16 v = make_word(wrapped(rom, at), wrapped(rom, at + 1));
                hicolor->put_pixel(int(256 * page + col), int(row), Machine->pens[hicolor_pen(v)]);
            }
        }
    }
    return true;
}

void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    if (!hicolor) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const bool flipped = bit(video.hicolor_page, 5);
    const int page =
        flipped ? 31 - int(bits(video.hicolor_page, 0, 5)) : int(bits(video.hicolor_page, 0, 5));
    copybitmap(bitmap, hicolor, flipped, flipped, -256 * page, 0, clip, DRAW_OPAQUE);
}

}  // namespace

// --- Start and update ---------------------------------------------------------------------------

bool kaneko16_video_start_one_chip() {
    start_state("kaneko16_video", video, video.regs, video.spritectl, video.flip_x, video.flip_y,
                video.hicolor_page, video.hicolor_aux);
    sprites.assign(max_sprites, Sprite{});
    chips = 0;
    hicolor = nullptr;
    layers[1][0] = layers[1][1] = nullptr;
    ss_register_postload_func(dirty_all);
    return start_chip(0);
}

bool kaneko16_video_start_two_chips() { return kaneko16_video_start_one_chip() && start_chip(1); }

bool kaneko16_video_start_hicolor() {
    if (!kaneko16_video_start_one_chip()) return false;
    return build_hicolor();
}

bool kaneko16_video_start_sandscrp() {
    if (!kaneko16_video_start_one_chip()) return false;
    for (Tilemap* layer : layers[0]) tilemap_set_yscroll_offset(layer, 0, 255);
    return true;
}

void kaneko16_video_update(Bitmap* bitmap, const Rectangle* clip) {
    for (int chip = 0; chip < chips; ++chip) {
        scroll_layer(chip, layer_a);
        scroll_layer(chip, layer_b);
    }
    draw_background(bitmap, clip);
    bitmap_fill(priority_map, 0, clip);
    // The second chip's layers lie under everything, whatever their tiles' categories.
    if (chips == 2) {
        for (int layer : {layer_b, layer_a}) {
            tilemap_render(bitmap, clip, layers[1][layer], TILEMAP_ALL_CATEGORIES, 0);
        }
    }
    for (u32 pass = 0; pass < 4; ++pass) {
        const u32 category = kaneko16_config.layer_order[pass] & 3;
        tilemap_render(bitmap, clip, layers[0][layer_b], category, 1u << pass);
        tilemap_render(bitmap, clip, layers[0][layer_a], category, 1u << pass);
    }
    draw_sprites(bitmap, clip);
}

// Colour 0x800 + i is i as xGGGGGRRRRRBBBBB.
void kaneko16_hicolor_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 0x8000; ++i) palette_set_packed(0x800 + i, i, "xGGGGGRRRRRBBBBB");
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// --- Registers ----------------------------------------------------------------------------------

void kaneko16_chip1_tiles_a_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<0, layer_a>(offset, data, mem_mask);
}
void kaneko16_chip1_tiles_b_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<0, layer_b>(offset, data, mem_mask);
}
void kaneko16_chip2_tiles_a_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<1, layer_a>(offset, data, mem_mask);
}
void kaneko16_chip2_tiles_b_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<1, layer_b>(offset, data, mem_mask);
}

void kaneko16_chip1_regs_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.regs[0], offset), data, mem_mask);
}
void kaneko16_chip2_regs_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.regs[1], offset), data, mem_mask);
}

u16 kaneko16_spritectl_r(u32 offset, u16) { return wrapped(video.spritectl, offset); }

// The screen flip is taken only from a write that includes word 0's low byte.
void kaneko16_spritectl_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wrapped(video.spritectl, offset);
    combine_data(word, data, mem_mask);
    if (offset % 32 == 0 && accessing_low_byte(mem_mask))
        kaneko16_set_screen_flip(bit(word, 1), bit(word, 0));
}

void kaneko16_set_screen_flip(bool flip_x, bool flip_y) {
    video.flip_x = flip_x;
    video.flip_y = flip_y;
}

u16 kaneko16_hicolor_page_r(u32, u16) { return video.hicolor_page; }
void kaneko16_hicolor_page_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.hicolor_page, data, mem_mask);
}
u16 kaneko16_hicolor_aux_r(u32, u16) { return video.hicolor_aux; }
void kaneko16_hicolor_aux_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.hicolor_aux, data, mem_mask);
}

}  // namespace vesk
