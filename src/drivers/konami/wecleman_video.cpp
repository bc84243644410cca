// The WEC Le Mans 24 and Hot Chase picture. Sprites are 256 entries of eight words, each a block
// of one-byte pixels stretched or shrunk to its place; the list ends at a first word of 0xffff.
// The road is one or two rings of 64-pixel line tiles a screen line, its words written each frame
// by the sub CPU.
#include "drivers/konami/wecleman_video.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>
#include <vector>

#include "base/bits.h"
#include "core/cabinet.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/regions.h"
#include "drivers/konami/k051316.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/palette.h"
#include "video/palette_ram.h"
#include "video/tilemap.h"

namespace vesk {

MappedRam<u16> wecleman_pageram;
MappedRam<u16> wecleman_txtram;
MappedRam<u16> wecleman_roadram;
MappedRam<u16> wecleman_spriteram;
WeclemanControls wecleman_controls;

namespace {

constexpr int tile_gfx = 0;
constexpr int road_gfx = 1;

constexpr u32 page_words = 64 * 32;
constexpr u32 quarter_tiles[4] = {0, 64, 4096, 4160};  // the first tile of each, in 128 x 64

struct {
    std::array<int, 64> sprite_bank_table{};
    std::array<u32, 4> bg_pages{};
    std::array<u32, 4> fg_pages{};
    Tilemap* bg = nullptr;
    Tilemap* fg = nullptr;
    Tilemap* txt = nullptr;
    bool line_ends_in_rom = false;  // whether any byte of the unpacked sprites is 255
} video;

// --- The tile layers ----------------------------------------------------------------------------

void set_tile(u16 word) {
    tile_info_set(tile_gfx, word & 0xfff, ((word >> 5) & 0x70) | (word >> 12));
}

// A layer of 128 x 64 tiles is four pages, each shown in a quarter.
void page_tile_info(const std::array<u32, 4>& pages, u32 index) {
    const u32 column = index % 128, row = index / 128;
    const u32 quarter = (row >= 32 ? 2 : 0) + (column >= 64 ? 1 : 0);
    set_tile(wecleman_pageram[pages[quarter] * page_words + (row % 32) * 64 + column % 64]);
}

void bg_tile_info(u32 index) { page_tile_info(video.bg_pages, index); }
void fg_tile_info(u32 index) { page_tile_info(video.fg_pages, index); }

void txt_tile_info(u32 index) { set_tile(wecleman_txtram[index]); }

// Each word the layers show from that page, in each quarter that shows it.
void dirty_page_tile(Tilemap* layer, const std::array<u32, 4>& pages, u32 page, u32 tile) {
    for (size_t quarter = 0; quarter < pages.size(); ++quarter) {
        if (pages[quarter] == page) tilemap_dirty_tile(layer, tile + quarter_tiles[quarter]);
    }
}

// The word's fields: quarter 0 from bits 4-5, 1 from 0-1, 2 from 12-13, 3 from 8-9.
void set_pages(std::array<u32, 4>& pages, Tilemap* layer, u16 word) {
    const std::array<u32, 4> selected = {bits(word, 4, 2), bits(word, 0, 2), bits(word, 12, 2),
                                         bits(word, 8, 2)};
    if (selected == pages) return;
    pages = selected;
    tilemap_dirty_all(layer);
}

// --- Sprites ------------------------------------------------------------------------------------

struct Sprite {
    int x = 0, y = 0;
    int dest_width = 0, dest_height = 0;
    int source_width = 0, source_height = 0;  // the source width is also its line length
    size_t source = 0;
    u32 pen_base = 0;
    bool flip_x = false, flip_y = false;
};

// An entry as the hardware reads it; nothing when it shows nothing or reads past the ROM.
std::optional<Sprite> sprite_of(std::span<const u16, 8> w, size_t rom_length) {
    const int height = int(i32(((w[0] >> 8) - (w[0] & 0xff)) << 23) >> 23);  // 9 bits, signed
    const int units = w[2] & 0xff;
    if (height < 1 || units == 0) return std::nullopt;
    Sprite s;
    s.x = int(w[1] & 0x1ff) - 192;
    s.y = w[0] & 0xff;
    s.flip_y = bit(w[1], 9);
    s.flip_x = bit(w[3], 15);
    s.pen_base = u32((w[2] >> 8) & 0x7f) * 16;
    const int bank = video.sprite_bank_table[w[1] >> 10];
    i64 source = (i64{bank} << 15 | (w[3] & 0x7fff)) * 8;
    if (s.flip_x) source -= (units - 1) * 8;
    s.source_width = units * 8;
    s.dest_width = int(s.source_width * (1 - (w[4] & 0x3f) / 126.0));
    s.dest_height = height;
    s.source_height = int(height / (1 - ((w[4] >> 8) & 0x3f) / 126.0));
    if (s.dest_width <= 0 || source < 0) return std::nullopt;
    const i64 end = source + i64{s.source_height} * s.source_width;
    if (end > i64(rom_length)) return std::nullopt;
    s.source = size_t(source);
    return s;
}

// Of each pixel of the clip, a bit for whether it is still open to a sprite (none later in the
// list has settled it), 64 pixels of a row to a word; and of each row how many are open.
struct Cover {
    std::vector<u64> open_pixels;
    std::vector<int> open_in_row;
    size_t words_per_row = 0;
    size_t open = 0;

