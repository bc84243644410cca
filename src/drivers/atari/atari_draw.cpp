// One tile of the Atari Games video managers, drawn straight into the bitmap.
#include "drivers/atari/atari_draw.h"

#include <cstddef>
#include <cstring>

#include "core/machine.h"
#include "video/bitmap.h"
#include "video/orientation.h"

namespace vesk {
namespace {

// What a pixel value of the tile makes of the pixel: the transparent values leave it.
struct Tile {
    const u8* first;  // the source pixel of the area's top left corner
    std::ptrdiff_t x_step, y_step;
    Rectangle area;
    const u32* pens;  // null in the raw mode, which draws the colour plus the value
    u32 base;
    DrawMode mode;
    u32 transparent;
};

template <DrawMode mode>
bool is_transparent(const Tile& tile, u8 value) {
    if constexpr (mode == DRAW_PEN) return value == tile.transparent;
    if constexpr (mode == DRAW_PENS) return (tile.transparent >> (value % 32)) & 1;
    return false;
}

// Each byte of `values` plus the same byte of `addend`, without carries from one to the next.
u64 add_bytes(u64 values, u64 addend) {
    constexpr u64 high_bits = 0x8080808080808080;
    return ((values & ~high_bits) + (addend & ~high_bits)) ^ ((values ^ addend) & high_bits);
}

// Raw values into a map of bytes (the managers' priority map) go eight at a time: read as one
// word, its bytes reversed for a flipped tile, with the colour added to each byte.
template <bool flipped>
void draw_raw_bytes(Bitmap& dest, const Tile& tile) {
    constexpr int group = 8;
    const int width = tile.area.width();
    const u64 addend = u64{u8(tile.base)} * 0x0101010101010101;
    for (int y = 0; y < tile.area.height(); ++y) {
        const u8* const values = tile.first + y * tile.y_step;
        u8* const pixels = dest.row<u8>(tile.area.min_y + y) + tile.area.min_x;
        int x = 0;
        for (; x + group <= width; x += group) {
            u64 word;
            if constexpr (flipped) {
                std::memcpy(&word, values - x - (group - 1), group);
                word = __builtin_bswap64(word);
            } else {
                std::memcpy(&word, values + x, group);
            }
            word = add_bytes(word, addend);
            std::memcpy(pixels + x, &word, group);
        }
        for (; x < width; ++x) pixels[x] = u8(tile.base + (flipped ? values[-x] : values[x]));
    }
}

// Pixels `from` to `to` of a row.
template <typename Pixel, DrawMode mode, bool flipped>
[[gnu::always_inline]] inline void draw_span(Pixel* pixels, const u8* values, int from, int to,
                                             const Tile& tile) {
    for (int x = from; x < to; ++x) {
        const u8 value = flipped ? values[-x] : values[x];
        if constexpr (mode == DRAW_OPAQUE_RAW) {
            pixels[x] = Pixel(tile.base + value);
        } else if constexpr (mode == DRAW_OPAQUE) {
            pixels[x] = Pixel(tile.pens[value]);
        } else {
            if (!is_transparent<mode>(tile, value)) pixels[x] = Pixel(tile.pens[value]);
        }
    }
}

// Whether none of the eight values from `x` on is `hole` (a byte repeated eight times).
template <bool flipped>
bool none_is(const u8* values, int x, u64 hole) {
    constexpr u64 low_bits = 0x0101010101010101;
    u64 word;
    std::memcpy(&word, flipped ? values - x - 7 : values + x, sizeof word);
    const u64 diff = word ^ hole;
    return ((diff - low_bits) & ~diff & (low_bits << 7)) == 0;
}

template <typename Pixel, DrawMode mode, bool flipped>
void draw_plain(Bitmap& dest, const Tile& tile) {
    if constexpr (mode == DRAW_OPAQUE_RAW && sizeof(Pixel) == 1) {
        return draw_raw_bytes<flipped>(dest, tile);
    }
    // Objects of one transparent pen are mostly solid: where eight pixels in a row have no hole,
    // they are drawn without a test each.
    constexpr bool by_groups = mode == DRAW_PEN;
    constexpr int group = 8;
    const bool byte_hole = tile.transparent <= 0xff;
    const u64 hole = u64{u8(tile.transparent)} * 0x0101010101010101;
    const int width = tile.area.width();
    for (int y = 0; y < tile.area.height(); ++y) {
        const u8* const values = tile.first + y * tile.y_step;
        Pixel* const pixels = dest.row<Pixel>(tile.area.min_y + y) + tile.area.min_x;
        int x = 0;
        if (by_groups && byte_hole) {
            for (; x + group <= width; x += group) {
                if (none_is<flipped>(values, x, hole)) {
                    draw_span<Pixel, DRAW_OPAQUE, flipped>(pixels, values, x, x + group, tile);
                } else {
                    draw_span<Pixel, mode, flipped>(pixels, values, x, x + group, tile);
                }
            }
        }
        draw_span<Pixel, mode, flipped>(pixels, values, x, width, tile);
    }
}

template <typename Pixel, DrawMode mode>
void draw_plain(Bitmap& dest, const Tile& tile) {
    if (tile.x_step < 0) return draw_plain<Pixel, mode, true>(dest, tile);
    draw_plain<Pixel, mode, false>(dest, tile);
}

template <typename Pixel>
void draw_plain_in_mode(Bitmap& dest, const Tile& tile) {
    switch (tile.mode) {
    case DRAW_OPAQUE_RAW: return draw_plain<Pixel, DRAW_OPAQUE_RAW>(dest, tile);
    case DRAW_OPAQUE: return draw_plain<Pixel, DRAW_OPAQUE>(dest, tile);
    case DRAW_PEN: return draw_plain<Pixel, DRAW_PEN>(dest, tile);
    default: return draw_plain<Pixel, DRAW_PENS>(dest, tile);
    }
}

// A drawn pixel marks its byte with code 31 and clears its shadow bit; a byte with the shadow
// bit darkens the pixel drawn over it; a byte whose code is in the mask hides it.
constexpr u8 shadow_bit = 0x80;
constexpr u8 code_bits = 0x1f;
constexpr u8 drawn_code = 31;

template <typename Pixel, DrawMode mode, bool flipped>
void draw_masked(Bitmap& dest, Bitmap& priority, const Tile& tile, u32 mask) {
    const int width = tile.area.width();
    for (int y = 0; y < tile.area.height(); ++y) {
        const u8* const values = tile.first + y * tile.y_step;
        Pixel* const pixels = dest.row<Pixel>(tile.area.min_y + y) + tile.area.min_x;
        u8* const bytes = priority.row<u8>(tile.area.min_y + y) + tile.area.min_x;
        for (int x = 0; x < width; ++x) {
            const u8 value = flipped ? values[-x] : values[x];
            if (is_transparent<mode>(tile, value)) continue;
            const u8 byte = bytes[x];
            bytes[x] = u8((byte & ~shadow_bit) | drawn_code);
            if ((mask >> (byte & code_bits)) & 1) continue;
            u32 pen = tile.pens ? tile.pens[value] : tile.base + value;
            if ((byte & shadow_bit) && shadow_pen_table && pen <= 0xffff) {
                pen = shadow_pen_table[pen];
            }
            pixels[x] = Pixel(pen);
        }
    }
}

template <typename Pixel, DrawMode mode>
void draw_masked(Bitmap& dest, Bitmap& priority, const Tile& tile, u32 mask) {
    if (tile.x_step < 0) return draw_masked<Pixel, mode, true>(dest, priority, tile, mask);
    draw_masked<Pixel, mode, false>(dest, priority, tile, mask);
}

template <typename Pixel>
void draw_masked_in_mode(Bitmap& dest, Bitmap& priority, const Tile& tile, u32 mask) {
    switch (tile.mode) {
    case DRAW_PEN: return draw_masked<Pixel, DRAW_PEN>(dest, priority, tile, mask);
    case DRAW_PENS: return draw_masked<Pixel, DRAW_PENS>(dest, priority, tile, mask);
    default: return draw_masked<Pixel, DRAW_OPAQUE>(dest, priority, tile, mask);
    }
}

// The remainder, without a division for the values that are in range already, as most are.
u32 in_range(u32 value, u32 count) { return value < count ? value : value % count; }

// Settles the request as drawgfx would; false where drawgfx must see it, and where it draws
// nothing, with `drawn` false.
bool settle(Tile& tile, Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
            bool flipy, int sx, int sy, const Rectangle* clip, Bitmap* priority, bool& drawn) {
    drawn = false;
    if (!gfx || !dest || Machine->orientation != 0 || gfx->packed() || gfx->swapped()) {
        return false;
    }
    const bool raw = tile.mode == DRAW_OPAQUE_RAW;
    if (!raw && !gfx->colortable.data()) return false;
    if (priority && priority->depth != 8) return false;
    if (gfx->element_count == 0) return true;
    code = in_range(code, gfx->element_count);
    if (!raw) {
        if (gfx->total_colors <= 0) return true;
        color = in_range(color, u32(gfx->total_colors));
    }
    const bool one_pen = tile.mode == DRAW_PEN && tile.transparent < 32;
    if (!gfx->pens_used.empty() && (one_pen || tile.mode == DRAW_PENS)) {
        const u32 hidden = one_pen ? 1u << tile.transparent : tile.transparent;
        const u32 used = gfx->pens_used[code];
        if ((used & hidden) == 0) tile.mode = DRAW_OPAQUE;
        if ((used & ~hidden) == 0) return true;
    }

    const Placement placed{sx, sy, gfx->width, gfx->height};
    // On an upright screen the clip lies in the bitmap as it stands.
    Rectangle area = placed.within(clip ? clip->intersect(dest->bounds()) : dest->bounds());
    if (priority) area = area.intersect(priority->bounds());
    if (area.empty()) return true;

    const size_t first_pen = size_t{color} * gfx->pens_per_color;
    if (!raw && first_pen + size_t(gfx->pen_limit) > gfx->colortable.size()) return false;
    mark_dirty_area(area);
    const std::span<const u8> pixels = gfx->pixels_of(code);
    if (pixels.empty()) return true;

    const int x_off = area.min_x - sx;
    const int y_off = area.min_y - sy;
    const int x0 = flipx ? gfx->width - 1 - x_off : x_off;
    const int y0 = flipy ? gfx->height - 1 - y_off : y_off;
    tile.first = pixels.data() + x0 + std::ptrdiff_t{y0} * gfx->row_stride;
    tile.x_step = flipx ? -1 : 1;
    tile.y_step = flipy ? -gfx->row_stride : gfx->row_stride;
    tile.area = area;
    tile.pens = raw ? nullptr : &gfx->colortable[first_pen];
    tile.base = color;
    drawn = true;
    return true;
}

bool known_mode(DrawMode mode) {
    return mode == DRAW_OPAQUE || mode == DRAW_PEN || mode == DRAW_PENS || mode == DRAW_OPAQUE_RAW;
}

}  // namespace

void atari_draw_tile(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                     bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode,
                     u32 transparent) {
    Tile tile{.mode = mode, .transparent = transparent};
    bool drawn = false;
    if (!known_mode(mode) ||
        !settle(tile, dest, gfx, code, color, flipx, flipy, sx, sy, clip, nullptr, drawn)) {
        return drawgfx(dest, gfx, code, color, flipx, flipy, sx, sy, clip, mode, transparent);
    }
    if (!drawn) return;
    with_pixel_type(dest->depth,
                    [&]<typename Pixel>(Pixel) { draw_plain_in_mode<Pixel>(*dest, tile); });
}

void atari_draw_tile_masked(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color,
                            bool flipx, bool flipy, int sx, int sy, const Rectangle* clip,
                            DrawMode mode, u32 transparent, u32 priority_mask) {
    if (!priority_map) {
        return atari_draw_tile(dest, gfx, code, color, flipx, flipy, sx, sy, clip, mode,
                               transparent);
    }
    Tile tile{.mode = mode, .transparent = transparent};
    bool drawn = false;
    if (!known_mode(mode) ||
        !settle(tile, dest, gfx, code, color, flipx, flipy, sx, sy, clip, priority_map, drawn)) {
        return pdrawgfx_mask(dest, gfx, code, color, flipx, flipy, sx, sy, clip, mode, transparent,
                             priority_mask);
    }
    if (!drawn) return;
    with_pixel_type(dest->depth, [&]<typename Pixel>(Pixel) {
        draw_masked_in_mode<Pixel>(*dest, *priority_map, tile, priority_mask);
    });
}

}  // namespace vesk
