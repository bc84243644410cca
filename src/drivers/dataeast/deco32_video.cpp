// The video of Data East's ARM boards: their playfields, sprite drawers and palette.
#include "drivers/dataeast/deco32_video.h"

#include <algorithm>

#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {

// These stand outside the unnamed namespace because the memory maps bind them. A board without a
// row for one leaves it unbound: Captain America has no pf4, and the other boards bind no row
// scroll.
MappedRam<u32> deco32_pf1_data;
MappedRam<u32> deco32_pf2_data;
MappedRam<u32> deco32_pf3_data;
MappedRam<u32> deco32_pf4_data;
MappedRam<u32> deco32_pf1_rowscroll;
MappedRam<u32> deco32_pf2_rowscroll;
MappedRam<u32> deco32_pf3_rowscroll;

namespace {

constexpr int pf12 = 0;  // blocks of `playfield_controls`
constexpr int pf34 = 1;

// pf1a_tilemap and pf4_tilemap are null on boards without those layers, so the write handlers test
// them before marking a tile.
Tilemap* pf1_tilemap;   // 8 x 8
Tilemap* pf1a_tilemap;  // the same RAM in 16 x 16 tiles, on Captain America
Tilemap* pf2_tilemap;
Tilemap* pf3_tilemap;
Tilemap* pf4_tilemap;

// The banks and their last values go into the saved state. The colour base and mask do not, as
// they belong to the board and are not changed while it runs.
struct {
    u32 captaven_pri = 0;
    u32 deco32_pri = 0;
    u32 pf2_bank = 0;
    u32 pf3_bank = 0;
    u32 pf4_bank = 0;
    u32 last_pf2_bank = 0;
    u32 last_pf3_bank = 0;
    u32 last_pf4_bank = 0;
    u32 pf2_colour_base = 0;  // 16 on Captain America
    u32 pf3_colour_mask = 3;  // of the colour code above bit 12, where pf3 has one there
} video;

// --- Graphics -----------------------------------------------------------------------------------

constexpr u32 half = REGION_FRACTION(1, 2);
constexpr u32 quarter = REGION_FRACTION(1, 4);
// Each half of the region gives two planes, eight bits apart, so a tile of four planes needs both
// halves.
constexpr std::array<u32, MAX_GFX_PLANES> two_planes{half + 8, half, 8, 0};

constexpr GraphicsLayout layout_1 = deco16_two_byte_layout(8, half, two_planes);
constexpr GraphicsLayout layout_2 = deco16_two_byte_layout(16, half, two_planes);
// Two planes come from each quarter, eight in all, which makes 256 colours a tile. The ROM lists
// spread their chips over the quarters to suit.
constexpr GraphicsLayout layout_3 = deco16_two_byte_layout(
    16, quarter,
    {REGION_FRACTION(3, 4) + 8, REGION_FRACTION(3, 4), half + 8, half, quarter + 8, quarter, 8, 0},
    8);
// All four planes lie in one 32-bit word, a byte each, so the region is not split and its whole
// length counts as tiles.
constexpr GraphicsLayout layout_4 = deco16_four_byte_layout(WHOLE_REGION, {16, 0, 24, 8});

// A byte a pixel: four bits of it each, the low ones or the high ones.
constexpr GraphicsLayout byte_pixel_layout(std::array<u32, MAX_GFX_PLANES> planes) {
    // The x offsets run 24, 16, 8, 0 and then start again 32 bits further on, so each group of
    // four pixels is read from its last byte to its first. A row is 128 bits, and 16 rows make
    // 2,048 bits, or 256 bytes a tile.
    return {.width = 16,
            .height = 16,
            .total = WHOLE_REGION,
            .planes = 4,
            .plane_offset = planes,
            .x_offset = steps(24, 4, -8).repeated(4, 32),
            .y_offset = steps(0, 16, 128),
            .element_increment = 2048};
}

constexpr GraphicsLayout layout_5 = byte_pixel_layout({0, 1, 2, 3});
constexpr GraphicsLayout layout_6 = byte_pixel_layout({4, 5, 6, 7});

// The code picks graphics by place in this list: 0 for 8 x 8 tiles, 1 for 16 x 16, 2 for pf3 and 3
// for sprites. The last two numbers are the first colour and the count of colour codes: sprites
// have colours 0 to 511, GFX1 512 to 1,023, and GFX2, with 4 codes of 256, 1,024 to 2,047.
constexpr GraphicsDecodeEntry captaven_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_1, 512, 32},
    {REGION_TYPE_GFX1, 0, &layout_2, 512, 32},
    {REGION_TYPE_GFX2, 0, &layout_3, 1024, 4},
    {REGION_TYPE_GFX3, 0, &layout_4, 0, 32},
};