    void open_all(const Rectangle& clip) {
        const size_t width = size_t(clip.width());
        words_per_row = (width + 63) / 64;
        open_pixels.assign(words_per_row * size_t(clip.height()), ~u64{0});
        if (width % 64 != 0) {
            for (size_t row = 0; row < size_t(clip.height()); ++row) {
                open_pixels[row * words_per_row + words_per_row - 1] = ~u64{0} >> (64 - width % 64);
            }
        }
        open_in_row.assign(size_t(clip.height()), clip.width());
        open = width * size_t(clip.height());
    }
};

Cover sprite_cover;

// The widest clip whose sprites' columns are looked up in a table; the screen is 320 wide.
constexpr int max_clip_width = 512;

void find_line_ends() {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    video.line_ends_in_rom = std::ranges::find(rom, u8{0xff}) != rom.end();
}

// Each destination pixel takes the source pixel that its share of the width reaches, stepped by
// an accumulator: pixel dx shows column dx * source width / destination width. A byte of 255 ends
// the line, 0 is clear; the unpacked ROM holds no 255 before a sprite's visible part, so the line
// is taken from the clip's edge. Sprites are laid from the front: a pixel that one after it has
// settled stays as it is. Where the ROM holds no 255 at all, only the open pixels are looked at.
template <typename Pixel>
void draw_sprite(Bitmap* bitmap, const Rectangle& clip, const Sprite& s, std::span<const u8> rom,
                 Cover& cover) {
    const std::span<const u32> all_pens(Machine->pens);
    if (s.pen_base + 16 > all_pens.size()) return;
    const u32* const pens = &all_pens[s.pen_base];  // the sixteen of the sprite's colour
    const int first_x = std::max(0, clip.min_x - s.x);
    const int last_x = std::min(s.dest_width - 1, clip.max_x - s.x);
    const int first_y = std::max(0, clip.min_y - s.y);
    const int last_y = std::min(s.dest_height - 1, clip.max_y - s.y);
    if (first_x > last_x) return;
    const int step = s.flip_x ? -1 : 1;
    const int left = s.x - clip.min_x;  // where the sprite's pixel 0 falls in the clip's rows
    // The source column of each pixel the clip shows, by the clip's column.
    std::array<int, max_clip_width> columns;
    const bool by_table = !video.line_ends_in_rom && clip.width() <= max_clip_width;
    if (by_table) {
        // Stepped by the accumulator: the same columns as the division of each.
        int column = first_x * s.source_width / s.dest_width;
        int share = first_x * s.source_width % s.dest_width;
        for (int dx = first_x; dx <= last_x; ++dx) {
            columns[size_t(left + dx)] = s.flip_x ? s.source_width - 1 - column : column;
            for (share += s.source_width; share >= s.dest_width; share -= s.dest_width) ++column;
        }
    }
    for (int dy = first_y; dy <= last_y; ++dy) {
        const size_t cover_row = size_t(s.y + dy - clip.min_y);
        int& open = cover.open_in_row[cover_row];
        if (open == 0) continue;
        u64* const open_pixels = &cover.open_pixels[cover_row * cover.words_per_row];
        const int line = (s.flip_y ? s.dest_height - 1 - dy : dy) * s.source_height / s.dest_height;
        const u8* const row = rom.data() + s.source + size_t(line) * size_t(s.source_width);
        Pixel* const out = bitmap->row<Pixel>(s.y + dy) + s.x;
        int settled = 0;
        const auto settle = [&](int dx, u8 pixel) {
            const int at = left + dx;
            u64& word = open_pixels[at >> 6];
            const u64 mask = u64{1} << (at & 63);
            if (pixel == 0 || pixel >= 16 || !(word & mask)) return;
            out[dx] = Pixel(pens[pixel]);
            word &= ~mask;
            ++settled;
        };
        if (!by_table) {
            int column = first_x * s.source_width / s.dest_width;
            int share = first_x * s.source_width % s.dest_width;
            const u8* source = row + (s.flip_x ? s.source_width - 1 - column : column);
            for (int dx = first_x; dx <= last_x; ++dx) {
                const u8 pixel = *source;
                if (pixel == 0xff) break;
                settle(dx, pixel);
                for (share += s.source_width; share >= s.dest_width; share -= s.dest_width) {
                    source += step;
                }
            }
        } else {
            const int low = left + first_x, high = left + last_x;
            // Which open pixels the sprite settles falls too raggedly for the host to predict:
            // each is chosen without a branch, a pixel that it leaves open stored as it was.
            for (int w = low >> 6; w <= high >> 6; ++w) {
                u64 word = open_pixels[w];
                if (w == low >> 6) word &= ~u64{0} << (low & 63);
                if (w == high >> 6) word &= ~u64{0} >> (63 - (high & 63));
                u64 taken = 0;
                for (; word != 0; word &= word - 1) {
                    const int place = std::countr_zero(word);
                    const int at = w * 64 + place;
                    const u8 pixel = row[columns[size_t(at)]];
                    const bool takes = u8(pixel - 1) < 15;  // neither clear nor past the colour
                    const Pixel kept = Pixel(takes) - 1;
                    Pixel& to = out[at - left];
                    to = Pixel((Pixel(pens[pixel & 15]) & ~kept) | (to & kept));
                    taken |= u64{takes} << place;
                }
                open_pixels[w] &= ~taken;
                settled += std::popcount(taken);
            }
        }
        open -= settled;
        cover.open -= size_t(settled);
    }
}

// Each entry may cover the screen many times over. The list, which ends at the first entry of
// 0xffff, is drawn from its last entry, on top, to its first, and no further once every pixel of
// the clip is settled: the picture of drawing it all from the first, with no entry read twice.
void draw_sprites(Bitmap* bitmap, const Rectangle& clip) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
    if (wecleman_spriteram.count() < 8 || clip.empty()) return;
    const std::span<const u16> entries(wecleman_spriteram.base, wecleman_spriteram.count());
    size_t end = 0;
    while (end + 8 <= entries.size() && entries[end] != 0xffff) end += 8;
    sprite_cover.open_all(clip);
    for (size_t at = end; at > 0 && sprite_cover.open > 0;) {
        at -= 8;
        const std::span<const u16, 8> entry(entries.subspan(at, 8));
        const auto sprite = sprite_of(entry, rom.size());
        if (!sprite) continue;
        if (bitmap->depth == 32) {
            draw_sprite<u32>(bitmap, clip, *sprite, rom, sprite_cover);
        } else {
            draw_sprite<u16>(bitmap, clip, *sprite, rom, sprite_cover);
        }
    }
}

// --- The road -----------------------------------------------------------------------------------

// Lines of priority p: the first half of the ring is tiles 0-7, the second the line's own eight.
void wecleman_draw_road(Bitmap* bitmap, const Rectangle& clip, int priority) {
    const GraphicsElement* const gfx = Machine->gfx[road_gfx];
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        const u16 control = wecleman_roadram[u32(y)];
        if ((control >> 8) != priority) continue;
        const u32 scroll = u32(wecleman_roadram[0x100 + u32(y)] + 24) % 1024;
        const u32 color = wecleman_roadram[0x200 + u32(y)] & 0xff;
        const std::array<u32, 2> first_tile = {0, (control & 0xffu) * 8};
        u32 half = scroll < 512 ? 0 : 1;
        u32 tile = (scroll % 512) >> 6;
        for (int x = -int(scroll % 64); x <= clip.max_x; x += 64) {
            drawgfx(bitmap, gfx, first_tile[half] + tile, color, false, false, x, y, &clip,
                    DRAW_OPAQUE);
            if (++tile == 8) {
                tile = 0;
                half ^= 1;
            }
        }
    }
}

