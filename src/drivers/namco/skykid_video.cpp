// The Sky Kid and Baraduke pictures. Both boards put the text layer's outer columns in RAM rows
// of their own, as the Namco boards before them did.
#include "drivers/namco/skykid_video.h"

#include "drivers/namco/namcos86_video.h"
#include "drivers/namco/rallyx_video.h"
#include "video/drawgfx.h"
#include "video/gfx.h"
#include "video/resistor_weights.h"
#include "video/tilemap.h"

namespace vesk {

// Both boards use these blocks in their own way. The text RAM holds codes in its first 0x400 bytes
// and colours in the next. The tile RAM is 0x800 codes then 0x800 attributes on Sky Kid, and two
// 0x1000 areas of code and attribute pairs on Baraduke. Writes to the tile RAM go through the
// handlers below, which mark tiles dirty, while draw_text and the sprite code read their RAM
// afresh each frame.
MappedRam<u8> skykid_textram;
MappedRam<u8> skykid_videoram;
std::array<MappedRam<u8>, 3> skykid_spriteram;
MappedRam<u8> baraduke_spriteram;

namespace {

// Register state that goes into save states. Each board's video start lists the fields it uses, so
// a new field must be added there too.
struct {
    u8 priority = 0;
    bool flip = false;
    u16 scroll_x = 0;
    u8 scroll_y = 0;
    std::array<u16, 2> x_register{};  // Baraduke's layers
    std::array<u8, 2> y_register{};
} video;

// Tilemap handles, made anew by each video start and kept out of the saved state. Sky Kid uses
// only the first.
struct {
    std::array<Tilemap*, 2> layers{};
} frame;

// The text layer: rows 2-29 of RAM are the middle 28 rows of columns 2-33, and rows 0-1 and
// 30-31 the two columns at each side.
struct TextLook {
    u32 code_flip_step;  // added to the code on a flipped screen
    u32 color_mask;
    u32 color_shift;
    // Sky Kid leaves this false and picks other codes through code_flip_step instead; Baraduke
    // does the reverse.
    bool flips_tiles;
    // The pen left undrawn, so that the layers below show through the text.
    u32 clear_pen;
};

void draw_text(Bitmap* bitmap, const Rectangle* clip, const TextLook& look) {
    // Offset 0 is row 0, column 0, whose sy of -2 is off the picture. Stopping at 1 therefore
    // loses nothing and keeps the unsigned counter from wrapping.
    for (u32 offset = 0x3ff; offset >= 1; --offset) {
        const int row = int(offset >> 5);
        const int column = int(offset & 31);
        int sx;
        int sy;
        if (row >= 2 && row <= 29) {
            sx = column + 2;
            sy = row - 2;
        } else {
            // Rows 0 and 1 become screen columns 34 and 35, and rows 30 and 31 become columns 0
            // and 1. Within them the RAM column runs down the screen.
            sx = row < 2 ? row + 34 : row - 30;
            sy = column - 2;
        }
        // Only the side rows can fail this: their RAM columns 0, 1, 30 and 31 give -2, -1, 28 and
        // 29.
        if (sy < 0 || sy > 27) continue;
        if (video.flip) sx = 35 - sx, sy = 27 - sy;
        const u32 code = skykid_textram[offset] + (video.flip ? look.code_flip_step : 0);
        // Baraduke's seven bits shifted by 2 pick every fourth of its 512 text colours, up to 508.
        const u32 color = (skykid_textram[offset + 0x400] & look.color_mask) << look.color_shift;
        const bool flip = look.flips_tiles && video.flip;
        drawgfx(bitmap, Machine->gfx[0], code, color, flip, flip, 8 * sx, 8 * sy, clip, DRAW_PEN,
                look.clear_pen);
    }
}

void set_flip(bool flip) {
    video.flip = flip;
    tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
}

// The tilemaps must be told the loaded flip, and tiles drawn from the RAM as it was before the
// load are stale.
void after_load() {
    set_flip(video.flip);
    tilemap_dirty_all(ALL_TILEMAPS);
}

// --- Sky Kid ------------------------------------------------------------------------------------

void skykid_tile_info(u32 index) {
    const u8 attribute = skykid_videoram[index + 0x800];
    const u32 code = skykid_videoram[index] + 256 * bit(attribute, 0);
    // Bits 1-6 are the low six colour bits, and bit 0 serves twice, as the ninth code bit and the
    // top colour bit. Attribute 0x03 gives code + 256 and colour 1 + 64 = 65.
    tile_info_set(1, code, ((attribute & 0x7e) >> 1) | ((attribute & 1) << 6));
}

// Draws the 64 sprites in RAM order, so a later one covers an earlier one. Sprite n takes bytes 2n
// and 2n + 1 from each of the three areas.
void skykid_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const auto& [codes, places, attributes] = skykid_spriteram;
    for (u32 n = 0; n < 64; ++n) {
        const u8 a = attributes[2 * n];
        u32 code = codes[2 * n] | (a & 0x80) << 1;
        // The nine-bit code can reach 511, but there are only three sets of 128 pictures. Without
        // this test the set index below would run past the last one.
        if (code >= 384) continue;
        const int width = bit(a, 2) ? 2 : 1;
        const int height = bit(a, 3) ? 2 : 1;
        // A doubled sprite starts on an even cell in that direction, so its parts are code +
        // column + 2 * row. Code 7 at double width and height becomes 4 and uses cells 4 to 7.
        if (width == 2) code &= ~1u;
        if (height == 2) code &= ~2u;
        // A flipped screen turns each sprite's picture round, but x and y are used as they stand
        // in RAM.
        const bool flip_x = bit(a, 0) != video.flip;
        const bool flip_y = bit(a, 1) != video.flip;
        const u32 color = codes[2 * n + 1] & 0x3f;
        // Nine bits of x less 72 give -72 to 439. A high bit of 1 with a low byte of 0 lands at
        // 184.
        const int x = (((attributes[2 * n + 1] << 8) | places[2 * n + 1]) & 0x1ff) - 72;
        const int y = places[2 * n];
        const GraphicsElement* const gfx = Machine->gfx[2 + (code >> 7)];

        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // A flipped sprite must swap its cells as well as mirror each one, or the halves
                // would trade places.
                const u32 element = code + u32(flip_x ? width - 1 - column : column) +
                                    2 * u32(flip_y ? height - 1 - row : row);
                // A tall sprite starts 16 lines higher, so its lower row stands where a single
                // cell with the same y would.
                const int sy = height == 1 ? 215 - y : 199 - y + 16 * row;
                // The y byte is eight bits and the line count runs on round its 256 lines: a
                // part placed above the top by more than its height shows its upper rows at the
                // bottom.
                for (const int at : {sy, sy + 256}) {
                    drawgfx(bitmap, gfx, element, color, flip_x, flip_y, x + 16 * column, at, clip,
                            DRAW_COLOR, 0xff);
                }
            }
        }
    }
}

