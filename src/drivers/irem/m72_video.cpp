/*
 * Draws two scrolling tile layers and the sprites between their back and front halves. CPU writes
 * go into RAM and mark tiles stale, set colours, or fill per-line scroll tables that the draw
 * functions read later. The raster interrupt sets the line from which the next scroll writes take
 * effect, so one frame can hold several scrolls. Sprites of the main list come from a buffer
 * filled on a DMA write, not from live RAM. One of the video start functions must run before tile
 * RAM is written or anything is drawn, because it creates the two layers.
 */
#include "drivers/irem/m72_video.h"

#include "drivers/driver.h"
#include "drivers/irem/m72_audio.h"

namespace vesk {

// The first RAM feeds the foreground and the second the background; the scroll tables in `video`
// are numbered the same way.
MappedRam<u8> m72_videoram1;
MappedRam<u8> m72_videoram2;
MappedRam<u8> m72_paletteram1;
MappedRam<u8> m72_paletteram2;
MappedRam<u8> majtitle_rowscrollram;
MappedRam<u8> majtitle_spriteram2;

// Each element's four planes lie in the four quarters of its region, the highest quarter holding
// the pen's top bit. A sprite's left half comes first, then its right.
constexpr GraphicsLayout m72_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// Each plane of a sprite tile takes 256 bits: 16 rows of 8 bits for the left half, then the same
// for the right, so pixel 8 of row 0 is at bit 128.
constexpr GraphicsLayout m72_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

namespace {

constexpr int lines = 256;  // raster lines; screen line y is raster line y - 128
constexpr int first_line = 128;
constexpr u32 sprite_bytes = 0x400;

// Scrolls are kept per raster line because drawing happens after the writes: the tables remember
// what each line was meant to use.
struct {
    u16 scrollx1[lines]{};
    u16 scrolly1[lines]{};
    u16 scrollx2[lines]{};
    u16 scrolly2[lines]{};
    u32 split_line = 0;  // the first line that a scroll write changes
    u16 raster_irq_position = 0;
    bool video_off = false;
    bool rowscroll_enable = false;
    // Vector of the frame interrupt; the raster interrupt uses this value plus 2.
    int irq_base = 0;
    // The list as it stood at the last DMA write, so changes to sprite RAM stay unseen until the
    // next one.
    u8 sprite_buffer[sprite_bytes]{};
} video;

Tilemap* background;
Tilemap* foreground;
// Added to the horizontal scrolls when a layer is drawn; the tables hold the values as written.
int xadjust = 0;

// --- Tiles --------------------------------------------------------------------------------------

// The two ways the boards lay out a tile's four bytes.
enum class TileFormat { early, late };

// Decodes the four bytes of one tile; `index` is the tile's place in RAM, so the mapper alone
// decides where it appears.
template <TileFormat Format, MappedRam<u8>& Ram, int GfxSet>
void tile_info(u32 index) {
    const u8 b0 = Ram[4 * index];
    const u8 b1 = Ram[4 * index + 1];
    const u8 b2 = Ram[4 * index + 2];
    const u8 b3 = Ram[4 * index + 3];
    if constexpr (Format == TileFormat::early) {
        // Bit 7 wins over bit 6, so 0xc0 gives group 2. The code has 14 bits here, as the top two
        // bits of `b1` are flips: `b0` 0x34 with `b1` 0x52 is tile 0x1234 with one flip.
        const u32 group = bit(b2, 7) ? 2 : bit(b2, 6) ? 1 : 0;
        tile_info_set(GfxSet, make_word(b1 & 0x3f, b0), b2 & 15,
                      tile_flips(bit(b1, 6), bit(b1, 7)) | TILEINFO_SPLIT(group));
    } else {
        // Here `b1` is all code, giving 16 bits, and the flips and group bits move to `b2` and
        // `b3`.
        const u32 group = bit(b3, 0) ? 2 : bit(b2, 7) ? 1 : 0;
        tile_info_set(GfxSet, make_word(b1, b0), b2 & 15,
                      tile_flips(bit(b2, 5), bit(b2, 6)) | TILEINFO_SPLIT(group));
    }
}

// Which pens of each group are clear in the front half and in the back: group 0 lies wholly
// behind the sprites, group 1 puts pens 8-15 before them, group 2 every pen but 0.
struct SplitMasks {
    u32 front;
    u32 back;
};
// The two masks of a background group are complements, so each pen is drawn in exactly one half
// and the layer leaves no holes.
constexpr SplitMasks background_masks[] = {{0xffff, 0x0000}, {0x00ff, 0xff00}, {0x0001, 0xfffe}};
// Pen 0 is clear in both halves of every group, which lets the background show through the
// foreground.
constexpr SplitMasks foreground_masks[] = {{0xffff, 0x0001}, {0x00ff, 0xff01}, {0x0001, 0xffff}};

// The wide background's RAM has rows of 256 tiles, of which 128 are shown.
u32 majtitle_scan_rows(u32 col, u32 row, u32, u32) { return col + row * 256; }

struct LayerSetup {
    tile_info_callback background_tile;
    tile_info_callback foreground_tile;
    int background_columns = 64;
    tile_mapper_callback background_mapper = tilemap_map_rows;
    int xadjust = 0;
};

// Registers the state, creates both layers and gives them their split masks. Returns false if
// either layer could not be created.
bool start_video(const LayerSetup& setup) {
    start_state("m72_video", video, video.scrollx1, video.scrolly1, video.scrollx2, video.scrolly2,
                video.split_line, video.raster_irq_position, video.video_off,
                video.rowscroll_enable, video.irq_base, video.sprite_buffer);
    background = tilemap_new(setup.background_tile, setup.background_mapper, TILEMAP_TYPE_SPLIT, 8,
                             8, setup.background_columns, 64);
    foreground =
        tilemap_new(setup.foreground_tile, tilemap_map_rows, TILEMAP_TYPE_SPLIT, 8, 8, 64, 64);
    if (!background || !foreground) return false;
    for (int group = 0; group < 3; ++group) {
        tilemap_set_split_masks(background, group, background_masks[group].front,
                                background_masks[group].back);
        tilemap_set_split_masks(foreground, group, foreground_masks[group].front,
                                foreground_masks[group].back);
    }
    xadjust = setup.xadjust;
    return true;
}

constexpr auto& early_bg = tile_info<TileFormat::early, m72_videoram2, 2>;
constexpr auto& early_fg = tile_info<TileFormat::early, m72_videoram1, 1>;
constexpr auto& late_bg = tile_info<TileFormat::late, m72_videoram2, 1>;
constexpr auto& late_fg = tile_info<TileFormat::late, m72_videoram1, 1>;
constexpr auto& hharry_bg = tile_info<TileFormat::early, m72_videoram2, 1>;

// --- Colours ------------------------------------------------------------------------------------

// Three planes of 0x400 bytes, red, green and blue, with colour n at offset 2n; the upper half of
// each plane mirrors the lower. The bytes hold five bits.
u8 palette_r(const MappedRam<u8>& ram, u32 offset) {
    // Odd offsets hold nothing and read 0xff. Even ones drop the mirror bit, so 0x602 reads 0x402,
    // and the three bits that are not held read as ones.
    return bit(offset, 0) ? 0xff : ram[offset & ~0x200u] | 0xe0;
}

// A write to one plane rebuilds the whole colour from all three. Offset 0x604 is stored at 0x404,
// the green of colour 2; `entry` is then 4, and red and blue come from 4 and 0x804.
void palette_w(const MappedRam<u8>& ram, u32 first_color, u32 offset, u8 data) {
    if (bit(offset, 0)) return;
    ram[offset & ~0x200u] = data;
    const u32 entry = offset & 0x1ff;
    const auto level = [&](u32 plane) {
        const u8 v = ram[plane + entry] & 0x1f;  // bits 5-7 are not held, whatever was written
        // Repeating the top bits at the bottom stretches 5 bits to the full 8: 0x1f becomes 0xff
        // and 0x10 becomes 0x84.
        return u8(v << 3 | v >> 2);
    };
    palette_set_color(first_color + (entry >> 1), level(0), level(0x400), level(0x800));
}

// --- Scrolls ------------------------------------------------------------------------------------

// A write changes its line's value and every line after it, to the bottom of the screen.
void scroll_w(u16 (&table)[lines], u32 offset, u8 data) {
    // The remainder keeps the index inside the table whatever `split_line` holds.
    const u32 first = video.split_line % lines;
    const u16 value = bit(offset, 0) ? u16((table[first] & 0x00ff) | data << 8)
                                     : u16((table[first] & 0xff00) | data);
    for (u32 line = first; line < lines; ++line) table[line] = value;
}

// Draws one half of a layer in strips of lines that share their scroll, so that a frame without
// raster effects costs one draw.
void draw_layer(Bitmap* bitmap, const Rectangle* clip, Tilemap* layer, const u16 (&x)[lines],
                const u16 (&y)[lines], u32 half) {
    int start = std::max(clip->min_y - first_line, 0);
    const int last = std::min(clip->max_y - first_line, lines - 1);
    while (start <= last) {
        int end = start;
        while (end < last && x[end + 1] == x[start] && y[end + 1] == y[start]) ++end;
        const Rectangle strip =
            clip->intersect({clip->min_x, clip->max_x, start + first_line, end + first_line});
        // The layer has one scroll at a time, so it must be set before each strip is rendered, and
        // again for the other half.
        tilemap_set_row_xscroll(layer, 0, xadjust + x[start]);
        tilemap_set_col_yscroll(layer, 0, y[start]);
        tilemap_render(bitmap, &strip, layer, half);
        start = end + 1;
    }
}

void draw_background(Bitmap* bitmap, const Rectangle* clip, u32 half) {
    draw_layer(bitmap, clip, background, video.scrollx2, video.scrolly2, half);
}

void draw_foreground(Bitmap* bitmap, const Rectangle* clip, u32 half) {
    draw_layer(bitmap, clip, foreground, video.scrollx1, video.scrolly1, half);
}

// --- Sprites ------------------------------------------------------------------------------------

struct SpriteEntry {
    int x;
    int y;
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int width;  // in tiles
    int height;
};

// Unpacks an 8-byte entry: x has 10 bits and y has 9. Sizes are powers of two from 1 to 8 tiles,
// so an `entry[5]` of 0x90 is 4 wide and 2 high.
SpriteEntry sprite_at(const u8* entry) {
    return {.x = entry[6] | (entry[7] & 3) << 8,
            .y = entry[0] | (entry[1] & 1) << 8,
            .code = make_word(entry[3], entry[2]),
            .color = entry[4] & 15u,
            .flip_x = bit(entry[5], 3),
            .flip_y = bit(entry[5], 2),
            .width = 1 << bits(entry[5], 6, 2),
            .height = 1 << bits(entry[5], 4, 2)};
}

// A sprite of width w takes up w entries: those after it are skipped.
void m72_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    for (u32 offset = 0; offset < sprite_bytes;) {
        SpriteEntry s = sprite_at(&video.sprite_buffer[offset]);
        int sx = s.x - 256;
        // The stored y counts upwards from the bottom: y 256 with height 2 puts the top at 512 -
        // 256 - 32 = 224. Mirroring that top within 512 lines gives back `s.y`, which is why the
        // flipped case uses it directly.
        int sy = 512 - s.y - 16 * s.height;
        if (flip) {
            sx = 512 - 16 * s.width - sx;
            sy = s.y;
            s.flip_x = !s.flip_x;
            s.flip_y = !s.flip_y;
        }
        for (int c = 0; c < s.width; ++c) {
            for (int r = 0; r < s.height; ++r) {
                // Codes run down a column, and columns are 8 apart whatever the height: column 1,
                // row 3 is code + 11. A flip reverses the order of the tiles as well as each tile,
                // so with width 4 the leftmost column drawn starts at code + 24.
                const u32 tile = s.code + 8 * (s.flip_x ? s.width - 1 - c : c) +
                                 (s.flip_y ? s.height - 1 - r : r);
                drawgfx(bitmap, Machine->gfx[0], tile, s.color, s.flip_x, s.flip_y, sx + 16 * c,
                        sy + 16 * r, clip, DRAW_PEN, 0);
            }
        }
        // The step may pass the end of the buffer after a wide last sprite, but an entry is only
        // read while its start lies inside.
        offset += 8 * u32(s.width);
    }
}

// The second list, read straight from its RAM: one tile wide, from the third graphics set.
void majtitle_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x;
    // The bound leaves out an incomplete entry at the end and handles an empty RAM.
    for (u32 offset = 0; offset + 8 <= majtitle_spriteram2.count(); offset += 8) {
        const u8 entry[8] = {majtitle_spriteram2[offset],     majtitle_spriteram2[offset + 1],
                             majtitle_spriteram2[offset + 2], majtitle_spriteram2[offset + 3],
                             majtitle_spriteram2[offset + 4], majtitle_spriteram2[offset + 5],
                             majtitle_spriteram2[offset + 6], majtitle_spriteram2[offset + 7]};
        SpriteEntry s = sprite_at(entry);
        int sx = s.x - 256;
        int sy = 512 - s.y - 16 * s.height;
        if (flip) {
            // 496 is 512 less one tile's 16 pixels, since the width field is ignored in this list.
            sx = 496 - sx;
            sy = s.y;
            s.flip_x = !s.flip_x;
            s.flip_y = !s.flip_y;
        }
        for (int r = 0; r < s.height; ++r) {
            const u32 tile = s.code + (s.flip_y ? s.height - 1 - r : r);
            drawgfx(bitmap, Machine->gfx[2], tile, s.color, s.flip_x, s.flip_y, sx, sy + 16 * r,
                    clip, DRAW_PEN, 0);
        }
    }
}

