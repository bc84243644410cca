// The video of SNK's triple-Z80 boards. The background is one large picture of tiles in column
// order, kept whole in a bitmap and scrolled as one; only tiles whose two bytes changed since they
// were drawn are drawn again. Sprites come in two sizes, drawn in an order each board fixes, and a
// text layer lies over everything.
#include "drivers/snk/snk_video.h"

#include <algorithm>
#include <array>

#include "drivers/common/colors.h"
#include "drivers/common/layouts.h"

namespace vesk {

// reg() indexes this by address less 0xd000, so entry 0 is CPU A's 0xd000 and the text at 0xf800
// starts at entry 0x2800. Every picture here is rebuilt from it and from the I/O bytes in `video`.
MappedRam<u8> snk_ram;

namespace {

struct {
    // Indexed by the low 12 bits of the address, so the register at 0xc800 is byte 0x800. Unlike
    // `screen`, this is registered for saved states, since the scroll and sprite registers cannot
    // be worked out from anything else.
    std::array<u8, 0x1000> io_ram{};
} video;

// Neither is part of a saved state: the picture is drawn again from the RAM after a load.
struct {
    Bitmap* bg_bitmap = nullptr;
    std::span<u8> drawn;  // the two bytes each tile was last drawn from
    // Needed beside `drawn`, because no fill value can be told from real tile bytes.
    // draw_background clears it once the whole picture has been gone through.
    bool redraw_all = true;
    u16 bg_base = 0xd800;
    int layout_group = 0;
} screen;

// Two bytes for each of 4096 tiles, the largest background here; the boards with 1024 tiles use
// the first 0x800 bytes.
constexpr size_t drawn_size = 0x2000;

// A tile whose bytes happen to match the fill is still drawn once.
void forget_drawn_tiles() {
    // Runs both at start and after a state is loaded. The fill alone would leave a tile whose
    // bytes are 0xff, 0xff undrawn, which is why the flag is set as well.
    std::ranges::fill(screen.drawn, 0xff);
    screen.redraw_all = true;
}

// A byte of CPU A's memory at or above 0xc000.
u8 reg(u32 address) {
    // Addresses wrap at 64K, so a table that runs past 0xffff stays inside the 16-bit space before
    // the page is chosen.
    address &= 0xffff;
    if (address < 0xd000) return video.io_ram[address & 0xfff];
    return snk_ram[address - 0xd000];
}

// Turns one bit of a register or attribute into the part it adds to a position or code. The
// default weight of 256 makes it the ninth bit above an 8-bit value.
u32 bit_value(u8 value, int n, u32 weight = 256) { return bit(value, n) ? weight : 0; }

// Takes 16 pixels off each side, the width of the two text columns that draw_side_columns puts
// there, so that the scrolled picture and the sprites stay out from under them. A null clip means
// the whole reduced area.
Rectangle visible_less_sides(const Rectangle* clip) {
    Rectangle area = Machine->visible_area;
    area.min_x += 16;
    area.max_x -= 16;
    return clip ? area.intersect(*clip) : area;
}

// --- The background -----------------------------------------------------------------------------

struct Background {
    // `tiles` divided by `column_height` gives the number of columns. With `tile_size`, all three
    // descriptions below come to 512 x 512 pixels, the size of the bitmap made in snk_video_start;
    // a larger picture would not fit it.
    int tiles;
    int tile_size;
    int column_height;
    u32 (*code)(u8 first, u8 second);
    u32 (*color)(u8 second);
};

// Brings the kept bitmap up to date tile by tile, then copies it to the screen with the scroll
// applied. The clip applies to the copy alone: tiles are drawn into the bitmap unclipped, as a
// later scroll may show any part of it without those tiles changing.
void draw_background(Bitmap* bitmap, const Rectangle* clip, const Background& layer, int scroll_x,
                     int scroll_y) {
    const GraphicsElement* gfx = Machine->gfx[1];
    for (int tile = 0; tile < layer.tiles; ++tile) {
        const u32 offset = u32(tile) * 2;
        const u8 first = reg(screen.bg_base + offset);
        const u8 second = reg(screen.bg_base + offset + 1);
        // The remainder keeps the index inside the array. With at most 4096 tiles the offset stays
        // below 0x2000, so no two tiles share an entry.
        u8* const drawn = &screen.drawn[offset % drawn_size];
        if (!screen.redraw_all && drawn[0] == first && drawn[1] == second) continue;
        drawn[0] = first;
        drawn[1] = second;
        // Tiles run down a column before going to the next. With columns of 32 tiles of 16 pixels,
        // tile 33 is in column 1, row 1, and lands at (16, 16).
        const int x = tile / layer.column_height * layer.tile_size;
        const int y = tile % layer.column_height * layer.tile_size;
        drawgfx(screen.bg_bitmap, gfx, layer.code(first, second), layer.color(second), false, false,
                x, y, nullptr, DRAW_OPAQUE);
    }
    screen.redraw_all = false;
    const int scroll_xs[] = {scroll_x};
    const int scroll_ys[] = {scroll_y};
    copybitmap_scroll(bitmap, screen.bg_bitmap, scroll_xs, scroll_ys, clip, DRAW_OPAQUE);
}

// Bits 4 and 5 of the second byte extend the code, and its low nibble is the colour with the top
// bit turned over. Bytes 0x12 and 0x35 give code 0x312 and colour 5 ^ 8 = 13.
constexpr Background tnk3_background{
    .tiles = 4096,
    .tile_size = 8,
    .column_height = 64,
    .code = [](u8 first, u8 second) { return first + 256u * bits(second, 4, 2); },
    .color = [](u8 second) { return u32(second & 0x0f) ^ 8; }};

// Here the code's upper bits are the lowest two of the second byte and the colour is its high
// nibble: 0x12 and 0x53 give code 0x312 and colour 5. Two bits reach exactly the 1024 tiles of the
// set.
constexpr Background ikari_background{
    .tiles = 1024,
    .tile_size = 16,
    .column_height = 32,
    .code = [](u8 first, u8 second) { return first + 256u * (second & 3); },
    .color = [](u8 second) { return u32(second >> 4); }};

// As for Ikari but with four upper code bits, since the sets drawn with it hold 2048 or 2560
// tiles, more than two bits could reach.
constexpr Background gwar_background{
    .tiles = 1024,
    .tile_size = 16,
    .column_height = 32,
    .code = [](u8 first, u8 second) { return first + 256u * (second & 0x0f); },
    .color = [](u8 second) { return u32(second >> 4); }};

// --- Text ---------------------------------------------------------------------------------------

void draw_text_tile(Bitmap* bitmap, const Rectangle* clip, u8 code, u32 bank, u32 color, int x,
                    int y, DrawMode mode) {
    // Each bank is 256 codes of set 0. Pen 15 is the clear one when `mode` is DRAW_PEN; the side
    // columns pass DRAW_OPAQUE and so cover what is beneath them.
    drawgfx(bitmap, Machine->gfx[0], code + 256 * bank, color, false, false, x, y, clip, mode, 15);
}

// Draws two columns of 32 tiles at x = 0 and 8, and two more at 272 and 280. Entry 33 is the
// second tile of the inner left column: x = 8, y = 8 + `top`. With `own_color` the top three bits
// of the code double as its colour; otherwise colour 8 is used throughout.
void draw_side_columns(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u8>& text, u32 bank,
                       int top, bool own_color) {
    for (u32 i = 0; i < 64; ++i) {
        const int x = int(i >> 5) * 8;
        const int y = int(i & 31) * 8 + top;
        const u8 left = text[0x7c0 + i];
        const u8 right = text[0x400 + i];
        draw_text_tile(bitmap, clip, left, bank, own_color ? left >> 5 : 8, x, y, DRAW_OPAQUE);
        draw_text_tile(bitmap, clip, right, bank, own_color ? right >> 5 : 8, x + 272, y,
                       DRAW_OPAQUE);
    }
}

// Guerrilla War and the boards after it: 2048 tiles in one colour and bank, and blanks left out.
void draw_wide_text(Bitmap* bitmap, const Rectangle* clip, u32 text_base, u8 settings) {
    for (u32 i = 0; i < 2048; ++i) {
        const u8 code = reg(text_base + i);
        if (code == 0x20) continue;
        draw_text_tile(bitmap, clip, code, settings >> 4, settings & 0x0f, int(i >> 5) * 8,
                       int(i & 31) * 8, DRAW_PEN);
    }
}

// --- Sprites ------------------------------------------------------------------------------------

struct Sprite {
    u8 y, code, x, attr;
};

Sprite sprite_at(u32 address) {
    return {reg(address), reg(address + 1), reg(address + 2), reg(address + 3)};
}

// A coordinate past the threshold stands above or left of the screen.
int wrapped_position(u32 value, u32 threshold) {
    // The mask makes the position 9 bits round, which also puts right a difference that wrapped
    // below zero as unsigned. With a threshold of 0x1f0, a difference of -10 becomes 502, is past
    // 496, and comes back as -10; 300 stays 300.
    value &= 0x1ff;
    return value > threshold ? int(value) - 512 : int(value);
}

// `sx` and `sy` are the sprite registers with their ninth bits and the board's fixed offset
// already added, so the drawing loop needs just the sprite's own four bytes.
struct IkariSprites {
    int gfx;
    u32 base;
    int sx, sy;
    u32 (*code)(const Sprite&);
};

// Draws entries `first` to `last`, both included, later ones over earlier ones. The range lets the
// caller put another set between two halves of this one. DRAW_PEN_TABLE looks each pen up in
// pen_drawmode_table, which set_shadow_pens fills.
void draw_ikari_sprites(Bitmap* bitmap, const Rectangle* clip, const IkariSprites& set, int first,
                        int last) {
    for (int i = first; i <= last; ++i) {
        const Sprite s = sprite_at(set.base + u32(i) * 4);
        // X runs backwards: a larger sprite x stands further left, and a clear bit 7 adds 256.
        // With sx = 100 and x = 40, a set bit 7 gives 60 - 16 = 44, a clear one 316 - 16 = 300.
        // Taking 16 off after the mask lets a sprite stand partly off the left edge.
        const int x = int((set.sx - s.x + (bit(s.attr, 7) ? 0 : 256)) & 0x1ff) - 16;
        const int y = int((s.y - set.sy + bit_value(s.attr, 4)) & 0x1ff) - 16;
        drawgfx(bitmap, Machine->gfx[set.gfx], set.code(s), s.attr & 0x0f, false, false, x, y, clip,
                DRAW_PEN_TABLE, 7);
    }
}

struct WideSprites {
    int gfx;
    u32 base;
    int count;
    int sx, sy;
    // Follows the size of the sprites: 0x1f0 lets one of 16 pixels hang up to 15 over the left or
    // top edge, 0x1e0 one of 32 pixels up to 31.
    u32 threshold;
    u32 (*code)(const Sprite&);
    // The attribute bits that are colour; a set that uses bit 3 for its code must leave it out
    // here.
    u32 color_mask;
};

void draw_wide_sprites(Bitmap* bitmap, const Rectangle* clip, const WideSprites& set) {
    for (int i = 0; i < set.count; ++i) {
        const Sprite s = sprite_at(set.base + u32(i) * 4);
        // Both coordinates are the sprite's less the register's, so x runs forwards here, unlike
        // in draw_ikari_sprites.
        const int y = wrapped_position(s.y - set.sy + bit_value(s.attr, 4), set.threshold);
        const int x = wrapped_position(s.x - set.sx + bit_value(s.attr, 7), set.threshold);
        drawgfx(bitmap, Machine->gfx[set.gfx], set.code(s), s.attr & set.color_mask, false, false,
                x, y, clip, DRAW_PEN, 15);
    }
}

u32 code_of_two_bits(const Sprite& s) { return s.code + 256u * bits(s.attr, 5, 2); }

// --- Layouts ------------------------------------------------------------------------------------

constexpr BitOffsets packed_pixels(int width) {
    // Two pixels to a byte, low nibble first: the first byte gives offsets 4 and 0. Each further
    // group of eight pixels lies 32 bits on.
    return BitOffsets{4, 0, 12, 8, 20, 16, 28, 24}.repeated(width / 8, 32);
}

constexpr GraphicsLayout char_layout = snk_char_layout(0);

// The total of 0 is filled in by with_total for each set. A row is 16 pixels of 4 bits, or 64
// bits, and 16 rows make the 1024 bits from one tile to the next.
constexpr GraphicsLayout tile_layout{.width = 16,
                                     .height = 16,
                                     .total = 0,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = packed_pixels(16),
                                     .y_offset = steps(0, 16, 64),
                                     .element_increment = 1024};

// Each byte holds eight pixels, the first in its lowest bit.
constexpr BitOffsets reversed_bytes(int width) { return steps(7, 8, -1).repeated(width / 8, 8); }

// For square sprites with one bit per pixel in each plane: a row is `size` bits, and the next
// sprite starts `size` * `size` bits on, 256 for 16 pixels and 1024 for 32.
constexpr GraphicsLayout planar_sprites(u16 size, u32 total, std::array<u32, 8> planes,
                                        u16 plane_count, BitOffsets x) {
    return {.width = size,
            .height = size,
            .total = total,
            .planes = plane_count,
            .plane_offset = planes,
            .x_offset = x,
            .y_offset = steps(0, size, size),
            .element_increment = u16(size * size)};
}

// Offsets are in bits. Planes stand 0x40000 apart, which is 1024 sprites of 256 bits; the set of
// 512 uses the same spacing and reads the first half of each plane.
constexpr std::array<u32, 8> three_planes_16{0x80000, 0x40000, 0};
// Planes stand 0x80000 bits apart, room for 2048 sprites of 256 bits. The set of 1024 keeps that
// spacing and reads half of each plane.
constexpr std::array<u32, 8> four_planes_16{0x180000, 0x100000, 0x80000, 0};

// Bytes in each row from right to left, each byte's pixels from its top bit.
constexpr BitOffsets bytes_backwards(int width) {
    // Starts with the last byte of the row and adds the earlier ones after it. For a width of 16
    // the offsets are 8 to 15, then 0 to 7; for 32 they start at 24, then 16, 8 and 0.
    BitOffsets offsets = steps(u32(width - 8), 8);
    for (int byte = width / 8 - 2; byte >= 0; --byte) offsets = offsets + steps(u32(byte) * 8, 8);
    return offsets;
}

constexpr GraphicsLayout chars_512 = with_total(char_layout, 512);
constexpr GraphicsLayout chars_1024 = with_total(char_layout, 1024);
constexpr GraphicsLayout tiles_1024 = with_total(tile_layout, 1024);
constexpr GraphicsLayout tiles_2048 = with_total(tile_layout, 2048);
constexpr GraphicsLayout tiles_2560 = with_total(tile_layout, 2560);

constexpr GraphicsLayout sprites_3bit_512 = snk_sprite_layout(512, three_planes_16);
constexpr GraphicsLayout sprites_3bit_1024 = snk_sprite_layout(1024, three_planes_16);
constexpr GraphicsLayout big_sprites_3bit =
    planar_sprites(32, 512, {0x100000, 0x80000, 0}, 3, reversed_bytes(32));
constexpr GraphicsLayout sprites_4bit_2048 =
    planar_sprites(16, 2048, four_planes_16, 4, bytes_backwards(16));
constexpr GraphicsLayout sprites_4bit_1024 =
    planar_sprites(16, 1024, four_planes_16, 4, bytes_backwards(16));
constexpr GraphicsLayout big_sprites_4bit =
    planar_sprites(32, 1024, {0x300000, 0x200000, 0x100000, 0}, 4, bytes_backwards(32));
// The planes are listed in the opposite order to those of big_sprites_4bit and the pixels run the
// other way within the row, so the two layouts cannot stand in for each other although their sizes
// agree.
constexpr GraphicsLayout tdfever_sprites =
    planar_sprites(32, 1024, {0, 0x100000, 0x200000, 0x300000}, 4, reversed_bytes(32));

// Pens below `shadow` are drawn as they are, `shadow` itself darkens what is beneath it, and the
// one after it is clear. Given 6, that covers the eight pens of three planes, with 7 clear; given
// 14, the sixteen pens of four planes, with 15 clear.
void set_shadow_pens(u8 shadow) {
    // The message does not stop the setup: the table is filled either way.
    if (!(Machine->mdesc->video_flags & VIDEO_HAS_SHADOWS)) {
        ui_popup_message("driver should use VIDEO_HAS_SHADOWS");
    }
    for (u32 pen = 0; pen < shadow; ++pen) pen_drawmode_table[pen] = PENMODE_NORMAL;
    pen_drawmode_table[shadow] = PENMODE_SHADOW;
    pen_drawmode_table[shadow + 1] = PENMODE_SKIP;
}

}  // namespace

// The order fixes the set numbers used when drawing: 0 text, 1 background, 2 sprites. The colours
// fill the palette without overlap: sprites 0-127 (16 of 8 pens), tiles 128-383 and text 384-511
// (8 of 16 pens, as many as the three colour bits of a text code can name).
const GraphicsDecodeEntry tnk3_graphics[3] = {
    {REGION_TYPE_GFX1, 0, &chars_512, 384, 8},
    {REGION_TYPE_GFX2, 0, &chars_1024, 128, 16},
    {REGION_TYPE_GFX3, 0, &sprites_3bit_512, 0, 16},
};

const GraphicsDecodeEntry athena_graphics[3] = {
    {REGION_TYPE_GFX1, 0, &chars_512, 384, 8},
    {REGION_TYPE_GFX2, 0, &chars_1024, 128, 16},
    {REGION_TYPE_GFX3, 0, &sprites_3bit_1024, 0, 16},
};

// Text and background share the colours from 256 to 511. The small sprites take 0-127 and the big
// ones, set 3, 128-255.
const GraphicsDecodeEntry ikari_graphics[4] = {
    {REGION_TYPE_GFX1, 0, &chars_512, 256, 16},
    {REGION_TYPE_GFX2, 0, &tiles_1024, 256, 16},
    {REGION_TYPE_GFX3, 0, &sprites_3bit_1024, 0, 16},
    {REGION_TYPE_GFX4, 0, &big_sprites_3bit, 128, 16},
};

// Each of the four sets has 256 colours to itself: text from 0, small sprites from 256, big
// sprites from 512 and tiles from 768.
const GraphicsDecodeEntry gwar_graphics[4] = {
    {REGION_TYPE_GFX1, 0, &chars_1024, 0, 16},
    {REGION_TYPE_GFX2, 0, &tiles_2048, 768, 16},
    {REGION_TYPE_GFX3, 0, &sprites_4bit_2048, 256, 16},
    {REGION_TYPE_GFX4, 0, &big_sprites_4bit, 512, 16},
};

const GraphicsDecodeEntry bermudat_graphics[4] = {
    {REGION_TYPE_GFX1, 0, &chars_1024, 0, 16},
    {REGION_TYPE_GFX2, 0, &tiles_2048, 768, 16},
    {REGION_TYPE_GFX3, 0, &sprites_4bit_1024, 256, 16},
    {REGION_TYPE_GFX4, 0, &big_sprites_4bit, 512, 16},
};

// There is one sprite set here, of 32-pixel sprites, so set 2 holds the big sprites that other
// boards keep in set 3.
const GraphicsDecodeEntry tdfever_graphics[3] = {
    {REGION_TYPE_GFX1, 0, &chars_1024, 0, 16},
    {REGION_TYPE_GFX2, 0, &tiles_2560, 512, 16},
    {REGION_TYPE_GFX3, 0, &tdfever_sprites, 256, 16},
};

std::span<u8, 0x1000> snk_io_ram() { return video.io_ram; }

// The layout group is read by gwar_video_update alone; the tile address serves every update that
// calls draw_background.
void snk_video_configure(u16 bg_base, int layout_group) {
    screen.bg_base = bg_base;
    screen.layout_group = layout_group;
}

// Each gun's four bits are gathered lowest first from wherever the PROMs hold them. Bytes 0x0f, 0
// and 0 give red 14 and green 8, since p0 holds the upper three bits of red and the top bit of
// green.
Rgb snk_split_prom_color(u8 p0, u8 p1, u8 p2) {
    const u32 red = bit(p2, 2) | bit(p0, 1) << 1 | bit(p0, 2) << 2 | bit(p0, 3) << 3;
    const u32 green = bit(p2, 1) | bit(p1, 2) << 1 | bit(p1, 3) << 2 | bit(p0, 0) << 3;
    const u32 blue = bit(p2, 0) | bit(p2, 3) << 1 | bit(p1, 0) << 2 | bit(p1, 1) << 3;
    return color_from_nibbles(red, green, blue);
}

void snk_palette_init_split_proms(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // A PROM region shorter than the three 0x400-byte parts reads as 0 past its end instead of
    // running over.
    const auto at = [prom](size_t i) -> u8 { return i < prom.size() ? prom[i] : 0; };
    for (u32 i = 0; i < 0x400; ++i) {
        palette_set_color(i, snk_split_prom_color(at(i), at(i + 0x400), at(i + 0x800)));
    }
}

void ikari_palette_init_shadow(std::span<u8> palette, std::span<u16> colortable,
                               std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    set_shadow_pens(6);
}

void tdfever_palette_init_shadow(std::span<u8> palette, std::span<u16> colortable,
                                 std::span<const u8> prom) {
    palette_init_rgb_proms(palette, colortable, prom);
    set_shadow_pens(14);
}

// Returns false if either allocation fails. The order matters: the fill in forget_drawn_tiles
// needs the array, and the load callback is registered once there is something for it to reset.
bool snk_video_start() {
    start_state("snk_video", video, video.io_ram);
    screen.drawn = tracked_array<u8>(drawn_size);
    screen.bg_bitmap = tracked_bitmap_create(512, 512);
    if (screen.drawn.empty() || !screen.bg_bitmap) return false;
    forget_drawn_tiles();
    ss_register_postload_func(forget_drawn_tiles);
    return true;
}

void tnk3_draw_text(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u8>& text, u32 bank) {
    for (u32 i = 0; i < 1024; ++i) {
        const u8 code = text[i];
        // The 32 x 32 tiles start 16 pixels in, leaving x = 0 to 15 and 272 to 287 to the side
        // columns. Code 0xa3 is drawn in colour 5, its top three bits.
        draw_text_tile(bitmap, clip, code, bank, code >> 5, int(i >> 5) * 8 + 16,
                       int(i & 31) * 8 + 8, DRAW_PEN);
    }
}

void tnk3_draw_side_columns(Bitmap* bitmap, const MappedRam<u8>& text, u32 bank) {
    draw_side_columns(bitmap, &Machine->visible_area, text, bank, 8, true);
}

// X runs backwards from 256: with `sx` = 48, x = 50 and bit 7 set, 256 - (50 + 256 - 48) = -2, two
// pixels off the left edge. Y runs forwards, with bit 4 as its ninth bit.
void snk_draw_sprites(Bitmap* bitmap, const MappedRam<u8>& ram, u32 first, int count, int sx,
                      int sy, u32 (*code)(u8 low, u8 attr)) {
    for (u32 i = 0; i < u32(count); ++i) {
        const u32 at = first + i * 4;
        const u8 y = ram[at];
        const u8 x = ram[at + 2];
        const u8 attr = ram[at + 3];
        // The places are 9 bits round: one in the last 16 stands partly off the left or the top.
        const int screen_x = wrapped_position(u32(256 - (x + int(bit_value(attr, 7)) - sx)), 0x1f0);
        const int screen_y = wrapped_position(u32(y + int(bit_value(attr, 4)) - sy), 0x1f0);
        drawgfx(bitmap, Machine->gfx[2], code(ram[at + 1], attr), attr & 0x0f, false, false,
                screen_x, screen_y, &Machine->visible_area, DRAW_PEN, 7);
    }
}

bool SnkTileBackground::start(int width, int height) {
    bitmap_ = tracked_bitmap_create(width, height);
    const u32 tiles = u32(width / 8) * u32(height / 8);
    // The zeros stand for no tile drawn yet, which code 0 would match, so `redraw_all_` has to be
    // set with them.
    drawn_.assign(tiles, 0);
    redraw_all_ = true;
    return bitmap_ != nullptr;
}

// A tile is compared by its code alone, so after a change of `bank` or `color` the caller must
// call redraw_all() for unchanged codes to show it. `column_height` must not be 0.
void SnkTileBackground::draw(Bitmap* bitmap, const MappedRam<u8>& codes, u32 first, u32 count,
                             u32 column_height, u32 bank, u32 color, int scroll_x, int scroll_y) {
    const GraphicsElement* gfx = Machine->gfx[1];
    // The second test stops at the number of tiles start() made room for, should `count` ask for
    // more.
    for (u32 tile = 0; tile < count && tile < drawn_.size(); ++tile) {
        const u8 code = codes[first + tile];
        if (!redraw_all_ && drawn_[tile] == code) continue;
        drawn_[tile] = code;
        drawgfx(bitmap_, gfx, bank + code, color, false, false, int(tile / column_height) * 8,
                int(tile % column_height) * 8, nullptr, DRAW_OPAQUE);
    }
    redraw_all_ = false;
    const int scroll_xs[] = {scroll_x};
    const int scroll_ys[] = {scroll_y};
    copybitmap_scroll(bitmap, bitmap_, scroll_xs, scroll_ys, &Machine->visible_area, DRAW_OPAQUE);
}

// Register 0xc800 holds the ninth bits of the scroll and sprite registers and, in bit 6, the text
// bank. For 0x20 at 0xcc00 with bit 1 set, the picture moves by -(32 - 16 + 256) = -272.
void tnk3_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u8 a = reg(0xc800);
    const int scroll_x = -(reg(0xcc00) - 16 + int(bit_value(a, 1)));
    const int scroll_y = -(reg(0xcb00) - 8 + int(bit_value(a, 4)));
    draw_background(bitmap, clip, tnk3_background, scroll_x, scroll_y);

