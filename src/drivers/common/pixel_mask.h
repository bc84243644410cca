// A bit for each pixel of an area, 64 pixels of a row to a word. Boards whose nearer sprites hide
// the farther ones settle their pictures from the top down, keeping in such a mask which pixels
// are still open: a pixel, a row of a tile or a whole tile already taken then costs one test.
#pragma once

#include <cstddef>
#include <vector>

#include "base/types.h"

namespace vesk {

class PixelMask {
public:
    // An area of so many pixels across and down, every bit set or every bit clear.
    // A word more than the rows need lets a run look at the word after its own in every row.
    void reset(int width, int height, bool set) {
        words_per_row_ = u32(width + 63) / 64;
        words_.assign(size_t(words_per_row_) * size_t(height) + 1, set ? ~u64{0} : 0);
    }

    // From 1 to 64 pixels of a row from column x (not negative) on, where each row of the mask
    // holds them.
    struct Run {
        size_t word;
        int shift;
        u64 mask;
        u64 in_first, in_second;  // its bits in its row's words, where they lie
    };
    static Run run(int x, int count) {
        const int shift = int(u32(x) % 64);
        const u64 mask = ~u64{0} >> (64 - count);
        return {size_t(u32(x) / 64), shift, mask, mask << shift, mask >> 1 >> (63 - shift)};
    }

    // The first row from y to last in which any pixel of the run has its bit set, or last + 1.
    int next_row(int y, int last, const Run& run) const {
        for (size_t at = size_t(y) * words_per_row_ + run.word; y <= last;
             ++y, at += words_per_row_) {
            if ((words_[at] & run.in_first) | (words_[at + 1] & run.in_second)) break;
        }
        return y;
    }

    // The run's bits in row y, from bit 0 up. The word after the run's own is always looked at:
    // where the run lies in one word, what that gives lies above the run's bits, or is shifted
    // out (in two steps, as a shift by 64 would be undefined).
    u64 window(int y, const Run& run) const {
        const u64* const at = &words_[size_t(y) * words_per_row_ + run.word];
        return (at[0] >> run.shift | at[1] << 1 << (63 - run.shift)) & run.mask;
    }

    // Clears or sets the pixels of the run in row y whose bits `bits` has set; `bits` has none
    // beyond the run's.
    void clear(int y, const Run& run, u64 bits) {
        u64* const at = &words_[size_t(y) * words_per_row_ + run.word];
        at[0] &= ~(bits << run.shift);
        at[1] &= ~(bits >> 1 >> (63 - run.shift));
    }
    void set(int y, const Run& run, u64 bits) {
        u64* const at = &words_[size_t(y) * words_per_row_ + run.word];
        at[0] |= bits << run.shift;
        at[1] |= bits >> 1 >> (63 - run.shift);
    }

    // Whether any pixel of row y has its bit set.
    bool any_in_row(int y) const {
        const u64* const row = &words_[size_t(y) * words_per_row_];
        for (u32 word = 0; word < words_per_row_; ++word) {
            if (row[word]) return true;
        }
        return false;
    }

private:
    std::vector<u64> words_;
    // Not of the words' type, so that a loop that stores to them need not read it again.
    u32 words_per_row_ = 0;
};

}  // namespace vesk
