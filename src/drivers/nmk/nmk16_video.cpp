// NMK's 68000 video: the layers, the two-frame-old sprites and Bio-ship Paladin's bitmap
// background. The board writes its scrolls a byte at a time into word registers; they are kept
// here and handed to the layers at each update.
#include "drivers/nmk/nmk16_video.h"

#include <algorithm>
#include <array>

#include "core/regions.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/shown_tiles.h"
#include "video/drawgfx.h"

namespace vesk {

MappedRam<u16> nmk16_bg_ram;
MappedRam<u16> nmk16_fg_ram;
MappedRam<u16> nmk16_tx_ram;
MappedRam<u16> gunnail_row_scroll;
MappedRam<u16> gunnail_scroll_y;

namespace {

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout char_layout = nibble_layout(8, 8, LeftNibble::high);

constexpr GraphicsLayout tile_layout = halves_nibble_layout(16);

constexpr GraphicsDecodeEntry standard_list[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 512, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 256, 16},
};

constexpr GraphicsDecodeEntry tharrier_list[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 256, 16},
};

constexpr GraphicsDecodeEntry macross2_list[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 768, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 256, 32},
};

constexpr GraphicsDecodeEntry bjtwin_list[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 256, 16},
};

constexpr GraphicsDecodeEntry bioship_list[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 768, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &tile_layout, 0, 16},
};

constexpr GraphicsDecodeEntry strahl_list[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 768, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 256, 16},
    {REGION_TYPE_GFX4, 0, &tile_layout, 512, 16},
};

// --- State --------------------------------------------------------------------------------------

constexpr u32 sprite_words = 0x800;  // 256 entries of 8 words

struct {
    std::array<u8, 4> scroll{};     // background: x high, x low, y high, y low
    std::array<u8, 4> fg_scroll{};  // Strahl's foreground
    std::array<u16, 4> vandyke_scroll{};
    std::array<u8, 4> bitmap_scroll{};  // Bio-ship's bitmap
    u32 bg_bank = 0;
    u16 bitmap_bank = 0;
    std::array<u16, sprite_words> sprites_newer{};  // last frame's sprite RAM
    std::array<u16, sprite_words> sprites_older{};  // the frame's before: the one drawn
} video;

Tilemap* bg_layer;
Tilemap* fg_layer;  // Strahl's
Tilemap* tx_layer;

struct {
    int videoshift = 0;
    bool scrolled_by_words = false;  // Vandyke's scroll registers
    Bitmap* bitmap = nullptr;        // Bio-ship's background, laid from its tile map
    int drawn_bitmap_bank = -1;      // the bank the bitmap holds; -1 before the first frame
} layers;

void start_video_state() {
    start_state("nmk16_video", video, video.scroll, video.fg_scroll, video.vandyke_scroll,
                video.bitmap_scroll, video.bg_bank, video.bitmap_bank, video.sprites_newer,
                video.sprites_older);
    layers = {};
    bg_layer = fg_layer = tx_layer = nullptr;
}

// --- Tile layers --------------------------------------------------------------------------------

// Pages of 16 rows: within a page the 16 tiles of a column are consecutive, and the next page
// starts 0x1000 words on.
u32 nmk16_bg_scan(u32 col, u32 row, u32, u32) {
    return (row & 0x0f) + ((col & 0xff) << 4) + ((row & 0x70) << 8);
}

void nmk16_bg_tile_info(u32 index) {
    const u16 word = nmk16_bg_ram[index];
    tile_info_set(1, (word & 0xfffu) + video.bg_bank * 0x1000, word >> 12);
}

void nmk16_fg_tile_info(u32 index) {
    const u16 word = nmk16_fg_ram[index];
    tile_info_set(3, word & 0xfffu, word >> 12);
}

void nmk16_tx_tile_info(u32 index) {
    const u16 word = nmk16_tx_ram[index];
    tile_info_set(0, word & 0xfffu, word >> 12);
}