void port02_w(u32 offset, u8 data, bool resets_sound) {
    if (offset != 0) {
        if (data) error_log_printf("write %02x to port 03\n", data);
        return;
    }
    if (data & 0xe0) error_log_printf("write %02x to port 02\n", data);
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    // The screen flips when just one of two things holds: data bit 2 is set, or bit 0 of input
    // port 5 is clear. With both, they cancel out.
    screen_flip_set(bit(data, 2) != !bit(input_port_read(5), 0));
    video.video_off = bit(data, 3);
    // A clear bit 4 holds the sound CPU in reset and a set bit lets it run.
    if (resets_sound) cpu_drive_reset_line(1, bit(data, 4) ? LINE_CLEAR : LINE_ASSERT);
}

}  // namespace

u8 m72_palette1_r(u32 offset) { return palette_r(m72_paletteram1, offset); }
u8 m72_palette2_r(u32 offset) { return palette_r(m72_paletteram2, offset); }
void m72_palette1_w(u32 offset, u8 data) { palette_w(m72_paletteram1, 0, offset, data); }
void m72_palette2_w(u32 offset, u8 data) { palette_w(m72_paletteram2, 256, offset, data); }

void m72_videoram1_w(u32 offset, u8 data) {
    // Rewriting the same byte leaves the tile alone, sparing a needless redraw. Four bytes make a
    // tile, hence the shift by 2 below.
    if (m72_videoram1[offset] == data) return;
    m72_videoram1[offset] = data;
    tilemap_dirty_tile(foreground, offset >> 2);
}

