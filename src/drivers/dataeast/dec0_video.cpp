// The video of Data East's first 68000 boards. Each playfield generator keeps three tilemaps, one
// for each shape its RAM can take; the shape register chooses which is drawn. The two 16 x 16
// playfields split their tiles by colour: codes 8-15 put pens 8-15 in front of the sprites that go
// between the halves.
#include "drivers/dataeast/dec0_video.h"

#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {

// The accessors below pick from these by playfield number, 1 to 3. The scroll tables are read
// afresh in each update, so a write to them needs no further work, while a write to tile data must
// also mark the tilemaps dirty.
MappedRam<u16> dec0_pf1_data;
MappedRam<u16> dec0_pf2_data;
MappedRam<u16> dec0_pf3_data;
MappedRam<u16> dec0_pf1_colscroll;
MappedRam<u16> dec0_pf2_colscroll;
MappedRam<u16> dec0_pf3_colscroll;
MappedRam<u16> dec0_pf1_rowscroll;
MappedRam<u16> dec0_pf2_rowscroll;
MappedRam<u16> dec0_pf3_rowscroll;
MappedRam<u16> dec0_spriteram;

namespace {

// --- Graphics -----------------------------------------------------------------------------------

constexpr u32 quarter(u32 n) { return n == 0 ? 0 : REGION_FRACTION(n, 4); }

// The planes lie one to a quarter of the region. Characters and tiles take the quarters in
// different orders, so the two layouts can't share one plane list.
constexpr GraphicsLayout dec0_charlayout = column_pair_layout(
    8, REGION_FRACTION(1, 4), 4, {quarter(0), quarter(2), quarter(1), quarter(3)});
constexpr GraphicsLayout dec0_tilelayout = column_pair_layout(
    16, REGION_FRACTION(1, 4), 4, {quarter(1), quarter(3), quarter(0), quarter(2)});

}  // namespace

// The first three entries must stay in playfield order, because get_tile_info asks for set N - 1.
// With 16 colours of 16 pens, an entry spans 256 palette places, so the bases 0, 256, 512 and 768
// don't overlap.
const GraphicsDecodeEntry dec0_gfxdecodeinfo[4] = {
    {REGION_TYPE_GFX1, 0, &dec0_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &dec0_tilelayout, 512, 16},
    {REGION_TYPE_GFX3, 0, &dec0_tilelayout, 768, 16},
    {REGION_TYPE_GFX4, 0, &dec0_tilelayout, 256, 16},
};

// The same graphics as above, with the palette bases of the first and last sets exchanged.
const GraphicsDecodeEntry midres_gfxdecodeinfo[4] = {
    {REGION_TYPE_GFX1, 0, &dec0_charlayout, 256, 16},
    {REGION_TYPE_GFX2, 0, &dec0_tilelayout, 512, 16},
    {REGION_TYPE_GFX3, 0, &dec0_tilelayout, 768, 16},
    {REGION_TYPE_GFX4, 0, &dec0_tilelayout, 0, 16},
};

