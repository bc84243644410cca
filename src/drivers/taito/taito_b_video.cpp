// The B system's video controller. Its 64 KB of tile RAM holds no fixed areas: the control
// registers say which 4K-word blocks the two scroll layers take their codes and attributes from,
// and which 2K-word block the text comes from. The sprites are not drawn on the screen but into
// a framebuffer page at the end of each frame, and the screen shows the page; the program can
// keep a page from being cleared and so leave sprites standing, or draw into it itself.
#include <algorithm>
#include <array>
#include <vector>

#include "base/bits.h"
#include "core/game_record.h"
#include "core/machine.h"
#include "core/memory_map.h"
#include "core/save_state.h"
#include "drivers/common/board.h"
#include "drivers/taito/taito_b.h"
#include "video/bitmap.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/tilemap.h"

namespace vesk {

MappedRam<u16> taitob_spriteram;
MappedRam<u16> taitob_scrollram;

namespace {

constexpr u32 videoram_words = 0x8000;
constexpr int page_width = 512;
constexpr int page_height = 256;
constexpr u32 page_pixels = page_width * page_height;
constexpr u32 sprite_entries = 408;
constexpr u32 sprite_words = 8;
constexpr int pixel_width = 1024;
constexpr int pixel_height = 512;
constexpr u32 pixelram_words = 0x40000;
constexpr int text_set = 0;
constexpr int tile_set = 1;
constexpr int fg = 0;
constexpr int bg = 1;

// Bits of the high byte of control register 7.
constexpr int keep_framebuffer = 0;
constexpr int sprites_in_front = 3;
constexpr int flip_screen = 4;
constexpr int display_on = 5;
constexpr int page_select = 6;
constexpr int manual_page = 7;

u32 taitob_bg_colour_base = 0;  // colour codes
u32 taitob_fg_colour_base = 0;
u32 taitob_sprite_colour_base = 0;  // pens
u32 taitob_text_colour_base = 0;

struct {
    u16 taitob_videoram[videoram_words] = {};
    u16 taitob_ctrl[16] = {};
    u8 taitob_fb_page = 0;
    u16 hitice_pixel_scroll[2] = {};
    bool hitice_clear_pending = false;
} video;

// Too large for the state struct, which is cleared through a temporary.
std::vector<u16> taitob_framebuffer;  // two pages; pixel = colour x 16 + pen, 0 empty
std::vector<u16> hitice_pixelram;  // Hit the Ice's; each word's low byte is two pixels of the layer

// Word offsets of the blocks, from the control registers.
struct Banks {
    u32 taitob_fg_code_bank = 0;
    u32 taitob_fg_attr_bank = 0;
    u32 taitob_bg_code_bank = 0;
    u32 taitob_bg_attr_bank = 0;
    u32 taitob_text_bank = 0;