// pf3 and pf4 both draw from entry 2. It has 32 codes of 16 colours, so a four-bit colour code
// fits whole, and video_start_fghthist widens the mask to 15 for it.
constexpr GraphicsDecodeEntry fghthist_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_1, 0, 16},
    {REGION_TYPE_GFX1, 0, &layout_2, 256, 16},
    {REGION_TYPE_GFX2, 0, &layout_2, 512, 32},
    {REGION_TYPE_GFX3, 0, &layout_4, 1024, 128},
};

// Entry 2 has 4 codes of 256 colours, so the default mask of 3 keeps the colour codes of pf3 and
// pf4 in range.
constexpr GraphicsDecodeEntry dragngun_graphics[] = {
    {REGION_TYPE_GFX1, 0, &layout_1, 512, 16}, {REGION_TYPE_GFX2, 0, &layout_2, 768, 16},
    {REGION_TYPE_GFX3, 0, &layout_3, 1024, 4}, {REGION_TYPE_GFX4, 0, &layout_5, 0, 32},
    {REGION_TYPE_GFX4, 0, &layout_6, 0, 32},
};

// --- Tiles --------------------------------------------------------------------------------------

void pf1_tile(u32 index) {
    // Twelve bits of tile number and four of colour: 0x3045 is tile 0x045 in colour 3.
    const u32 word = deco32_pf1_data[index];
    tile_info_set(0, word & 0xfff, bits(word, 12, 4));
}

void pf1a_tile(u32 index) {
    const u32 word = deco32_pf1_data[index];
    tile_info_set(1, word & 0xfff, bits(word, 12, 4));
}

void pf2_tile(u32 index) {
    const u32 word = deco32_pf2_data[index];
    // On Captain America the base of 16 puts this layer in the upper half of the 32 colour codes,
    // apart from pf1: 0x2010 is tile 0x010 in colour 18.
    tile_info_set(1, (word & 0xfff) + video.pf2_bank, bits(word, 12, 4) + video.pf2_colour_base);
}

void captaven_pf3_tile(u32 index) {
    const u32 word = deco32_pf3_data[index];
    // Fourteen bits of tile number leave two for the colour. The bank is 0 or 0x4000, so the sum
    // reaches tiles that the word alone cannot name.
    tile_info_set(2, (word & 0x3fff) + video.pf3_bank, bits(word, 14, 2));
}

void pf3_tile(u32 index) {
    const u32 word = deco32_pf3_data[index];
    // The bank has no bits below bit 12, so the OR joins it to the tile number without overlap.
    tile_info_set(2, (word & 0xfff) | video.pf3_bank, bits(word, 12, 4) & video.pf3_colour_mask);
}

void pf4_tile(u32 index) {
    const u32 word = deco32_pf4_data[index];
    tile_info_set(2, (word & 0xfff) | video.pf4_bank, bits(word, 12, 4) & video.pf3_colour_mask);
}

template <MappedRam<u32>& Ram>
bool merge_changed(u32 offset, u32 data, u32 mem_mask) {
    u32& word = Ram[offset];
    // The old value is kept for the comparison, so a write that leaves the word as it was causes
    // no redraw.
    const u32 before = word;
    combine_data(word, data, mem_mask);
    return word != before;
}

// The 16 x 16 front layer shows the first 1,024 words only.
void pf1_dirty(u32 index) {
    tilemap_dirty_tile(pf1_tilemap, index);
    // This layer has 32 x 32 tiles, so an index from 1,024 up lies outside it, though inside the
    // 64 x 32 of pf1_tilemap.
    if (pf1a_tilemap && index < 1024) tilemap_dirty_tile(pf1a_tilemap, index);
}