// Bit 11 picks the character set; only the second is banked.
void bjtwin_tile_info(u32 index) {
    const u16 word = nmk16_bg_ram[index];
    const int set = bit(word, 11);
    tile_info_set(set, (word & 0x7ffu) + (set ? video.bg_bank * 0x800 : 0), word >> 12);
}

Tilemap* new_background(u32 type, int rows) {
    Tilemap* const bg = tilemap_new(nmk16_bg_tile_info, nmk16_bg_scan, type, 16, 16, 256, rows);
    if (bg && type == TILEMAP_TYPE_PEN) tilemap_set_clear_pen(bg, 15);
    return bg;
}

void new_text(int cols) {
    tx_layer = tilemap_new(nmk16_tx_tile_info, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, cols, 32);
    if (tx_layer) tilemap_set_clear_pen(tx_layer, 15);
}

// Every board's: the layers of its kind, and a 256-pixel screen.
bool start_layers(u32 bg_type, int bg_rows, int text_cols, int videoshift) {
    start_video_state();
    layers.videoshift = videoshift;
    bg_layer = new_background(bg_type, bg_rows);
    new_text(text_cols);
    return bg_layer && tx_layer;
}

void set_bg_scroll(const std::array<u8, 4>& bytes, Tilemap* layer) {
    tilemap_set_row_xscroll(layer, 0, bytes[0] * 256 + bytes[1] - layers.videoshift);
    tilemap_set_col_yscroll(layer, 0, bytes[2] * 256 + bytes[3]);
}

void set_scrolls() {
    if (tx_layer) tilemap_set_row_xscroll(tx_layer, 0, -layers.videoshift);
    if (!bg_layer) return;  // Urashima Mahjong's board has no background
    if (layers.scrolled_by_words) {
        const auto& words = video.vandyke_scroll;
        tilemap_set_row_xscroll(bg_layer, 0, words[0] * 256 + (words[1] >> 8));
        tilemap_set_col_yscroll(bg_layer, 0, words[2] * 256 + (words[3] >> 8));
    } else {
        set_bg_scroll(video.scroll, bg_layer);
    }
    if (fg_layer) set_bg_scroll(video.fg_scroll, fg_layer);
}

// --- Sprites ------------------------------------------------------------------------------------

// Eight words an entry: 0 enable (bit 0), 1 width - 1 and height - 1 in tiles, 3 the first tile,
// 4 x, 6 y, 7 colour. The tiles of a rectangle are numbered row after row. The list can cover
// the screen many times over, so its tiles are gathered and laid from the top down, and what lies
// below them is drawn only where it shows.
ShownTiles shown_sprites;

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, ShownTiles::DrawUnder below) {
    const GraphicsElement* const gfx = Machine->gfx[2];
    const bool flipped = screen_flipped_x;
    const Rectangle area = clip ? clip->intersect(Machine->visible_area) : Machine->visible_area;
    const int left = Machine->visible_area.min_x;
    shown_sprites.clear(area);
    const std::span<const u16> list(video.sprites_older.data(),
                                    std::min<size_t>(sprite_words, spriteram_size / 2));
    for (size_t entry = 0; entry + 8 <= list.size(); entry += 8) {
        const std::span<const u16> sprite = list.subspan(entry, 8);
        if (!bit(sprite[0], 0)) continue;
        const int width = sprite[1] & 0x0f, height = bits(sprite[1], 4, 4);
        u32 code = sprite[3];
        const u32 color = sprite[7];
        int sx = (sprite[4] & 0x1ff) + layers.videoshift, sy = sprite[6] & 0x1ff, step = 16;
        // A flipped screen shows the bitmap turned across its whole width, as it does the layers:
        // on the 384-pixel boards the 512-pixel bitmap's last 384.
        if (flipped) {
            sx = Machine->mdesc->screen_width - 16 - sx;
            sy = 240 - sy;
            step = -16;
        }
        for (int row = 0; row <= height; ++row, sy += step) {
            const int y = sy & 0x1ff;
            if (y > area.max_y || y + 15 < area.min_y) {
                code += u32(width + 1);  // a row wholly off the screen
                continue;
            }
            int x = sx;
            for (int col = 0; col <= width; ++col, x += step, ++code) {
                // The 9-bit place wraps round, a tile across its end reaching in at the screen's
                // left edge, wherever that lies in the bitmap.
                const int at = ((x - left + 16) & 0x1ff) - 16 + left;
                if (at > area.max_x || at + 15 < area.min_x) continue;
                shown_sprites.add(gfx, code, color, flipped, flipped, at, y);
            }
        }
    }
    shown_sprites.draw_over(bitmap, below);
}

