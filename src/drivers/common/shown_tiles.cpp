#include "drivers/common/shown_tiles.h"

#include <algorithm>
#include <bit>

#include "core/game_record.h"
#include "core/machine.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u16 nothing_yet = 0xffff;  // where no tile has shown a pixel
constexpr u8 clear_pen = 15;

}  // namespace

void ShownTiles::clear(const Rectangle& clip) {
    clip_ = clip;
    tiles_.clear();
    any_soft_ = false;
}

void ShownTiles::add(const GraphicsElement* gfx, u32 code, u32 color, bool flip_x, bool flip_y,
                     int sx, int sy, bool is_opaque, Claim claim) {
    if (!gfx || gfx->element_count == 0 || gfx->total_colors <= 0) return;
    if (clip_.intersect({sx, sx + gfx->width - 1, sy, sy + gfx->height - 1}).empty()) return;
    // A tile with no pixel but the clear pen shows nothing, and would leave every pixel open.
    if (!is_opaque && !gfx->pens_used.empty() &&
        (gfx->pens_used[code % gfx->element_count] & ~(1u << clear_pen)) == 0) {
        return;
    }
    tiles_.push_back({gfx, code, color, flip_x, flip_y, is_opaque, claim, sx, sy});
    any_soft_ |= claim == Claim::soft;
}

// The open pixels of one tile, found a word of them at a time. Its pixels and pens are looked up
// at its first row still open, which most tiles never have.
void ShownTiles::lay(const Tile& tile) {
    const GraphicsElement& gfx = *tile.gfx;
    const int width = clip_.width();
    const int last_x = gfx.width - 1, last_y = gfx.height - 1;
    const Rectangle shown = clip_.intersect({tile.sx, tile.sx + last_x, tile.sy, tile.sy + last_y});
    // For a monitor on its side the elements may be kept with their rows as the game's columns.
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    // A tile that overrules soft pixels finds open every pixel that a soft tile took.
    const bool overrules = any_soft_ && tile.claim == Claim::overrule;
    const bool softens = tile.claim == Claim::soft;
    const int first = shown.min_x - clip_.min_x, last = shown.max_x - clip_.min_x;
    const int first_word = first / 64, last_word = last / 64;
    const u64 first_span = ~0ull << (first % 64), last_span = ~0ull >> (63 - last % 64);
    const auto span_of = [&](int word) {
        return (word == first_word ? first_span : ~0ull) & (word == last_word ? last_span : ~0ull);
    };
    // Where along the stored pixels one step across the screen goes.
    const std::ptrdiff_t across =
        (transposed ? std::ptrdiff_t(gfx.row_stride) : 1) * (tile.flip_x ? -1 : 1);
    std::span<const u8> pixels;
    u32 pens = 0;
    const size_t top = size_t(shown.min_y - clip_.min_y),
                 bottom = size_t(shown.max_y - clip_.min_y);
    if (!overrules && !any_row_open(top, bottom)) return;
    // The vectors' insides, which the stores below would otherwise have to be read again after.
    const size_t words_per_row = words_per_row_;
    u64* const open_rows = open_rows_.data();
    u64* const open_words = open_.data();
    u64* const soft_words = any_soft_ ? soft_.data() : nullptr;
    u16* const canvas = canvas_.data();
    const int clip_x = clip_.min_x;
    // Most rows of most tiles are hidden by then: they are passed over first, where the tile lies
    // in one word of each row, by a look at that word alone.
    const auto next_open = [&, single = !overrules && first_word == last_word,
                            mask = first_span & last_span](size_t row) {
        if (single) {
            const u64* at = open_words + row * words_per_row + first_word;
            for (; row <= bottom; ++row, at += words_per_row) {
                if (*at & mask) return row;
            }
            return row;
        }
        for (; row <= bottom; ++row) {
            if (!overrules && !(open_rows[row / 64] >> (row % 64) & 1)) continue;
            const u64* const open = open_words + row * words_per_row;
            const u64* const soft = soft_words ? soft_words + row * words_per_row : nullptr;
            for (int word = first_word; word <= last_word; ++word) {
                if ((open[word] | (overrules ? soft[word] : 0)) & span_of(word)) return row;
            }
        }
        return row;
    };
    for (size_t row = next_open(top); row <= bottom; row = next_open(row + 1)) {
        const int y = clip_.min_y + int(row);
        u64* const open = open_words + row * words_per_row;
        u64* const soft = soft_words ? soft_words + row * words_per_row : nullptr;
        u16* const colors = canvas + row * size_t(width);
        const int ty = tile.flip_y ? last_y - (y - tile.sy) : y - tile.sy;
        const int left = tile.flip_x ? last_x : 0;  // the stored column at the tile's left edge
        const std::ptrdiff_t start = transposed ? std::ptrdiff_t(left) * gfx.row_stride + ty
                                                : std::ptrdiff_t(ty) * gfx.row_stride + left;
        for (int word = first_word; word <= last_word; ++word) {
            const int low = std::max(first - 64 * word, 0), high = std::min(last - 64 * word, 63);
            const u64 span = span_of(word);
            u64 candidates = (open[word] | (overrules ? soft[word] : 0)) & span;
            if (!candidates) continue;
            if (pixels.empty()) {
                pixels = gfx.pixels_of(tile.code % gfx.element_count);
                if (pixels.empty()) return;
                pens = gfx_first_color_code(gfx) +
                       tile.color % u32(gfx.total_colors) * gfx.pens_per_color;
            }
            u64 taken = 0;
            if (gfx.packed()) {
                for (; candidates; candidates &= candidates - 1) {
                    const int at = 64 * word + std::countr_zero(candidates);
                    const int dx = clip_x + at - tile.sx;
                    const int tx = tile.flip_x ? last_x - dx : dx;
                    const int stored_x = transposed ? ty : tx, stored_y = transposed ? tx : ty;
                    const u8 value =
                        packed_pixel(&pixels[size_t(stored_y) * gfx.row_stride], stored_x);
                    if (!tile.opaque && value == clear_pen) continue;
                    colors[at] = u16(pens + value);
                    taken |= 1ull << (at % 64);
                }
            } else {
                // The stored pixel at the screen's column 0 of the clip, wherever that lies.
                const std::ptrdiff_t origin = start + (clip_x - tile.sx) * across;
                const auto settle = [&](int at) {
                    const u8 value = pixels[size_t(origin + at * across)];
                    const bool shows = tile.opaque || value != clear_pen;
                    colors[at] = shows ? u16(pens + value) : colors[at];
                    taken |= u64(shows) << (at % 64);
                };
                if (candidates == span) {  // the whole run still open, as most first layers find it
                    for (int at = 64 * word + low; at <= 64 * word + high; ++at) settle(at);
                } else {
                    for (; candidates; candidates &= candidates - 1) {
                        settle(64 * word + std::countr_zero(candidates));
                    }
                }
            }
            open[word] &= ~taken;
            if (soft) soft[word] = softens ? soft[word] | taken : soft[word] & ~taken;
        }
        if (std::none_of(open, open + words_per_row, [](u64 word) { return word; })) {
            open_rows[row / 64] &= ~(1ull << row % 64);
        }
    }
}