void start_state_and_blocks() {
    playfield_controls_start();
    start_state("deco32_video", video, video.captaven_pri, video.deco32_pri, video.pf2_bank,
                video.pf3_bank, video.pf4_bank, video.last_pf2_bank, video.last_pf3_bank,
                video.last_pf4_bank);
}

// A bank that changed since the last frame redraws its layer.
void refresh_bank(u32 bank, u32& last, Tilemap* layer) {
    // The tile functions add the bank when a tile is fetched, so tiles fetched earlier would keep
    // the old one. On Fighter's History the bank is 0x1000 against a last value of 0, so the first
    // frame redraws pf2 and the next ones do not.
    if (bank != last && layer) tilemap_dirty_all(layer);
    last = bank;
}

const PlayfieldControl& block(int n) { return playfield_controls[n]; }

// --- Sprites ------------------------------------------------------------------------------------

int signed_9(u32 value) { return int(value & 0x1ff) - (bit(value, 8) ? 0x200 : 0); }

int wide_x(u32 value) {
    const int x = int(value & 0x1ff);
    // All 320 columns have to stay reachable, so the wrap comes at 320 and not at 256: 319 stays,
    // 320 becomes -192 and 511 becomes -1, which lets a sprite slide in from the left.
    return x >= 320 ? x - 512 : x;
}