namespace {

// --- State --------------------------------------------------------------------------------------

constexpr int sprite_words = 0x400;

// Register writes land here and touch no tilemap. They take effect when update_playfields next
// reads them.
struct Playfield {
    std::array<u16, 4> control_0{};  // 0: scroll modes and (playfield 1) flip; 3: the shape
    std::array<u16, 4> control_1{};  // 0, 1: x and y scroll; 2, 3: column and row counts
};

struct {
    std::array<Playfield, 3> pf{};
    u16 pri = 0;
    // The registers are words but the bytes come singly, so both halves are kept to rebuild a word
    // from.
    std::array<u8, 32> pf3_control_bytes{};  // as Hippodrome's HuC6280 wrote them
    std::array<u16, sprite_words> sprite_buffer{};
    bool buffered = false;  // the sprites come from the buffer, not their RAM
} video;

// The values are used as numbers: they index tilemaps and the geometry tables, and dec0_pf_update
// shifts by them to get the width. Reordering them breaks all of these.
enum Shape { wide, square, tall };

// Per playfield, one tilemap for each shape.
std::array<std::array<Tilemap*, 3>, 3> tilemaps{};

MappedRam<u16>& data_of(int n) {
    return n == 1 ? dec0_pf1_data : n == 2 ? dec0_pf2_data : dec0_pf3_data;
}
MappedRam<u16>& colscroll_of(int n) {
    return n == 1 ? dec0_pf1_colscroll : n == 2 ? dec0_pf2_colscroll : dec0_pf3_colscroll;
}
MappedRam<u16>& rowscroll_of(int n) {
    return n == 1 ? dec0_pf1_rowscroll : n == 2 ? dec0_pf2_rowscroll : dec0_pf3_rowscroll;
}

// Code 3 is a second code for the square shape.
Shape shape_of(const Playfield& pf) {
    switch (pf.control_0[3] & 3) {
    case 0: return wide;
    case 2: return tall;
    default: return square;
    }
}

// How many 256-pixel units the shape has from top to bottom.
int height_units(Shape shape) { return shape == wide ? 1 : shape == square ? 2 : 4; }

// --- Tiles --------------------------------------------------------------------------------------

template <int N>
void get_tile_info(u32 index) {
    // The top four bits are the colour and the low twelve the tile. For example, 0x9123 is tile
    // 0x123 in colour 9, which falls in split group 1 on playfields 2 and 3.
    const u16 word = data_of(N)[index];
    const u32 color = word >> 12;
    tile_info_set(N - 1, word & 0xfff, color, N == 1 ? 0 : TILEINFO_SPLIT(color >= 8 ? 1 : 0));
}

struct ShapeGeometry {
    tile_mapper_callback mapper;
    int cols;
    int rows;
};

// In Shape order: 1024 x 256, 512 x 512 and 256 x 1024 pixels. Each has 4096 cells, so the same
// RAM index is valid in all three tilemaps.
constexpr ShapeGeometry text_shapes[] = {
    {dec0_page_scan<5, 10, 12>, 128, 32},
    {dec0_page_scan<5, 11, 12>, 64, 64},
    {dec0_page_scan<5, 12, 12>, 32, 128},
};

// The same pixel sizes as the text shapes, but with 16-pixel tiles, so 1024 cells each.
constexpr ShapeGeometry tile_shapes[] = {
    {dec0_page_scan<4, 8, 10>, 64, 16},
    {dec0_page_scan<4, 9, 10>, 32, 32},
    {dec0_page_scan<4, 10, 10>, 16, 64},
};

// Builds all three shapes at once, so a change of the shape register only selects another tilemap.
// False means an allocation failed, and it becomes the result of the video start.
template <int N>
bool make_playfield() {
    constexpr bool text = N == 1;
    for (int shape = 0; shape < 3; ++shape) {
        const ShapeGeometry& geometry = text ? text_shapes[shape] : tile_shapes[shape];
        Tilemap* const layer = tilemap_new(
            get_tile_info<N>, geometry.mapper, text ? TILEMAP_TYPE_PEN : TILEMAP_TYPE_SPLIT,
            text ? 8 : 16, text ? 8 : 16, geometry.cols, geometry.rows);
        if (!layer) return false;
        tilemap_set_clear_pen(layer, 0);
        if (!text) {
            // Group 0 is all behind; group 1 puts pens 8-15 in front.
            tilemap_set_split_masks(layer, 0, 0xffff, 0x0001);
            // A set bit hides that pen in a half, front mask first. Here 0x00ff keeps pens 0-7 out
            // of the front, and 0xff01 keeps pens 8-15 out of the back. Pen 0 is hidden in both.
            tilemap_set_split_masks(layer, 1, 0x00ff, 0xff01);
        }
        tilemaps[N - 1][shape] = layer;
    }
    return true;
}

// --- Scrolls ------------------------------------------------------------------------------------

// The column-count codes of playfields 2 and 3 differ only for code 0.
int column_count(int n, u16 code) {
    // This is the count for 256 pixels of width: code 3 gives 8 columns. Code 0 gives 1, or 2 on
    // playfield 3.
    const int count = 1 << (code & 7);
    return n == 3 && count == 1 ? 2 : count;
}

// The count for 256 lines: code 0 gives 256 rows of one line, code 3 gives 32 rows of eight. From
// 8 up, the whole unit is a single row.
int row_count(u16 code) { return (code & 15) >= 8 ? 1 : 256 >> (code & 7); }

// The tables are smaller than the counts the registers can ask for: the columns and rows past
// their ends take the tables' entries again, as their address lines wrap.
void dec0_pf_update(int n) {
    const Playfield& pf = video.pf[size_t(n - 1)];
    const Shape shape = shape_of(pf);
    Tilemap* const layer = tilemaps[size_t(n - 1)][shape];
    const u16 sx = pf.control_1[0];
    const u16 sy = pf.control_1[1];
    const MappedRam<u16>& columns = colscroll_of(n);
    const MappedRam<u16>& rows = rowscroll_of(n);
    // A column table that starts with zero counts as unused, and the layer then falls through to
    // row scroll or plain scroll even with the column bit set. Playfield 1 tests one entry, the
    // others two.
    const bool columns_used = n == 1 ? columns[0] != 0 : columns[0] != 0 || columns[1] != 0;
    if (bit(pf.control_0[0], 3) && columns_used) {
        int count = 32;
        // 4 >> shape is the width in 256-pixel units: 4, 2 or 1. Code 3 on a wide layer gives 8 *
        // 4 = 32 columns. Playfield 1 keeps 32 whatever its shape and count register.
        if (n != 1) count = column_count(n, pf.control_1[2]) * (4 >> int(shape));
        // Each of the three modes sets both counts, since the layer may still have another mode's
        // counts from an earlier frame.
        tilemap_set_scroll_row_count(layer, 1);
        tilemap_set_scroll_col_count(layer, count);
        tilemap_set_row_xscroll(layer, 0, sx);
        for (int i = 0; i < count; ++i) {
            // The sum wraps at 16 bits, so a table entry can act as a negative offset: 0x0010 +
            // 0xfff0 gives 0.
            tilemap_set_col_yscroll(layer, i, u16(sy + columns[u32(i)]));
        }
    } else if (bit(pf.control_0[0], 2)) {
        // A square layer with code 2 gets 2 * 64 = 128 rows, each four lines of its 512.
        const int count = height_units(shape) * row_count(pf.control_1[3]);
        tilemap_set_scroll_col_count(layer, 1);
        tilemap_set_scroll_row_count(layer, count);
        tilemap_set_col_yscroll(layer, 0, sy);
        for (int i = 0; i < count; ++i) {
            tilemap_set_row_xscroll(layer, i, u16(sx + rows[u32(i)]));
        }
    } else {
        tilemap_set_scroll_row_count(layer, 1);
        tilemap_set_scroll_col_count(layer, 1);
        tilemap_set_row_xscroll(layer, 0, sx);
        tilemap_set_col_yscroll(layer, 0, sy);
    }
}

// Must run before any drawing in a frame: it sets the flip that dec0_drawsprites reads and the
// scrolls of the shapes that dec0_pf_draw will pick. Playfield 1's register flips the whole
// screen, even if that playfield isn't in the list.
void update_playfields(std::initializer_list<int> playfields) {
    screen_flip_set(bit(video.pf[0].control_0[0], 7));
    for (const int n : playfields) dec0_pf_update(n);
}

void dec0_pf_draw(int n, Bitmap* bitmap, const Rectangle* clip, u32 flags, u32 priority) {
    const auto& layers = tilemaps[size_t(n - 1)];
    const Shape shape = shape_of(video.pf[size_t(n - 1)]);
    // One shape at most may be live, so all are switched off before the current one is switched
    // on.
    for (Tilemap* layer : layers) tilemap_enable(layer, false);
    tilemap_enable(layers[shape], true);
    tilemap_render(bitmap, clip, layers[shape], flags, priority);
}

// The layer with every pixel drawn, its split ignored. The board draws it as its back half and
// then its front half, each with every pixel: the second draw covers the first, so one draw with
// the second's priority gives the same picture and the same priority map.
void draw_opaque(int n, Bitmap* bitmap, const Rectangle* clip) {
    dec0_pf_draw(n, bitmap, clip, TILEMAP_IGNORE_TRANSPARENCY | TILEMAP_FRONT, 1);
}

// Sprites drawn between this and draw_front end up over the back pens but under pens 8-15 of
// colours 8-15.
void draw_back(int n, Bitmap* bitmap, const Rectangle* clip) {
    dec0_pf_draw(n, bitmap, clip, TILEMAP_BACK, 0);
}

void draw_front(int n, Bitmap* bitmap, const Rectangle* clip) {
    dec0_pf_draw(n, bitmap, clip, TILEMAP_FRONT, 1);
}

// Playfield 1 has no split, so it takes neither half flag. The callbacks draw it last, over
// everything, with pen 0 showing what lies below.
void draw_text(Bitmap* bitmap, const Rectangle* clip) { dec0_pf_draw(1, bitmap, clip, 0, 0); }

// Draws the sprites whose colour, masked, equals pri_val. Mask 8 with value 8 takes colours 8-15,
// mask 8 with value 0 takes colours 0-7, and a mask and value of 0 take them all.
void dec0_drawsprites(Bitmap* bitmap, const Rectangle* clip, u32 pri_mask, u32 pri_val) {
    const std::span<const u16> list =
        video.buffered ? std::span<const u16>(video.sprite_buffer) : dec0_spriteram.span();
    dec0_draw_sprite_list(bitmap, clip, list, {.flipped = screen_flipped_x != 0},
                          [=](u32 color) { return (color & pri_mask) == pri_val; });
}

}  // namespace

