#include "drivers/common/shown_tiles.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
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

// Settles an open pixel: whether the tile shows there.
bool settle_pixel(u16& color, u8 value, u32 pens, bool opaque) {
    const bool shows = opaque || value != clear_pen;
    color = shows ? u16(pens + value) : color;
    return shows;
}

// Eight pixels stored side by side, read forwards or backwards: a word whose lowest byte is the
// first pixel read.
template <int Step>
u64 eight_pixels(const u8* eight) {
    u64 word;
    std::memcpy(&word, eight, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    if constexpr (Step < 0) word = __builtin_bswap64(word);
    return word;
}

// Of eight pixels, a bit for each that is not the clear pen: a byte of their word is zero where
// the pixel is clear, and the top bits of the bytes that are not are gathered.
u64 shown_of_eight(u64 word) {
    constexpr u64 bytes = 0x0101010101010101;
    const u64 differ = word ^ bytes * clear_pen;
    const u64 high = (((differ & bytes * 0x7f) + bytes * 0x7f) | differ) & bytes * 0x80;
    return (high >> 7) * 0x0102040810204080 >> 56;
}

using SixteenBytes = u8 __attribute__((vector_size(16)));
using EightColors = u16 __attribute__((vector_size(16)));
using ColorsInPlace = u16 __attribute__((vector_size(16), aligned(2)));

// Eight pixels as the low bytes of eight colours: one interleave with zeros.
EightColors widened(u64 word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    using TwoWords = u64 __attribute__((vector_size(16)));
    const SixteenBytes bytes = SixteenBytes(TwoWords{word, 0});
    constexpr SixteenBytes zeros{};
    if constexpr (std::endian::native == std::endian::big) {
        return EightColors(__builtin_shufflevector(bytes, zeros, 16, 0, 17, 1, 18, 2, 19, 3, 20, 4,
                                                   21, 5, 22, 6, 23, 7));
    } else {
        return EightColors(__builtin_shufflevector(bytes, zeros, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20,
                                                   5, 21, 6, 22, 7, 23));
    }
}

// Eight pixels settled as `settle_pixel` settles each whose bit of `shows` is set: their colours
// and those already there chosen between at once.
void settle_eight(u64 word, u16* colors, u32 pens, u64 shows) {
    const EightColors values = widened(word) + u16(pens);
    constexpr EightColors lane_bits{1, 2, 4, 8, 16, 32, 64, 128};
    const EightColors take = EightColors((lane_bits & u16(shows)) != 0);
    // Read and written as colours, which the masks and the loops' counters cannot be.
    ColorsInPlace& under = *reinterpret_cast<ColorsInPlace*>(colors);
    under = (values & take) | (under & ~take);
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
        const u64 pixels = eight_pixels<Step>(Step > 0 ? line + i : line - i - 7);
        const u64 shows = (opaque ? 0xff : shown_of_eight(pixels)) & open_of_eight;
        settle_eight(pixels, colors + i, pens, shows);
        taken |= shows << i;
    }
    for (; i < length; ++i) {
        if (!(open >> i & 1)) continue;
        taken |= u64(settle_pixel(colors[i], line[i * Step], pens, opaque)) << i;
    }
    return taken;
}

// A tile with no pixel but the clear pen shows nothing, and would leave every pixel open. Its pens
// are looked at only once it is found to have a pixel still open: most tiles are hidden by then.
bool shows_nothing(const GraphicsElement& gfx, u32 code, bool opaque) {
    return !opaque && !gfx.pens_used.empty() && (gfx.pens_used[code] & ~(1u << clear_pen)) == 0;
}

u32 first_pen(const GraphicsElement& gfx, u32 color) {
    return gfx_first_color_code(gfx) + color % u32(gfx.total_colors) * gfx.pens_per_color;
}

// Whether each colour is its own pen, as on a palettized screen. A long table is not looked at.
bool pens_are_colors(std::span<const u32> pens) {
    if (pens.size() > 4096) return false;
    for (size_t color = 0; color < pens.size(); ++color) {
        if (pens[color] != color) return false;
    }
    return true;
}

