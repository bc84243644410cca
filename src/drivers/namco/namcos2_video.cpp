// The picture of Namco System 2: six layers of 8 x 8 tiles in 256 colours, whose opacity comes
// from a separate one-bit shape ROM, a rotating and zooming layer, 128 zoomable sprites from one
// of 16 banks, and 32 palette banks of which the odd tile banks hold the shadowed colours.
// Final Lap's boards have no rotating layer, lay their sprite words out otherwise and sort
// everything into 16 priorities in place of 8.
#include <array>
#include <vector>

#include "drivers/namco/namcos2.h"

namespace vesk {

MappedRam<u16> namcos2_videoram;
MappedRam<u16> namcos2_gfx_ctrl;
MappedRam<u16> namcos2_palette;
MappedRam<u16> namcos2_sprite_ram;
MappedRam<u16> namcos2_roz_ram;
MappedRam<u16> namcos2_roz_ctrl;

namespace {

constexpr int tile_layers = 6;
constexpr int scrolling_layers = 4;
constexpr u32 palette_banks = 32;

// Where the maps of layers 4 and 5 begin in the tile RAM; each is 36 x 28 tiles.
constexpr u32 fixed_layer_base[2] = {0x4008, 0x4408};
constexpr u32 fixed_layer_tiles = 36 * 28;

// The scrolls of layers 0-3 as the tilemaps take them, each layer a few pixels off the last.
constexpr int scroll_x_offset[scrolling_layers] = {48, 46, 45, 44};
constexpr int scroll_y_offset = 24;

// The sprite, tile and rotating sets begin at these 256-pen banks.
constexpr u32 sprite_pen_bank = 0;
constexpr u32 tile_pen_bank = 16;
constexpr u32 roz_pen_bank = 28;

struct {
    // What the last changed scroll word made of each layer's scroll.
    int scroll_x[scrolling_layers] = {};
    int scroll_y[scrolling_layers] = {};
    bool flip = false;
    u16 sprite_control = 0;  // bank 0-3, ROZ palette 8-11, ROZ priority 12-14
    bool bank_dirty[palette_banks] = {};
    u8 pen_bank_cache[palette_banks] = {};  // the palette bank last copied into each pen bank
} video;

Tilemap* layers[tile_layers] = {};

// The rotating layer's pens as last worked out, and what they were worked out from.
struct {
    Rectangle area;
    std::array<u16, 6> controls{};
    std::vector<u16> map;  // empty while nothing is kept
    std::vector<u8> pens;  // the rows of the area, one after another
} roz_picture;
std::vector<u32> roz_pixels;  // where the pixels of a row lie in the tile ROM

// The steps and the origin.
std::span<const u16> roz_control_words() { return namcos2_roz_ctrl.span().first(6); }

u32 sprite_bank() { return bits(video.sprite_control, 0, 4); }
u32 roz_palette() { return bits(video.sprite_control, 8, 4); }
u32 roz_priority() { return bits(video.sprite_control, 12, 3); }

// --- Tiles --------------------------------------------------------------------------------------

// Eight bytes of the shape ROM for each tile word; a word past its end shows nothing.
std::span<const u8> shape_of(u32 tile_word) {
    const std::span<const u8> shapes = region_bytes(REGION_TYPE_GFX4);
    const size_t at = size_t{tile_word} * 8;
    return at + 8 <= shapes.size() ? shapes.subspan(at, 8) : std::span<const u8>{};
}

template <int Layer>
void layer_tile(u32 index) {
    const u32 base = Layer < scrolling_layers ? u32(Layer) * 0x1000 : fixed_layer_base[Layer - 4];
    const u16 word = namcos2_videoram[base + index];
    const u32 code = (word & 0x7ffu) | (word & 0xc000u) >> 3 | (word & 0x3800u) << 2;
    tile_info_set(2, code, 2 * Layer);
    tile_info.mask_data = shape_of(word);
}

constexpr tile_info_callback layer_tiles[tile_layers] = {
    layer_tile<0>, layer_tile<1>, layer_tile<2>, layer_tile<3>, layer_tile<4>, layer_tile<5>};

// --- Palette ------------------------------------------------------------------------------------

// Colour j of palette bank b: red in the low byte of one word, green and blue 0x800 and 0x1000
// words further.
void copy_palette_bank(u32 bank, u32 pen_bank) {
    if (!video.bank_dirty[bank] && video.pen_bank_cache[pen_bank] == bank) return;
    video.pen_bank_cache[pen_bank] = u8(bank);
    const u32 base = (bank >> 3) << 13 | (bank & 7) << 8;
    for (u32 j = 0; j < 256; ++j) {
        palette_set_color(pen_bank * 256 + j, u8(namcos2_palette[base + j]),
                          u8(namcos2_palette[base + j + 0x800]),
                          u8(namcos2_palette[base + j + 0x1000]));
    }
}

void refresh_palette(bool with_roz) {
    for (u32 i = 0; i < 16; ++i) copy_palette_bank(i, sprite_pen_bank + i);
    for (u32 layer = 0; layer < tile_layers; ++layer) {
        const u32 select = namcos2_gfx_ctrl[24 + layer] & 7;
        copy_palette_bank(16 + select, tile_pen_bank + 2 * layer);
        copy_palette_bank(24 + select, tile_pen_bank + 2 * layer + 1);
    }
    if (with_roz) {
        copy_palette_bank(roz_palette(), roz_pen_bank);
        copy_palette_bank(24 + (namcos2_gfx_ctrl[25] & 7), roz_pen_bank + 1);
    }
    std::ranges::fill(video.bank_dirty, false);
}

// --- Sprites ------------------------------------------------------------------------------------

struct SpriteWords {
    u16 w0, w1, w2, w3;
};

SpriteWords sprite_words(u32 entry) {
    const u32 at = sprite_bank() * 512 + entry * 4;
    return {namcos2_sprite_ram[at], namcos2_sprite_ram[at + 1], namcos2_sprite_ram[at + 2],
            namcos2_sprite_ram[at + 3]};
}

// One sprite: 16 x 16 (a quarter of a 32 x 32 cell, picked by the clip) or 32 x 32, zoomed to
// `width` x `height` at (x, y).
struct Sprite {
    int set;
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    bool big;
    int x;
    int y;
    int width;
    int height;
    DrawMode mode;
};

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, Sprite sprite, u16 w1) {
    Rectangle window{sprite.x, sprite.x + sprite.width - 1, sprite.y, sprite.y + sprite.height - 1};
    if (clip) window = window.intersect(*clip);
    if (window.empty()) return;
    if (!sprite.big) {
        if (bit(w1, 0) != sprite.flip_x) sprite.x -= sprite.width;
        if (bit(w1, 1) != sprite.flip_y) sprite.y -= sprite.height;
    }
    const int shift = sprite.big ? 5 : 4;
    const int scale_x = (sprite.width << 16) >> shift;
    const int scale_y = (sprite.height << 16) >> shift;
    const GraphicsElement* gfx = Machine->gfx[size_t(sprite.set)];
    if (scale_x == SCALE_ONE && scale_y == SCALE_ONE) {
        drawgfx(bitmap, gfx, sprite.code, sprite.color, sprite.flip_x, sprite.flip_y, sprite.x,
                sprite.y, &window, sprite.mode, 0xff);
    } else {
        drawgfxzoom(bitmap, gfx, sprite.code, sprite.color, sprite.flip_x, sprite.flip_y, sprite.x,
                    sprite.y, &window, sprite.mode, 0xff, scale_x, scale_y);
    }
}

// The common part of both layouts: size, code and flips. None when height or width is nothing.
bool common_sprite(const SpriteWords& s, bool big, Sprite& sprite) {
    sprite.height = (s.w0 >> 10) + 1;
    sprite.width = big ? s.w3 >> 10 : s.w3 >> 11;
    if (sprite.height == 1 || sprite.width == 0) return false;
    sprite.big = big;
    sprite.code = bits(s.w1, 2, 11);
    sprite.color = bits(s.w3, 4, 4);
    sprite.flip_x = bit(s.w1, 14);
    sprite.flip_y = bit(s.w1, 15);
    sprite.y = 433 - int(s.w0 & 0x1ff);
    sprite.x = int(s.w2 & 0x3ff) - 73;
    return true;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    for (u32 entry = 0; entry < 128; ++entry) {
        const SpriteWords s = sprite_words(entry);
        Sprite sprite{};
        if ((s.w3 & 7) != priority || !common_sprite(s, bit(s.w0, 9), sprite)) continue;
        sprite.set = bit(s.w1, 13);
        sprite.mode = sprite.color == 15 ? DRAW_PEN_TABLE : DRAW_PEN;
        draw_sprite(bitmap, clip, sprite, s.w1);
    }
}

void draw_sprites_finallap(Bitmap* bitmap, const Rectangle* clip, u32 priority) {
    for (u32 entry = 0; entry < 128; ++entry) {
        const SpriteWords s = sprite_words(entry);
        Sprite sprite{};
        if ((s.w3 & 15) != priority || !common_sprite(s, bit(s.w1, 13), sprite)) continue;
        if (bit(s.w0, 9)) {
            sprite.y = int(s.w0 & 0xff) + (bit(s.w0, 8) ? -88 : 168);
            sprite.x = int(s.w2 & 0x1ff) + (bit(s.w2, 9) ? -368 : 144);
        }
        sprite.set = 0;
        sprite.mode = DRAW_PEN;
        draw_sprite(bitmap, clip, sprite, s.w1);
    }
}

// --- The frame ----------------------------------------------------------------------------------

// The flip and the scrolls go to the tilemaps here, since loaded states hold them only here.
void apply_scrolls() {
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    for (int layer = 0; layer < scrolling_layers; ++layer) {
        tilemap_set_row_xscroll(layers[layer], 0, video.scroll_x[layer]);
        tilemap_set_col_yscroll(layers[layer], 0, video.scroll_y[layer]);
    }
}

void draw_layers_of(Bitmap* bitmap, const Rectangle* clip, u32 priority, u32 mask) {
    for (u32 layer = 0; layer < tile_layers; ++layer) {
        if ((namcos2_gfx_ctrl[16 + layer] & mask) == priority) {
            tilemap_render(bitmap, clip, layers[layer]);
        }
    }
}

// The rotating layer is a 256 x 256 map of tiles, one byte a pixel, that wraps round; pen 0xff is
// clear. Each pixel is looked up from the map and the tile ROM at once: with a program's own
// steps the layer can be read anywhere, and a picture of the whole layer would cost far more.
void work_out_roz(const Rectangle& area, std::span<const u8> tiles) {
    const u32 tile_count = u32(tiles.size() / 64);
    const auto word = [](u32 n) { return u32(i16(namcos2_roz_ctrl[n])); };
    const u32 across_x = word(0) << 8, across_y = word(1) << 8;
    const u32 down_x = word(2) << 8, down_y = word(3) << 8;
    const u32 start_x = (word(4) * 16 + word(0) * 38) << 8;
    const u32 start_y = (word(5) * 16 + word(1) * 38) << 8;

    const size_t width = size_t(area.width());
    roz_picture.pens.resize(width * size_t(area.height()));
    roz_pixels.resize(width);
    // Held apart from the tables, whose stores might otherwise alias them.
    const std::span<u32> places = roz_pixels;
    const MappedRam<u16> map = namcos2_roz_ram;
    u8* row = roz_picture.pens.data();
    for (int y = area.min_y; y <= area.max_y; ++y, row += width) {
        u32 at_x = start_x + u32(area.min_x) * across_x + u32(y) * down_x;
        u32 at_y = start_y + u32(area.min_x) * across_y + u32(y) * down_y;
        // Where each pixel lies in the tile ROM first, fetched ahead while the rest of the row is
        // worked out, then the pixels: the program's steps may land anywhere in the 4 MB.
        for (u32& place : places) {
            const u32 x = at_x >> 16 & 0x7ff, y_in = at_y >> 16 & 0x7ff;
            u32 code = map[(y_in >> 3) * 256 + (x >> 3)];
            if (code >= tile_count) code %= tile_count;
            place = code * 64 + (y_in & 7) * 8 + (x & 7);
            __builtin_prefetch(&tiles[place]);
            at_x += across_x;
            at_y += across_y;
        }
        for (size_t i = 0; i < width; ++i) row[i] = tiles[places[i]];
    }

    roz_picture.area = area;
    std::ranges::copy(roz_control_words(), roz_picture.controls.begin());
    roz_picture.map.assign(map.span().begin(), map.span().end());
}

// The pixels depend on nothing but the control words, the map and the tile ROM. A layer that stands
// still (a background between two moves, or one that never moves) is drawn from the pens that it
// gave last time: looking them up again would read a cache line of the 4 MB of tiles a pixel.
void draw_roz(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> tiles = region_bytes(REGION_TYPE_GFX3);
    if (tiles.size() < 64) return;
    const Rectangle area = clip ? *clip : Machine->visible_area;
    if (area.empty()) return;

    const bool unchanged = !roz_picture.map.empty() && roz_picture.area == area &&
                           std::ranges::equal(roz_control_words(), roz_picture.controls) &&
                           std::ranges::equal(namcos2_roz_ram.span(), roz_picture.map);
    if (!unchanged) work_out_roz(area, tiles);

    const std::span<const u32> pens = Machine->pens.subspan(roz_pen_bank * 256, 256);
    const size_t width = size_t(area.width());
    const u8* row = roz_picture.pens.data();
    for (int y = area.min_y; y <= area.max_y; ++y, row += width) {
        bitmap_draw_row8(bitmap, area.min_x, y, {row, width}, pens, 0xff);
    }
}

}  // namespace

