// Metro's video controller. Each layer's tilemap covers only the 64 x 32 tiles of its window onto
// the 256 x 256 map: a write to the map dirties at most one cell, a move of the window the whole
// layer, and changes to the tile table are found once a frame against last frame's copy.
#include "drivers/metro/metro_video.h"

#include <array>

namespace vesk {

MetroVideoRam metro_vram;

namespace {

constexpr int window_columns = 64;
constexpr int window_rows = 32;
constexpr u32 map_side = 256;
constexpr u32 table_entries = 512;
// Start of the pens for solid tiles and the back color. Tile and sprite colors reach it too: 4-bit
// color 0x100 times 16 pens and 8-bit color 0x10 times 256 pens are both 0x1000.
constexpr u32 solid_color_base = 0x1000;

// Sprite scales, in 256ths: entry 29 is the natural size.
constexpr u16 METRO_SPRITE_ZOOM[64] = {
    2732, 2048, 1640, 1364, 1172, 1024, 912, 820, 744, 684, 632, 584, 548, 512, 480, 456,
    432,  408,  392,  372,  356,  340,  328, 316, 304, 292, 284, 272, 264, 256, 248, 240,
    236,  228,  220,  216,  212,  204,  200, 196, 192, 188, 184, 180, 176, 172, 168, 164,
    160,  156,  152,  148,  144,  140,  136, 128, 120, 112, 104, 96,  88,  80,  72,  64};

// Video registers, by word.
constexpr u32 reg_sprite_count = 0;
constexpr u32 reg_sprite_priority = 1;
constexpr u32 reg_sprite_y = 2;
constexpr u32 reg_sprite_x = 3;
constexpr u32 reg_sprite_bank = 4;
constexpr u32 reg_layer_priority = 8;
constexpr u32 reg_back_color = 9;

// Rebuilt whole by start(). The big pointers stay null unless 16 x 16 layers were asked for, and
// rotzoom stays null unless its own start function sets it, so users test them first.
struct Controller {
    Tilemap* small[3]{};
    Tilemap* big[3]{};
    Tilemap* rotzoom = nullptr;
    bool eight_bit = false;
    bool big_tiles = false;
    std::array<u32, table_entries> previous_table{};
    std::array<u8, 16 * 256> solid{};  // row i is all i ^ 0xf
    int sprite_x_origin = 0;
    int sprite_y_origin = 0;
};

Controller video;

// An entry is two words, high half first. The modulo drops the flip and solid bits left in code >>
// 4: code 0x2345 gives 0x234, which wraps to entry 0x34.
u32 table_entry(u32 n) {
    n %= table_entries;
    return u32(metro_vram.tiles[2 * n]) << 16 | metro_vram.tiles[2 * n + 1];
}

// Each layer has a pair of window words, y before x, in pixels.
u32 origin_y(int layer) { return metro_vram.window[2 * u32(layer)]; }
u32 origin_x(int layer) { return metro_vram.window[2 * u32(layer) + 1]; }

// Maps a tilemap cell, counted along rows of 64, to its word in the map. Both axes wrap at 256:
// with origin_y 2040 the window starts at map row 255, and cell 64 comes from row 0.
u16 window_code(int layer, u32 index) {
    const u32 row = ((origin_y(layer) >> 3) + index / window_columns) % map_side;
    const u32 column = ((origin_x(layer) >> 3) + index % window_columns) % map_side;
    return metro_vram.layers[layer][row * map_side + column];
}

// The low nibble picks a block of identical pixels and the next two form the pen base. Code 0x8123
// gives pixels of 0xc on base 0x11d0, so pen 0x11dc; the low byte is inverted just as
// metro_palette_word_w inverts it. A low nibble of 0xf gives pixels of 0, the layer's clear pen.
void solid_tile(u16 code) {
    tile_info.pixels = std::span(video.solid).subspan(256 * (code & 0xf), 256);
    tile_info.pen_base = solid_color_base + ((code & 0xff0u) ^ 0x0f0u);
    tile_info.tile_number = code & 0xf;
    tile_info.flags = 0;
    tile_info.skip = 0;
    tile_info.pens_used = 0;
}

// The callback receives nothing but a cell index, so layer, tile size and depth are template
// arguments, and each combination is a function of its own.
template <int Layer, bool Big, bool EightBit>
void metro_tile_info(u32 index) {
    const u16 code = window_code(Layer, index);
    if (bit(code, 15)) {
        solid_tile(code);
        return;
    }
    const u32 entry = table_entry(code >> 4);
    const u32 flips = tile_flips(bit(code, 14), bit(code, 13));
    const u32 base = entry & 0xfffff;
    // On 8-bit boards, color bits 20-23 all set mark a 256-color tile; its color is then bits
    // 24-27 alone. The steps 1, 2, 4 and 8 used here and below are the tile's size in units of 32
    // bytes, so base counts the same unit for each format.
    if (EightBit && (entry & 0x00f00000) == 0x00f00000) {
        const GraphicsElement* gfx = Machine->gfx[Big ? 3 : 1];
        tile_info_set(gfx, base + (code & 0xfu) * (Big ? 8 : 2), ((entry >> 24) & 0xf) + 0x10,
                      flips);
        return;
    }
    // Only the low color nibble is inverted, to follow the palette's inverted low byte. Entry
    // 0x01234567 has color 0x12, which becomes 0x1d + 0x100 = 0x11d, pens 0x11d0 to 0x11df.
    tile_info_set(Machine->gfx[Big ? 2 : 0], base + (code & 0xfu) * (Big ? 4 : 1),
                  (((entry >> 20) & 0xff) ^ 0x0f) + 0x100, flips);
}

void metro_tinfo_rotzoom(u32 index) { tile_info_set(2, metro_vram.rotzoom[index] & 0x7fffu, 30); }

// Both sizes are marked, even the one that is disabled, because metro_video_update swaps them by
// enabling alone and dirties nothing when it does.
void dirty_cell(int layer, u32 cell) {
    tilemap_dirty_tile(video.small[layer], cell);
    if (video.big[layer]) tilemap_dirty_tile(video.big[layer], cell);
}

void dirty_layer(int layer) {
    tilemap_dirty_all(video.small[layer]);
    if (video.big[layer]) tilemap_dirty_all(video.big[layer]);
}

// A loaded state replaces video memory without passing through the write handlers, so their dirty
// marks can't be relied on and everything is redrawn.
void after_state_load() { tilemap_dirty_all(ALL_TILEMAPS); }

template <bool Big, bool EightBit>
Tilemap* make_layer(int layer) {
    // Turns the run-time layer number into the matching compile-time callback.
    constexpr tile_info_callback info[3] = {metro_tile_info<0, Big, EightBit>,
                                            metro_tile_info<1, Big, EightBit>,
                                            metro_tile_info<2, Big, EightBit>};
    const int size = Big ? 16 : 8;
    Tilemap* const tilemap = tilemap_new(info[layer], tilemap_map_rows, TILEMAP_TYPE_PEN, size,
                                         size, window_columns, window_rows);
    if (tilemap) tilemap_set_clear_pen(tilemap, 0);
    return tilemap;
}

bool start(bool eight_bit, bool big) {
    // Must come first: it clears pointers from an earlier start along with the flags and pixel
    // blocks filled in below.
    video = {};
    video.eight_bit = eight_bit;
    video.big_tiles = big;
    for (u32 row = 0; row < 16; ++row) {
        std::fill_n(&video.solid[256 * row], 256, u8(row ^ 0xf));
    }
    for (int layer = 0; layer < 3; ++layer) {
        video.small[layer] =
            eight_bit ? make_layer<false, true>(layer) : make_layer<false, false>(layer);
        if (!video.small[layer]) return false;
        if (big && !(video.big[layer] = make_layer<true, true>(layer))) return false;
    }
    ss_register_postload_func(after_state_load);
    return true;
}

// --- Sprites ------------------------------------------------------------------------------------

struct SpritePixels {
    u32 start;
    int width, height;
    bool eight_bit;
};

// Wraps the sprite's bytes in a temporary one-element graphics set that points straight into the
// graphics region, so nothing is decoded or copied. A sprite that would run past the end of the
// region is not drawn at all.
void draw_sprite(Bitmap* bitmap, const Rectangle* clip, const SpritePixels& sprite, u32 color,
                 bool flip_x, bool flip_y, int x, int y, int scale) {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX1);
    // Bytes per stored row: 4-bit data packs two pixels to a byte, so a 64 x 64 sprite takes 32
    // bytes a row and 2048 in all.
    const u32 line = u32(sprite.eight_bit ? sprite.width : sprite.width / 2);
    const u64 size = u64{line} * u32(sprite.height);
    if (u64{sprite.start} + size > region.size()) return;

