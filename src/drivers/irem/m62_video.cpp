/*
 * Turns tile RAM, text RAM, sprite RAM and a small set of shared registers into a frame. A palette
 * function runs first and, besides filling the colours, stores where the sprite-height PROM
 * begins, an offset that the sprite drawing depends on. A start function then builds the tilemaps,
 * choosing the attribute decoding, RAM and graphics set through template arguments. From then on
 * the RAM handlers mark changed tiles dirty, and the board's update function sets flip and scroll
 * before it renders layers and sprites in the order that decides what hides what.
 */
#include "drivers/irem/m62_video.h"

#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {

M62Video m62_video;
MappedRam<u8> m62_tileram;
MappedRam<u8> m62_textram;

namespace {

Tilemap* background;
// Null on the boards whose start function passes no text callback, so their update functions leave
// draw_text out.
Tilemap* text;
u32 height_prom = 0;  // where the sprite-height PROM follows the colour PROMs

// --- Colours ------------------------------------------------------------------------------------

void set_color(std::span<u8> palette, u32 color, Rgb rgb) {
    // The test covers the last of the three bytes written: a palette of 768 bytes takes colour
    // 255, whose bytes end at 767, and ignores colour 256.
    if (3 * color + 2 >= palette.size()) return;
    palette[3 * color] = rgb.red;
    palette[3 * color + 1] = rgb.green;
    palette[3 * color + 2] = rgb.blue;
}

// An offset past the end of the PROMs reads as 0, so a short set of PROMs does not cause a read
// outside the span.
u8 prom_at(std::span<const u8> prom, u32 offset) { return offset < prom.size() ? prom[offset] : 0; }

}  // namespace

void palette_init_m62(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    // The PROM layout follows from the palette's size. With 512 colours the red nibbles start at
    // 0, green at 512 and blue at 1024, and the height PROM follows at 1536.
    const u32 n = u32(palette.size() / 3);
    for (u32 i = 0; i < n; ++i) {
        set_color(
            palette, i,
            color_from_nibbles(prom_at(prom, i), prom_at(prom, n + i), prom_at(prom, 2 * n + i)));
    }
    height_prom = 3 * n;
}

// The text's 32 colours come from a PROM of BBGGGRRR bytes.
void palette_init_battroad(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 512; ++i) {
        set_color(palette, i,
                  color_from_nibbles(prom_at(prom, i), prom_at(prom, 0x200 + i),
                                     prom_at(prom, 0x400 + i)));
    }
    // These go behind the first 512 colours, at 512 to 543, and their 32 bytes end at 0x620, where
    // the height PROM starts.
    for (u32 i = 0; i < 32; ++i)
        set_color(palette, 512 + i, color_from_BBGGGRRR(prom_at(prom, 0x600 + i)));
    height_prom = 0x620;
}

// The tiles' colours take two nibbles of one PROM for red and green.
void palette_init_spelunk2(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 512; ++i) {
        // The low nibble is red and the high one green: 0xa3 gives red 3 and green 10.
        const u8 red_green = prom_at(prom, i);
        set_color(palette, i,
                  color_from_nibbles(red_green & 15, red_green >> 4, prom_at(prom, 0x200 + i)));
    }
    // The second set of 256 colours goes to 512 to 767 and has a PROM of 0x100 bytes for each of
    // red, green and blue, the last ending at 0x700.
    for (u32 i = 0; i < 256; ++i) {
        set_color(palette, 512 + i,
                  color_from_nibbles(prom_at(prom, 0x400 + i), prom_at(prom, 0x500 + i),
                                     prom_at(prom, 0x600 + i)));
    }
    height_prom = 0x700;
}