// --- Sprites ------------------------------------------------------------------------------------

void dec0_draw_sprite(Bitmap* bitmap, const Rectangle* clip, std::span<const u16, 4> entry,
                      const Dec0SpriteList& how) {
    // Word 0 holds the enable bit 15, flip y and x in 14 and 13, the height in 11-12 and y in 0-8.
    // Word 1 is the tile. Word 2 holds the colour in 12-15, flashing in 11 and x in 0-8.
    const u16 w0 = entry[0];
    const u16 w2 = entry[2];
    if (!bit(w0, 15)) return;
    // A flashing sprite is left out on odd frames.
    if (bit(w2, 11) && (cpu_frame_number() & 1)) return;
    // Positions are nine-bit signed and count leftwards and upwards from 240. 0x1f0 is 496 - 512 =
    // -16, which gives 240 + 16 = 256.
    const auto signed9 = [](u16 value) { return int(value & 0x1ff) - (bit(value, 8) ? 512 : 0); };
    int x = 240 - signed9(w2);
    int y = 240 - signed9(w0);
    // Tested before the flip below, so the limit applies to the unflipped x.
    if (how.skip_offscreen && x > 256) return;
    // The two height bits give 1, 2, 4 or 8 tiles, so multi is 0, 1, 3 or 7 and also serves as the
    // mask that aligns the code.
    const int multi = (1 << bits(w0, 11, 2)) - 1;
    bool flip_x = bit(w0, 13);
    bool flip_y = bit(w0, 14);
    u32 code = (entry[1] & how.code_mask) & ~u32(multi);
    int inc = -1;
    // With multi 3 and code 0x105, the aligned code is 0x104. Unflipped, it starts from 0x107 and
    // the loop puts 0x104 at the top and 0x107 at the bottom. Flipped, 0x104 is at the bottom.
    if (!flip_y) {
        code += u32(multi);
        inc = 1;
    }
    int mult = -16;
    // This comes after the tile order is chosen from the sprite's own flip bit. The column then
    // grows down instead of up and each tile is turned over, which mirrors the sprite as a whole.
    if (how.flipped) {
        y = 240 - y;
        x = 240 - x;
        flip_x = !flip_x;
        flip_y = !flip_y;
        mult = 16;
    }
    const GraphicsElement* const gfx = Machine->gfx[how.gfx_set];
    // The position is that of tile m = 0, and the others stack away from it 16 lines apart. A
    // negative m * inc wraps as unsigned, and the subtraction wraps back to code + m.
    for (int m = multi; m >= 0; --m) {
        drawgfx(bitmap, gfx, code - u32(m * inc), w2 >> 12, flip_x, flip_y, x, y + mult * m, clip,
                DRAW_PEN, 0);
    }
}