    GraphicsElement element;
    element.width = sprite.width;
    element.height = sprite.height;
    element.element_count = 1;
    element.pens_per_color = sprite.eight_bit ? 256 : 16;
    element.pen_limit = element.pens_per_color;
    element.colortable = Machine->colortable_pens;
    element.total_colors = int(Machine->colortable_pens.size()) / element.pens_per_color;
    element.element_pixels = region.subspan(sprite.start, size_t(size));
    element.row_stride = int(line);
    element.element_stride = int(size);
    element.flags = GFX_FLAG_BORROWED | (sprite.eight_bit ? 0 : GFX_FLAG_PACKED4);
    // The swap comes after the strides are set, since those describe the data as stored, before
    // any exchange of axes.
    if (Machine->orientation & ORIENT_SWAP_XY) {
        element.flags |= GFX_FLAG_SWAPPED;
        std::swap(element.width, element.height);
    }
    drawgfxzoom(bitmap, &element, 0, color, flip_x, flip_y, x, y, clip, DRAW_PEN, 0, scale, scale);
}

// Pass q draws the sprites of priority field ~q; within it the last entry goes first, so that
// entry 0 ends up on top.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 pass) {
    const u32 count = metro_vram.registers[reg_sprite_count] % 512;
    const u32 bank = metro_vram.registers[reg_sprite_bank] & 0xf;
    const int screen_w = Machine->mdesc->screen_width;
    const int screen_h = Machine->mdesc->screen_height;
    // Testing before decrementing keeps the unsigned counter from wrapping when the count is 0.
    for (u32 n = count; n-- > 0;) {
        const u16 w0 = metro_vram.sprites[4 * n];
        const u16 w1 = metro_vram.sprites[4 * n + 1];
        const u16 w2 = metro_vram.sprites[4 * n + 2];
        const u16 w3 = metro_vram.sprites[4 * n + 3];
        const u32 priority = w0 >> 11;
        // Field 0x1f hides a sprite, so pass 0 draws nothing. Pass 31 draws field 0 last, on top
        // of the others.
        if (priority == 0x1f || priority != (~pass & 0x1f)) continue;

        // Three-bit sizes in steps of 8 pixels, 8 to 64: w2 of 0x1a00 gives 32 x 24.
        const int width = int(bits(w2, 11, 3) + 1) * 8;
        const int height = int(bits(w2, 8, 3) + 1) * 8;
        int x = int(w0 & 0x7ff) - video.sprite_x_origin;
        int y = int(w1 & 0x3ff) - video.sprite_y_origin;
        bool flip_x = bit(w2, 15);
        bool flip_y = bit(w2, 14);
        if (screen_flipped_x) {
            flip_x = !flip_x;
            flip_y = !flip_y;
            x = screen_w - x - width;
            y = screen_h - y - height;
        }
        const u32 colour = bits(w2, 4, 4);
        // The 20-bit sprite number counts units of 32 bytes, as tile numbers do.
        const SpritePixels pixels{.start = (u32(w2 & 0xf) << 16 | w3) * 32,
                                  .width = width,
                                  .height = height,
                                  .eight_bit = video.eight_bit && colour == 0xf};
        // Both forms land in the same 256 pens of the bank. With bank 2, an 8-bit sprite gets
        // color 0x12, pens from 0x1200; a 4-bit one of colour 3 gets 0x12c, pens from 0x12c0.
        const u32 color = pixels.eight_bit ? 0x10 + bank : 0x100 + bank * 16 + (colour ^ 0xf);
        // The top six bits of w1 index the 64 scales. Multiplying by 256 turns 256ths into 16.16
        // fixed point, so entry 29 becomes 0x10000.
        draw_sprite(bitmap, clip, pixels, color, flip_x, flip_y, x, y,
                    METRO_SPRITE_ZOOM[w1 >> 10] * 256);
    }
}

