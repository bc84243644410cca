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
        words_per_row_ = size_t(width + 63) / 64;
        words_.assign(words_per_row_ * size_t(height) + 1, set ? ~u64{0} : 0);
    }

    // Up to 64 pixels of a row from column x on, where each row of the mask holds them.
    struct Run {
        size_t word;
        int shift;
        bool two_words;
        u64 mask;
        u64 in_first, in_second;  // its bits in its row's words, where they lie
    };
    static Run run(int x, int count) {
        const int shift = x % 64;
        const bool two_words = shift + count > 64;
        const u64 mask = count >= 64 ? ~u64{0} : (u64{1} << count) - 1;
        return {size_t(x / 64), shift,         two_words,
                mask,           mask << shift, two_words ? mask >> (64 - shift) : 0};
    }

    // The first row from y to last in which any pixel of the run has its bit set, or last + 1.
    int next_row(int y, int last, const Run& run) const {
        for (size_t at = size_t(y) * words_per_row_ + run.word; y <= last;
             ++y, at += words_per_row_) {
            if ((words_[at] & run.in_first) | (words_[at + 1] & run.in_second)) break;
        }
        return y;
    }

    // The run's bits in row y, from bit 0 up.
    u64 window(int y, const Run& run) const {
        const u64* const at = &words_[size_t(y) * words_per_row_ + run.word];
        u64 bits = at[0] >> run.shift;
        if (run.two_words) bits |= at[1] << (64 - run.shift);
        return bits & run.mask;
    }

    // Clears or sets the pixels of the run in row y whose bits `bits` has set.
    void clear(int y, const Run& run, u64 bits) {
        u64* const at = &words_[size_t(y) * words_per_row_ + run.word];
        at[0] &= ~(bits << run.shift);
        if (run.two_words) at[1] &= ~(bits >> (64 - run.shift));
    }
    void set(int y, const Run& run, u64 bits) {
        u64* const at = &words_[size_t(y) * words_per_row_ + run.word];
        at[0] |= bits << run.shift;
        if (run.two_words) at[1] |= bits >> (64 - run.shift);
    }

    // Whether any pixel of row y has its bit set.
    bool any_in_row(int y) const {
        const u64* const row = &words_[size_t(y) * words_per_row_];
        for (size_t word = 0; word < words_per_row_; ++word) {
            if (row[word]) return true;
        }
        return false;
    }

private:
    std::vector<u64> words_;
    size_t words_per_row_ = 0;
};

}  // namespace vesk
