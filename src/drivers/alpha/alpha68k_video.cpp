// The video of Alpha Denshi's 68000 boards. The early boards show only sprite columns: three
// lists of 32 columns, each of 32 tiles under one position. The II and V boards have a 32x32 fix
// layer of 8x8 characters with a switchable character bank, over three lists of 16x16 sprites.
#include "drivers/alpha/alpha68k_video.h"

#include <algorithm>

namespace vesk {

MappedRam<u16> alpha68k_sprite_ram;
MappedRam<u16> alpha68k_fix_ram;
MappedRam<u16> alpha68k_background_word;

namespace {

struct {
    u32 fix_bank = 0;
    u32 last_fix_bank = 0;
    bool flip_screen = false;
} video;

VSprites v_sprites = VSprites::gang;  // set by the machine or the game's init

Tilemap* fix_layer = nullptr;

// An element set that the board's program chose: one the decode list lacks draws nothing.
const GraphicsElement* element_set(u32 set) {
    return set < Machine->gfx.size() ? Machine->gfx[set] : nullptr;
}

}  // namespace

void alpha68k_set_v_sprites(VSprites variant) { v_sprites = variant; }

void alpha68k_fix_bank_set(u32 bank) { video.fix_bank = bank & 0x0f; }

void alpha68k_flipscreen_set(bool on) { video.flip_screen = on; }

// --- The fix layer ------------------------------------------------------------------------------

// A byte written alone lands in the low byte, whichever lane it came on.
void alpha68k_fix_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = alpha68k_fix_ram[offset];
    if (accessing_low_byte(mem_mask) && accessing_high_byte(mem_mask)) {
        word = data;
    } else if (accessing_low_byte(mem_mask)) {
        word = low_byte(data);
    } else {
        word = high_byte(data);
    }
    tilemap_dirty_tile(fix_layer, (offset % alpha68k_fix_ram.count()) >> 1);
}

void kouyakyu_fix_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(alpha68k_fix_ram[offset], data, mem_mask);
    tilemap_dirty_tile(fix_layer, (offset % alpha68k_fix_ram.count()) >> 1);
}

namespace {

template <bool Banked>
void fix_tile_info(u32 tile) {
    const u32 code = (alpha68k_fix_ram[2 * tile] & 0xffu) + (Banked ? video.fix_bank << 8 : 0);
    tile_info_set(0, code, alpha68k_fix_ram[2 * tile + 1] & 0x0fu);
}

template <bool Banked>
bool fix_video_start() {
    start_state("alpha68k", video, video.fix_bank, video.last_fix_bank, video.flip_screen);
    fix_layer =
        tilemap_new(fix_tile_info<Banked>, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!fix_layer) return false;
    tilemap_set_clear_pen(fix_layer, 0);
    return true;
}

}  // namespace

bool alpha68k_fix_video_start() { return fix_video_start<true>(); }
bool kouyakyu_video_start() { return fix_video_start<false>(); }

// --- Sprite columns -----------------------------------------------------------------------------

namespace {

// What one of the early boards makes of a column's tile word.
struct ColumnTile {
    bool shown;
    u32 set;
    u32 code;
    u32 color;
    bool flip_y;
};

using column_tile_fn = ColumnTile (*)(u16 tile);

ColumnTile kouyakyu_tile(u16 tile) {
    return {tile != 0x40, u32(tile >> 10 & 3), tile & 0x3ffu, u32((tile >> 7 & 0x18) | tile >> 13),
            bit(tile, 12)};
}

// The colour comes from a ROM, indexed by parts of the tile word.
ColumnTile kyros_tile(u16 tile) {
    const std::span<const u8> colors = region_bytes(REGION_TYPE_USER1);
    const u8 color = wrapped(colors, (tile >> 1 & 0x1000u) | (tile & 0xffcu) | tile >> 14);
    return {tile != 0x20 && color != 0xff, u32((tile >> 13 & 4) | (tile >> 10 & 3)),
            (tile >> 3 & 0x400u) | (tile & 0x3ffu), color, bit(tile, 12)};
}

ColumnTile paddlema_tile(u16 tile) {
    const std::span<const u8> colors = region_bytes(REGION_TYPE_USER1);
    const u32 code = tile & 0x3fffu;
    const bool shown = code != 0 && code != 0x20 && code != 0x2d && code != 0x3000;
    return {shown, 0, code, wrapped(colors, (tile << 1 & 0x7ffeu) | tile >> 15), false};
}

constexpr u32 lists_in_order[] = {2, 3, 1};

template <column_tile_fn Tile, bool WrapLeft>
void draw_columns(Bitmap* bitmap, const Rectangle* clip) {
    for (const u32 list : lists_in_order) {
        for (u32 column = 0; column < 32; ++column) {
            const u16 attributes = alpha68k_sprite_ram[32 * column + list];
            int x = attributes & 0xff;
            if (WrapLeft && x > 0xf8) x -= 256;
            u32 y = -(attributes >> 8) & 0xffu;
            for (u32 n = 0; n < 32; ++n, y = (y + 8) & 0xff) {
                const ColumnTile tile = Tile(alpha68k_sprite_ram[0x400 * list + 32 * column + n]);
                const GraphicsElement* const set = element_set(tile.set);
                if (!tile.shown || !set) continue;
                drawgfx(bitmap, set, tile.code, tile.color, false, tile.flip_y, x, int(y), clip,
                        DRAW_PEN, 0);
                // Where the place is not taken below 0, the eight-bit x counter runs on past
                // column 255, and a tile across the right edge shows the rest of it at the left.
                if (!WrapLeft && x > 0xf8) {
                    drawgfx(bitmap, set, tile.code, tile.color, false, tile.flip_y, x - 256, int(y),
                            clip, DRAW_PEN, 0);
                }
            }
        }
    }
}

void fill_with_pen(Bitmap* bitmap, const Rectangle* clip, u32 pen) {
    bitmap_fill(bitmap, Machine->pens[pen % Machine->pens.size()], clip);
}

u32 backdrop() { return alpha68k_background_word[0] & 0xffu; }

}  // namespace

