// The cassette system's video. Characters, sprites, background tiles and the object are decoded
// again from RAM as the game writes them, once a frame and only those that changed. The update
// also raises the coin NMI and kicks the watchdog, as the board's frame logic does.
#include "drivers/dataeast/decocass_video.h"

#include <algorithm>
#include <utility>

#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"
#include "video/gfx.h"

namespace vesk {

MappedRam<u8> decocass_charram;
MappedRam<u8> decocass_fgvideoram;
MappedRam<u8> decocass_colorram;
MappedRam<u8> decocass_tileram;
MappedRam<u8> decocass_objectram;

namespace {

// --- Graphics -----------------------------------------------------------------------------------

constexpr u32 charram_start = 0x6000;
constexpr u32 tileram_start = 0xd000;
constexpr u32 objectram_start = 0xd800;
// The cells in the 32 by 32 background map. Tile RAM below this offset holds both map codes and
// tile graphics.
constexpr u32 background_map_size = 0x400;

// Characters and sprites are two views of the same RAM, which is why decocass_charram_w marks one
// of each.
constexpr auto decocass_charlayout = three_plane_layout(8, 1024, 65536);
constexpr auto decocass_spritelayout = three_plane_layout(16, 256, 65536);
// Sixteen tiles that the high nibble of a map byte can choose, and tile 16 for the cells that
// belong to the other half. tile_dirty has no entry for that last one.
constexpr auto decocass_tilelayout = nibble_column_tile_layout(17, 8196, 8192, 4);

// 64 rows of 16 bytes, the bottom row first; each element is one half of every row, its last
// byte leftmost.
constexpr BitOffsets object_columns() {
    BitOffsets columns = steps(56, 8);
    for (int byte = 6; byte >= 0; --byte) columns = columns + steps(u32(byte) * 8, 8);
    return columns;
}

// The second element starts 64 bits on, at the other 8 bytes of the same rows. It is the left half
// of the picture: decocass_draw_object puts element 0 64 pixels to its right.
constexpr GraphicsLayout decocass_objlayout{.width = 64,
                                            .height = 64,
                                            .total = 2,
                                            .planes = 1,
                                            .plane_offset = {0},
                                            .x_offset = object_columns(),
                                            .y_offset = steps(63 * 128, 64, -128),
                                            .element_increment = 64};

// One pixel wide and four long, solid when the top bit of the program's last byte is set.
constexpr GraphicsLayout decocass_missilelayout{.width = 4,
                                                .height = 1,
                                                .total = 1,
                                                .planes = 1,
                                                .plane_offset = {0},
                                                .x_offset = {0, 0, 0, 0},
                                                .y_offset = {0},
                                                .element_increment = 8};

// These values index both decocass_gfxdecodeinfo and Machine->gfx, so their order must match that
// of the table's entries.
enum GfxSet { CHARACTERS, SPRITES, TILES, OBJECT, MISSILE };

}  // namespace

// The last two numbers are the first colour table entry and the count of colour sets. Tiles take
// entries 32 to 47 and the object 48 to 55, the ranges that palette_init_decocass fills specially.
const std::array<GraphicsDecodeEntry, 5> decocass_gfxdecodeinfo{{
    {REGION_TYPE_CPU1, charram_start, &decocass_charlayout, 0, 4},
    {REGION_TYPE_CPU1, charram_start, &decocass_spritelayout, 0, 4},
    {REGION_TYPE_CPU1, tileram_start, &decocass_tilelayout, 32, 2},
    {REGION_TYPE_CPU1, objectram_start, &decocass_objlayout, 48, 4},
    {REGION_TYPE_CPU1, 0xffff, &decocass_missilelayout, 0, 8},
}};

namespace {

// --- State --------------------------------------------------------------------------------------

struct {
    // Frames for which frame_duties still kicks the watchdog once bit 2 of watchdog_flip is set.
    int watchdog_count = 0;
    u8 watchdog_flip = 0;
    u8 color_missiles = 0;
    // Bit 1 picks the horizontal and bit 2 the vertical half of the background plane, bit 3 shows
    // the background, bit 5 puts it behind the object and centre line, and bit 7 shows the object.
    u8 mode_set = 0;
    u8 back_h_shift = 0;
    u8 back_vl_shift = 0;
    u8 back_vr_shift = 0;
    u8 part_h_shift = 0;
    u8 part_v_shift = 0;
    // Shared by several layers: bit 0 is the character colour, bit 1 the sprite colour, bit 7 the
    // tile colour, bits 4 to 7 the object colour and also the centre line's, and bits 0 and 1
    // again choose the centre line's rows.
    u8 color_center_bot = 0;
    u8 center_h_shift_space = 0;
    u8 center_v_shift = 0;
} video;

// Elements to decode again: 0 clean, 1 written, 2 decoded in this frame.
struct {
    std::array<u8, 256> sprite_dirty{};
    // The one array that uses state 2, because a character decoded once may have many cells to
    // redraw.
    std::array<u8, 1024> char_dirty{};
    std::array<u8, 16> tile_dirty{};
    bool object_dirty = false;
    Tilemap* fg_tilemap = nullptr;
    Tilemap* bg_tilemap_l = nullptr;  // the upper half
    Tilemap* bg_tilemap_r = nullptr;  // the lower half, drawn upside down
    Rectangle bg_tilemap_l_clip;
    Rectangle bg_tilemap_r_clip;
} layers;

constexpr bool bit7_set(u32 offset) { return bit(offset, 7); }

// What is decoded from RAM is no part of a state, so a loaded one decodes it all again.
void decode_everything() {
    // Marking is enough: the decoding itself waits for the next decocass_decode_modified, when the
    // RAM has its loaded contents.
    layers.sprite_dirty.fill(1);
    layers.char_dirty.fill(1);
    layers.tile_dirty.fill(1);
    layers.object_dirty = true;
    tilemap_dirty_all(ALL_TILEMAPS);
}

// --- Tilemaps -----------------------------------------------------------------------------------

constexpr u32 transposed(u32 offset) { return (offset >> 5) + (offset & 31) * 32; }

// Columns are stored right to left, each from the top down: the top left cell is index 31 * 32 =
// 992, and index 0 is the top right one.
u32 fgvideoram_scan_cols(u32 col, u32 row, u32, u32) { return row + (31 - (col & 31)) * 32; }

// The background map's cells, by column and row of the whole 512 x 512 plane.
constexpr std::array<u16, 1024> tile_offset = [] {
    std::array<u16, 1024> offsets{};
    for (u32 column = 0; column < 32; ++column) {
        for (u32 row = 0; row < 32; ++row) {
            // Rows 8 to 15 of each 16 have bit 7 set and run backwards, which fits the lower half
            // being drawn upside down. Column 17, row 10 gives 128 + 7 - 2 = 133, plus 8 * 14 =
            // 112, plus 256, so cell 501. The row and column bits land in separate places, so no
            // two cells share an offset.
            const u32 in_block = bit(row, 3) ? 128 + 7 - (row & 7) : (row & 7);
            offsets[column * 32 + row] = u16((bit(row, 4) ? 512 : 0) + in_block +
                                             8 * (15 - (column & 15)) + 256 * (column >> 4));
        }
    }
    return offsets;
}();

u32 bgvideoram_scan_cols(u32 col, u32 row, u32, u32) {
    return tile_offset[(col & 31) * 32 + (row & 31)];
}

void get_fg_tile_info(u32 index) {
    // The code has ten bits, eight from video RAM and two from colour RAM: bytes 0x41 and 0x02
    // give character 0x241.
    tile_info_set(CHARACTERS, decocass_fgvideoram[index] + 256u * (decocass_colorram[index] & 3),
                  video.color_center_bot & 1);
}

// The upper half shows the cells whose offset has bit 7 clear, the lower half the others; a cell
// of the other half shows tile 16.
template <bool LowerHalf>
void get_bg_tile_info(u32 index) {
    const u32 code = bit7_set(index) == LowerHalf ? decocass_tileram[index] >> 4 : 16;
    tile_info_set(TILES, code, video.color_center_bot >> 7 & 1, LowerHalf ? TILEINFO_FLIP_Y : 0);
}

// The other half shows tile 16 at this cell whatever the RAM holds, so it needs no redraw.
void mark_background_cell(u32 index) {
    tilemap_dirty_tile(bit7_set(index) ? layers.bg_tilemap_r : layers.bg_tilemap_l, index);
}

// --- Decoding -----------------------------------------------------------------------------------

std::span<const u8> source_of(GfxSet set) {
    const std::span<const u8> memory = region_bytes(REGION_TYPE_CPU1);
    const u32 start = decocass_gfxdecodeinfo[set].start;
    // A region too short to reach the set's start yields an empty span, as subspan past the end
    // would be undefined.
    return start < memory.size() ? memory.subspan(start) : std::span<const u8>{};
}

void decode(GfxSet set, u32 code) {
    gfx_decode_element(Machine->gfx[set], code, source_of(set),
                       *decocass_gfxdecodeinfo[set].layout);
}

// Must run before the tilemaps and sprites are drawn. Characters, sprites and tiles are decoded
// when something in video or tile RAM refers to them; one written but not referred to stays marked
// until a later frame uses it.
void decocass_decode_modified() {
    for (u32 index = background_map_size; index-- > 0;) {
        const u32 code =
            (decocass_fgvideoram[index] + 256u * (decocass_colorram[index] & 3)) & 0x3ff;
        u8& state = layers.char_dirty[code];
        // The first cell found with a written character decodes it and moves it to state 2; the
        // cells after it see the 2 and are redrawn without decoding again.
        if (state == 1) {
            decode(CHARACTERS, code);
            state = 2;
        }
        if (state == 2) tilemap_dirty_tile(layers.fg_tilemap, index);
    }
    // Clearing waits until all cells have been visited. Doing it in the loop above would leave the
    // character's other cells with the old picture.
    for (u8& state : layers.char_dirty) {
        if (state == 2) state = 0;
    }
    for (u32 k = 0; k < 8; ++k) {
        const u8 code = decocass_fgvideoram[0x20 + 0x80 * k];
        // The mark is cleared as it is read, so two sprites with the same code decode it once.
        if (std::exchange(layers.sprite_dirty[code], 0)) decode(SPRITES, code);
    }
    for (u32 i = 0; i < background_map_size; ++i) {
        const u32 tile = decocass_tileram[i] >> 4;
        if (!std::exchange(layers.tile_dirty[tile], 0)) continue;
        decode(TILES, tile);
        // Starting at i loses nothing: an earlier cell with this tile would have triggered the
        // decoding itself.
        for (u32 j = i; j < background_map_size; ++j) {
            if ((decocass_tileram[j] >> 4) == tile) mark_background_cell(j);
        }
    }
    if (std::exchange(layers.object_dirty, false)) {
        decode(OBJECT, 0);
        decode(OBJECT, 1);
    }
}

// --- Drawing ------------------------------------------------------------------------------------

void decocass_draw_object(Bitmap* bitmap, const Rectangle* clip) {
    if (!bit(video.mode_set, 7)) return;
    const u32 color = video.color_center_bot >> 4 & 15;
    const int h = video.part_h_shift & 0x7f;
    // Bit 7 chooses the direction of travel. A shift of 0x85 puts the left edge at 5 + 1 = 6, and
    // 0x05 puts it at 91 - 5 = 86.
    const int sx = bit(video.part_h_shift, 7) ? h + 1 : 91 - h;
    const int sy = 192 - (video.part_v_shift & 0x7f);
    const GraphicsElement* const object = Machine->gfx[OBJECT];
    // The RAM holds 128 by 64 pixels. These two calls draw them as the lower half, and the next
    // two draw them flipped 64 lines higher, making a 128 by 128 picture that is symmetrical top
    // to bottom.
    drawgfx(bitmap, object, 0, color, false, false, sx + 64, sy, clip, DRAW_PEN, 0);
    drawgfx(bitmap, object, 1, color, false, false, sx, sy, clip, DRAW_PEN, 0);
    drawgfx(bitmap, object, 0, color, false, true, sx + 64, sy - 64, clip, DRAW_PEN, 0);
    drawgfx(bitmap, object, 1, color, false, true, sx, sy - 64, clip, DRAW_PEN, 0);
}

// Four rows, dashed in steps of 16 pixels unless bit 0 makes the line solid.
void decocass_draw_center(Bitmap* bitmap, const Rectangle* clip) {
    const u8 bot = video.color_center_bot;
    // The bits are taken in reverse order, bit 4 weighing most. Bit 7 then exchanges the two lower
    // ones: 0x20 gives colour 2, but 0xa0 gives colour 1.
    u32 color = 4 * bit(bot, 4) + 2 * bit(bot, 5) + bit(bot, 6);
    if (bit(bot, 7)) color = (color & 4) + ((color << 1) & 2) + ((color >> 1) & 1);
    const u32 pen = Machine->pens[color % Machine->pens.size()];
    const int sy = video.center_v_shift;
    // The upper four bits count steps of 4 pixels: 0x30 gives 12.
    const int sx = (video.center_h_shift_space >> 2) & 0x3c;
    const int row_mask = bot & 3;
    for (int y = sy; y < sy + 4; ++y) {
        // put_pixel is given no clip rectangle, so the rows are tested here.
        if (y < clip->min_y || y > clip->max_y) continue;
        // The mask thins the four rows: 0 keeps all of them, 1 every other one, and 3 just the
        // first.
        if ((y & row_mask) != (sy & row_mask)) continue;
        for (int x = 0; x < 256; ++x) {
            if (bit(x, 4) || bit(video.center_h_shift_space, 0)) {
                // The line wraps within 256 pixels, so the shift moves the dashes without leaving
                // an end bare.
                bitmap->put_pixel((sx + x) & 255, y, pen);
            }
        }
    }
}

void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    if (!bit(video.mode_set, 3)) return;
    // The halves scroll separately, so each is confined to its own part of the screen.
    // Intersecting with the caller's clip keeps a partial update inside its area.
    const Rectangle upper = layers.bg_tilemap_l_clip.intersect(*clip);
    const Rectangle lower = layers.bg_tilemap_r_clip.intersect(*clip);
    tilemap_render(bitmap, &upper, layers.bg_tilemap_l);
    tilemap_render(bitmap, &lower, layers.bg_tilemap_r);
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const u32 color = video.color_center_bot >> 1 & 1;
    for (u32 k = 0; k < 8; ++k) {
        const u32 base = 0x80 * k;
        // An entry is spread over video RAM: flags at its base, code at +0x20, y at +0x40 and x at
        // +0x60. The entries lie 0x80 apart.
        const u8 flags = decocass_fgvideoram[base];
        if (!bit(flags, 0)) continue;
        bool flip_x = bit(flags, 2);
        bool flip_y = bit(flags, 1);
        int sx = 240 - decocass_fgvideoram[base + 0x60];
        int sy = 240 - decocass_fgvideoram[base + 0x40];
        // On a flipped screen 240 minus the position is the stored byte itself, and both flips are
        // reversed. The one flag screen_flipped_x serves for both axes.
        if (screen_flipped_x) {
            sx = decocass_fgvideoram[base + 0x60];
            sy = decocass_fgvideoram[base + 0x40];
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        const u32 code = decocass_fgvideoram[base + 0x20];
        // The second copy, 256 lines away, makes a sprite wrap vertically. A stored y of 250 gives
        // sy = -10, which shows the lower lines at the top, and the copy at 246 supplies the upper
        // ones at the bottom.
        for (const int y : {sy, screen_flipped_x ? sy - 256 : sy + 256}) {
            drawgfx(bitmap, Machine->gfx[SPRITES], code, color, flip_x, flip_y, sx, y, clip,
                    DRAW_PEN, 0);
        }
    }
}

// Two missiles for each of eight entries, their places kept in colour RAM.
void draw_missiles(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 k = 0; k < 8; ++k) {
        const u32 base = 0x80 * k;
        const struct {
            // These are offsets into colour RAM rather than positions. The first missile takes its
            // colour from bits 4 to 6 of the register, the second from bits 0 to 2.
            u32 y, x, color;
        } missiles[] = {{base, base + 0x40, 0x20u + (video.color_missiles >> 4 & 7)},
                        {base + 0x20, base + 0x60, 0x20u + (video.color_missiles & 7)}};
        for (const auto& missile : missiles) {
            int sy = 255 - decocass_colorram[missile.y];
            int sx = 255 - decocass_colorram[missile.x];
            if (screen_flipped_x) {
                // Mirrors the position already computed: a stored x of 100 gives 155, and 85 when
                // flipped.
                sx = 240 - sx;
                sy = 240 - sy;
            }
            drawgfx(bitmap, Machine->gfx[MISSILE], 0, missile.color, false, false, sx, sy - 1, clip,
                    DRAW_PEN, 0);
        }
    }
}

void frame_duties() {
    // The two top bits of port 2 are active low, so either one at 0 raises the NMI. This code does
    // not release the line.
    if ((input_port_read(2) & 0xc0) != 0xc0) cpu_set_irq_line(0, NMI_LINE, LINE_ASSERT);
    // With bit 2 clear the watchdog is kicked on every call. With it set, a count of 3 allows
    // three more kicks, after which they stop until the game writes a new count or clears the bit.
    if (!bit(video.watchdog_flip, 2)) {
        watchdog_kick_w(0, 0);
    } else if (video.watchdog_count > 0) {
        --video.watchdog_count;
        watchdog_kick_w(0, 0);
    }
}

}  // namespace