namespace {

// --- Tiles --------------------------------------------------------------------------------------

// How each board extends a tile's code and colour from its attribute byte.
struct TileBits {
    // Plain function pointers, so the lambdas below must stay without captures; what depends on
    // the machine's state they read from m62_video.
    u32 (*code)(u8 code, u8 attributes);
    u32 (*color)(u8 attributes);
    bool flips = false;  // bit 5 flips the tile across
};

// Bits 6 and 7 become code bits 8 and 9: attributes of 0xc0 add 0x300.
constexpr TileBits common_bits{[](u8 c, u8 a) { return c + (a & 0xc0u) * 4; },
                               [](u8 a) { return a & 0x1fu; }, true};
// Bit 4 becomes code bit 8 and bit 6 code bit 9, so code 0x12 with attributes 0x50 gives 0x312.
constexpr TileBits battroad_bits{[](u8 c, u8 a) { return c + (a & 0x40u) * 8 + (a & 0x10u) * 16; },
                                 [](u8 a) { return a & 0x0fu; }};
// Bit 5 is code bit 10 here (0x20 * 32 = 0x400), so it must not flip the tile as well.
constexpr TileBits ldrun4_bits{[](u8 c, u8 a) { return c + (a & 0xc0u) * 4 + (a & 0x20u) * 32; },
                               [](u8 a) { return a & 0x1fu; }};
// Bits 5 to 7 become code bits 8 to 10, and the bank's lowest bit is bit 11. The bank is read when
// a tile is decoded, so tiles decoded before a bank change keep their old code until they are
// marked dirty.
constexpr TileBits kidniki_bits{
    [](u8 c, u8 a) { return u32(m62_video.background_bank & 1) << 11 | (c + (a & 0xe0u) * 8); },
    [](u8 a) { return a & 0x1fu; }};
// Attribute bits 4, 6, 7 and 5 become code bits 8, 9, 10 and 11, in that order: 0x60 gives 0x800 +
// 0x200 = 0xa00. The palette bank supplies the colour's upper bits, so bank 1 with a low nibble of
// 3 is colour 0x13.
constexpr TileBits spelunkr_bits{
    [](u8 c, u8 a) { return (c + (a & 0x10u) * 16 + (a & 0x20u) * 64) | (a >> 6) * 512u; },
    [](u8 a) { return u32(m62_video.palette_bank) << 4 | (a & 0x0fu); }};
// The high nibble goes straight to code bits 8 to 11: 0x30 adds 0x300.
constexpr TileBits spelunk2_bits{[](u8 c, u8 a) { return c | (a >> 4) * 256u; },
                                 spelunkr_bits.color};
// Bits 5 and 6 become code bits 8 and 9. Bit 4 belongs to the colour and also decides the tile's
// place before or behind the sprites.
constexpr TileBits youjyudn_bits{[](u8 c, u8 a) { return c + (a & 0x60u) * 8; },
                                 [](u8 a) { return a & 0x1fu; }};
// The same code and colour as common_bits, but flips stays false, so bit 5 has no effect on this
// text.
constexpr TileBits kidniki_text_bits{common_bits.code, common_bits.color};
constexpr TileBits spelunkr_text_bits{[](u8 c, u8 a) { return c + (a & 0x10u) * 16; },
                                      spelunkr_bits.color};
constexpr TileBits youjyudn_text_bits{common_bits.code, [](u8 a) { return a & 0x0fu; }};

// What makes a tile stand in front of the sprites, as its category.
enum class Front { never, kungfum, attribute_bit_4 };

// Two bytes a tile, the code and then its attributes.
template <const TileBits& Bits, MappedRam<u8>& Ram, int GfxSet, Front F = Front::never>
void tile(u32 index) {
    // Tile 5 has its code at byte 10 and its attributes at byte 11; m62_tileram_w and
    // m62_textram_w undo this with offset >> 1.
    const u8 code = Ram[2 * index];
    const u8 attributes = Ram[2 * index + 1];
    const u32 color = Bits.color(attributes);
    tile_info_set(GfxSet, Bits.code(code, attributes), color,
                  Bits.flips && bit(attributes, 5) ? TILEINFO_FLIP_X : 0);
    // The category is 0 or 1, and video_update_youjyudn renders 0 before the sprites and 1 after
    // them.
    if constexpr (F == Front::attribute_bit_4) tile_info.priority = bit(attributes, 4);
}

// Kung-Fu Master keeps the codes and the attributes in two blocks. Its status rows at the top and
// its tiles of colours 26-31 stand in front of the sprites.
void kungfum_tile(u32 index) {
    // The layer has 64 * 32 = 0x800 tiles, so the codes fill 0 to 0x7ff and the attributes 0x800
    // to 0xfff.
    const u8 code = m62_tileram[index & 0x7ff];
    const u8 attributes = m62_tileram[0x800 + (index & 0x7ff)];
    const u32 color = attributes & 0x1f;
    tile_info_set(0, common_bits.code(code, attributes), color,
                  bit(attributes, 5) ? TILEINFO_FLIP_X : 0);
    // 64 tiles make a row, so indices 0 to 383 are rows 0 to 5. The 6 must agree with the rows
    // that video_update_kungfum keeps from scrolling.
    tile_info.priority = (index / 64 < 6 || color >= 26) ? 1 : 0;
}

// The defaults describe a layer of 512 x 256 pixels; a board names just the members in which it
// differs.
struct LayerShape {
    int tile_width = 8;
    int tile_height = 8;
    int columns = 64;
    int rows = 32;
};

bool start(tile_info_callback background_tile, u32 type, LayerShape shape,
           tile_info_callback text_tile = nullptr, LayerShape text_shape = {}) {
    start_state("m62_video", m62_video, m62_video.hscroll, m62_video.vscroll,
                m62_video.text_position, m62_video.flipped, m62_video.background_bank,
                m62_video.palette_bank);
    background = tilemap_new(background_tile, tilemap_map_rows, type, shape.tile_width,
                             shape.tile_height, shape.columns, shape.rows);
    if (!background) return false;
    tilemap_set_clear_pen(background, 0);
    // The pointer outlives a machine, so it is cleared in case this board has no text and an
    // earlier one had.
    text = nullptr;
    if (text_tile) {
        text = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, text_shape.tile_width,
                           text_shape.tile_height, text_shape.columns, text_shape.rows);
        if (!text) return false;
        tilemap_set_clear_pen(text, 0);
    }
    return true;
}