// Each byte holds four dots, one plane in each nibble, so a tile takes 128 bits or 16 bytes.
constexpr GraphicsLayout skykid_tile_layout{
    .width = 8,
    .height = 8,
    .total = 512,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(8, 4),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

// A set of 128 cells fills 0x10000 bits with two planes. The remaining plane, First, comes from
// elsewhere: the first two sets share the area at 0x20000, one taking each nibble.
template <u32 First, u32 Second, u32 Third>
constexpr GraphicsLayout skykid_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 128,
    .planes = 3,
    .plane_offset = {First, Second, Third},
    .x_offset = steps(0, 4) + steps(64, 4) + steps(128, 4) + steps(192, 4),
    .y_offset = steps(0, 8, 8) + steps(256, 8, 8),
    .element_increment = 512,
};

// The colour bases must match palette_init_skykid: 64 text colours of 4 pens end at 256, 128 tile
// colours of 4 pens at 768, and the sprites' 64 colours of 8 pens follow. The three sprite sets
// must stay together, as the sprite code indexes them from 2.
constexpr GraphicsDecodeEntry skykid_decode[] = {
    {REGION_TYPE_GFX1, 0, &rallyx_character_layout<0, 512>, 0, 64},
    {REGION_TYPE_GFX2, 0, &skykid_tile_layout, 256, 128},
    {REGION_TYPE_GFX3, 0, &skykid_sprite_layout<0x20004, 0, 4>, 768, 64},
    {REGION_TYPE_GFX3, 0, &skykid_sprite_layout<0x20000, 0x10000, 0x10004>, 768, 64},
    {REGION_TYPE_GFX3, 0, &skykid_sprite_layout<0x40000, 0x30000, 0x30004>, 768, 64},
};