// --- Bio-ship's bitmap --------------------------------------------------------------------------

// The tile map holds banks of 0x2000 words: 4096 tiles for the upper half of the bitmap, column
// by column, and 4096 more for the lower half. The bank register takes any word, but only the
// banks that the ROM holds exist: the bank wraps round them.
void redraw_bioship_bitmap() {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
    const u32 words = u32(map.size() / 2);
    if (words < 0x2000 || !layers.bitmap) return;
    const u32 bank = video.bitmap_bank % (words / 0x2000);
    layers.drawn_bitmap_bank = int(video.bitmap_bank);
    const auto word_at = [&](u32 index) { return u16(map[2 * index] << 8 | map[2 * index + 1]); };
    for (u32 k = 0; k < 0x1000; ++k) {
        const int x = int(16 * (k / 16)), y = int(16 * (k % 16));
        for (u32 half = 0; half < 2; ++half) {
            const u16 word = word_at(bank * 0x2000 + half * 0x1000 + k);
            drawgfx(layers.bitmap, Machine->gfx[3], word & 0xfffu, word >> 12, false, false, x,
                    y + int(256 * half), nullptr, DRAW_OPAQUE);
        }
    }
}

}  // namespace

extern const std::span<const GraphicsDecodeEntry> nmk16_standard_graphics{standard_list};
extern const std::span<const GraphicsDecodeEntry> tharrier_graphics{tharrier_list};
extern const std::span<const GraphicsDecodeEntry> macross2_graphics{macross2_list};
extern const std::span<const GraphicsDecodeEntry> bjtwin_graphics{bjtwin_list};
extern const std::span<const GraphicsDecodeEntry> bioship_graphics{bioship_list};
extern const std::span<const GraphicsDecodeEntry> strahl_graphics{strahl_list};

// --- Video starts -------------------------------------------------------------------------------

bool nmk16_video_start() { return start_layers(TILEMAP_TYPE_OPAQUE, 32, 32, 0); }

// Urashima Mahjong's board has no background RAM: it has only the text layer and the sprites.
bool urashima_video_start() {
    start_video_state();
    new_text(32);
    return tx_layer != nullptr;
}

bool bioship_video_start() {
    if (!start_layers(TILEMAP_TYPE_PEN, 32, 32, 0)) return false;
    layers.bitmap = tracked_bitmap_create(8192, 512);
    return layers.bitmap != nullptr;
}

bool strahl_video_start() {
    if (!nmk16_video_start()) return false;
    fg_layer = tilemap_new(nmk16_fg_tile_info, nmk16_bg_scan, TILEMAP_TYPE_PEN, 16, 16, 256, 32);
    if (fg_layer) tilemap_set_clear_pen(fg_layer, 15);
    return fg_layer != nullptr;
}

bool gunnail_video_start() {
    if (!start_layers(TILEMAP_TYPE_OPAQUE, 32, 64, 64)) return false;
    tilemap_set_scroll_row_count(bg_layer, 512);
    return true;
}

bool macross2_video_start() { return start_layers(TILEMAP_TYPE_OPAQUE, 128, 64, 64); }

bool bjtwin_video_start() {
    start_video_state();
    layers.videoshift = 64;
    bg_layer = tilemap_new(bjtwin_tile_info, tilemap_map_cols, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    return bg_layer != nullptr;
}

// Vandyke's board runs the standard video with its scroll registers as whole words.
bool vandyke_video_start() {
    if (!nmk16_video_start()) return false;
    layers.scrolled_by_words = true;
    return true;
}

// --- Updates ------------------------------------------------------------------------------------

void draw_bg(Bitmap* bitmap, const Rectangle* clip) { tilemap_render(bitmap, clip, bg_layer); }

void nmk16_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_scrolls();
    draw_sprites(bitmap, clip, draw_bg);
    tilemap_render(bitmap, clip, tx_layer);
}