    const int sx = reg(0xca00) + 30 + int(bit_value(a, 0));
    const int sy = reg(0xc900) + 8 + int(bit_value(a, 3));
    // Bit 6 is worth 256 and bit 5 is worth 512, the reverse of their order in the byte: code 0x10
    // with attributes 0x60 is 0x310, with bit 6 alone 0x110.
    snk_draw_sprites(bitmap, snk_ram, 0, 50, sx, sy, [](u8 low, u8 attr) {
        return low + bit_value(attr, 6) + bit_value(attr, 5, 512);
    });

    // The text is not clipped to the visible area, only to the bitmap.
    const MappedRam<u8> text{&snk_ram[0xf800 - 0xd000], 0x800};
    tnk3_draw_text(bitmap, nullptr, text, bit(a, 6));
    tnk3_draw_side_columns(bitmap, text, bit(a, 6));
}

// The background and sprites keep to the area between the side columns, while the text layers may
// use the full visible area and come last, over them.
void ikari_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle inner = visible_less_sides(clip);
    const u8 high = reg(0xc900);
    draw_background(bitmap, &inner, ikari_background, 13 - reg(0xc880) - int(bit_value(high, 1)),
                    8 - reg(0xc800) - int(bit_value(high, 0)));

    const u8 b = reg(0xcd00);
    const IkariSprites small{.gfx = 2,
                             .base = 0xe800,
                             .sx = reg(0xca80) + 44 + int(bit_value(b, 4)),
                             .sy = reg(0xca00) - 7 + int(bit_value(b, 2)),
                             .code = code_of_two_bits};
    const IkariSprites big{.gfx = 3,
                           .base = 0xe000,
                           .sx = reg(0xcb80) + 28 + int(bit_value(b, 5)),
                           .sy = reg(0xcb00) + 9 + int(bit_value(b, 3)),
                           .code = [](const Sprite& s) { return s.code + bit_value(s.attr, 6); }};
    // Later drawing covers earlier, so the big sprites lie over the first 25 small ones and under
    // the last 25. The three calls must keep this order.
    draw_ikari_sprites(bitmap, &inner, small, 0, 24);
    draw_ikari_sprites(bitmap, &inner, big, 0, 24);
    draw_ikari_sprites(bitmap, &inner, small, 25, 49);

    const Rectangle visible = clip ? Machine->visible_area.intersect(*clip) : Machine->visible_area;
    for (u32 i = 0; i < 1024; ++i) {
        draw_text_tile(bitmap, &visible, reg(0xf800 + i), 0, 8, int(i >> 5) * 8 + 16,
                       int(i & 31) * 8 + 8, DRAW_PEN);
    }
    draw_side_columns(bitmap, &visible, {&snk_ram[0xf800 - 0xd000], 0x800}, 0, 4, false);
}