// --- The 68000's side ---------------------------------------------------------------------------

template <int N>
void dec0_pf_control_0_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.pf[N - 1].control_0, offset), data, mem_mask);
}

template <int N>
void dec0_pf_control_1_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(video.pf[N - 1].control_1, offset), data, mem_mask);
}

template <int N>
void dec0_pf_data_w(u32 offset, u16 data, u16 mem_mask) {
    // Tile RAM repeats past its end. All three shapes are marked, not just the one on show, so
    // that a later shape change finds no stale tiles. A write that changes nothing skips this.
    MappedRam<u16>& ram = data_of(N);
    const u32 index = offset % ram.count();
    const u16 old = ram[index];
    combine_data(ram[index], data, mem_mask);
    if (ram[index] == old) return;
    for (Tilemap* layer : tilemaps[N - 1]) tilemap_dirty_tile(layer, index);
}

// The template bodies are in this source file, so other files can link only to the playfield
// numbers instantiated here.
template void dec0_pf_control_0_w<1>(u32, u16, u16);
template void dec0_pf_control_0_w<2>(u32, u16, u16);
template void dec0_pf_control_0_w<3>(u32, u16, u16);
template void dec0_pf_control_1_w<1>(u32, u16, u16);
template void dec0_pf_control_1_w<2>(u32, u16, u16);
template void dec0_pf_control_1_w<3>(u32, u16, u16);
template void dec0_pf_data_w<1>(u32, u16, u16);
template void dec0_pf_data_w<2>(u32, u16, u16);
template void dec0_pf_data_w<3>(u32, u16, u16);