// --- Baraduke -----------------------------------------------------------------------------------

template <int Layer>
void baraduke_tile_info(u32 index) {
    const u32 at = Layer * 0x1000 + 2 * index;
    const u8 attribute = skykid_videoram[at + 1];
    const u32 code = skykid_videoram[at] | u32(bit(attribute, 0)) << 8;
    // Layer 0 uses graphics sets 1 and 2 and layer 1 sets 3 and 4, with attribute bit 1 choosing
    // within the pair. The whole attribute is also the colour, so its two low bits serve twice.
    tile_info_set(1 + 2 * Layer + bit(attribute, 1), code, attribute);
}

// Draws the sprites of one priority only, so baraduke_frame calls it twice and puts a layer
// between the calls.
void baraduke_draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    const MappedRam<u8>& ram = baraduke_spriteram;
    // The scroll is a low byte with a sign bit from the byte before: 0xf0 with bit 0 set is 240 -
    // 256 = -16.
    const int scroll_x = ram[0x7f5] - 256 * (ram[0x7f4] & 1);
    const int scroll_y = ram[0x7f7] - 256 * (ram[0x7f6] & 1);
    // 127 entries of 16 bytes end at 0x7f0, which leaves the last 16 bytes of the 2K for the
    // scroll registers.
    for (u32 n = 0; n < 127; ++n) {
        u8 sprite[10];
        for (u32 i = 0; i < 10; ++i) sprite[i] = ram[16 * n + i];
        if (bit(sprite[4], 0) != priority) continue;
        const bool wide = bit(sprite[4], 7);
        const bool tall = bit(sprite[8], 2);
        const bool flip_x = bit(sprite[4], 5);
        const bool flip_y = bit(sprite[8], 0);
        const bool right_half = !wide && bit(sprite[4], 4);
        const bool lower_half = !tall && bit(sprite[8], 4);
        // Pictures come in blocks of four cells, two by two. A narrow or short sprite picks its
        // half of the block: byte 5 of 3 with the right and lower halves gives cell 15.
        const u32 first = 4 * sprite[5] + (right_half ? 1 : 0) + (lower_half ? 2 : 0);

        int x = 256 * bit(sprite[6], 0) + sprite[7];
        // Large values are places just off the left edge: 500 becomes -12.
        if (x > 480) x -= 512;
        // The flipped cell order below puts column 0 at x + 16. A narrow sprite has no second
        // column, so this takes the 16 dots back.
        if (flip_x && !wide) x -= 16;
        x += scroll_x + 16;
        int y = -sprite[9];
        if (!tall && !(lower_half && flip_y)) y += 16;
        y -= scroll_y;

        for (int row = 0; row <= int(tall); ++row) {
            for (int column = 0; column <= int(wide); ++column) {
                const u32 code = first + 2 * row + column;
                const int dy = flip_y ? (1 - row) * 16 : 16 * row;
                const int px = flip_x ? x + 16 - 16 * column : x + 16 * column;
                // Flipped, the lines count down from 257 as on System 86, which keeps every
                // line of the screen within reach of the 8-bit y scroll.
                if (video.flip) {
                    // Byte 6 carries the top bit of x in bit 0, so the colour is the seven bits
                    // above it. Pen 15 is clear.
                    drawgfx(bitmap, Machine->gfx[5], code, sprite[6] >> 1, !flip_x, !flip_y,
                            445 - px, 257 - (dy + y), clip, DRAW_PEN, 15);
                } else {
                    drawgfx(bitmap, Machine->gfx[5], code, sprite[6] >> 1, flip_x, flip_y, px - 87,
                            dy + 209 + y, clip, DRAW_PEN, 15);
                }
            }
        }
    }
}

// The flipped tilemaps mirror the scrolled layers across the screen themselves; the flipped screen
// starts each layer three dots further left.
void baraduke_scroll_layers() {
    constexpr int upright_x[2] = {26, 24};
    constexpr int flipped_x[2] = {23, 21};
    for (int layer = 0; layer < 2; ++layer) {
        const int x = video.x_register[layer];
        const int y = video.y_register[layer];
        tilemap_set_row_xscroll(frame.layers[layer], 0,
                                x + (video.flip ? flipped_x : upright_x)[layer]);
        tilemap_set_col_yscroll(frame.layers[layer], 0, y + 25);
    }
}