    u32 code(int plane) const { return plane == fg ? taitob_fg_code_bank : taitob_bg_code_bank; }
    u32 attr(int plane) const { return plane == fg ? taitob_fg_attr_bank : taitob_bg_attr_bank; }
};
Banks banks;
Tilemap* layers[2] = {};
Tilemap* text_layer = nullptr;

u8 taitob_video_control() { return high_byte(video.taitob_ctrl[7]); }
u8 page() { return video.taitob_fb_page & 1; }
u16* page_row(u32 number, u32 y) {
    return &taitob_framebuffer[(number & 1) * page_pixels + (y % page_height) * page_width];
}

// --- Tiles ---------------------------------------------------------------------------------------

template <int Plane>
void layer_tile(u32 index) {
    const u16 code = video.taitob_videoram[(banks.code(Plane) + index) % videoram_words];
    const u16 attr = video.taitob_videoram[(banks.attr(Plane) + index) % videoram_words];
    const u32 base = Plane == fg ? taitob_fg_colour_base : taitob_bg_colour_base;
    tile_info_set(tile_set, code, base + (attr & 0x3f), tile_flips(bit(attr, 6), bit(attr, 7)));
}

void text_tile(u32 index) {
    const u16 word = video.taitob_videoram[(banks.taitob_text_bank + index) % videoram_words];
    const u32 bank = high_byte(video.taitob_ctrl[bit(word, 11) ? 5 : 4]);
    tile_info_set(text_set, (word & 0x7ff) | bank << 11, taitob_text_colour_base + (word >> 12));
}

// --- Registers -----------------------------------------------------------------------------------

Banks banks_of_registers() {
    const u16* ctrl = video.taitob_ctrl;
    return {.taitob_fg_code_bank = u32(bits(ctrl[0], 8, 4)) << 12,
            .taitob_fg_attr_bank = u32(bits(ctrl[0], 12, 4)) << 12,
            .taitob_bg_code_bank = u32(bits(ctrl[1], 8, 4)) << 12,
            .taitob_bg_attr_bank = u32(bits(ctrl[1], 12, 4)) << 12,
            .taitob_text_bank = u32(bits(ctrl[6], 8, 4)) << 11};
}

void apply_flip() {
    const u32 flags = bit(taitob_video_control(), flip_screen) ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    for (Tilemap* map : {layers[fg], layers[bg], text_layer}) tilemap_set_flip_flags(map, flags);
}

void after_load() {
    banks = banks_of_registers();
    apply_flip();
    for (Tilemap* map : {layers[fg], layers[bg], text_layer}) tilemap_dirty_all(map);
}

bool in_block(u32 index, u32 block, u32 size) { return (index & ~(size - 1)) == block; }

// --- Sprites -------------------------------------------------------------------------------------

// A pixel of an element as the game sees it; the set may be stored turned for the monitor.
u8 element_pixel(const GraphicsElement& gfx, std::span<const u8> pixels, int x, int y) {
    const int at = gfx.swapped() ? x * gfx.row_stride + y : y * gfx.row_stride + x;
    return size_t(at) < pixels.size() ? pixels[size_t(at)] : 0;
}

// The source pixel that pixel `at` of a run of `size` shows, as the zoomed drawing steps: 16.16
// steps of 16 / size, truncated, from the far end of the run when it is flipped.
int zoomed_source(int at, int size, bool flipped) {
    const int step = (16 << 16) / size;
    return ((flipped ? size - 1 - at : at) * step) >> 16;
}

// One 16x16 element scaled to width x height into the page, pen 0 left out.
void draw_sprite_tile(u16* page_base, const Rectangle& clip, u32 code, u32 colour, bool flip_x,
                      bool flip_y, int sx, int sy, int width, int height) {
    const GraphicsElement* gfx = Machine->gfx[tile_set];
    if (!gfx || gfx->element_count == 0 || width <= 0 || height <= 0) return;
    const std::span<const u8> pixels = gfx->pixels_of(code % gfx->element_count);
    if (pixels.empty()) return;
    const int x0 = std::max(sx, clip.min_x);
    const int x1 = std::min(sx + width - 1, clip.max_x);
    const int y0 = std::max(sy, clip.min_y);
    const int y1 = std::min(sy + height - 1, clip.max_y);
    for (int y = y0; y <= y1; ++y) {
        const int ty = zoomed_source(y - sy, height, flip_y);
        u16* row = page_base + y * page_width;
        for (int x = x0; x <= x1; ++x) {
            const int tx = zoomed_source(x - sx, width, flip_x);
            const u8 pen = element_pixel(*gfx, pixels, tx, ty);
            if (pen != 0) row[x] = u16(colour * 16 + pen);
        }
    }
}

i32 signed_10(u16 value) { return i32(value & 0x3ff) - (bit(value, 9) ? 0x400 : 0); }

// A multi-tile sprite is a grid of tiles, one entry each, that shares the first entry's zoom and
// origin; each tile's place and size come from its counters, so the zoomed tiles meet exactly.
struct Chain {
    bool active = false;
    u32 zoom_x = 0, zoom_y = 0;
    u32 rows = 0, columns = 0;  // the last counter values
    u32 i = 0, j = 0;
    i32 x = 0, y = 0;
};

void draw_sprites(u16* page_base, const Rectangle& clip) {
    const std::span<const u16> ram = taitob_spriteram.span();
    const u32 entries = std::min<u32>(sprite_entries, u32(ram.size() / sprite_words));
    Chain chain;
    for (u32 n = entries; n-- > 0;) {
        const u16* entry = &ram[n * sprite_words];
        const u32 code = entry[0];
        const u32 colour = entry[1] & 0x3f;
        const bool flip_x = bit(entry[1], 14);
        const bool flip_y = bit(entry[1], 15);
        const i32 x = signed_10(entry[2]);
        const i32 y = signed_10(entry[3]);
        const u32 zoom_y = low_byte(entry[4]);
        const u32 zoom_x = high_byte(entry[4]);
        if (entry[5] != 0 && !chain.active) {
            chain = {.active = true,
                     .zoom_x = zoom_x,
                     .zoom_y = zoom_y,
                     .rows = low_byte(entry[5]),
                     .columns = high_byte(entry[5]),
                     .x = x,
                     .y = y};
        }
        if (!chain.active) {
            draw_sprite_tile(page_base, clip, code, colour, flip_x, flip_y, x, y,
                             i32(256 - zoom_x) >> 4, i32(256 - zoom_y) >> 4);
            continue;
        }
        const i32 step_x = i32(256 - chain.zoom_x);
        const i32 step_y = i32(256 - chain.zoom_y);
        const i32 left = i32(chain.j) * step_x >> 4;
        const i32 top = i32(chain.i) * step_y >> 4;
        draw_sprite_tile(page_base, clip, code, colour, flip_x, flip_y, chain.x + left,
                         chain.y + top, (i32(chain.j + 1) * step_x >> 4) - left,
                         (i32(chain.i + 1) * step_y >> 4) - top);
        if (++chain.i > chain.rows) {
            chain.i = 0;
            if (++chain.j > chain.columns) chain.active = false;
        }
    }
}

// --- Composition ---------------------------------------------------------------------------------

Rectangle intersect(const Rectangle& a, const Rectangle& b) {
    return {std::max(a.min_x, b.min_x), std::min(a.max_x, b.max_x), std::max(a.min_y, b.min_y),
            std::min(a.max_y, b.max_y)};
}

bool empty(const Rectangle& r) { return r.min_x > r.max_x || r.min_y > r.max_y; }

// A scroll layer in bands of lines, each with its own pair of scroll words.
void draw_layer_by_blocks(Bitmap* bitmap, const Rectangle& clip, int plane, u32 flags) {
    Tilemap* map = layers[plane];
    const u32 lines = 256 - high_byte(video.taitob_ctrl[2 + plane]);
    const bool mirrored =
        bit(taitob_video_control(), flip_screen) && !(Machine->orientation & ORIENT_FLIP_Y);
    const int height = page_height;
    for (u32 b = 0; b < 256 / lines; ++b) {
        const u32 at = u32(plane) * 0x200 + b * 2 * lines;
        const u16 x = taitob_scrollram[at];
        const u16 y = taitob_scrollram[at + 1];
        Rectangle band = clip;
        if (mirrored) {
            band.min_y = height - int((b + 1) * lines) - 2;
            band.max_y = height - int(b * lines) - 1;
        } else {
            band.min_y = int(b * lines);
            band.max_y = int((b + 1) * lines) - 1;
        }
        band = intersect(band, clip);
        if (empty(band)) continue;
        tilemap_set_row_xscroll(map, 0, -int(x));
        tilemap_set_col_yscroll(map, 0, -int(y));
        tilemap_render(bitmap, &band, map, flags);
    }
}

// The page's pixels of one priority (bit 4 of the pixel), or with `all` every pixel. A pixel
// holds at most a colour of 6 bits and a pen. An upright screen takes the pens straight into its
// rows; a turned one through its orientation, a row at a time.
void draw_framebuffer(Bitmap* bitmap, const Rectangle& clip, int priority, bool all) {
    const bool flipped = bit(taitob_video_control(), flip_screen);
    // Flipped, the page turns within the visible area, as the layers do: the sprites are drawn
    // into it only there, so the page's own width would leave most of the screen without them.
    const Rectangle& visible = Machine->visible_area;
    const u32 mirror_x = u32(visible.min_x + visible.max_x);
    const std::span<const u32> pens = Machine->pens;
    const u16 blank = u16(taitob_sprite_colour_base);
    const bool upright = Machine->orientation == 0 && bitmap->depth == 16 && clip.min_x >= 0 &&
                         clip.max_x < bitmap->width && clip.min_y >= 0 &&
                         clip.max_y < bitmap->height && pens.size() > blank + 0x3ffu;
    // Bit 4 equal to `priority`, or any: pixel & wanted_mask == wanted.
    const u16 wanted_mask = all ? 0 : 0x10;
    const u16 wanted = all ? 0 : u16(priority << 4);
    std::array<u16, page_width> row{};
    const int width = clip.max_x - clip.min_x + 1;
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        const u16* source = page_row(page(), u32(flipped ? page_height - 1 - y : y));
        if (upright) {
            u16* const target = bitmap->row<u16>(y);
            for (int x = clip.min_x; x <= clip.max_x; ++x) {
                const u16 pixel =
                    source[(flipped ? mirror_x - u32(x) : u32(x)) % page_width] & 0x3ff;
                // Merged under a mask: sprites make the pixels drawn unpredictable.
                const u16 drawn = u16(0u - u32((pixel != 0) & ((pixel & wanted_mask) == wanted)));
                const u16 old = target[x];
                target[x] = u16(((u16(pens[blank + pixel]) ^ old) & drawn) ^ old);
            }
            continue;
        }
        for (int x = clip.min_x; x <= clip.max_x; ++x) {
            const u16 pixel = source[(flipped ? mirror_x - u32(x) : u32(x)) % page_width] & 0x3ff;
            const bool drawn = pixel != 0 && (pixel & wanted_mask) == wanted;
            row[size_t(x - clip.min_x)] = drawn ? u16(blank + pixel) : blank;
        }
        bitmap_draw_row16(bitmap, clip.min_x, y, std::span(row).first(size_t(width)), pens, blank);
    }
}

// Hit the Ice's layer of pixels; each word of its RAM gives two neighbouring pixels one pen.
void draw_pixel_layer(Bitmap* bitmap, const Rectangle& clip) {
    if (video.hitice_clear_pending) {
        std::ranges::fill(hitice_pixelram, 0);
        video.hitice_clear_pending = false;
    }
    const u16 blank = u16(taitob_fg_colour_base * 16);
    const u32 scroll_x = 2u * video.hitice_pixel_scroll[0];
    const u32 scroll_y = video.hitice_pixel_scroll[1];
    std::array<u16, page_width> row{};
    const int width = clip.max_x - clip.min_x + 1;
    for (int y = clip.min_y; y <= clip.max_y; ++y) {
        const u32 source_y = (u32(y) + scroll_y) % pixel_height;
        for (int x = clip.min_x; x <= clip.max_x; ++x) {
            const u32 source_x = (u32(x) + scroll_x) % pixel_width;
            row[size_t(x - clip.min_x)] =
                u16(blank + low_byte(hitice_pixelram[source_y << 9 | source_x >> 1]));
        }
        bitmap_draw_row16(bitmap, clip.min_x, y, std::span(row).first(size_t(width)), Machine->pens,
                          blank);
    }
}

}  // namespace

