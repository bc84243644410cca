// The pixels of an area that nothing has settled yet, a bit each, 64 pixels of a row to a word.
// Boards whose nearer sprites hide the farther ones can draw their list from the front: the first
// sprite to draw a pixel settles it, and those behind look only at the pixels still open, so that
// a run of pixels, a row, a tile or a sprite already covered costs a test of a few words.
//
//     open.open(width, height, area);
//     for (each sprite from the front, while open.count() > 0)
//         for (each row y and word w that the sprite reaches) {
//             u64 settled = 0;
//             for (u64 bits = open.word(y, w) & span_bits(w, left, right); bits; bits &= bits - 1)
//                 if (the pixel at w * 64 + std::countr_zero(bits) is opaque)
//                     settled |= bits & -bits;
//             open.settle(y, w, settled);
//         }
//
// A shadow over a pixel still open darkens whatever is settled there later, or what lay there
// before when nothing is: `darken` counts it, `take_shadows` hands the count to the pixel that
// settles, and `drawgfx_open_shadows` darkens the pixels left open. The drawing functions at the
// end do all this for the elements of a graphics set.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/rectangle.h"
#include "base/types.h"
#include "video/drawgfx.h"

namespace vesk {

// The bits of the 64 pixels from `word` * 64 on that lie from `first` to `last`.
constexpr u64 span_bits(int word, int first, int last) {
    const int low = std::max(first - word * 64, 0);
    const int high = std::min(last - word * 64, 63);
    if (low > high) return 0;
    return (~u64{0} >> (63 - high)) & (~u64{0} << low);
}

// The bits set, counted without a call where the host's instruction for it cannot be assumed.
constexpr int count_bits(u64 bits) {
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return int((bits * 0x0101010101010101) >> 56);
}

class OpenPixels {
public:
    // A field of `width` x `height` pixels, of which those of `area` are open. A field is up
    // to `widest` pixels across.
    static constexpr int widest = 64 * 64;
    void open(int width, int height, const Rectangle& area) {
        width = std::clamp(width, 0, widest);
        if (width != width_ || height != height_) shadows_.clear();
        width_ = width;
        height_ = height;
        words_per_row_ = (width + 63) / 64;
        bits_.assign(size_t(words_per_row_) * size_t(height), 0);
        shadowed_.assign(bits_.size(), 0);
        rows_.assign(size_t(height), 0);
        summaries_.assign(size_t(height + band_rows - 1) / band_rows * size_t(words_per_row_), 0);
        area_ = area.intersect({0, width - 1, 0, height - 1});
        count_ = 0;
        if (area_.min_y > area_.max_y) return;
        // Every row of the area opens the same words, and so does every band it reaches.
        const int first = area_.min_x / 64, last = area_.max_x / 64;
        std::array<u64, widest / 64> row{};
        u64 open_words = 0;
        for (int w = first; w <= last; ++w) {
            row[size_t(w)] = span_bits(w, area_.min_x, area_.max_x);
            open_words |= u64{1} << w;
        }
        const auto span = std::span(row).first(size_t(words_per_row_));
        for (int y = area_.min_y; y <= area_.max_y; ++y) {
            std::ranges::copy(span, bits_.begin() + std::ptrdiff_t(index(y, 0)));
            rows_[size_t(y)] = open_words;
        }
        for (int band = area_.min_y / band_rows; band <= area_.max_y / band_rows; ++band)
            std::ranges::copy(span, summaries_.begin() + std::ptrdiff_t(summary(band, 0)));
        count_ = area_.width() * area_.height();
    }

    // Closes the pixels of the field that `nearer`, a field of the same size, has settled.
    void hide(const OpenPixels& nearer) {
        count_ = 0;
        std::ranges::fill(summaries_, 0);
        for (int y = area_.min_y; y <= area_.max_y; ++y) {
            rows_[size_t(y)] = 0;
            for (int w = area_.min_x / 64; w <= area_.max_x / 64; ++w) {
                u64& bits = bits_[index(y, w)];
                const u64 settled =
                    nearer.area_.contains(nearer.area_.min_x, y)
                        ? span_bits(w, nearer.area_.min_x, nearer.area_.max_x) & ~nearer.word(y, w)
                        : 0;
                bits &= ~settled;
                count_ += count_bits(bits);
                if (bits) rows_[size_t(y)] |= u64{1} << w;
                summaries_[summary(y / band_rows, w)] |= bits;
            }
        }
    }

    int count() const { return count_; }
    const Rectangle& area() const { return area_; }
    bool row_open(int y) const { return rows_[size_t(y)] != 0; }

    // Pixels w * 64 to w * 64 + 63 of row y.
    u64 word(int y, int w) const { return bits_[index(y, w)]; }

    // The words of row y, one after another, and those of the next row `words_per_row` on.
    const u64* row_words(int y) const { return &bits_[index(y, 0)]; }
    int words_per_row() const { return words_per_row_; }

    // Whether any pixel of `rect`, inside the field, is open.
    bool any(const Rectangle& rect) const {
        const Rectangle r = rect.intersect(area_);
        if (r.empty()) return false;
        for (int w = r.min_x / 64; w <= r.max_x / 64; w += 2) {
            const u64 second = w < r.max_x / 64 ? span_bits(w + 1, r.min_x, r.max_x) : 0;
            if (first_open_row(r.min_y, r.max_y, w, span_bits(w, r.min_x, r.max_x), second) >= 0)
                return true;
        }
        return false;
    }