void gwar_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Version 1 keeps the background's registers and its text up in CPU A's RAM.
    const bool high = screen.layout_group == 2;
    const u32 regs = high ? 0xf800 : 0xc800;
    const u8 a = reg(regs + 0x80);
    draw_background(bitmap, clip, gwar_background, 16 - reg(regs + 0x40) - int(bit_value(a, 1)),
                    -reg(regs) - int(bit_value(a, 0)));

    // Group 0 has the sprites' ninth bits in a register of their own, bits 2 to 5. The other
    // groups keep them in bits 4 to 7 of the register whose bits 0 and 1 serve the background. In
    // both, the order is small y, big y, small x, big x.
    const u8 offsets = screen.layout_group == 0 ? reg(0xca80) : a;
    const int first = screen.layout_group == 0 ? 2 : 4;
    const WideSprites small{.gfx = 2,
                            .base = 0xe800,
                            .count = 64,
                            .sx = reg(0xc940) + 8 + int(bit_value(offsets, first + 2)),
                            .sy = reg(0xc900) + 15 + int(bit_value(offsets, first)),
                            .threshold = 0x1f0,
                            .code =
                                [](const Sprite& s) {
                                    // Bit 3 is a code bit here, hence the colour mask of 7.
                                    // Attributes 0x6b add 256 + 512 + 1024 to the code and leave
                                    // colour 3; bits 4 and 7 go to the position.
                                    return s.code + bit_value(s.attr, 3) +
                                           bit_value(s.attr, 5, 512) + bit_value(s.attr, 6, 1024);
                                },
                            .color_mask = 7};
    const WideSprites big{.gfx = 3,
                          .base = 0xe000,
                          .count = 32,
                          .sx = reg(0xc9c0) + 8 + int(bit_value(offsets, first + 3)),
                          .sy = reg(0xc980) + 31 + int(bit_value(offsets, first + 1)),
                          .threshold = 0x1e0,
                          .code = code_of_two_bits,
                          .color_mask = 0x0f};
    // This bit picks which size lies on top: the set drawn second covers the first.
    if (bit(reg(high ? 0xfa80 : 0xcac0), 5)) {
        draw_wide_sprites(bitmap, clip, small);
        draw_wide_sprites(bitmap, clip, big);
    } else {
        draw_wide_sprites(bitmap, clip, big);
        draw_wide_sprites(bitmap, clip, small);
    }

    draw_wide_text(bitmap, clip, high ? 0xc800 : 0xf800, reg(regs + 0xc0));
}