// --- Start ---------------------------------------------------------------------------------------

bool taitob_video_start_core(const TaitobColours& traits) {
    taitob_bg_colour_base = traits.bg;
    taitob_fg_colour_base = traits.fg;
    taitob_sprite_colour_base = traits.sprite;
    taitob_text_colour_base = traits.text;
    start_state("taitob", video, video.taitob_videoram, video.taitob_ctrl, video.taitob_fb_page,
                video.hitice_pixel_scroll, video.hitice_clear_pending);
    taitob_framebuffer.assign(2 * page_pixels, 0);
    state_save_add_items("taitob", 0, "taitob_framebuffer", taitob_framebuffer.data(),
                         taitob_framebuffer.size());
    hitice_pixelram.clear();
    if (traits.pixel_layer) {
        hitice_pixelram.assign(pixelram_words, 0);
        state_save_add_items("taitob", 0, "hitice_pixelram", hitice_pixelram.data(),
                             hitice_pixelram.size());
        video.hitice_clear_pending = true;
    }
    banks = {};
    layers[bg] = tilemap_new(layer_tile<bg>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 64);
    layers[fg] = tilemap_new(layer_tile<fg>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 64, 64);
    text_layer = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!layers[bg] || !layers[fg] || !text_layer) return false;
    for (Tilemap* map : {layers[fg], layers[bg], text_layer}) {
        tilemap_set_clear_pen(map, 0);
        tilemap_set_xscroll_offset(map, 0, 192);
    }
    ss_register_postload_func(after_load);
    return true;
}