// --- Sprites ------------------------------------------------------------------------------------

// 8 bytes each, first to last. The PROM gives a sprite of the code's group 2 or 4 tiles, drawn
// upwards from the bottom one.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool only_priority, u8 color_mask) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    const std::span<u8> proms = region_bytes(REGION_TYPE_PROMS);
    walk_sprites<8>(std::span(spriteram, spriteram_size), [&](auto e) {
        // Bit 4 of the first byte marks the sprites that the second pass of draw_two_pass draws
        // again on top.
        if (only_priority && !bit(e[0], 4)) return;
        u32 code = (e[5] & 7u) * 256 + e[4];
        bool flip_x = bit(e[5], 6);
        bool flip_y = bit(e[5], 7);
        int x = make_word(e[7], e[6]) & 0x1ff;
        // The stored position counts upwards, so a larger one is higher on the screen: 100 puts
        // the bottom tile at 369 - 100 = 269.
        int top = 369 - (make_word(e[3], e[2]) & 0x1ff);
        // One PROM entry covers 32 successive codes: code 0x123 uses entry 9. Codes 1024 apart
        // share an entry, and without PROMs each sprite is a single tile.
        const u8 height = proms.empty() ? 0 : wrapped(proms, height_prom + ((code >> 5) & 0x1f));
        int n = 0;
        // The code is rounded down to the start of its group and the top moves up by the added
        // tiles, so the bottom tile stays where a single one would be. With height 2 and a bottom
        // at 269, the tiles stand at 221, 237, 253 and 269.
        if (height == 1) {
            code &= ~1u;
            top -= 16;
            n = 1;
        } else if (height == 2) {
            code &= ~3u;
            top -= 48;
            n = 3;
        }
        // The column is mirrored as a whole. Two tiles at 100 and 116 get a new top of 242 - 100 -
        // 16 = 126 and so stand at 126 and 142; inverting flip_y also reverses the order of their
        // codes.
        if (m62_video.flipped) {
            x = 496 - x;
            top = 242 - top - 16 * n;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        for (int k = n; k >= 0; --k) {
            // Unflipped, the group's first code is at the top; flipped, it is at the bottom. The
            // mask is 0x0f where bit 4 of the first byte means priority, which keeps that bit out
            // of the colour.
            drawgfx(bitmap, Machine->gfx[1], flip_y ? code + u32(n - k) : code + u32(k),
                    e[0] & color_mask, flip_x, flip_y, x, top + 16 * k, &area, DRAW_PEN, 0);
        }
    });
}