// Settled colours into a row of a 16-bit bitmap whose pens are the colours, eight at a time:
// where no tile showed the bitmap keeps its pixel, and a colour from `limit` on is pen 0.
void write_colors(const u16* colors, u16* out, int count, u16 limit) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        EightColors settled, under;
        std::memcpy(&settled, colors + i, sizeof settled);
        std::memcpy(&under, out + i, sizeof under);
        const EightColors shown = EightColors(settled != nothing_yet);
        const EightColors pen = settled & EightColors(settled < limit);
        under = (pen & shown) | (under & ~shown);
        std::memcpy(out + i, &under, sizeof under);
    }
    for (; i < count; ++i) {
        if (colors[i] != nothing_yet) out[i] = colors[i] < limit ? colors[i] : 0;
    }
}

}  // namespace

void ShownTiles::clear(const Rectangle& clip) {
    clip_ = clip;
    swap_xy_ = Machine->orientation & ORIENT_SWAP_XY;
    tiles_.clear();
    any_soft_ = false;
}

// Pixels of a row that a tile took, where some tile is soft: soft now if this one is.
void ShownTiles::take_softly(int row, const PixelMask::Run& run, u64 taken, bool softens) {
    if (softens) {
        soft_.set(row, run, taken);
    } else {
        soft_.clear(row, run, taken);
    }
}

// Where a tile lies in the bitmap: the corner of its element, and the part of it in the area.
// Every tile gathered lies across the clip, so that its place is a small number.
inline ShownTiles::Placement ShownTiles::placement(const Tile& tile, const Bitmap& bitmap,
                                                   u32 orientation) const {
    const GraphicsElement& gfx = *tile.gfx;
    const bool swap_xy = orientation & ORIENT_SWAP_XY;
    Point place{swap_xy ? tile.sy : tile.sx, swap_xy ? tile.sx : tile.sy};
    if (orientation & ORIENT_FLIP_X) place.x = bitmap.width - gfx.width - place.x;
    if (orientation & ORIENT_FLIP_Y) place.y = bitmap.height - gfx.height - place.y;
    return {place,
            area_.intersect({place.x, place.x + gfx.width - 1, place.y, place.y + gfx.height - 1})};
}

// The open pixels of each tile from the last to the first, along the bitmap's rows, up to 64 of
// them at a time. Most tiles have no row still open by then, which costs a test a row; the tile's
// pixels, pens and geometry are looked up only for the runs that have one.
void ShownTiles::lay(const Bitmap& bitmap) {
    const u32 orientation = Machine->orientation;
    for (size_t n = tiles_.size(); n-- > 0;) {
        const Tile& tile = tiles_[n];
        const Rectangle shown = placement(tile, bitmap, orientation).shown;
        if (shown.empty()) continue;
        const int top = shown.min_y - area_.min_y, bottom = shown.max_y - area_.min_y;
        // A tile that overrules soft pixels finds open every pixel that a soft tile took.
        const bool overrules = any_soft_ && tile.claim == Claim::overrule;
        for (int from = shown.min_x; from <= shown.max_x; from += 64) {
            const int length = std::min(shown.max_x - from + 1, 64);
            const int first =
                overrules ? top
                          : open_.next_row(top, bottom, PixelMask::run(from - area_.min_x, length));
            if (first > bottom) continue;
            if (!settle(tile, bitmap, {from, first}, length)) break;
        }
    }
}

// The open pixels of a run of a tile's columns from the first row of it still open, or false for
// a tile that shows nothing.
bool ShownTiles::settle(const Tile& tile, const Bitmap& bitmap, Point start, int length) {
    const GraphicsElement& gfx = *tile.gfx;
    const Placement at = placement(tile, bitmap, Machine->orientation);
    const PixelMask::Run run = PixelMask::run(start.x - area_.min_x, length);
    // Eight pixels across, stored the bitmap's way round: a row of the tile is a word of the
    // element's, and the tile one run. Each row open is read whole, and a tile of clear pixels
    // settles nothing, as its pens would have told at the cost of another read.
    if (gfx.width == 8 && !gfx.packed() && !gfx.swapped()) {
        settle_narrow(tile, at.place, at.shown, start.y, run);
        return true;
    }
    if (shows_nothing(gfx, tile.code, tile.opaque)) return false;
    settle_rows(tile, at.place, at.shown, start, length, run);
    return true;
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
    const u32 pens = first_pen(gfx, tile.color);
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
        if (any_soft_) take_softly(row, run, taken, softens);
    }
}