void hotchase_draw_road(Bitmap* bitmap, const Rectangle& clip) {
    const GraphicsElement* const gfx = Machine->gfx[0];
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        const u16 high = wecleman_roadram[2 * u32(y)];
        const u32 d = u32{high} << 16 | wecleman_roadram[2 * u32(y) + 1];
        const u32 color = ((high >> 4) & 0x0f) | 0x70;
        for (u32 k = 0; k < 16; ++k) {
            const int x = int((64 * k - ((d & 0x7fc00) >> 9)) & 0x3ff) - 352;
            if (x + 63 < clip.min_x || x > clip.max_x) continue;
            drawgfx(bitmap, gfx, ((d & 0x1ff) << 4) + k, color, false, false, x, y, &clip, DRAW_PEN,
                    0);
        }
    }
}

bool picture_enabled() { return bit(wecleman_controls.irqctrl, 6); }

}  // namespace

// --- The program's writes -----------------------------------------------------------------------

void wecleman_pageram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wecleman_pageram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    const u32 page = offset / page_words;
    const u32 tile = bits(offset, 6, 5) * 128 + (offset & 0x3f);
    dirty_page_tile(video.bg, video.bg_pages, page, tile);
    dirty_page_tile(video.fg, video.fg_pages, page, tile);
}