// Just stored: the meaning of the bits differs between the update callbacks.
void dec0_priority_w(u32, u16 data, u16 mem_mask) { combine_data(video.pri, data, mem_mask); }

// The write itself is the trigger, and its offset and data are ignored. The copy stops at the
// shorter of the RAM and the buffer.
void dec0_update_sprites_w(u32, u16, u16) {
    const std::span<const u16> ram = dec0_spriteram.span();
    std::copy_n(ram.begin(), std::min(ram.size(), video.sprite_buffer.size()),
                video.sprite_buffer.begin());
}

// Bytes 0-7 are the first register file, 16-23 the second; a byte and its neighbour make a word.
void dec0_pf3_control_8bit_w(u32 offset, u8 data) {
    auto& bytes = video.pf3_control_bytes;
    wrapped(bytes, offset) = data;
    // The even byte is the low half. With 0x34 at 16 and 0x12 at 17, the first word of the second
    // file becomes 0x1234. The word is rebuilt on each byte, so between the two writes it mixes
    // new and old halves.
    const u32 even = offset & 0x1e;
    const u16 word = u16(bytes[even] | bytes[even + 1] << 8);
    Playfield& pf = video.pf[2];
    if (even < 8) pf.control_0[even / 2] = word;
    if (even >= 16 && even < 24) pf.control_1[(even - 16) / 2] = word;
}

// Odd offsets are the high byte: 0xab at offset 5 replaces the top half of word 2 and leaves the
// rest.
void dec0_pf3_data_8bit_w(u32 offset, u8 data) {
    const u32 index = (offset / 2) % dec0_pf3_data.count();
    u16& word = dec0_pf3_data[index];
    word = bit(offset, 0) ? u16((word & 0x00ff) | data << 8) : u16((word & 0xff00) | data);
    for (Tilemap* layer : tilemaps[2]) tilemap_dirty_tile(layer, index);
}

u8 dec0_pf3_data_8bit_r(u32 offset) {
    const u16 word = dec0_pf3_data[offset / 2];
    return bit(offset, 0) ? u8(word >> 8) : u8(word);
}

// --- Video callbacks ----------------------------------------------------------------------------

bool video_start_dec0_nodma() {
    start_state("dec0_video", video, video.pf[0].control_0, video.pf[0].control_1,
                video.pf[1].control_0, video.pf[1].control_1, video.pf[2].control_0,
                video.pf[2].control_1, video.pri, video.pf3_control_bytes, video.sprite_buffer);
    // Drops pointers from an earlier start, so a failure part way leaves none of them behind.
    tilemaps = {};
    return make_playfield<1>() && make_playfield<2>() && make_playfield<3>();
}

// Boards started this way draw the sprites last copied by dec0_update_sprites_w, so changes in
// sprite RAM don't show until that write. The flag is set once the tilemaps exist.
bool video_start_dec0() {
    if (!video_start_dec0_nodma()) return false;
    video.buffered = true;
    return true;
}

namespace {

// The two 16 x 16 playfields in the order that bit 0 of the priority register chooses.
struct Pair {
    int a;
    int b;
};

Pair ordered(bool pf2_first) { return pf2_first ? Pair{2, 3} : Pair{3, 2}; }

// Robocop's and Midnight Resistance's order, which differ in the sense of bit 2.
void draw_robocop_order(Bitmap* bitmap, const Rectangle* clip, bool bit2_gives_8) {
    update_playfields({1, 2, 3});
    const Pair p = ordered(bit(video.pri, 0));
    // b is the colour bit of the sprites that go between the playfields. Robocop passes true, so
    // bit 2 set puts colours 8-15 there. Midnight Resistance passes false, so bit 2 clear does.
    const u32 b = bit(video.pri, 2) == bit2_gives_8 ? 8 : 0;
    const bool split_sprites = bit(video.pri, 1);
    draw_opaque(p.a, bitmap, clip);
    if (split_sprites) dec0_drawsprites(bitmap, clip, 8, b);
    draw_back(p.b, bitmap, clip);
    draw_front(p.b, bitmap, clip);
    if (split_sprites) {
        // b ^ 8 picks the half not drawn before, so no sprite is drawn twice or lost.
        dec0_drawsprites(bitmap, clip, 8, b ^ 8);
    } else {
        dec0_drawsprites(bitmap, clip, 0, 0);
    }
    draw_text(bitmap, clip);
}

}  // namespace