// --- The 68000's side ----------------------------------------------------------------------------

u16 taitob_videoram_r(u32 offset, u16) { return video.taitob_videoram[offset % videoram_words]; }

void taitob_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= videoram_words;
    u16& word = video.taitob_videoram[offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word == old) return;
    for (int plane = 0; plane < 2; ++plane) {
        if (in_block(offset, banks.code(plane), 0x1000) ||
            in_block(offset, banks.attr(plane), 0x1000)) {
            tilemap_dirty_tile(layers[plane], offset & 0xfff);
        }
    }
    if (in_block(offset, banks.taitob_text_bank, 0x800))
        tilemap_dirty_tile(text_layer, offset & 0x7ff);
}

u16 taitob_ctrl_r(u32 offset, u16) { return video.taitob_ctrl[offset & 15]; }

void taitob_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    offset &= 15;
    const u16 old = video.taitob_ctrl[offset];
    combine_data(video.taitob_ctrl[offset], data, mem_mask);
    if (!accessing_high_byte(mem_mask)) return;
    const bool changed = video.taitob_ctrl[offset] != old;
    const Banks next = banks_of_registers();
    switch (offset) {
    case 0:
    case 1:
        banks = next;
        if (changed) tilemap_dirty_all(layers[offset]);
        break;
    case 4:
    case 5:
    case 6:
        banks = next;
        if (changed) tilemap_dirty_all(text_layer);
        break;
    case 7:
        if (bit(taitob_video_control(), manual_page)) {
            video.taitob_fb_page = bit(taitob_video_control(), page_select) ? 0 : 1;
        }
        apply_flip();
        break;
    default: break;
    }
}