void prepare_layers() {
    tilemap_set_flip_flags(ALL_TILEMAPS, m62_video.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

void set_scroll(Tilemap* layer, int x, int y) {
    tilemap_set_row_xscroll(layer, 0, x);
    tilemap_set_col_yscroll(layer, 0, y);
}

void draw_text(Bitmap* bitmap, const Rectangle* clip, int x, int y) {
    set_scroll(text, x, y);
    tilemap_render(bitmap, clip, text);
}

// Opaque, then the sprites, then the tiles again with only the pixels of colour 0 clear (a tile
// of another colour hides the sprites even where its pen is 0), then the sprites that stand in
// front of everything.
void draw_two_pass(Bitmap* bitmap, const Rectangle* clip) {
    // Callers need a background of TILEMAP_TYPE_COLOR, as video_start_battroad and
    // video_start_ldrun create, for the second render to treat colours as described.
    tilemap_render(bitmap, clip, background, TILEMAP_IGNORE_TRANSPARENCY);
    draw_sprites(bitmap, clip, false, 0x0f);
    tilemap_render(bitmap, clip, background);
    draw_sprites(bitmap, clip, true, 0x0f);
}

}  // namespace

void m62_dirty_all() { tilemap_dirty_all(ALL_TILEMAPS); }

void m62_tileram_w(u32 offset, u8 data) {
    // Writing the value already there leaves the tile clean, which spares a redraw when a game
    // rewrites its screen.
    if (m62_tileram[offset] == data) return;
    m62_tileram[offset] = data;
    tilemap_dirty_tile(background, offset >> 1);
}

void kungfum_tileram_w(u32 offset, u8 data) {
    if (m62_tileram[offset] == data) return;
    m62_tileram[offset] = data;
    // The mask maps both blocks to one tile: offsets 0x005 and 0x805 each mark tile 5.
    tilemap_dirty_tile(background, offset & 0x7ff);
}

void m62_textram_w(u32 offset, u8 data) {
    if (m62_textram[offset] == data) return;
    m62_textram[offset] = data;
    tilemap_dirty_tile(text, offset >> 1);
}

void m62_flipscreen_w(u32, u8 data) {
    // The switch reads 0 when on, so the inversion turns it into a 1 that toggles bit 0 alone; the
    // coin bits pass unchanged. Data 0x03 with the switch on gives 0x02: unflipped, with the first
    // counter's bit set.
    const u8 v = data ^ (~input_port_read(4) & 1);
    m62_video.flipped = bit(v, 0);
    coin_counter_update(0, bit(v, 1));
    coin_counter_update(1, bit(v, 2));
}

// clang-format off
bool video_start_kungfum() {
    return start(kungfum_tile, TILEMAP_TYPE_OPAQUE, {});
}
bool video_start_battroad() {
    return start(tile<battroad_bits, m62_tileram, 0>, TILEMAP_TYPE_COLOR, {},
                 tile<battroad_bits, m62_textram, 2>, {.columns = 32, .rows = 32});
}
bool video_start_ldrun() {
    return start(tile<common_bits, m62_tileram, 0>, TILEMAP_TYPE_COLOR, {});
}
bool video_start_ldrun4() {
    return start(tile<ldrun4_bits, m62_tileram, 0>, TILEMAP_TYPE_OPAQUE, {});
}
bool video_start_lotlot() {
    // Both layers are 32 * 12 = 384 pixels wide and 64 * 10 = 640 high.
    constexpr LayerShape shape{.tile_width = 12, .tile_height = 10, .columns = 32, .rows = 64};
    return start(tile<common_bits, m62_tileram, 0>, TILEMAP_TYPE_OPAQUE, shape,
                 tile<common_bits, m62_textram, 2>, shape);
}
bool video_start_kidniki() {
    return start(tile<kidniki_bits, m62_tileram, 0>, TILEMAP_TYPE_OPAQUE, {},
                 tile<kidniki_text_bits, m62_textram, 2>,
                 {.tile_width = 12, .columns = 32, .rows = 64});
}
bool video_start_spelunkr() {
    return start(tile<spelunkr_bits, m62_tileram, 0>, TILEMAP_TYPE_OPAQUE, {.rows = 64},
                 tile<spelunkr_text_bits, m62_textram, 2>,
                 {.tile_width = 12, .columns = 32, .rows = 32});
}
bool video_start_spelunk2() {
    // Apart from the code bits this matches video_start_spelunkr, so video_update_spelunkr suits
    // both.
    return start(tile<spelunk2_bits, m62_tileram, 0>, TILEMAP_TYPE_OPAQUE, {.rows = 64},
                 tile<spelunkr_text_bits, m62_textram, 2>,
                 {.tile_width = 12, .columns = 32, .rows = 32});
}
bool video_start_youjyudn() {
    return start(tile<youjyudn_bits, m62_tileram, 0, Front::attribute_bit_4>, TILEMAP_TYPE_OPAQUE,
                 {.tile_height = 16, .rows = 16}, tile<youjyudn_text_bits, m62_textram, 2>,
                 {.tile_width = 12, .columns = 32, .rows = 32});
}
// clang-format on

// The status rows never scroll.
void video_update_kungfum(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    // One scroll value for each row of tiles lets the top six stand still while the rest move.
    tilemap_set_scroll_row_count(background, 32);
    for (int row = 0; row < 32; ++row) {
        tilemap_set_row_xscroll(background, row, row < 6 ? 0 : m62_video.hscroll);
    }
    tilemap_render(bitmap, clip, background, 0);
    tilemap_render(bitmap, clip, background, 1);
    draw_sprites(bitmap, clip, false, 0x1f);
    // Category 1 is drawn a second time to cover the sprites with the status rows and the tiles of
    // colours 26 to 31.
    tilemap_render(bitmap, clip, background, 1);
}

void video_update_battroad(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    set_scroll(background, m62_video.hscroll, m62_video.vscroll);
    draw_two_pass(bitmap, clip);
    // The text is 32 * 8 = 256 pixels wide, and half of what remains of 512 is 128. The boards
    // with text tiles 12 wide have 384 pixels, hence their 64.
    draw_text(bitmap, clip, -128, 0);
}

void video_update_ldrun(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    set_scroll(background, 0, m62_video.vscroll);
    draw_two_pass(bitmap, clip);
}

void video_update_ldrun4(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    // The u16 register is widened to int before the subtraction, so a scroll of 0 becomes -2 and
    // does not wrap.
    set_scroll(background, m62_video.hscroll - 2, 0);
    tilemap_render(bitmap, clip, background);
    draw_sprites(bitmap, clip, false, 0x1f);
}

void video_update_lotlot(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    set_scroll(background, -64, 32);
    tilemap_render(bitmap, clip, background);
    draw_text(bitmap, clip, -64, 32);
    // Here the sprites come last and cover the text, while on the other boards with text the text
    // is drawn over them.
    draw_sprites(bitmap, clip, false, 0x1f);
}

void video_update_kidniki(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    set_scroll(background, m62_video.hscroll - 2, 0);
    tilemap_render(bitmap, clip, background);
    draw_sprites(bitmap, clip, false, 0x1f);
    draw_text(bitmap, clip, -64, m62_video.text_position - 384);
}

void video_update_spelunkr(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    set_scroll(background, m62_video.hscroll, m62_video.vscroll + 128);
    tilemap_render(bitmap, clip, background);
    draw_sprites(bitmap, clip, false, 0x1f);
    draw_text(bitmap, clip, -64, 0);
}

void video_update_youjyudn(Bitmap* bitmap, const Rectangle* clip) {
    prepare_layers();
    set_scroll(background, m62_video.hscroll - 2, 0);
    tilemap_render(bitmap, clip, background, 0);
    draw_sprites(bitmap, clip, false, 0x1f);
    tilemap_render(bitmap, clip, background, 1);
    draw_text(bitmap, clip, -64, 0);
}

}  // namespace vesk