// --- The frame ----------------------------------------------------------------------------------

// Cells of the windows whose tile table entries changed since the last frame.
void check_tile_table() {
    std::array<bool, table_entries> changed{};
    bool any = false;
    for (u32 n = 0; n < table_entries; ++n) {
        const u32 entry = table_entry(n);
        // The mask leaves out the top four bits, which metro_tile_info does not use, so a change
        // there redraws nothing.
        if (((entry ^ video.previous_table[n]) & 0x0fffffff) != 0) changed[n] = any = true;
        video.previous_table[n] = entry;
    }
    if (!any) return;
    for (int layer = 0; layer < 3; ++layer) {
        for (u32 cell = 0; cell < window_columns * window_rows; ++cell) {
            const u16 code = window_code(layer, cell);
            // Solid cells do not read the table. The mask must agree with the wrap in table_entry,
            // or a changed entry would be matched to the wrong cells.
            if (!bit(code, 15) && changed[(code >> 4) & 0x1ff]) dirty_cell(layer, cell);
        }
    }
}

void draw_layers(Bitmap* bitmap, const Rectangle* clip, u32 group) {
    const u32 priorities = metro_vram.registers[reg_layer_priority];
    // Runs from layer 2 down to 0, so that layer 0 covers the others within a group. Two bits per
    // layer: priorities of 0x24 put layer 0 in group 0, layer 1 in group 1 and layer 2 in group 2.
    for (int layer = 3; layer-- > 0;) {
        if (bits(priorities, 2 * layer, 2) != group) continue;
        // The tilemap begins at a whole tile, so the scroll is measured from the origin rounded
        // down to a multiple of 8. Scroll 261 with origin 259 gives 261 - 259 + 3 = 5.
        const int x = int(metro_vram.scroll[2 * u32(layer) + 1]) - int(origin_x(layer)) +
                      int(origin_x(layer) & 7);
        const int y = int(metro_vram.scroll[2 * u32(layer)]) - int(origin_y(layer)) +
                      int(origin_y(layer) & 7);
        for (Tilemap* tilemap : {video.small[layer], video.big[layer]}) {
            if (!tilemap) continue;
            tilemap_set_row_xscroll(tilemap, 0, x);
            tilemap_set_col_yscroll(tilemap, 0, y);
            tilemap_render(bitmap, clip, tilemap, 0, 0);
        }
    }
}

