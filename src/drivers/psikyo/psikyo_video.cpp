// The video of Psikyo's 68EC020 boards. Each of the two layers has one tile RAM that the chip reads
// either as 32 x 128 or as 64 x 64 tiles; the line scroll gives each of the screen's lines its own
// x. A sprite's tiles are looked up one by one in a ROM of tile codes, and a shrunk sprite's tiles
// are drawn a little larger than their pitch, so that no gaps open between them.
#include "drivers/psikyo/psikyo_video.h"

#include <cstring>

namespace vesk {

MappedRam<u32> psikyo_sprite_attr;
MappedRam<u32> psikyo_sprite_list;
MappedRam<u32> psikyo_tile_ram[2];
MappedRam<u32> psikyo_vregs;

namespace {

constexpr int PSIKYO_ZOOM_STEPS[16] = {0,  7,  14, 20, 25, 30, 34, 38,
                                       42, 46, 49, 52, 54, 57, 59, 61};

constexpr u32 sprite_entries = 768;
constexpr u32 list_words = 1024;
constexpr u32 sprites_off_long = 0x7fc / 4;  // in the sprite list
constexpr u8 sprite_taken = 31;              // in `priority_map`, under every sprite pixel
// How far a scaled tile can reach, in pixels: 16 x 136 / 128 at the largest scale, and one more;
// and as much again as its rounding may move it on a mirrored axis.
constexpr int scaled_tile_reach = 18;
constexpr int scaled_tile_margin = 2;

// Byte offsets of the video registers.
constexpr u32 line_scroll_words = 256;  // of each layer, from word 0
constexpr u32 y_scroll_reg = 0x400;     // then x scroll at +4; layer 1 at +8
constexpr u32 control_reg = 0x410;      // layer 1 at +4
constexpr int layer_off_bit = 0;
constexpr int square_bit = 8;

struct Layer {
    Tilemap* tall = nullptr;    // 32 x 128 tiles
    Tilemap* square = nullptr;  // 64 x 64 tiles
};

Layer layers[2];

// Word n of a RAM of longs: the more significant half of each long comes first.
u16 word_of(const MappedRam<u32>& ram, u32 n) {
    const u32 both = ram[n >> 1];
    return n & 1 ? u16(both) : u16(both >> 16);
}

u32 vreg(u32 byte_offset) { return psikyo_vregs[byte_offset / 4]; }

template <int N>
void psikyo_tile_info(u32 index) {
    const u16 word = word_of(psikyo_tile_ram[N], index);
    tile_info_set(N + 1, word & 0x1fffu, word >> 13);
}

template <int N>
void psikyo_tiles_w(u32 offset, u32 data, u32 mem_mask) {
    u32& both = psikyo_tile_ram[N][offset];
    const u32 before = both;
    combine_data(both, data, mem_mask);
    if (both == before) return;
    for (Tilemap* shape : {layers[N].tall, layers[N].square}) {
        if ((mem_mask & 0xffff0000u) != 0xffff0000u) tilemap_dirty_tile(shape, 2 * offset);
        if ((mem_mask & 0x0000ffffu) != 0x0000ffffu) tilemap_dirty_tile(shape, 2 * offset + 1);
    }
}

Tilemap* make_shape(tile_info_callback info, int columns, int rows) {
    Tilemap* const shape =
        tilemap_new(info, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, columns, rows);
    if (!shape) return nullptr;
    tilemap_set_clear_pen(shape, 15);
    tilemap_set_scroll_row_count(shape, rows * 16);  // one a line of the layer
    tilemap_set_scroll_col_count(shape, 1);
    return shape;
}

// Sets the shape that the layer's control register picks, and gives it.
Tilemap* scrolled_layer(int n) {
    const u32 control = vreg(control_reg + 4 * n);
    const bool square = bit(control, square_bit);
    Tilemap* const shape = square ? layers[n].square : layers[n].tall;
    tilemap_enable(shape, !bit(control, layer_off_bit));

    const u32 y = vreg(y_scroll_reg + 8 * n);
    const u32 x = vreg(y_scroll_reg + 8 * n + 4);
    const u32 line_mask = square ? 0x3ff : 0x7ff;
    const u32 width_mask = square ? 0x3ff : 0x1ff;
    tilemap_set_col_yscroll(shape, 0, int(y & line_mask));
    for (u32 line = 0; line < line_scroll_words; ++line) {
        const u32 scroll = word_of(psikyo_vregs, line_scroll_words * n + line) + x;
        tilemap_set_row_xscroll(shape, int((line + y) & line_mask), int(scroll & width_mask));
    }
    return shape;
}

// --- Sprites ------------------------------------------------------------------------------------

// The tile code of a sprite's tile index, from the little-endian words of the lookup ROM.
u32 looked_up_code(std::span<const u8> lookup, u32 index) {
    const u32 length = u32(lookup.size()) & ~1u;
    if (length == 0) return 0;
    const u32 at = (2 * index) % length;
    return u32(lookup[at]) | u32(lookup[at + 1]) << 8;
}

struct Sprite {
    int x, y;
    int width, height;  // in tiles
    u32 zoom_x, zoom_y;
    bool flip_x, flip_y;
    u32 color;
    bool behind;  // the front layer
    u32 first_index;
};

Sprite read_sprite(u32 entry) {
    const u32 word = 4 * (entry % sprite_entries);
    const u16 w0 = word_of(psikyo_sprite_attr, word);
    const u16 w1 = word_of(psikyo_sprite_attr, word + 1);
    const u16 w2 = word_of(psikyo_sprite_attr, word + 2);
    const u16 w3 = word_of(psikyo_sprite_attr, word + 3);
    const int y = bits(w0, 0, 9);
    const int x = bits(w1, 0, 9);
    return {.x = x > 0x17f ? x - 0x200 : x,
            .y = bit(w0, 8) ? y - 0x200 : y,
            .width = int(bits(w1, 9, 3)) + 1,
            .height = int(bits(w0, 9, 3)) + 1,
            .zoom_x = bits(w1, 12, 4),
            .zoom_y = bits(w0, 12, 4),
            .flip_x = bit(w2, 14),
            .flip_y = bit(w2, 15),
            .color = bits(w2, 8, 8),
            .behind = bits(w2, 6, 2) != 0,
            .first_index = u32(bit(w2, 0)) << 16 | w3};
}

// Whether sprites drawn before have taken every pixel of this part of the clip: whatever is drawn
// there now can neither show nor change what a later sprite finds.
bool taken_by_sprites(const Rectangle& area, const Rectangle& clip) {
    const Rectangle shown = area.intersect(clip);
    if (shown.empty()) return true;
    const Rectangle physical = bitmap_physical_area(*Machine->screen_bitmap, &shown);
    // Eight places of the map at a time, then the rest one by one.
    constexpr u64 taken_eight = 0x0101010101010101ull * sprite_taken;
    const int width = physical.max_x - physical.min_x + 1;
    for (int y = physical.min_y; y <= physical.max_y; ++y) {
        const u8* place = priority_map->row<u8>(y) + physical.min_x;
        int left = width;
        for (; left >= 8; left -= 8, place += 8) {
            u64 eight;
            std::memcpy(&eight, place, sizeof eight);
            if ((eight & taken_eight) != taken_eight) return false;
        }
        for (; left > 0; --left, ++place) {
            if ((*place & sprite_taken) != sprite_taken) return false;
        }
    }
    return true;
}

void draw_sprite(Bitmap* bitmap, const Rectangle& clip, Sprite sprite, std::span<const u8> lookup) {
    const int pitch_x = 128 - PSIKYO_ZOOM_STEPS[sprite.zoom_x];  // eighths of a pixel
    const int pitch_y = 128 - PSIKYO_ZOOM_STEPS[sprite.zoom_y];
    if (screen_flipped_x) {
        sprite.x = Machine->mdesc->screen_width - sprite.x - sprite.width * pitch_x / 8;
        sprite.y = Machine->mdesc->screen_height - sprite.y - sprite.height * pitch_y / 8;
        sprite.flip_x = !sprite.flip_x;
        sprite.flip_y = !sprite.flip_y;
    }
    const bool unscaled = pitch_x == 128 && pitch_y == 128;
    const int scale_x = (136 - PSIKYO_ZOOM_STEPS[sprite.zoom_x]) * 512;
    const int scale_y = (136 - PSIKYO_ZOOM_STEPS[sprite.zoom_y]) * 512;
    const u32 mask = sprite.behind ? 2 : 0;
    const GraphicsElement* const gfx = Machine->gfx[0];

    // Where each tile lies, and a square round all that it can draw.
    const auto place = [&](int column, int row) {
        return unscaled ? std::pair{sprite.x + 16 * column, sprite.y + 16 * row}
                        : std::pair{sprite.x + column * pitch_x / 8, sprite.y + row * pitch_y / 8};
    };
    const int reach = unscaled ? 16 : scaled_tile_reach;
    const int margin = unscaled ? 0 : scaled_tile_margin;
    const auto reached = [&](int left, int top, int right, int bottom) {
        return Rectangle{left - margin, right + reach - 1 + margin, top - margin,
                         bottom + reach - 1 + margin};
    };
    const auto [last_x, last_y] = place(sprite.width - 1, sprite.height - 1);
    if (taken_by_sprites(reached(sprite.x, sprite.y, last_x, last_y), clip)) return;

    u32 index = sprite.first_index;
    for (int v = 0; v < sprite.height; ++v) {
        const int row = sprite.flip_y ? sprite.height - 1 - v : v;
        for (int u = 0; u < sprite.width; ++u) {
            const int column = sprite.flip_x ? sprite.width - 1 - u : u;
            const u32 code = looked_up_code(lookup, index++);
            const auto [x, y] = place(column, row);
            if (taken_by_sprites(reached(x, y, x, y), clip)) continue;
            if (unscaled) {
                pdrawgfx(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y, &clip,
                         DRAW_PEN, 15, mask);
            } else {
                pdrawgfxzoom(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y,
                             &clip, DRAW_PEN, 15, scale_x, scale_y, mask);
            }
        }
    }
}

// The list is drawn from its last entry to its first, each sprite taking the pixels that no
// sprite drawn before it took: so the last entry lies in front of all the others.
void psikyo_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    if (bit(psikyo_sprite_list[sprites_off_long], 0)) return;
    u32 count = 0;
    while (count < list_words - 1 && word_of(psikyo_sprite_list, count) != 0xffff) ++count;
    const std::span<const u8> lookup = region_bytes(REGION_TYPE_USER1);
    const Rectangle area = clip ? *clip : Machine->visible_area;
    for (u32 i = count; i-- > 0;) {
        draw_sprite(bitmap, area, read_sprite(word_of(psikyo_sprite_list, i)), lookup);
    }
}

}  // namespace