void urashima_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_scrolls();
    draw_sprites(bitmap, clip, [](Bitmap* under, const Rectangle* band) {
        bitmap_fill(under, Machine->pens[0], band);
    });
    tilemap_render(bitmap, clip, tx_layer);
}

void strahl_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_scrolls();
    draw_sprites(bitmap, clip, [](Bitmap* under, const Rectangle* band) {
        tilemap_render(under, band, bg_layer);
        tilemap_render(under, band, fg_layer);
    });
    tilemap_render(bitmap, clip, tx_layer);
}

// Each of the 256 lines from the Y scroll on takes the first word plus its own.
void gunnail_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const int y_scroll = gunnail_scroll_y[0];
    const int base = gunnail_row_scroll[0];
    for (u32 i = 0; i < 256; ++i) {
        tilemap_set_row_xscroll(bg_layer, int((u32(y_scroll) + i) & 0x1ff),
                                base + gunnail_row_scroll[i] - layers.videoshift);
    }
    tilemap_set_col_yscroll(bg_layer, 0, y_scroll);
    tilemap_set_row_xscroll(tx_layer, 0, -layers.videoshift);
    draw_sprites(bitmap, clip, draw_bg);
    tilemap_render(bitmap, clip, tx_layer);
}

void bjtwin_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(bg_layer, 0, -layers.videoshift);
    draw_sprites(bitmap, clip, draw_bg);
}

void bioship_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (layers.drawn_bitmap_bank != int(video.bitmap_bank)) redraw_bioship_bitmap();
    set_scrolls();
    draw_sprites(bitmap, clip, [](Bitmap* under, const Rectangle* band) {
        const auto& s = video.bitmap_scroll;
        const int x_scroll[] = {-(s[0] * 256 + s[1])}, y_scroll[] = {-(s[2] * 256 + s[3])};
        copybitmap_scroll(under, layers.bitmap, x_scroll, y_scroll, band, DRAW_OPAQUE);
        tilemap_render(under, band, bg_layer);
    });
    tilemap_render(bitmap, clip, tx_layer);
}

// Sprite RAM moves through two buffers, so what is drawn is two frames old.
void nmk16_video_eof() {
    video.sprites_older = video.sprites_newer;
    const size_t words = std::min<size_t>(sprite_words, spriteram_size / 2);
    if (spriteram16) std::copy_n(spriteram16, words, video.sprites_newer.begin());
}

// --- The board's writes -------------------------------------------------------------------------

void nmk16_bg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nmk16_bg_ram, bg_layer>(offset, data, mem_mask);
}

void nmk16_fg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nmk16_fg_ram, fg_layer>(offset, data, mem_mask);
}

void nmk16_tx_ram_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nmk16_tx_ram, tx_layer>(offset, data, mem_mask);
}

u16 nmk16_bg_ram_r(u32 offset, u16) { return nmk16_bg_ram[offset]; }
u16 nmk16_tx_ram_r(u32 offset, u16) { return nmk16_tx_ram[offset]; }

void nmk16_bg_bank_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask) || (data & 0xffu) == video.bg_bank) return;
    video.bg_bank = data & 0xffu;
    tilemap_dirty_all(bg_layer);
}

void nmk16_flip_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) screen_flip_set(bit(data, 0));
}

void nmk16_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) wrapped(video.scroll, offset) = u8(data);
}

void nmk16_fg_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) wrapped(video.fg_scroll, offset) = u8(data);
}

void nmk16_scroll_msb_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) wrapped(video.scroll, offset) = u8(data >> 8);
}

void vandyke_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.vandyke_scroll, offset), data, mem_mask);
}

void bioship_bitmap_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) wrapped(video.bitmap_scroll, offset) = u8(data >> 8);
}

void bioship_bitmap_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) video.bitmap_bank = data;
}

}  // namespace vesk