// Builds the picture from back to front: back layer, priority 0 sprites, front layer, priority 1
// sprites, text. The two games differ only in which layer is the back one.
void baraduke_frame(Bitmap* bitmap, const Rectangle* clip, int back, int front) {
    // The flip has to be settled first, since the scroll offsets, tilemaps, sprites and text all
    // depend on it.
    set_flip(bit(baraduke_spriteram[0x7f6], 0));
    baraduke_scroll_layers();
    // Drawn solid, pen 7 included, so the back layer covers what the last frame left and no
    // separate clearing is needed.
    tilemap_render(bitmap, clip, frame.layers[back], TILEMAP_IGNORE_TRANSPARENCY);
    baraduke_draw_sprites(bitmap, clip, 0);
    tilemap_render(bitmap, clip, frame.layers[front]);
    baraduke_draw_sprites(bitmap, clip, 1);
    draw_text(bitmap, clip,
              {.code_flip_step = 0,
               .color_mask = 0x7f,
               .color_shift = 2,
               .flips_tiles = true,
               .clear_pen = 3});
}

// The 512 tiles of a set fill 0x10000 bits with two planes. The other plane lies from 0x40000 on,
// where two sets share each 0x10000 bits, one to a nibble.
template <u32 Third, u32 First, u32 Second>
constexpr GraphicsLayout baraduke_tile_layout{
    .width = 8,
    .height = 8,
    .total = 512,
    .planes = 3,
    .plane_offset = {Third, First, Second},
    .x_offset = steps(0, 4) + steps(8, 4),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128,
};

constexpr GraphicsLayout baraduke_sprite_layout{
    .width = 16,
    .height = 16,
    .total = 512,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = steps(0, 16, 4),
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024,
};

// Sets 1 to 4 stand in the order baraduke_tile_info counts them: layer 0's pair, then layer 1's.
// All the sets start at colour 0 and share the one palette.
constexpr GraphicsDecodeEntry baraduke_decode[] = {
    {REGION_TYPE_GFX1, 0, &rallyx_character_layout<0, 512>, 0, 512},
    {REGION_TYPE_GFX2, 0, &baraduke_tile_layout<0x40000, 0, 4>, 0, 256},
    {REGION_TYPE_GFX2, 0, &baraduke_tile_layout<0x40004, 0x10000, 0x10004>, 0, 256},
    {REGION_TYPE_GFX2, 0, &baraduke_tile_layout<0x50000, 0x20000, 0x20004>, 0, 256},
    {REGION_TYPE_GFX2, 0, &baraduke_tile_layout<0x50004, 0x30000, 0x30004>, 0, 256},
    {REGION_TYPE_GFX3, 0, &baraduke_sprite_layout, 0, 128},
};

}  // namespace

const std::span<const GraphicsDecodeEntry> skykid_graphics{skykid_decode};
const std::span<const GraphicsDecodeEntry> baraduke_graphics{baraduke_decode};

// --- Sky Kid ------------------------------------------------------------------------------------

void skykid_videoram_w(u32 offset, u8 data) {
    offset &= 0xfff;
    if (skykid_videoram[offset] == data) return;
    skykid_videoram[offset] = data;
    // A tile's code and attribute lie 0x800 apart, so 0x123 and 0x923 both mark tile 0x123.
    tilemap_dirty_tile(frame.layers[0], offset & 0x7ff);
}

// A flipped screen counts its dots and lines backwards through the same layer, and the flipped
// tilemap mirrors the scrolled layer across the screen itself: the scroll keeps its sense either
// way up, but for the lowest address line, which the flipped screen takes the other way.
void skykid_scroll_x_w(u32 offset, u8) {
    // The layer is 512 dots wide, so the sum wraps at nine bits: address 0x1f0 gives 496 + 35 -
    // 512 = 19. The flip used is the one in force at the write.
    video.scroll_x = u16(((video.flip ? offset ^ 1 : offset) + 35) & 0x1ff);
}

void skykid_scroll_y_w(u32 offset, u8) { video.scroll_y = u8((offset + 27) & 0xff); }

void skykid_flipscreen_priority_w(u32 offset, u8 data) {
    // Data and address carry separate things here: the byte is the priority, and the address alone
    // sets the flip.
    video.priority = data;
    set_flip(offset != 0);
}