// --- Colours and start --------------------------------------------------------------------------

// The palette is RAM; the colour table gives the tiles the last eight colours, in two orders,
// and the object its own few.
void palette_init_decocass(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    constexpr u16 object_pens[] = {0, 25, 0, 28, 0, 26, 0, 23};
    for (size_t i = 0; i < colortable.size(); ++i) {
        u16 pen = u16(i);
        // The first tile set uses colours 24 to 31 in order. The second exchanges bits 1 and 2 of
        // the entry's number: entry 42 has n = 2 and gets colour 28, while entry 44 has n = 4 and
        // gets 26.
        if (i >= 32 && i < 40) pen = u16(24 + i - 32);
        if (i >= 40 && i < 48) {
            const u32 n = u32(i - 40);
            pen = u16(24 + ((n & 1) | (bit(n, 1) << 2) | (bit(n, 2) << 1)));
        }
        // Pairs for a one-plane picture: the even entry is pen 0, which is drawn transparent, and
        // the odd one is the visible colour. Entry 51 is therefore colour 28.
        if (i >= 48) pen = object_pens[(i - 48) % 8];
        colortable[i] = pen;
    }
}

bool video_start_decocass() {
    start_state("decocass_video", video, video.watchdog_count, video.watchdog_flip,
                video.color_missiles, video.mode_set, video.back_h_shift, video.back_vl_shift,
                video.back_vr_shift, video.part_h_shift, video.part_v_shift, video.color_center_bot,
                video.center_h_shift_space, video.center_v_shift);
    // Drops the tilemap pointers and marks of an earlier start before new ones are made.
    layers = {};
    layers.fg_tilemap =
        tilemap_new(get_fg_tile_info, fgvideoram_scan_cols, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    layers.bg_tilemap_l = tilemap_new(get_bg_tile_info<false>, bgvideoram_scan_cols,
                                      TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    layers.bg_tilemap_r =
        tilemap_new(get_bg_tile_info<true>, bgvideoram_scan_cols, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    if (!layers.fg_tilemap || !layers.bg_tilemap_l || !layers.bg_tilemap_r) return false;
    for (Tilemap* layer : {layers.fg_tilemap, layers.bg_tilemap_l, layers.bg_tilemap_r}) {
        // Pen 0 lets the layers below show through, which the drawing order in
        // video_update_decocass depends on.
        tilemap_set_clear_pen(layer, 0);
    }
    const int middle = Machine->mdesc->screen_height / 2;
    layers.bg_tilemap_l_clip = Machine->visible_area;
    // max_y is inclusive, so both clips take in the row `middle`.
    layers.bg_tilemap_l_clip.max_y = middle;
    layers.bg_tilemap_r_clip = Machine->visible_area;
    layers.bg_tilemap_r_clip.min_y = middle;
    decode_everything();
    // A loaded state replaces RAM without passing through the write handlers, so nothing would be
    // marked otherwise.
    ss_register_postload_func(decode_everything);
    return true;
}

// --- Handlers -----------------------------------------------------------------------------------

void decocass_charram_w(u32 offset, u8 data) {
    u8& stored = decocass_charram[offset];
    // Games often rewrite the same value; leaving here saves a needless decode.
    if (stored == data) return;
    stored = data;
    // A sprite has 32 bytes in a plane and a character 8. The masks drop the plane number, so a
    // write to any plane marks the same elements: offsets 0x0345 and 0x2345 both give sprite 0x1a
    // and character 0x68.
    layers.sprite_dirty[(offset >> 5) & 0xff] = 1;
    layers.char_dirty[(offset >> 3) & 0x3ff] = 1;
}

void decocass_fgvideoram_w(u32 offset, u8 data) {
    u8& stored = decocass_fgvideoram[offset];
    if (stored == data) return;
    stored = data;
    // Only the cell is marked. If its new character is still waiting to be decoded,
    // decocass_decode_modified finds it through this cell.
    tilemap_dirty_tile(layers.fg_tilemap, offset % background_map_size);
}

void decocass_colorram_w(u32 offset, u8 data) {
    u8& stored = decocass_colorram[offset];
    if (stored == data) return;
    stored = data;
    tilemap_dirty_tile(layers.fg_tilemap, offset % background_map_size);
}

// The mirror shows the same RAM with rows and columns exchanged: offset 0x025 is (1, 5) and reads
// 1 + 5 * 32 = 0xa1.
u8 decocass_mirrorvideoram_r(u32 offset) { return decocass_fgvideoram[transposed(offset)]; }
u8 decocass_mirrorcolorram_r(u32 offset) { return decocass_colorram[transposed(offset)]; }

void decocass_mirrorvideoram_w(u32 offset, u8 data) {
    // Going through the direct handler keeps the comparison and the redraw mark in one place.
    decocass_fgvideoram_w(transposed(offset), data);
}

void decocass_mirrorcolorram_w(u32 offset, u8 data) {
    decocass_colorram_w(transposed(offset), data);
}

void decocass_tileram_w(u32 offset, u8 data) {
    u8& stored = decocass_tileram[offset];
    if (stored == data) return;
    stored = data;
    offset %= decocass_tileram.size;
    // One write can change both a tile's picture and a map cell. Offset 0x285 lies in the graphics
    // of tile 10 and is also a cell of the lower half, its bit 7 being set.
    layers.tile_dirty[(offset >> 6) & 0x0f] = 1;
    if (offset < background_map_size) mark_background_cell(offset);
}

void decocass_objectram_w(u32 offset, u8 data) {
    u8& stored = decocass_objectram[offset];
    if (stored == data) return;
    stored = data;
    layers.object_dirty = true;
}

// 32 colours, seen again every 32 bytes, their halves swapped.
void decocass_paletteram_w(u32 offset, u8 data) {
    // The byte is stored inverted, so it is complemented before its colour fields are taken.
    // Offset 0x23 reaches colour 0x03 ^ 0x10 = 0x13.
    paletteram_BBGGGRRR_w((offset & 0x1f) ^ 0x10, u8(~data));
}

// Four bits are kept, so at most 15 further frames can be granted.
void decocass_watchdog_count_w(u32, u8 data) { video.watchdog_count = data & 0x0f; }
void decocass_watchdog_flip_w(u32, u8 data) { video.watchdog_flip = data; }
void decocass_color_missiles_w(u32, u8 data) { video.color_missiles = data & 0x77; }
// Set through vh_set_attribute so that a change is seen by vh_attribute_changed in the next
// update.
void decocass_mode_set_w(u32, u8 data) { vh_set_attribute(&video.mode_set, data); }
// The shifts are read afresh at each update, so a plain store is enough and no tile needs
// redrawing.
void decocass_back_h_shift_w(u32, u8 data) { video.back_h_shift = data; }
void decocass_back_vl_shift_w(u32, u8 data) { video.back_vl_shift = data; }
void decocass_back_vr_shift_w(u32, u8 data) { video.back_vr_shift = data; }
void decocass_part_h_shift_w(u32, u8 data) { video.part_h_shift = data; }
void decocass_part_v_shift_w(u32, u8 data) { video.part_v_shift = data; }
// The tile callbacks read their colours from this register, so a change must redraw cells whose
// RAM did not change.
void decocass_color_center_bot_w(u32, u8 data) { vh_set_attribute(&video.color_center_bot, data); }
void decocass_center_h_shift_space_w(u32, u8 data) { video.center_h_shift_space = data; }
void decocass_center_v_shift_w(u32, u8 data) { video.center_v_shift = data; }

// --- The screen ---------------------------------------------------------------------------------

void video_update_decocass(Bitmap* bitmap, const Rectangle* clip) {
    frame_duties();
    if (vh_attribute_changed()) tilemap_dirty_all(ALL_TILEMAPS);
    bitmap_fill(bitmap, Machine->pens[0], clip);
    decocass_decode_modified();

    // The plane is 512 pixels wide, so a base of 512 amounts to 0 and 256 moves to its other half.
    // A shift of 0x40 scrolls to 448 with the bit clear and to 192 with it set.
    const int x_base = bit(video.mode_set, 1) ? 256 : 512;
    const int y_base = bit(video.mode_set, 2) ? 256 : 512;
    for (Tilemap* layer : {layers.bg_tilemap_l, layers.bg_tilemap_r}) {
        tilemap_set_row_xscroll(layer, 0, x_base - video.back_h_shift);
    }
    // The upper half adds its shift and the lower one subtracts its own, so equal values move the
    // two in opposite directions.
    tilemap_set_col_yscroll(layers.bg_tilemap_l, 0,
                            video.back_vl_shift + (bit(video.mode_set, 2) ? 256 : 0));
    tilemap_set_col_yscroll(layers.bg_tilemap_r, 0, y_base - video.back_vr_shift);

    // Bit 5 decides whether the background goes under the object and centre line or over them.
    // Characters, sprites and missiles follow in either case and cover all three.
    if (bit(video.mode_set, 5)) {
        draw_background(bitmap, clip);
        decocass_draw_object(bitmap, clip);
        decocass_draw_center(bitmap, clip);
    } else {
        decocass_draw_object(bitmap, clip);
        decocass_draw_center(bitmap, clip);
        draw_background(bitmap, clip);
    }
    tilemap_render(bitmap, clip, layers.fg_tilemap);
    draw_sprites(bitmap, clip);
    draw_missiles(bitmap, clip);
}

}  // namespace vesk