void kouyakyu_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_with_pen(bitmap, clip, 1);
    draw_columns<kouyakyu_tile, true>(bitmap, clip);
    tilemap_render(bitmap, clip, fix_layer);
}

void sstingry_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_with_pen(bitmap, clip, backdrop());
    draw_columns<kouyakyu_tile, true>(bitmap, clip);
}

void kyros_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_with_pen(bitmap, clip, backdrop());
    draw_columns<kyros_tile, false>(bitmap, clip);
}

void paddlema_video_update(Bitmap* bitmap, const Rectangle* clip) {
    fill_with_pen(bitmap, clip, 0);
    draw_columns<paddlema_tile, false>(bitmap, clip);
}

// --- Sprite lists of the II and V boards --------------------------------------------------------

namespace {

// The V board's tile: its code, whether it is drawn at all, and its flips.
struct ListTile {
    bool shown;
    u32 code;
    bool flip_x;
    bool flip_y;
};

ListTile ii_tile(u16 tile, bool flipped) {
    return {true, tile & 0x3fffu, bit(tile, 14) != flipped, bit(tile, 15) != flipped};
}

ListTile v_tile(u16 tile, bool flipped) {
    switch (v_sprites) {
    case VSprites::baseball: return ii_tile(tile, flipped);
    case VSprites::sky:
        return {(tile & 0x7fffu) < 0x5000, tile & 0x7fffu, bit(tile, 15) != flipped, flipped};
    case VSprites::gang: break;
    }
    return {(tile & 0x7fffu) < 0x5000, tile & 0x7fffu, flipped, bit(tile, 15) != flipped};
}

template <bool VBoard>
void draw_list(Bitmap* bitmap, const Rectangle* clip, u32 list, u32 first, u32 end) {
    const bool flipped = video.flip_screen;
    for (u32 entry = first; entry < end; entry += 0x40) {
        const u16 high = alpha68k_sprite_ram[entry + 2 * list + 2];
        const u16 low = alpha68k_sprite_ram[entry + 2 * list + 3];
        int x = int((high & 0xffu) << 1 | low >> 15);
        if (x >= 256) x -= 512;
        u32 y = -low & 0x1ffu;
        if (list == 0 && first == 0x7c0) ++y;
        if (flipped) {
            x = 240 - x;
            y = (240 - y) & 0x1ff;
        }
        for (u32 n = 0; n < 32; ++n) {
            const u32 at = 0x800 + 0x800 * list + entry + 2 * n;
            const u32 color = alpha68k_sprite_ram[at] & (VBoard ? 0xffu : 0x7fu);
            const u16 word = alpha68k_sprite_ram[at + 1];
            const ListTile tile = VBoard ? v_tile(word, flipped) : ii_tile(word, flipped);
            if (!tile.shown) continue;  // nor does the next tile move down
            if (color != 0) {
                drawgfx(bitmap, Machine->gfx[1], tile.code, color, tile.flip_x, tile.flip_y, x,
                        int(y), clip, DRAW_PEN, 0);
            }
            y = (flipped ? y - 16 : y + 16) & 0x1ff;
        }
    }
}

template <bool VBoard>
void lists_video_update(Bitmap* bitmap, const Rectangle* clip) {
    if (video.fix_bank != video.last_fix_bank) {
        video.last_fix_bank = video.fix_bank;
        tilemap_dirty_all(ALL_TILEMAPS);
    }
    tilemap_set_flip_flags(ALL_TILEMAPS, video.flip_screen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    fill_with_pen(bitmap, clip, VBoard ? 4095 : 2047);
    draw_list<VBoard>(bitmap, clip, 0, 0x7c0, 0x800);
    draw_list<VBoard>(bitmap, clip, 1, 0, 0x800);
    draw_list<VBoard>(bitmap, clip, 2, 0, 0x800);
    draw_list<VBoard>(bitmap, clip, 0, 0, 0x7c0);
    tilemap_render(bitmap, clip, fix_layer);
}

}  // namespace

void alpha68k_II_video_update(Bitmap* bitmap, const Rectangle* clip) {
    lists_video_update<false>(bitmap, clip);
}

void alpha68k_V_video_update(Bitmap* bitmap, const Rectangle* clip) {
    lists_video_update<true>(bitmap, clip);
}

// --- Colours ------------------------------------------------------------------------------------

namespace {

void colors_from_proms(std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[0x100 + i], prom[0x200 + i]));
    }
}