bool psikyo_vstart() {
    const tile_info_callback info[2] = {psikyo_tile_info<0>, psikyo_tile_info<1>};
    for (int n = 0; n < 2; ++n) {
        layers[n] = {make_shape(info[n], 32, 128), make_shape(info[n], 64, 64)};
        if (!layers[n].tall || !layers[n].square) return false;
    }
    return true;
}

void psikyo_tiles_0_w(u32 offset, u32 data, u32 mem_mask) {
    psikyo_tiles_w<0>(offset, data, mem_mask);
}

void psikyo_tiles_1_w(u32 offset, u32 data, u32 mem_mask) {
    psikyo_tiles_w<1>(offset, data, mem_mask);
}

void psikyo_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    screen_flip_set(!bit(input_port_read(2), 0));  // the "Flip Screen" switch
    Tilemap* const back = scrolled_layer(0);
    Tilemap* const front = scrolled_layer(1);

    bitmap_fill(bitmap, palette_black_pen(), clip);
    bitmap_fill(priority_map, 0, clip);
    tilemap_render(bitmap, clip, back, TILEMAP_IGNORE_TRANSPARENCY, 0);
    tilemap_render(bitmap, clip, front, 0, 1);
    psikyo_draw_sprites(bitmap, clip);
}

}  // namespace vesk