// The control words are signed. Words 2 and 3 are the x steps and 4 and 5 the y steps, and each
// also shifts its start point. The largest sum, 346 * 32768 * 32, is about 363 million and fits an
// int.
void draw_rotzoom(Bitmap* bitmap, const Rectangle* clip) {
    const auto c = [](u32 n) { return int(i16(metro_vram.rotzoom_control[n])); };
    const u32 start_x = u32((c(0) * 256 + c(2) * 21 + c(3) * 69) * 32);
    const u32 start_y = u32((c(1) * 256 + c(4) * 21 + c(5) * 69) * 32);
    tilemap_render_roz(bitmap, clip, video.rotzoom, start_x, start_y, c(3) * 32, c(5) * 32,
                       c(2) * 32, c(4) * 32, false, 0, 0);
}

}  // namespace

bool metro_video_start_4bit() { return start(false, false); }
bool metro_video_start_big() { return start(true, true); }

bool metro_video_start_8bit() {
    if (!start(true, false)) return false;
    // Needs the tilemaps that start() has just made.
    for (Tilemap* tilemap : video.small) tilemap_set_xscroll_offset(tilemap, -2, 2);
    return true;
}

bool metro_video_start_rotzoom() {
    if (!metro_video_start_8bit()) return false;
    // Laid out by rows, so a cell's index equals its word offset in rotzoom memory;
    // metro_rotzoom_ram_w relies on this.
    video.rotzoom =
        tilemap_new(metro_tinfo_rotzoom, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 256, 512);
    if (!video.rotzoom) return false;
    // Comes after metro_video_start_8bit so that these offsets take the place of the -2 and 2 set
    // there.
    for (Tilemap* tilemap : video.small) tilemap_set_xscroll_offset(tilemap, 8, -8);
    return true;
}