void m72_videoram2_w(u32 offset, u8 data) {
    if (m72_videoram2[offset] == data) return;
    m72_videoram2[offset] = data;
    tilemap_dirty_tile(background, offset >> 2);
}

void m72_scrolly1_w(u32 offset, u8 data) { scroll_w(video.scrolly1, offset, data); }
void m72_scrollx1_w(u32 offset, u8 data) { scroll_w(video.scrollx1, offset, data); }
void m72_scrolly2_w(u32 offset, u8 data) { scroll_w(video.scrolly2, offset, data); }
void m72_scrollx2_w(u32 offset, u8 data) { scroll_w(video.scrollx2, offset, data); }

void m72_irq_line_w(u32 offset, u8 data) {
    u16& position = video.raster_irq_position;
    position =
        bit(offset, 0) ? u16((position & 0x00ff) | data << 8) : u16((position & 0xff00) | data);
}

// Only offset 0 starts the copy. A sprite RAM shorter than the buffer is repeated to fill it, and
// with none the buffer is zeroed.
void m72_dma_w(u32 offset, u8) {
    if (offset != 0) return;
    for (u32 i = 0; i < sprite_bytes; ++i)
        video.sprite_buffer[i] = spriteram_size ? spriteram[i % spriteram_size] : 0;
}