void wecleman_txtram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = wecleman_txtram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    if (offset < 0x700) {
        tilemap_dirty_tile(video.txt, offset);
    } else if (offset == 0x77f) {
        set_pages(video.bg_pages, video.bg, word);
    } else if (offset == 0x77e) {
        set_pages(video.fg_pages, video.fg, word);
    }
}

// Bit 15 set: three 4-bit guns; clear: three 5-bit guns whose lowest bits sit in bits 12-14.
void wecleman_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    const u16 w = paletteram16[offset];
    u32 r, g, b;
    if (bit(w, 15)) {
        r = w & 0x0f;
        g = (w >> 4) & 0x0f;
        b = (w >> 8) & 0x0f;
    } else {
        r = ((w << 1) & 0x1e) | bit(w, 12);
        g = ((w >> 3) & 0x1e) | bit(w, 13);
        b = ((w >> 7) & 0x1e) | bit(w, 14);
    }
    palette_set_color(offset, u8(r * 255 / 31), u8(g * 255 / 31), u8(b * 255 / 31));
}

// --- Starts and frames --------------------------------------------------------------------------

bool video_start_wecleman() {
    video = {};
    find_line_ends();
    for (size_t i = 0; i < video.sprite_bank_table.size(); ++i) {
        video.sprite_bank_table[i] = int(i / 2 % 16);
    }
    video.bg = tilemap_new(bg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 128, 64);
    video.fg = tilemap_new(fg_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 128, 64);
    video.txt = tilemap_new(txt_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!video.bg || !video.fg || !video.txt) return false;
    for (Tilemap* layer : {video.bg, video.fg, video.txt}) tilemap_set_clear_pen(layer, 0);
    for (Tilemap* layer : {video.bg, video.fg}) {
        tilemap_set_scroll_row_count(layer, 512);
        tilemap_set_scroll_col_count(layer, 1);
    }
    tilemap_set_row_xscroll(video.txt, 0, 176);
    tilemap_set_col_yscroll(video.txt, 0, 0);
    return true;
}