// Word a of the range: page a >> 16, line (a >> 8) & 0xff, pixels 2(a & 0xff) in the high byte
// and the next in the low byte.
u16 taitob_framebuffer_r(u32 offset, u16) {
    const u16* row = page_row(offset >> 16, (offset >> 8) & 0xff);
    const u32 x = (offset & 0xff) * 2;
    return u16(low_byte(row[x]) << 8 | low_byte(row[x + 1]));
}

void taitob_framebuffer_w(u32 offset, u16 data, u16 mem_mask) {
    u16* row = page_row(offset >> 16, (offset >> 8) & 0xff);
    const u32 x = (offset & 0xff) * 2;
    if (accessing_high_byte(mem_mask)) row[x] = high_byte(data);
    if (accessing_low_byte(mem_mask)) row[x + 1] = low_byte(data);
}

u16 hitice_pixelram_r(u32 offset, u16) {
    return hitice_pixelram.empty() ? 0 : hitice_pixelram[offset % pixelram_words];
}

void hitice_pixelram_w(u32 offset, u16 data, u16 mem_mask) {
    if (hitice_pixelram.empty()) return;
    combine_data(hitice_pixelram[offset % pixelram_words], data, mem_mask);
}

void hitice_pixel_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(video.hitice_pixel_scroll[offset & 1], data, mem_mask);
}

// --- Frames --------------------------------------------------------------------------------------

void taitob_video_eof() {
    const Rectangle visible = Machine->visible_area;
    u16* current = page_row(page(), 0);
    if (!bit(taitob_video_control(), keep_framebuffer)) {
        for (int y = std::max(0, visible.min_y); y <= std::min(page_height - 1, visible.max_y);
             ++y) {
            u16* row = current + y * page_width;
            std::fill(row + std::max(0, visible.min_x),
                      row + std::min(page_width - 1, visible.max_x) + 1, u16{0});
        }
    }
    if (!bit(taitob_video_control(), manual_page)) video.taitob_fb_page ^= 1;
    const Rectangle clip = intersect(visible, {0, page_width - 1, 0, page_height - 1});
    draw_sprites(page_row(page(), 0), clip);
}

void taitob_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (!bit(taitob_video_control(), display_on)) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const Rectangle area =
        intersect(clip ? *clip : Machine->visible_area, {0, page_width - 1, 0, page_height - 1});
    if (empty(area)) return;
    const bool all_in_front = bit(taitob_video_control(), sprites_in_front);
    // The bg layer is opaque, but its blocks cover only a whole number of blocks of lines: when
    // the block height does not divide 256, the lines past the last block show pen 0, not what
    // an earlier frame left in the picture.
    bitmap_fill(bitmap, Machine->pens[0], &area);
    draw_layer_by_blocks(bitmap, area, bg, TILEMAP_IGNORE_TRANSPARENCY);
    if (!all_in_front) draw_framebuffer(bitmap, area, 1, false);
    draw_layer_by_blocks(bitmap, area, fg, 0);
    if (!hitice_pixelram.empty()) draw_pixel_layer(bitmap, area);
    draw_framebuffer(bitmap, area, 0, all_in_front);
    tilemap_render(bitmap, &area, text_layer);
}

}  // namespace vesk