// The order is fixed and the priority register isn't read: colours 8-15 go between the playfields,
// colours 0-7 above both.
void video_update_hbarrel(Bitmap* bitmap, const Rectangle* clip) {
    update_playfields({1, 2, 3});
    draw_opaque(3, bitmap, clip);
    dec0_drawsprites(bitmap, clip, 8, 8);
    draw_back(2, bitmap, clip);
    draw_front(2, bitmap, clip);
    dec0_drawsprites(bitmap, clip, 8, 0);
    draw_text(bitmap, clip);
}

void video_update_baddudes(Bitmap* bitmap, const Rectangle* clip) {
    update_playfields({1, 2, 3});
    // The sense of bit 0 is the reverse of the other callbacks': clear puts playfield 2 at the
    // bottom.
    const Pair p = ordered(!bit(video.pri, 0));
    const bool a_front_later = bit(video.pri, 1);
    const bool b_front_later = bit(video.pri, 2);
    // Drawn opaque whatever the bits say, so the bottom layer covers the whole clip area before
    // anything else.
    dec0_pf_draw(p.a, bitmap, clip, TILEMAP_IGNORE_TRANSPARENCY | TILEMAP_BACK, 0);
    if (!a_front_later) {
        dec0_pf_draw(p.a, bitmap, clip, TILEMAP_IGNORE_TRANSPARENCY | TILEMAP_FRONT, 1);
    }
    draw_back(p.b, bitmap, clip);
    if (!b_front_later) draw_front(p.b, bitmap, clip);
    // Here a's front half rises above b but stays under the sprites. With both bits set the order
    // is a's back, b's back, a's front, sprites, b's front. Only b's front can cover a sprite.
    if (a_front_later) draw_front(p.a, bitmap, clip);
    dec0_drawsprites(bitmap, clip, 0, 0);
    if (b_front_later) draw_front(p.b, bitmap, clip);
    draw_text(bitmap, clip);
}

// Playfield 3 is neither updated nor drawn, so playfield 2 is the opaque bottom.
void video_update_birdtry(Bitmap* bitmap, const Rectangle* clip) {
    update_playfields({1, 2});
    draw_opaque(2, bitmap, clip);
    dec0_drawsprites(bitmap, clip, 0, 0);
    draw_text(bitmap, clip);
}

void video_update_robocop(Bitmap* bitmap, const Rectangle* clip) {
    draw_robocop_order(bitmap, clip, true);
}

void video_update_midres(Bitmap* bitmap, const Rectangle* clip) {
    draw_robocop_order(bitmap, clip, false);
}

// Only bit 0 matters here, and the sprites go over both playfields.
void video_update_hippodrm(Bitmap* bitmap, const Rectangle* clip) {
    update_playfields({1, 2, 3});
    const Pair p = ordered(bit(video.pri, 0));
    draw_opaque(p.a, bitmap, clip);
    draw_back(p.b, bitmap, clip);
    draw_front(p.b, bitmap, clip);
    dec0_drawsprites(bitmap, clip, 0, 0);
    draw_text(bitmap, clip);
}

void video_update_slyspy(Bitmap* bitmap, const Rectangle* clip) {
    update_playfields({1, 2, 3});
    // Bit 7 moves the front half of playfield 2 from below the sprites to above them. The
    // playfield order itself is fixed, with 3 at the bottom.
    const bool front_over_sprites = bit(video.pri, 7);
    draw_opaque(3, bitmap, clip);
    draw_back(2, bitmap, clip);
    if (!front_over_sprites) draw_front(2, bitmap, clip);
    dec0_drawsprites(bitmap, clip, 0, 0);
    if (front_over_sprites) draw_front(2, bitmap, clip);
    draw_text(bitmap, clip);
}

}  // namespace vesk