// The offset is a word index into the map, row in the high byte and column in the low one. A write
// that leaves the word as it was dirties nothing.
void metro_layer_ram_write(int layer, u32 offset, u16 data, u16 mem_mask) {
    u16& word = metro_vram.layers[layer][offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    int column = int(offset & 0xff) - int((origin_x(layer) >> 3) & 0xff);
    int row = int((offset >> 8) & 0xff) - int((origin_y(layer) >> 3) & 0xff);
    // The window may straddle the map's edge. With its left column at 250, a write to column 3
    // gives -247, which wraps to cell column 9. The limits are 64 - 256 and 32 - 256: from there
    // up to -1 the cell is outside the window even after wrapping.
    if (column < -192) column += 256;
    if (row < -224) row += 256;
    if (column >= 0 && column < window_columns && row >= 0 && row < window_rows) {
        dirty_cell(layer, u32(row * window_columns + column));
    }
}

void metro_layer0_ram_w(u32 offset, u16 data, u16 mem_mask) {
    metro_layer_ram_write(0, offset, data, mem_mask);
}
void metro_layer1_ram_w(u32 offset, u16 data, u16 mem_mask) {
    metro_layer_ram_write(1, offset, data, mem_mask);
}
void metro_layer2_ram_w(u32 offset, u16 data, u16 mem_mask) {
    metro_layer_ram_write(2, offset, data, mem_mask);
}

void metro_layer_origin_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = metro_vram.window[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Two words per layer, so offset 3, the x of layer 1, dirties layer 1. Every cell now stands
    // for another place in the map, whereas plain scrolling is applied when drawing and needs no
    // redraw here.
    if (word != before) dirty_layer(int(offset % 6 / 2));
}

void metro_palette_word_w(u32 offset, u16 data, u16 mem_mask) {
    offset &= 0x1fff;
    combine_data(paletteram16[offset], data, mem_mask);
    const u16 word = paletteram16[offset];
    // Widens 5 bits to 8 by repeating the top three at the bottom, so 31 becomes 255 and 16
    // becomes 132.
    const auto gun = [word](int low) {
        const u32 v = bits(word, low, 5);
        return u8(v << 3 | v >> 2);
    };
    // The pen number has its low byte inverted, which the color sums for tiles, sprites and the
    // back color all allow for: word 0x1123 sets pen 0x11dc.
    palette_set_color(offset ^ 0xff, gun(6), gun(11), gun(1));
}

void metro_rotzoom_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = metro_vram.rotzoom[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before && video.rotzoom) tilemap_dirty_tile(video.rotzoom, offset);
}

void metro_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const u16 control = metro_vram.screen_control[0];
    check_tile_table();
    // Makes positions relative to the screen's centre: a sprite whose x equals the register starts
    // at half the screen width. Must be set before draw_sprites runs.
    video.sprite_x_origin =
        int(metro_vram.registers[reg_sprite_x]) - Machine->mdesc->screen_width / 2;
    video.sprite_y_origin =
        int(metro_vram.registers[reg_sprite_y]) - Machine->mdesc->screen_height / 2;

    const u16 back = metro_vram.registers[reg_back_color];
    const u32 back_pen = Machine->pens[solid_color_base + ((back & 0xf00u) | (~back & 0xffu))];
    bitmap_fill(bitmap, back_pen, clip);
    // Bit 1 blanks the picture to the back color. The flip bit is not looked at on such a frame,
    // so a turn takes effect on the next frame that is shown.
    if (bit(control, 1)) return;
    // The flip turns the visible area with the picture (Mouja shows 320 x 224 of a 512 x 256
    // raster): the frame that first sees it turned draws the whole of the area it now shows.
    const bool turned = (screen_flipped_x != 0) != bit(control, 0);
    screen_flip_set(bit(control, 0));
    if (turned) {
        clip = &Machine->visible_area;
        bitmap_fill(bitmap, back_pen, clip);
    }
    if (video.big_tiles) {
        for (int layer = 0; layer < 3; ++layer) {
            // Bits 5 to 7 choose the tile size for layers 0 to 2; one of the two tilemaps is
            // enabled and the other disabled.
            const bool big = bit(control, 5 + layer);
            tilemap_enable(video.small[layer], !big);
            tilemap_enable(video.big[layer], big);
        }
    }
    // Drawn straight after the back color, so it lies beneath all layers and sprites.
    if (video.rotzoom) draw_rotzoom(bitmap, clip);

    const u32 sprite_group = bits(metro_vram.registers[reg_sprite_priority], 8, 2);
    // Goes from group 3 at the back to group 0 in front. Sprites follow the layers of their own
    // group: with sprite_group 1 they cover groups 3, 2 and 1, and group 0 covers them.
    for (u32 group = 4; group-- > 0;) {
        draw_layers(bitmap, clip, group);
        if (group != sprite_group) continue;
        for (u32 pass = 0; pass < 32; ++pass) draw_sprites(bitmap, clip, pass);
    }
}

}  // namespace vesk