bool video_start_hotchase() {
    video = {};
    find_line_ends();
    for (size_t i = 0; i < video.sprite_bank_table.size(); ++i) {
        video.sprite_bank_table[i] = int(i < 48 ? i : i - 48);
    }
    constexpr auto zoom0 = [](u32& code, u32& color, u32&) {
        code |= (color & 3) << 8;
        color = (color >> 2) & 0x3f;
    };
    constexpr auto zoom1 = [](u32& code, u32& color, u32&) {
        code |= (color & 1) << 8;
        color = ((color & 0x3f) << 1) | ((code >> 7) & 1);
    };
    if (!K051316_vh_start_chip0(REGION_TYPE_GFX2, 4, TILEMAP_TYPE_PEN, 0, zoom0) ||
        !K051316_vh_start_chip1(REGION_TYPE_GFX3, 4, TILEMAP_TYPE_PEN, 0, zoom1)) {
        return false;
    }
    K051316_set_wrap(0, true);
    K051316_set_xy_offset(0, -88, -16);
    K051316_set_xy_offset(1, -88, -16);
    return true;
}

// Eight lines a band take their x scroll from the band's pair of words.
void video_update_wecleman(Bitmap* bitmap, const Rectangle* clip) {
    board_led_set(0, bit(wecleman_controls.selected_ip, 2));
    // The selects again, for a loaded state.
    set_pages(video.bg_pages, video.bg, wecleman_txtram[0x77f]);
    set_pages(video.fg_pages, video.fg, wecleman_txtram[0x77e]);
    const u32 bg_y = wecleman_txtram[0x793] & 0x1ff, fg_y = wecleman_txtram[0x792] & 0x1ff;
    tilemap_set_col_yscroll(video.bg, 0, int(bg_y));
    tilemap_set_col_yscroll(video.fg, 0, int(fg_y));
    for (u32 band = 0; band < 28; ++band) {
        for (u32 line = 0; line < 8; ++line) {
            tilemap_set_row_xscroll(video.bg, int((bg_y + 8 * band + line) & 0x1ff),
                                    wecleman_txtram[0x7c0 + 2 * band + 1] + 176);
            tilemap_set_row_xscroll(video.fg, int((fg_y + 8 * band + line) & 0x1ff),
                                    wecleman_txtram[0x7c0 + 2 * band] + 176);
        }
    }
    const Rectangle area = clip ? *clip : bitmap->bounds();
    bitmap_fill(bitmap, Machine->pens[0], &area);
    if (!picture_enabled()) return;
    wecleman_draw_road(bitmap, area, 2);
    tilemap_render(bitmap, &area, video.bg);
    tilemap_render(bitmap, &area, video.fg);
    wecleman_draw_road(bitmap, area, 4);
    draw_sprites(bitmap, area);
    tilemap_render(bitmap, &area, video.txt);
}

void video_update_hotchase(Bitmap* bitmap, const Rectangle* clip) {
    board_led_set(0, bit(wecleman_controls.selected_ip, 2));
    const Rectangle area = clip ? *clip : bitmap->bounds();
    bitmap_fill(bitmap, Machine->pens[0], &area);
    if (!picture_enabled()) return;
    K051316_draw_chip0(bitmap, &area, 0, 0);
    hotchase_draw_road(bitmap, area);
    draw_sprites(bitmap, area);
    K051316_draw_chip1(bitmap, &area, 0, 0);
}

}  // namespace vesk