void m72_port02_w(u32 offset, u8 data) { port02_w(offset, data, true); }
void rtype2_port02_w(u32 offset, u8 data) { port02_w(offset, data, false); }

void majtitle_gfx_ctrl_w(u32 offset, u8 data) {
    if (offset == 1) video.rowscroll_enable = data != 0;
}

void m72_set_irq_base(int base) { video.irq_base = base; }

// The last call of a frame is the frame's interrupt; any other line may be the programmed one.
void m72_raster_interrupt() {
    // `cpu_getiloops` counts down through the frame, so this turns it into a line number counting
    // up.
    const int line = 255 - cpu_getiloops();
    if (line == 255) {
        // Scroll writes from here on change the whole table again, until the next raster
        // interrupt.
        video.split_line = 0;
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, video.irq_base);
    } else if (line == video.raster_irq_position - first_line) {
        video.split_line = u32(line + 1);
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, video.irq_base + 2);
    }
}

bool video_start_m72() {
    return start_video({.background_tile = early_bg, .foreground_tile = early_fg});
}

bool video_start_rtype2() {
    return start_video({.background_tile = late_bg, .foreground_tile = late_fg, .xadjust = -4});
}

bool video_start_majtitle() {
    return start_video({.background_tile = late_bg,
                        .foreground_tile = late_fg,
                        .background_columns = 128,
                        .background_mapper = majtitle_scan_rows,
                        .xadjust = -4});
}