// The tiles of a screen that is turned store their columns as rows; their shapes must follow.
void namco_turn_shapes(std::span<u8> shapes) {
    for (size_t tile = 0; tile + 8 <= shapes.size(); tile += 8) {
        u8 turned[8] = {};
        for (u32 row = 0; row < 8; ++row) {
            for (u32 column = 0; column < 8; ++column) {
                if (bit(shapes[tile + row], 7 - column)) turned[column] |= u8(0x80 >> row);
            }
        }
        std::ranges::copy(turned, shapes.begin() + std::ptrdiff_t(tile));
    }
}

// --- The 68000s' side ---------------------------------------------------------------------------

void namcos2_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = namcos2_videoram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    if (offset < 0x4000) return tilemap_dirty_tile(layers[offset >> 12], offset & 0xfff);
    for (int fixed = 0; fixed < 2; ++fixed) {
        const u32 tile = offset - fixed_layer_base[fixed];
        if (tile < fixed_layer_tiles) tilemap_dirty_tile(layers[4 + fixed], tile);
    }
}

void namcos2_gfx_ctrl_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = namcos2_gfx_ctrl[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before) return;
    // A flipped screen counts its dots and lines backwards through the same layers, and the
    // flipped tilemaps mirror the scrolled layer across the screen themselves: a scroll word
    // means the same either way up.
    const int v = word;
    const auto set_x = [v](int layer) { video.scroll_x[layer] = v + scroll_x_offset[layer]; };
    const u32 n = offset & 31;
    if (n == 1) video.flip = bit(word, 15);
    if (n == 1 || n == 5 || n == 9 || n == 13) set_x(int(n / 4));
    if (n == 3 || n == 7 || n == 11 || n == 15) {
        video.scroll_y[n / 4] = v + scroll_y_offset;
    }
}