// Four bits a gun in three PROMs; the text takes the colours as they are, tiles and sprites
// through look-up PROMs.
void palette_init_skykid(std::span<u8> palette, std::span<u16> colortable,
                         std::span<const u8> prom) {
    // Three guns of 0x100 bytes and two look-up tables of 0x200 make 0x700; a shorter PROM leaves
    // the palette untouched.
    if (prom.size() < 0x700) return;
    for (u32 color = 0; color < 256; ++color) {
        for (u32 gun = 0; gun < 3; ++gun)
            palette[3 * color + gun] = four_bit_gun(prom[0x100 * gun + color]);
        colortable[color] = u16(color);
    }
    for (u32 entry = 0; entry < 512; ++entry) {
        colortable[256 + entry] = prom[0x300 + entry];
        colortable[768 + entry] = prom[0x500 + entry];
    }
}

bool video_start_skykid() {
    start_state("skykid_video", video, video.priority, video.flip, video.scroll_x, video.scroll_y);
    ss_register_postload_func(after_load);
    frame = {};
    frame.layers[0] =
        tilemap_new(skykid_tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    return frame.layers[0] != nullptr;
}

void video_update_skykid(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(frame.layers[0], 0, video.scroll_x);
    tilemap_set_col_yscroll(frame.layers[0], 0, video.scroll_y);
    tilemap_render(bitmap, clip, frame.layers[0]);
    // A high nibble of 5 puts the sprites over the text; any other value puts them between tiles
    // and text.
    const bool sprites_on_top = (video.priority & 0xf0) == 0x50;
    if (!sprites_on_top) skykid_draw_sprites(bitmap, clip);
    draw_text(bitmap, clip,
              {.code_flip_step = 256,
               .color_mask = 0x3f,
               .color_shift = 0,
               .flips_tiles = false,
               .clear_pen = 0});
    if (sprites_on_top) skykid_draw_sprites(bitmap, clip);
}

// --- Baraduke -----------------------------------------------------------------------------------

void baraduke_videoram_w(u32 offset, u8 data) {
    offset &= 0x1fff;
    if (skykid_videoram[offset] == data) return;
    skykid_videoram[offset] = data;
    // Address bit 12 is the layer and each tile takes two bytes, so 0x1005 marks tile 2 of layer
    // 1.
    tilemap_dirty_tile(frame.layers[offset >> 12], (offset & 0xfff) >> 1);
}

template <int Layer>
void baraduke_scroll_w(u32 offset, u8 data) {
    // Only stores the register; baraduke_scroll_layers hands it to the tilemap when the next frame
    // is drawn.
    write_scroll_register(video.x_register[Layer], video.y_register[Layer], offset, data);
}

// The header only declares the template, so both layers' versions must be made here for other
// files to link to.
template void baraduke_scroll_w<0>(u32, u8);
template void baraduke_scroll_w<1>(u32, u8);

// 2048 colours: green and blue in the first PROM, red in the second.
void palette_init_baraduke(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    if (prom.size() < 0x1000) return;
    for (u32 color = 0; color < 2048; ++color) {
        palette[3 * color] = four_bit_gun(prom[0x800 + color]);
        palette[3 * color + 1] = four_bit_gun(prom[color]);
        palette[3 * color + 2] = four_bit_gun(prom[color] >> 4);
    }
}

bool video_start_baraduke() {
    start_state("baraduke_video", video, video.flip, video.x_register, video.y_register);
    ss_register_postload_func(after_load);
    frame = {};
    constexpr tile_info_callback tile_infos[2] = {baraduke_tile_info<0>, baraduke_tile_info<1>};
    for (int layer = 0; layer < 2; ++layer) {
        frame.layers[layer] =
            tilemap_new(tile_infos[layer], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
        if (!frame.layers[layer]) return false;
        // Both layers get the clear pen, since either can be the front one.
        tilemap_set_clear_pen(frame.layers[layer], 7);
    }
    return true;
}

void video_update_baraduke(Bitmap* bitmap, const Rectangle* clip) {
    baraduke_frame(bitmap, clip, 1, 0);
}

void video_update_metrocrs(Bitmap* bitmap, const Rectangle* clip) {
    baraduke_frame(bitmap, clip, 0, 1);
}

}  // namespace vesk