// Super Stingray's colour table is not in its PROMs.
constexpr u8 sstingry_colortable[256] = {
    0x00, 0x01, 0x00, 0x02, 0x03, 0xae, 0xab, 0x0c, 0x00, 0xa1, 0xa0, 0xa2, 0xa3, 0xa7, 0xa6, 0x0f,
    0x00, 0x11, 0x12, 0x13, 0x04, 0x5d, 0x5b, 0x44, 0x00, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
    0x00, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x00, 0xc3, 0x02, 0xc4, 0xc5, 0xc6, 0x0c, 0xc7,
    0x00, 0x04, 0x01, 0x07, 0x09, 0x92, 0x02, 0x96, 0x00, 0xbb, 0x02, 0xbc, 0xbf, 0xbe, 0x0c, 0xbd,
    0x00, 0x02, 0x06, 0x08, 0x0a, 0x0c, 0x07, 0x09, 0x00, 0x02, 0x06, 0x08, 0x0a, 0x0c, 0x06, 0x09,
    0x00, 0xaa, 0xa9, 0xaf, 0xae, 0x0c, 0xad, 0xab, 0x00, 0xa8, 0xac, 0xa9, 0xae, 0x0c, 0xaf, 0xab,
    0x00, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x00, 0x6b, 0x60, 0x6a, 0x6f, 0x0c, 0x6d, 0x6c,
    0x00, 0x92, 0x12, 0x1a, 0x00, 0x0c, 0x1c, 0x96, 0x00, 0x7c, 0x7f, 0x7d, 0x78, 0x0c, 0x7a, 0x7b,
    0x00, 0x68, 0x06, 0x6b, 0x64, 0x25, 0x6f, 0x07, 0x00, 0xb0, 0x0c, 0xb2, 0xb3, 0x25, 0xb5, 0x27,
    0x00, 0xa0, 0xa7, 0xa3, 0xa6, 0xa2, 0xa5, 0xa1, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
    0x00, 0x00, 0x02, 0x08, 0x0a, 0x04, 0x2c, 0x06, 0x00, 0xb2, 0xb0, 0xb3, 0x08, 0x93, 0x95, 0x97,
    0x00, 0xb2, 0xb0, 0xb3, 0xb4, 0xb5, 0x0c, 0x09, 0x00, 0xa5, 0x0c, 0xa0, 0xa7, 0x04, 0x02, 0x09,
    0x00, 0x0c, 0x04, 0x06, 0x08, 0x0a, 0x02, 0x09, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
    0x00, 0x0c, 0x04, 0x06, 0x08, 0x0a, 0x02, 0x09, 0x00, 0x0c, 0x04, 0x06, 0x08, 0x0a, 0x02, 0x09,
    0x00, 0x02, 0x04, 0x06, 0x5c, 0x0c, 0x5a, 0x25, 0x00, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
    0x00, 0x00, 0x02, 0x06, 0x08, 0x0b, 0x0c, 0x04, 0x00, 0x00, 0x02, 0x06, 0x08, 0x0b, 0x0c, 0x0a,
};

}  // namespace

void kyros_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    colors_from_proms(prom);
    for (u32 i = 0; i < colortable.size(); ++i) {
        colortable[i] = u16((prom[0x300 + i] & 0x0f) << 4 | (prom[0x400 + i] & 0x0f));
    }
}

void sstingry_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    colors_from_proms(prom);
    std::copy_n(sstingry_colortable, std::min(colortable.size(), std::size(sstingry_colortable)),
                colortable.begin());
}

void paddlema_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    colors_from_proms(prom);
    for (u32 i = 0; i < colortable.size(); ++i) {
        colortable[i] = u16(prom[0x300 + i] | prom[0x700 + i] << 4);
    }
}

}  // namespace vesk