// Two words of every 16 in the fourth quarter read all ones.
u16 namcos2_palette_r(u32 offset, u16) {
    const u32 address = offset * 2;
    if ((address & 0xf000) == 0x3000 && ((address & 0x1f) == 0x1a || (address & 0x1f) == 0x1e)) {
        return 0xff;
    }
    return namcos2_palette[offset];
}

void namcos2_palette_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(namcos2_palette[offset], data, mem_mask);
    video.bank_dirty[bits(offset, 13, 2) << 3 | bits(offset, 8, 3)] = true;
}

void namcos2_sprite_bank_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.sprite_control, data, mem_mask);
}

// --- Start and frame ----------------------------------------------------------------------------

bool video_start_namcos2() {
    start_state("namcos2_video", video, video.scroll_x, video.scroll_y, video.flip,
                video.sprite_control, video.bank_dirty, video.pen_bank_cache);
    for (int layer = 0; layer < tile_layers; ++layer) {
        const bool scrolls = layer < scrolling_layers;
        layers[layer] = tilemap_new(layer_tiles[layer], tilemap_map_rows, TILEMAP_TYPE_BITMASK, 8,
                                    8, scrolls ? 64 : 36, scrolls ? 64 : 28);
        if (!layers[layer]) return false;
    }

    pen_drawmode_table.fill(PENMODE_NORMAL);
    pen_drawmode_table[254] = PENMODE_SHADOW;
    pen_drawmode_table[255] = PENMODE_SKIP;
    // A shadow over a tile or the rotating layer takes the colour one pen bank higher.
    if (shadow_pen_table) {
        for (u32 pen = tile_pen_bank * 256; pen < (roz_pen_bank + 2) * 256; ++pen) {
            shadow_pen_table[Machine->pens[pen]] = u16(Machine->pens[pen | 0x100]);
        }
    }
    std::ranges::fill(video.bank_dirty, true);
    roz_picture.map.clear();  // another run has other tiles
    // A screen turned a quarter round lays each tile's rows down its columns, whether or not the
    // tiles themselves are stored turned: the shapes follow.
    if (Machine->orientation & ORIENT_SWAP_XY) namco_turn_shapes(region_bytes(REGION_TYPE_GFX4));
    return true;
}

void video_update_namcos2(Bitmap* bitmap, const Rectangle* clip) {
    refresh_palette(true);
    apply_scrolls();
    const u32 roz = roz_priority();
    bitmap_fill(bitmap, Machine->pens[0], clip);
    for (u32 priority = 0; priority < 8; ++priority) {
        draw_layers_of(bitmap, clip, priority, 7);
        if (priority > 0 && priority == roz) draw_roz(bitmap, clip);
        draw_sprites(bitmap, clip, priority);
    }
}

void video_update_finallap(Bitmap* bitmap, const Rectangle* clip) {
    refresh_palette(false);
    apply_scrolls();
    bitmap_fill(bitmap, Machine->pens[0], clip);
    for (u32 priority = 0; priority < 16; ++priority) {
        draw_layers_of(bitmap, clip, priority, 15);
        draw_sprites_finallap(bitmap, clip, priority);
    }
}

}  // namespace vesk