// An element eight pixels across, stored the bitmap's way round: the row of it that a row of the
// bitmap shows is one word of pixels, read whole and shifted to the first column that the clip
// leaves, forwards or mirrored as the tile's flips and the bitmap's make it.
void ShownTiles::settle_narrow(const Tile& tile, Point place, const Rectangle& shown, int first,
                               const PixelMask::Run& tile_run) {
    const GraphicsElement& gfx = *tile.gfx;
    const std::span<const u8> pixels = gfx.pixels_of(tile.code);
    if (pixels.empty()) return;
    const u32 orientation = Machine->orientation;
    // On a monitor on its side the bitmap's rows are the game's columns, down which the tile's
    // vertical flip runs.
    const bool swap_xy = orientation & ORIENT_SWAP_XY;
    const bool mirror_x =
        (swap_xy ? tile.flip_y : tile.flip_x) != bool(orientation & ORIENT_FLIP_X);
    const bool mirror_y =
        (swap_xy ? tile.flip_x : tile.flip_y) != bool(orientation & ORIENT_FLIP_Y);
    // Held here, where the stores to the canvas and the masks cannot touch them.
    const PixelMask::Run run = tile_run;
    const bool opaque = tile.opaque, any_soft = any_soft_;
    const bool overrules = any_soft && tile.claim == Claim::overrule;
    const bool softens = tile.claim == Claim::soft;
    const u32 pens = first_pen(gfx, tile.color);
    const std::ptrdiff_t row_stride = gfx.row_stride;
    const int v = first + area_.min_y - place.y;
    std::ptrdiff_t at = (mirror_y ? gfx.height - 1 - v : v) * row_stride;
    const std::ptrdiff_t step_down = mirror_y ? -row_stride : row_stride;
    const int skip = 8 * (shown.min_x - place.x);
    const size_t canvas_width = size_t(area_.width());
    u16* colors = &canvas_[size_t(first) * canvas_width + size_t(shown.min_x - area_.min_x)];
    const int bottom = shown.max_y - area_.min_y;
    for (int row = first; row <= bottom; ++row, at += step_down, colors += canvas_width) {
        u64 open = open_.window(row, run);
        if (overrules) open |= soft_.window(row, run);
        if (!open) continue;
        // The lanes past the run are the clip's, and stay as they are.
        const u8* const line = pixels.data() + at;
        const u64 eight = (mirror_x ? eight_pixels<-1>(line) : eight_pixels<1>(line)) >> skip;
        const u64 shows = (opaque ? 0xff : shown_of_eight(eight)) & open;
        if (!shows) continue;
        settle_eight(eight, colors, pens, shows);
        open_.clear(row, run, shows);
        if (any_soft) take_softly(row, run, shows, softens);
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
    // Eight colours more than the area holds, which a narrow tile's run at the end of the last row
    // reads and writes back as they are.
    canvas_.assign(size_t(width) * size_t(height) + 8, nothing_yet);
    open_.reset(width, height, true);
    if (any_soft_) soft_.reset(width, height, false);
    lay(*bitmap);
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
        if constexpr (std::is_same_v<Pixel, u16>) {
            if (pens.empty() || pens_are_colors(pens)) {
                const u16 limit = pens.empty() ? nothing_yet : u16(pens.size());
                for (int row = 0; row < height; ++row) {
                    write_colors(&canvas_[size_t(row) * size_t(width)],
                                 bitmap->row<u16>(area_.min_y + row) + area_.min_x, width, limit);
                }
                return;
            }
        }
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