    // Closes the open pixels of word w of row y whose bits are set.
    void settle(int y, int w, u64 bits) { settle(y, w, bits, count_bits(bits)); }

    // The same, where the caller has counted the `count` bits set as it found them.
    void settle(int y, int w, u64 bits, int count) {
        u64& word = bits_[index(y, w)];
        word &= ~bits;
        count_ -= count;
        if (!word) rows_[size_t(y)] &= ~(u64{1} << w);
    }

    // Counts a shadow over an open pixel.
    void darken(int y, int x) {
        if (shadows_.empty()) shadows_.assign(size_t(width_) * size_t(height_), 0);
        shadowed_[index(y, x / 64)] |= u64{1} << (x % 64);
        ++shadows_[size_t(y) * size_t(width_) + size_t(x)];
    }

    // The pixels of word w of row y over which shadows are counted.
    u64 shadowed(int y, int w) const { return shadowed_[index(y, w)]; }

    // The shadows counted over a pixel, which are then gone.
    u32 take_shadows(int y, int x) {
        const u64 bit = u64{1} << (x % 64);
        u64& shadowed = shadowed_[index(y, x / 64)];
        if (!(shadowed & bit)) return 0;
        shadowed &= ~bit;
        u16& count = shadows_[size_t(y) * size_t(width_) + size_t(x)];
        const u32 taken = count;
        count = 0;
        return taken;
    }

private:
    // The first row from `top` to `bottom`, rows of the field, with an open pixel among the bits
    // `first` of word w and `second` of word w + 1 (0 where w is the row's last word), or -1.
    // Bands of rows whose summary shows none of those bits open are passed over whole; a summary
    // that shows some, where the rows asked for hold none, is made exact again.
    int first_open_row(int top, int bottom, int w, u64 first, u64 second) const {
        const bool two = second != 0;
        for (int band = top / band_rows; band <= bottom / band_rows; ++band) {
            u64* const summary_of_band = &summaries_[summary(band, w)];
            if (!((summary_of_band[0] & first) | (two ? summary_of_band[1] & second : 0))) continue;
            const int band_top = band * band_rows;
            const int band_bottom = std::min(band_top + band_rows, height_) - 1;
            const int to = std::min(bottom, band_bottom);
            for (int y = std::max(top, band_top); y <= to; ++y) {
                const u64* const row = &bits_[index(y, w)];
                if ((row[0] & first) | (two ? row[1] & second : 0)) return y;
            }
            u64 exact_first = 0, exact_second = 0;
            for (int y = band_top; y <= band_bottom; ++y) {
                const u64* const row = &bits_[index(y, w)];
                exact_first |= row[0];
                if (two) exact_second |= row[1];
            }
            summary_of_band[0] = exact_first;
            if (two) summary_of_band[1] = exact_second;
        }
        return -1;
    }

    size_t index(int y, int w) const { return size_t(y) * size_t(words_per_row_) + size_t(w); }
    size_t summary(int band, int w) const {
        return size_t(band) * size_t(words_per_row_) + size_t(w);
    }

    std::vector<u64> bits_;
    std::vector<u64> shadowed_;  // a bit for each pixel whose count of shadows is not 0
    // For each row, a bit for each word with an open pixel.
    std::vector<u64> rows_;
    // For each band of rows and each word, the pixels open in some row of the band, or more:
    // settling leaves the summary as it was, and only a look that it misleads makes it exact.
    static constexpr int band_rows = 16;
    mutable std::vector<u64> summaries_;
    std::vector<u16> shadows_;  // 0 but where `shadowed_` says
    Rectangle area_{0, -1, 0, -1};
    int width_ = 0;
    int height_ = 0;
    int words_per_row_ = 0;
    int count_ = 0;
};

// --- Drawing from the front
// -----------------------------------------------------------------------

// Draws, in DRAW_PEN or DRAW_PEN_TABLE, only where `open` has pixels of the bitmap still open,
// which its opaque pixels then settle; its shadows are counted there, to darken what settles
// later. The field of `open` is the bitmap's, in its own (physical) coordinates, and its area is
// the clip. Drawing a list so from the nearest element back gives what `drawgfxzoom` gives
// drawing it from the farthest forward, once `drawgfx_open_shadows` has darkened the pixels left
// open. It draws elements that are not packed, up to `open_pixels_widest` pixels across.
inline constexpr int open_pixels_widest = 256;
void drawgfxzoom_open(OpenPixels& open, Bitmap* dest, const GraphicsElement* gfx, u32 code,
                      u32 color, bool flipx, bool flipy, int sx, int sy, DrawMode mode,
                      u32 transparent, int scalex, int scaley);
void drawgfx_open_shadows(Bitmap* dest, OpenPixels& open);

// Settles what `drawgfxzoom_open` would settle, and draws nothing: a board works out so which
// pixels a nearer list will cover, and draws what lies behind it only where it will show.
void drawgfxzoom_cover(OpenPixels& open, Bitmap* dest, const GraphicsElement* gfx, u32 code,
                       u32 color, bool flipx, bool flipy, int sx, int sy, DrawMode mode,
                       u32 transparent, int scalex, int scaley);

}  // namespace vesk