namespace {

// Fixed offsets added to the scroll and sprite registers; the two games that share draw_fever
// differ in nothing else.
struct FeverOffsets {
    int x, y, sprite_x, sprite_y;
};

void draw_fever(Bitmap* bitmap, const Rectangle* clip, const FeverOffsets& at) {
    const u8 a = reg(0xc880);
    const u8 s = reg(0xc900);
    draw_background(bitmap, clip, gwar_background, at.x - reg(0xc840) - int(bit_value(a, 1)),
                    at.y - reg(0xc800) - int(bit_value(a, 0)));

    // The ninth bits are the other way round from the register order: bit 7 belongs to y and bit 6
    // to x.
    const int sy = reg(0xc980) + at.sprite_y + int(bit_value(s, 7));
    const int sx = reg(0xc9c0) + at.sprite_x + int(bit_value(s, 6));
    for (u32 i = 0; i < 32; ++i) {
        const Sprite sprite = sprite_at(0xe000 + i * 4);
        const int y = wrapped_position(sprite.y - sy + bit_value(sprite.attr, 4), 0x1e0);
        // X is the register less the sprite's, and bit 7 takes 256 away. With sx = 60, a sprite at
        // 50 stands at 10, and with bit 7 set at -246, which wraps to 266.
        const int x = wrapped_position(sx - sprite.x - bit_value(sprite.attr, 7), 0x1e0);
        drawgfx(bitmap, Machine->gfx[2], code_of_two_bits(sprite), sprite.attr & 0x0f, false, false,
                x, y, clip, DRAW_PEN_TABLE, 15);
    }

    draw_wide_text(bitmap, clip, 0xf800, reg(0xc8c0));
}

}  // namespace

void tdfever_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_fever(bitmap, clip, {.x = 141, .y = -30, .sprite_x = -135, .sprite_y = 65});
}

void ftsoccer_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_fever(bitmap, clip, {.x = 16, .y = 0, .sprite_x = -40, .sprite_y = 31});
}

}  // namespace vesk