// Blocks of w columns by h rows of tiles, the last entry first; above every layer, or hidden
// where the top layer drew. The list's 256 entries of at most 15 x 15 tiles bound the work.
void captaven_drawsprites(Bitmap* bitmap) {
    if (!buffered_spriteram32) return;
    const GraphicsElement* const gfx = Machine->gfx[3];
    const Rectangle& clip = Machine->visible_area;
    const bool flipped = screen_flipped_x != 0;
    const bool odd_frame = cpu_frame_number() & 1;
    const std::span<const u32> list{buffered_spriteram32, spriteram_size / 4};
    walk_sprites<4>(list,
                    [&](auto entry) {
                        const u32 code = entry[3] & 0xffff;
                        if (entry[0] == 0x108 && code == 0) return;
                        // Bit 13 makes a sprite flicker, by leaving it out of the odd frames.
                        if (bit(entry[0], 13) && odd_frame) return;
                        int y = int(entry[0] & 0x1ff);
                        if (y >= 256) y -= 512;
                        int x = wide_x(entry[1]);
                        // Both bits are inverted: a clear bit is what asks for the flip.
                        bool flip_x = !bit(entry[0], 14);
                        bool flip_y = !bit(entry[0], 15);
                        // A width or height of 0 draws nothing, since the loops below do not run
                        // then.
                        const int w = int(bits(entry[2], 8, 4));
                        const int h = int(bits(entry[2], 12, 4));
                        // A flipped screen mirrors the whole block, so that its far corner
                        // becomes its first: a block wider or taller than a tile starts that
                        // many tiles further left and up.
                        if (flipped) {
                            // 304 and 240 are 320 and 256 less one tile. A block two tiles wide at
                            // x 0 moves to 288, with its second tile at 304. The max keeps a width
                            // of 0 from adding 16.
                            x = 304 - x - 16 * std::max(w - 1, 0);
                            y = 240 - y - 16 * std::max(h - 1, 0);
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        const int dx = flip_x ? -16 : 16;
                        // The block covers the same pixels either way, and the flip reverses the
                        // order of its columns. With x 100 and w 3, columns 0 to 2 go to 132, 116
                        // and 100 from an x0 of 84, or, flipped, to 100, 116 and 132 from an x0 of
                        // 148.
                        const int x0 = flip_x ? x + 16 * w : x - 16;
                        const int dy = flip_y ? -16 : 16;
                        const int y0 = flip_y ? y + 16 * h : y - 16;
                        // The top layer is rendered with priority 1, and the mask 2 has the bit
                        // for that value, so the layer hides the sprite there. A mask of 0 lets
                        // nothing hide it.
                        const u32 mask = bit(entry[2], 5) ? 0 : 2;
                        for (int c = 0; c < w; ++c) {
                            const int tile_x = (w - c) * dx + x0;
                            if (tile_x + 15 < clip.min_x || tile_x > clip.max_x) continue;
                            for (int r = 0; r < h; ++r) {
                                const int tile_y = (h - r) * dy + y0;
                                if (tile_y + 15 < clip.min_y || tile_y > clip.max_y) continue;
                                // Codes run down a column before they go on to the next: with h 2,
                                // row 0 of column 1 is code + 2.
                                pdrawgfx(bitmap, gfx, code + u32(r + h * c), bits(entry[2], 0, 5),
                                         flip_x, flip_y, tile_x, tile_y, &clip, DRAW_PEN, 0, mask);
                            }
                        }
                    },
                    {.backwards = true});
}

// Columns of 1 to 8 tiles drawn from the lowest up, in list order; no screen flip.
void fghthist_drawsprites(Bitmap* bitmap) {
    const GraphicsElement* const gfx = Machine->gfx[3];
    const Rectangle& clip = Machine->visible_area;
    const bool odd_frame = cpu_frame_number() & 1;
    const std::span<const u32> list{spriteram32, spriteram_size / 4};
    walk_sprites<4>(list, [&](auto entry) {
        if (bit(entry[0], 12) && odd_frame) return;
        const int y = signed_9(entry[0]);
        const int x = wide_x(entry[2]);
        // The two size bits give 1, 2, 4 or 8 tiles, and n is one less, so it serves as a mask
        // that rounds the code down to a multiple of the size: 0x1236 with 4 tiles starts at
        // 0x1234.
        const u32 n = (1u << bits(entry[0], 9, 2)) - 1;
        const u32 base = (entry[1] & 0xffff) & ~n;
        const bool rising = !bit(entry[0], 14);
        const bool flip_x = !bit(entry[0], 13);
        for (u32 k = 0; k <= n; ++k) {
            // k counts from the bottom tile. With 4 tiles from 0x1234, a rising column has 0x1234
            // at y + 48 and 0x1237 at y, and the other kind has them the other way round. Rising
            // is also the tiles' vertical flip, so the whole column is turned over.
            const u32 code = rising ? base + k : base + n - k;
            drawgfx(bitmap, gfx, code, bits(entry[2], 9, 4), flip_x, rising, x, y + 16 * int(n - k),
                    &clip, DRAW_PEN, 0);
        }
    });
}

// One tile an entry of four words, from a list read through the wrapping RAM of its row. Flipped,
// the screen mirrors the tile's place and its flip, as on the boards' other sprites.
void dragngun_drawsprites(Bitmap* bitmap) {
    const GraphicsElement* const gfx = Machine->gfx[3];
    const Rectangle& clip = Machine->visible_area;
    const MappedRam<u32> list{spriteram32, spriteram_size};
    // Without sprite RAM there is no list to index.
    if (list.count() == 0) return;
    const bool flipped = screen_flipped_x != 0;
    const bool odd_frame = cpu_frame_number() & 1;
    for (u32 p = 0; p + 4 <= list.count(); p += 4) {
        const u32 code = (list[p + 4] & 0xff) << 8 | (list[p + 5] & 0xff);
        if (list[p + 3] == 0x108 && code == 0) continue;
        if (bit(list[p + 3], 12) && odd_frame) continue;
        int y = int(list[p + 3] & 0x1ff);
        if (y >= 256) y -= 512;
        int x = wide_x(list[p + 2]);
        bool flip_x = !bit(list[p], 14);
        bool flip_y = false;
        if (flipped) {
            // A sprite here is a single 16 x 16 tile, so no block size enters the mirror: x 0
            // becomes 304.
            x = 304 - x;
            y = 240 - y;
            flip_x = !flip_x;
            flip_y = true;
        }
        drawgfx(bitmap, gfx, code, bits(list[p + 2], 0, 5), flip_x, flip_y, x, y, &clip, DRAW_PEN,
                0);
    }
}

// --- Scrolling ----------------------------------------------------------------------------------

// Captain America's: the column bit adds the table's word 512 to the y scroll, and the row bit
// gives a scroll to each band of rows from the table's first words.
void captaven_scroll(Tilemap* tilemap, u16 x, u16 y, bool columns, bool rows, u32 row_code,
                     const MappedRam<u32>& table, int most_rows = 512) {
    if (!tilemap) return;
    const bool has_table = table.count() != 0;
    // The sum wraps at 16 bits, as the register does. The column bit gives one offset to the whole
    // layer, not one to each column.
    if (columns && has_table) y = u16(y + table[512]);
    tilemap_set_scroll_col_count(tilemap, 1);
    tilemap_set_col_yscroll(tilemap, 0, y);
    if (rows && has_table) {
        // The layer's height in lines bounds the bands: pf1, with 32 rows of 8 lines, is given
        // 256, and the 16 x 16 layers keep the 512.
        const int count = std::min(scroll_band_count(ScrollBands::tile_rows, row_code), most_rows);
        tilemap_set_scroll_row_count(tilemap, count);
        for (int i = 0; i < count; ++i) {
            tilemap_set_row_xscroll(tilemap, i, u16(x + table[u32(i)]));
        }
    } else {
        // The count goes back to 1, or the bands of an earlier frame would go on scrolling the
        // layer.
        tilemap_set_scroll_row_count(tilemap, 1);
        tilemap_set_row_xscroll(tilemap, 0, x);
    }
}

// The scroll pairs of the four layers, each as one.
void scroll_four_layers() {
    const PlayfieldControl& a = block(pf12);
    const PlayfieldControl& b = block(pf34);
    apply_playfield_scroll(pf1_tilemap, {.x = a[1], .y = a[2]});
    apply_playfield_scroll(pf2_tilemap, {.x = a[3], .y = a[4]});
    apply_playfield_scroll(pf3_tilemap, {.x = b[1], .y = b[2]});
    apply_playfield_scroll(pf4_tilemap, {.x = b[3], .y = b[4]});
}

template <tile_info_callback Pf3Tile, bool Pf4>
bool create_layers() {
    pf1_tilemap = tilemap_new(pf1_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    pf2_tilemap = tilemap_new(pf2_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    pf3_tilemap = tilemap_new(Pf3Tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    // pf4 is drawn first where it exists, so it is opaque and covers what the last frame left. The
    // null also clears a pointer that another machine's start may have set.
    pf4_tilemap = Pf4 ? tilemap_new(pf4_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32)
                      : nullptr;
    if (!pf1_tilemap || !pf2_tilemap || !pf3_tilemap || (Pf4 && !pf4_tilemap)) return false;
    for (Tilemap* layer : {pf1_tilemap, pf2_tilemap, pf3_tilemap}) tilemap_set_clear_pen(layer, 0);
    return true;
}

}  // namespace

const std::span<const GraphicsDecodeEntry> captaven_gfxdecodeinfo = captaven_graphics;
const std::span<const GraphicsDecodeEntry> fghthist_gfxdecodeinfo = fghthist_graphics;
const std::span<const GraphicsDecodeEntry> dragngun_gfxdecodeinfo = dragngun_graphics;

// --- Handlers -----------------------------------------------------------------------------------

void deco32_palette_w(u32 offset, u32 data, u32 mem_mask) {
    // The merge comes first, so a write of part of the word keeps the rest of the colour. Red is
    // in the lowest byte, then green, then blue: 0x00ff8040 is red 0x40, green 0x80 and blue 0xff.
    combine_data(paletteram32[offset], data, mem_mask);
    const u32 word = paletteram32[offset];
    palette_set_color(offset, u8(word), u8(word >> 8), u8(word >> 16));
}

void deco32_pf1_data_w(u32 offset, u32 data, u32 mem_mask) {
    if (merge_changed<deco32_pf1_data>(offset, data, mem_mask)) {
        // The index is wrapped to the size of the RAM, so it names a tile that the layer has.
        pf1_dirty(offset % deco32_pf1_data.count());
    }
}

void deco32_pf2_data_w(u32 offset, u32 data, u32 mem_mask) {
    if (merge_changed<deco32_pf2_data>(offset, data, mem_mask))
        tilemap_dirty_tile(pf2_tilemap, offset);
}

void deco32_pf3_data_w(u32 offset, u32 data, u32 mem_mask) {
    if (merge_changed<deco32_pf3_data>(offset, data, mem_mask))
        tilemap_dirty_tile(pf3_tilemap, offset);
}

void deco32_pf4_data_w(u32 offset, u32 data, u32 mem_mask) {
    if (merge_changed<deco32_pf4_data>(offset, data, mem_mask) && pf4_tilemap) {
        tilemap_dirty_tile(pf4_tilemap, offset);
    }
}

void deco32_pf12_control_w(u32 offset, u32 data, u32 mem_mask) {
    // The control registers are 16 bits wide and lie in the low half of each 32-bit word, so the
    // high half of data and mask is cut off.
    playfield_control_w<pf12>(offset, u16(data), u16(mem_mask));
}
void deco32_pf34_control_w(u32 offset, u32 data, u32 mem_mask) {
    playfield_control_w<pf34>(offset, u16(data), u16(mem_mask));
}
u32 deco32_pf12_control_r(u32 offset, u32) { return wrapped(playfield_controls[pf12], offset); }
u32 deco32_pf34_control_r(u32 offset, u32) { return wrapped(playfield_controls[pf34], offset); }

void captaven_pri_w(u32, u32 data, u32 mem_mask) {
    combine_data(video.captaven_pri, data, mem_mask);
}
void deco32_pri_w(u32, u32 data, u32 mem_mask) { combine_data(video.deco32_pri, data, mem_mask); }

// --- Starts -------------------------------------------------------------------------------------

bool video_start_captaven() {
    start_state_and_blocks();
    video.pf2_colour_base = 16;
    pf1a_tilemap = tilemap_new(pf1a_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    if (!pf1a_tilemap || !create_layers<captaven_pf3_tile, false>()) return false;
    tilemap_set_clear_pen(pf1a_tilemap, 0);
    return true;
}

bool video_start_fghthist() {
    start_state_and_blocks();
    video.pf3_colour_mask = 15;
    // pf1_dirty tests this pointer, so it must not keep a layer from another machine's start.
    pf1a_tilemap = nullptr;
    return create_layers<pf3_tile, true>();
}

bool video_start_dragngun() {
    start_state_and_blocks();
    pf1a_tilemap = nullptr;
    return create_layers<pf3_tile, true>();
}

// Its tilemaps serve nothing that it draws, but a start that cannot make them fails.
bool video_start_tattass() { return video_start_dragngun(); }

void video_eof_captaven() { spriteram32_buffer_w(); }

// --- Frames -------------------------------------------------------------------------------------

void video_update_captaven(Bitmap* bitmap, const Rectangle* clip) {
    const PlayfieldControl& a = block(pf12);
    const PlayfieldControl& b = block(pf34);
    // The flip is set before anything is drawn, because captaven_drawsprites reads it to place its
    // blocks.
    screen_flip_set(control_flip_bit(a));

    // Registers 5 and 6 hold a byte for each layer, pf1 in the low one and pf2 in the high one, so
    // pf2's bits are pf1's moved up by 8.
    const bool pf1_columns = bit(a[6], 5);
    const bool pf1_rows = bit(a[6], 6);
    const u32 pf1_code = bits(a[5], 3, 3);
    captaven_scroll(pf1_tilemap, a[1], a[2], pf1_columns, pf1_rows, pf1_code, deco32_pf1_rowscroll,
                    256);
    captaven_scroll(pf1a_tilemap, a[1], a[2], pf1_columns, pf1_rows, pf1_code,
                    deco32_pf1_rowscroll);
    // The subtraction wraps at 16 bits: a scroll of 32 becomes 0xffc0, which is -64.
    const u16 pf2_y = video.captaven_pri == 200 ? u16(a[4] - 96) : a[4];
    captaven_scroll(pf2_tilemap, a[3], pf2_y, bit(a[6], 13), bit(a[6], 14), bits(a[5], 11, 3),
                    deco32_pf2_rowscroll);
    // pf3 takes its scroll from registers 3 and 4 of its block here, where scroll_four_layers
    // takes it from 1 and 2.
    captaven_scroll(pf3_tilemap, b[3], b[4], bit(b[6], 5), bit(b[6], 6), bits(b[5], 3, 3),
                    deco32_pf3_rowscroll);

    video.pf3_bank = bit(b[7], 5) ? 0x4000 : 0;
    refresh_bank(video.pf3_bank, video.last_pf3_bank, pf3_tilemap);

    // The sprites are tested against this map, so the last frame's marks have to go before the
    // layers write new ones.
    bitmap_fill(priority_map, 0, clip);
    const bool pf2_on = bit(a[5], 15);
    const bool pf3_on = bit(b[5], 7);
    const bool pf2_below = bit(video.deco32_pri, 0);
    Tilemap* const bottom = pf2_below ? pf2_tilemap : pf3_tilemap;
    Tilemap* const top = pf2_below ? pf3_tilemap : pf2_tilemap;
    // Every pixel has to be covered, or the last frame would show through: the bottom layer is
    // drawn without transparency, and black stands in when it is switched off.
    if (pf2_below ? pf2_on : pf3_on) {
        tilemap_render(bitmap, clip, bottom, TILEMAP_IGNORE_TRANSPARENCY, 0);
    } else {
        bitmap_fill(bitmap, palette_black_pen(), clip);
    }
    if (pf2_below ? pf3_on : pf2_on) tilemap_render(bitmap, clip, top, 0, 1);

    captaven_drawsprites(bitmap);
    // This layer comes after the sprites and so covers them. Bit 7 of register 6 chooses the 8 x 8
    // tiles over the 16 x 16 ones.
    if (bit(a[5], 7)) tilemap_render(bitmap, clip, bit(a[6], 7) ? pf1_tilemap : pf1a_tilemap);
}

void video_update_fghthist(Bitmap* bitmap, const Rectangle* clip) {
    scroll_four_layers();
    // The bank is the same in every frame, and has pf2 use the tiles from 0x1000 up.
    video.pf2_bank = 0x1000;
    refresh_bank(video.pf2_bank, video.last_pf2_bank, pf2_tilemap);
    tilemap_render(bitmap, clip, pf4_tilemap);
    tilemap_render(bitmap, clip, pf3_tilemap);
    tilemap_render(bitmap, clip, pf2_tilemap);
    // Drawing order alone places the sprites, above pf2 and below pf1; no priority map is used.
    fghthist_drawsprites(bitmap);
    tilemap_render(bitmap, clip, pf1_tilemap);
}

void video_update_dragngun(Bitmap* bitmap, const Rectangle* clip) {
    scroll_four_layers();
    const u16 pf12_banks = block(pf12)[7];
    const u16 pf34_banks = block(pf34)[7];
    // One register holds both banks, pf3's in bits 5 to 7 and pf4's in bits 13 to 15, and both
    // move to bits 12 to 14 of the tile number: 0x2040 gives 0x2000 for pf3 and 0x1000 for pf4.
    video.pf3_bank = u32(pf34_banks & 0xe0) << 7;
    video.pf4_bank = u32(pf34_banks >> 1) & 0x7000;
    video.pf2_bank = pf12_banks & 0x7000u;
    // The refreshes come after the new banks are in place and before the layers are rendered, so a
    // change shows in the same frame.
    refresh_bank(video.pf2_bank, video.last_pf2_bank, pf2_tilemap);
    refresh_bank(video.pf3_bank, video.last_pf3_bank, pf3_tilemap);
    refresh_bank(video.pf4_bank, video.last_pf4_bank, pf4_tilemap);
    tilemap_render(bitmap, clip, pf4_tilemap);
    tilemap_render(bitmap, clip, pf3_tilemap);
    tilemap_render(bitmap, clip, pf2_tilemap);
    tilemap_render(bitmap, clip, pf1_tilemap);
    dragngun_drawsprites(bitmap);
}

// Only the text layer shows, drawn in the user interface's font: a word of 0 is character 0, any
// other the character 28 further on.
void video_update_tattass(Bitmap* bitmap, const Rectangle*) {
    // The layer has 32 rows of 64 characters, 8 pixels each way: word 70 goes to x 48, y 8.
    for (u32 i = 0; i < 2048; ++i) {
        const u32 word = deco32_pf1_data[i];
        ui_draw_character(bitmap, word ? word + 28 : 0, int(8 * (i % 64)), int(8 * (i / 64)));
    }
}

}  // namespace vesk