bool video_start_hharry() {
    return start_video({.background_tile = hharry_bg, .foreground_tile = early_fg, .xadjust = -4});
}

bool video_start_poundfor() {
    return start_video({.background_tile = late_bg, .foreground_tile = late_fg, .xadjust = -6});
}

void video_update_m72(Bitmap* bitmap, const Rectangle* clip) {
    if (video.video_off) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    // The order decides priority: the background's front half is drawn after the sprites and so
    // also covers the foreground's back half.
    draw_background(bitmap, clip, TILEMAP_BACK);
    draw_foreground(bitmap, clip, TILEMAP_BACK);
    m72_draw_sprites(bitmap, clip);
    draw_background(bitmap, clip, TILEMAP_FRONT);
    draw_foreground(bitmap, clip, TILEMAP_FRONT);
}

// The wide background is drawn over the whole screen at once, with a scroll for each of its 512
// rows when those are enabled.
void video_update_majtitle(Bitmap* bitmap, const Rectangle* clip) {
    if (video.video_off) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const u16 scrolly = video.scrolly2[0];
    if (video.rowscroll_enable) {
        // The row count must match the scrolls set after it: 512 is 64 tile rows of 8 lines. The
        // other branch puts it back to 1.
        tilemap_set_scroll_row_count(background, 512);
        for (u32 i = 0; i < 512; ++i) {
            const u16 rowscroll =
                make_word(majtitle_rowscrollram[2 * i + 1], majtitle_rowscrollram[2 * i]);
            // Table entry `i` belongs to a position before vertical scrolling, so the scroll is
            // added to find the layer's row: entry 0x20 with scroll 0x1f0 sets row 0x10.
            tilemap_set_row_xscroll(background, int((i + scrolly) & 0x1ff),
                                    rowscroll + 256 + xadjust);
        }
    } else {
        tilemap_set_scroll_row_count(background, 1);
        tilemap_set_row_xscroll(background, 0, video.scrollx2[0] + 256 + xadjust);
    }
    tilemap_set_col_yscroll(background, 0, scrolly);
    tilemap_render(bitmap, clip, background, TILEMAP_BACK);
    draw_foreground(bitmap, clip, TILEMAP_BACK);
    // The second list goes first, so the main sprites cover it.
    majtitle_draw_sprites(bitmap, clip);
    m72_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, background, TILEMAP_FRONT);
    draw_foreground(bitmap, clip, TILEMAP_FRONT);
}

// A frame without scroll writes repeats the last values of the one before.
void video_eof_m72() {
    for (u16(*table)[lines] :
         {&video.scrollx1, &video.scrolly1, &video.scrollx2, &video.scrolly2}) {
        // The last line holds the newest value, because each scroll write fills down to the
        // bottom. Copying it upwards removes this frame's splits before the next one begins.
        for (int line = 0; line < lines - 1; ++line) (*table)[line] = (*table)[lines - 1];
    }
}

}  // namespace vesk