bool ShownTiles::any_row_open(size_t top, size_t bottom) const {
    for (size_t word = top / 64; word <= bottom / 64; ++word) {
        u64 rows = open_rows_[word];
        if (word == top / 64) rows &= ~0ull << (top % 64);
        if (word == bottom / 64) rows &= ~0ull >> (63 - bottom % 64);
        if (rows) return true;
    }
    return false;
}

void ShownTiles::draw(Bitmap* bitmap, u32 fill_pen) {
    bitmap_fill(bitmap, fill_pen, &clip_);
    draw_over(bitmap);
}

bool ShownTiles::row_open(int y) const {
    const size_t row = size_t(y - clip_.min_y);
    return open_rows_[row / 64] >> (row % 64) & 1;
}

void ShownTiles::draw_over(Bitmap* bitmap, DrawUnder under) {
    if (clip_.empty()) return;
    const int width = clip_.width();
    canvas_.assign(size_t(width) * clip_.height(), nothing_yet);
    words_per_row_ = size_t(width + 63) / 64;
    open_.assign(words_per_row_ * clip_.height(), ~0ull);
    if (any_soft_) soft_.assign(open_.size(), 0);
    open_rows_.assign(size_t(clip_.height() + 63) / 64, ~0ull);
    for (auto tile = tiles_.rbegin(); tile != tiles_.rend(); ++tile) lay(*tile);
    // What lies below is drawn only in the bands of rows where it still shows.
    for (int y = clip_.min_y; under && y <= clip_.max_y; ++y) {
        if (!row_open(y)) continue;
        Rectangle band{clip_.min_x, clip_.max_x, y, y};
        while (band.max_y < clip_.max_y && row_open(band.max_y + 1)) ++band.max_y;
        under(bitmap, &band);
        y = band.max_y;
    }
    for (int y = clip_.min_y; y <= clip_.max_y; ++y) {
        const std::span<const u16> row(&canvas_[size_t(y - clip_.min_y) * width], size_t(width));
        bitmap_draw_row16(bitmap, clip_.min_x, y, row, Machine->colortable_pens, nothing_yet);
    }
}

}  // namespace vesk
