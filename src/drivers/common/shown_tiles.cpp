#include "drivers/common/shown_tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "base/bits.h"
#include "core/game_record.h"
#include "core/machine.h"
#include "video/drawgfx.h"
#include "video/orientation.h"

namespace vesk {
namespace {

constexpr u16 nothing_yet = 0xffff;  // where no tile has shown a pixel
constexpr u8 clear_pen = 15;

// The game's point that a pixel of the bitmap shows: the bitmap's flips undone, then the axes.
Point logical_point(const Bitmap& bitmap, u32 orientation, Point point) {
    if (orientation & ORIENT_FLIP_X) point.x = bitmap.width - 1 - point.x;
    if (orientation & ORIENT_FLIP_Y) point.y = bitmap.height - 1 - point.y;
    if (orientation & ORIENT_SWAP_XY) std::swap(point.x, point.y);
    return point;
}

// A tile's place in the game's coordinates; an element's own size is the bitmap's.
Rectangle logical_extent(const GraphicsElement& gfx, int sx, int sy) {
    const bool swapped = Machine->orientation & ORIENT_SWAP_XY;
    const int width = swapped ? gfx.height : gfx.width, height = swapped ? gfx.width : gfx.height;
    return {sx, sx + width - 1, sy, sy + height - 1};
}

// Settles an open pixel: whether the tile shows there.
bool settle_pixel(u16& color, u8 value, u32 pens, bool opaque) {
    const bool shows = opaque || value != clear_pen;
    color = shows ? u16(pens + value) : color;
    return shows;
}

// Of eight pixels stored side by side, a bit for each that is not the clear pen: a byte of their
// word is zero where the pixel is clear, and the top bits of the bytes that are not are gathered.
u64 shown_of_eight(const u8* pixels) {
    u64 word;
    std::memcpy(&word, pixels, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    constexpr u64 bytes = 0x0101010101010101;
    const u64 differ = word ^ bytes * clear_pen;
    const u64 high = (((differ & bytes * 0x7f) + bytes * 0x7f) | differ) & bytes * 0x80;
    return (high >> 7) * 0x0102040810204080 >> 56;
}

constexpr std::array<u8, 256> reversed_bits = [] {
    std::array<u8, 256> table{};
    for (u32 byte = 0; byte < 256; ++byte) {
        for (u32 n = 0; n < 8; ++n) table[byte] |= u8(bit(byte, n) << (7 - n));
    }
    return table;
}();

using EightPixels = u8 __attribute__((vector_size(8)));
using EightColors = u16 __attribute__((vector_size(16)));

// Eight pixels stored side by side, read forwards or backwards, settled as `settle_pixel` settles
// each whose bit of `shows` is set: their colours and those already there chosen between at once.
template <int Step>
void settle_eight(const u8* eight, u16* colors, u32 pens, u64 shows) {
    EightPixels pixels;
    std::memcpy(&pixels, eight, sizeof pixels);
    if constexpr (Step < 0)
        pixels = __builtin_shufflevector(pixels, pixels, 7, 6, 5, 4, 3, 2, 1, 0);
    const EightColors values = __builtin_convertvector(pixels, EightColors) + u16(pens);
    constexpr EightColors lane_bits{1, 2, 4, 8, 16, 32, 64, 128};
    const EightColors take = EightColors((lane_bits & u16(shows)) != 0);
    EightColors under;
    std::memcpy(&under, colors, sizeof under);
    under = (values & take) | (under & ~take);
    std::memcpy(colors, &under, sizeof under);
}

// The open pixels of a run read along a stored row, forwards or backwards: eight at a time, where
// one by one they would cost a test and a branch each, and the rest one by one. Of each eight the
// pixels that show and are open take their colours, and the others keep theirs, so that the eight
// are settled without a branch whichever of them are open.
template <int Step>
u64 settle_run(const u8* line, int length, u16* colors, u32 pens, bool opaque, u64 open) {
    u64 taken = 0;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        const u64 open_of_eight = open >> i & 0xff;
        if (!open_of_eight) continue;
        const u8* const eight = Step > 0 ? line + i : line - i - 7;
        u64 shows = opaque ? 0xff : shown_of_eight(eight);
        if (Step < 0) shows = reversed_bits[shows];
        shows &= open_of_eight;
        settle_eight<Step>(eight, colors + i, pens, shows);
        taken |= shows << i;
    }
    for (; i < length; ++i) {
        if (!(open >> i & 1)) continue;
        taken |= u64(settle_pixel(colors[i], line[i * Step], pens, opaque)) << i;
    }
    return taken;
}

}  // namespace

void ShownTiles::clear(const Rectangle& clip) {
    clip_ = clip;
    tiles_.clear();
    any_soft_ = false;
}

void ShownTiles::add(const GraphicsElement* gfx, u32 code, u32 color, bool flip_x, bool flip_y,
                     int sx, int sy, bool is_opaque, Claim claim) {
    if (!gfx || gfx->element_count == 0 || gfx->total_colors <= 0) return;
    if (clip_.intersect(logical_extent(*gfx, sx, sy)).empty()) return;
    const u32 element = code % gfx->element_count;
    // A tile with no pixel but the clear pen shows nothing, and would leave every pixel open.
    if (!is_opaque && !gfx->pens_used.empty() &&
        (gfx->pens_used[element] & ~(1u << clear_pen)) == 0) {
        return;
    }
    tiles_.push_back({gfx, element, color, flip_x, flip_y, is_opaque, claim, sx, sy});
    any_soft_ |= claim == Claim::soft;
}

// The open pixels of one tile, along the bitmap's rows, up to 64 of them at a time. Most tiles
// have no row still open by then, which costs a test a row; the tile's pixels, pens and geometry
// are looked up only for the runs that have one.
void ShownTiles::lay(const Tile& tile, const Bitmap& bitmap) {
    const GraphicsElement& gfx = *tile.gfx;
    const u32 orientation = Machine->orientation;
    // Every tile gathered lies across the clip, so that its place in the bitmap is a small number.
    const bool swap_xy = orientation & ORIENT_SWAP_XY;
    int left = swap_xy ? tile.sy : tile.sx, top_edge = swap_xy ? tile.sx : tile.sy;
    if (orientation & ORIENT_FLIP_X) left = bitmap.width - gfx.width - left;
    if (orientation & ORIENT_FLIP_Y) top_edge = bitmap.height - gfx.height - top_edge;
    const Rectangle shown =
        area_.intersect({left, left + gfx.width - 1, top_edge, top_edge + gfx.height - 1});
    if (shown.empty()) return;
    const int top = shown.min_y - area_.min_y, bottom = shown.max_y - area_.min_y;
    // A tile that overrules soft pixels finds open every pixel that a soft tile took.
    const bool overrules = any_soft_ && tile.claim == Claim::overrule;
    for (int from = shown.min_x; from <= shown.max_x; from += 64) {
        const int length = std::min(shown.max_x - from + 1, 64);
        const PixelMask::Run run = PixelMask::run(from - area_.min_x, length);
        const int first = overrules ? top : open_.next_row(top, bottom, run);
        if (first <= bottom) {
            settle_rows(tile, {left, top_edge}, shown, {from, first}, length, run);
        }
    }
}

// The open pixels of a run of a tile's columns, from the first row of it still open. On a monitor
// on its side the elements are stored the bitmap's way round, so that a row of the bitmap reads
// along a row of the element here, where the game's rows would read down its columns.
void ShownTiles::settle_rows(const Tile& tile, Point place, const Rectangle& shown, Point start,
                             int length, const PixelMask::Run& run) {
    const GraphicsElement& gfx = *tile.gfx;
    const std::span<const u8> pixels = gfx.pixels_of(tile.code);
    if (pixels.empty()) return;
    const u32 orientation = Machine->orientation;
    const bool swap_xy = orientation & ORIENT_SWAP_XY;
    const int bottom = shown.max_y - area_.min_y;
    const bool overrules = any_soft_ && tile.claim == Claim::overrule;
    const bool softens = tile.claim == Claim::soft;
    const u32 pens =
        gfx_first_color_code(gfx) + tile.color % u32(gfx.total_colors) * gfx.pens_per_color;
    // Where in the element the first pixel of the run in the tile's top row lies, and where one
    // step across or down the bitmap goes: the bitmap's flips undone, the axes exchanged back into
    // the game's, the tile's own flips, and the element's rows, which may be the game's columns.
    const auto stored_at = [&](int u, int v) {
        if (orientation & ORIENT_FLIP_X) u = gfx.width - 1 - u;
        if (orientation & ORIENT_FLIP_Y) v = gfx.height - 1 - v;
        if (swap_xy) std::swap(u, v);
        const int last_x = (swap_xy ? gfx.height : gfx.width) - 1;
        const int last_y = (swap_xy ? gfx.width : gfx.height) - 1;
        const int tx = tile.flip_x ? last_x - u : u, ty = tile.flip_y ? last_y - v : v;
        return bool(swap_xy) != gfx.swapped() ? Point{ty, tx} : Point{tx, ty};
    };
    const int u = start.x - place.x, v = shown.min_y - place.y;
    const Point corner = stored_at(u, v), right = stored_at(u + 1, v), below = stored_at(u, v + 1);
    const Point across{right.x - corner.x, right.y - corner.y};
    const Point down{below.x - corner.x, below.y - corner.y};
    const std::ptrdiff_t row_stride = gfx.row_stride;
    const std::ptrdiff_t step_across = across.y * row_stride + across.x;
    const std::ptrdiff_t step_down = down.y * row_stride + down.x;
    const size_t canvas_width = size_t(area_.width());
    const int top = shown.min_y - area_.min_y;
    // Most rows of most tiles are hidden by then, and are passed over a word at a time.
    const auto next = [&](int row) { return overrules ? row : open_.next_row(row, bottom, run); };
    for (int row = start.y; row <= bottom; row = next(row + 1)) {
        u64 candidates = open_.window(row, run);
        if (overrules) candidates |= soft_.window(row, run);
        if (!candidates) continue;
        const int lower = row - top;
        u16* const colors = &canvas_[size_t(row) * canvas_width + size_t(start.x - area_.min_x)];
        u64 taken = 0;
        const auto settle = [&](auto value_at) {
            for (; candidates; candidates &= candidates - 1) {
                const int i = std::countr_zero(candidates);
                taken |= u64(settle_pixel(colors[i], value_at(i), pens, tile.opaque)) << i;
            }
        };
        if (gfx.packed()) {
            settle([&](int i) {
                const int x = corner.x + i * across.x + lower * down.x;
                const int y = corner.y + i * across.y + lower * down.y;
                return packed_pixel(&pixels[size_t(y) * size_t(row_stride)], x);
            });
        } else {
            const u8* const line =
                pixels.data() + corner.y * row_stride + corner.x + lower * step_down;
            // Along a stored row, as every tile finds it on a screen turned the elements' way.
            if (step_across == 1) {
                taken = settle_run<1>(line, length, colors, pens, tile.opaque, candidates);
            } else if (step_across == -1) {
                taken = settle_run<-1>(line, length, colors, pens, tile.opaque, candidates);
            } else {
                settle([=](int i) { return line[i * step_across]; });
            }
        }
        if (!taken) continue;
        open_.clear(row, run, taken);
        if (any_soft_) {
            if (softens) {
                soft_.set(row, run, taken);
            } else {
                soft_.clear(row, run, taken);
            }
        }
    }
}

void ShownTiles::draw(Bitmap* bitmap, u32 fill_pen) {
    bitmap_fill(bitmap, fill_pen, &clip_);
    draw_over(bitmap);
}

void ShownTiles::draw_over(Bitmap* bitmap, DrawUnder under) {
    if (clip_.empty()) return;
    area_ = bitmap_physical_area(*bitmap, &clip_);
    if (area_.empty()) return;
    const int width = area_.width(), height = area_.height();
    canvas_.assign(size_t(width) * size_t(height), nothing_yet);
    open_.reset(width, height, true);
    if (any_soft_) soft_.reset(width, height, false);
    for (auto tile = tiles_.rbegin(); tile != tiles_.rend(); ++tile) lay(*tile, *bitmap);
    // What lies below is drawn only in the bands of the bitmap's rows where it still shows.
    for (int row = 0; under && row < height; ++row) {
        if (!open_.any_in_row(row)) continue;
        int last = row;
        while (last + 1 < height && open_.any_in_row(last + 1)) ++last;
        const Point a =
            logical_point(*bitmap, Machine->orientation, {area_.min_x, area_.min_y + row});
        const Point b =
            logical_point(*bitmap, Machine->orientation, {area_.max_x, area_.min_y + last});
        const Rectangle band{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                             std::max(a.y, b.y)};
        under(bitmap, &band);
        row = last;
    }
    const std::span<const u32> pens = Machine->colortable_pens;
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        const auto write = [&](auto pen_of) {
            for (int row = 0; row < height; ++row) {
                const u16* const colors = &canvas_[size_t(row) * size_t(width)];
                Pixel* const out = bitmap->row<Pixel>(area_.min_y + row) + area_.min_x;
                for (int i = 0; i < width; ++i) {
                    if (colors[i] != nothing_yet) out[i] = Pixel(pen_of(colors[i]));
                }
            }
        };
        if (pens.empty()) return write([](u16 color) { return color; });
        write([pens](u16 color) { return color < pens.size() ? pens[color] : 0; });
    });
}

}  // namespace vesk
