// One row of a pixel block, drawn a word at a time. Each destination word is read at most once and
// written once, and each source word is read once, when its first pixel is needed.
#pragma once

#include <algorithm>

#include "cpu/tms34010/io.h"
#include "cpu/tms34010/pixels.h"

namespace vesk::tms34010 {

enum class BlockKind {
    copy,
    copy_leftwards,  // the addresses lie just past the row's right end
    expand,          // a bit of the source chooses between two colours
    fill,
};

// What all rows of a block have in common.
struct RowSettings {
    u32 bit_count;  // of the destination
    u32 operation;
    u16 color0;
    u16 color1;
    bool through_shiftreg;

    u16 read(u32 address) const {
        return through_shiftreg ? u16(tms34010_read_pixel_shiftreg(address)) : read_word(address);
    }

    void write(u32 address, u16 word) const {
        through_shiftreg ? tms34010_write_pixel_shiftreg(address, word) : write_word(address, word);
    }
};

constexpr u32 word_start(u32 address) { return address & ~15u; }

// The bits of memory from an address upwards, or from just below it downwards.
template <bool Downwards>
class BitReader {
public:
    void start(const RowSettings& row, u32 address) {
        const u32 first = Downwards ? address - 1 : address;
        word_ = word_start(first);
        held_ = Downwards ? first % 16 + 1 : 16 - first % 16;
        buffer_ = row.read(word_) >> (Downwards ? 0 : first % 16);
    }

    u32 take(const RowSettings& row, u32 count) {
        if (held_ < count) {
            word_ += Downwards ? -16 : 16;
            const u32 word = row.read(word_);
            buffer_ = Downwards ? buffer_ << 16 | word : buffer_ | word << held_;
            held_ += 16;
        }
        held_ -= count;
        const u32 taken = bits(buffer_, Downwards ? held_ : 0, count);
        if (!Downwards) buffer_ >>= count;
        return taken;
    }

private:
    u32 word_ = 0;
    u32 buffer_ = 0;
    u32 held_ = 0;
};

// All bits of those pixels of a word that are not 0.
template <u32 Size>
constexpr u32 nonzero_pixels(u32 word) {
    constexpr u32 lowest_bits = 0xffff / low_mask(Size);
    for (u32 shift = 1; shift < Size; shift *= 2) word |= word >> shift;
    return (word & lowest_bits) * low_mask(Size);
}

// Each bit widened to a pixel.
template <u32 Size>
constexpr u32 expanded_bits(u32 source) {
    if (Size == 1) return source;
    u32 word = 0;
    for (u32 n = 0; n < 16 / Size; ++n) word |= bit(source, n) * low_mask(Size) << n * Size;
    return word;
}

template <u32 Size>
u32 combined_pixels(u32 operation, u32 source, u32 destination) {
    if (operation < PPOP_ADD) return raster_op(operation, source, destination, 0xffff);
    u32 word = 0;
    for (u32 position = 0; position < 16; position += Size) {
        word |= raster_op(operation, source, destination, low_mask(Size) << position);
    }
    return word;
}

template <BlockKind Kind, u32 Size, bool Combines, bool Transparent>
class RowPainter {
public:
    static void draw(const RowSettings& settings, u32 source, u32 destination) {
        RowPainter painter(settings);
        if (Kind != BlockKind::fill) painter.source_.start(painter.row_, source);
        leftwards ? painter.draw_leftwards(destination) : painter.draw_rightwards(destination);
    }

private:
    static constexpr bool leftwards = Kind == BlockKind::copy_leftwards;

    explicit RowPainter(const RowSettings& settings) : row_(settings) {}

    void draw_rightwards(u32 start) {
        const u32 leading = std::min(-start % 16, row_.bit_count);
        u32 left = row_.bit_count - leading;
        u32 address = start + leading;
        if (leading) paint(word_start(start), start % 16, leading);
        for (; left >= 16; left -= 16, address += 16) paint(address, 0, 16);
        if (left) paint(address, 0, left);
    }

    void draw_leftwards(u32 end) {
        const u32 trailing = std::min(end % 16, row_.bit_count);
        u32 left = row_.bit_count - trailing;
        u32 address = word_start(end);
        if (trailing) paint(address, end % 16 - trailing, trailing);
        for (; left >= 16; left -= 16) paint(address -= 16, 0, 16);
        if (left) paint(address - 16, 16 - left, left);
    }

    // Draws `count` bits of a word, from bit `low` up.
    [[gnu::always_inline]] void paint(u32 address, u32 low, u32 count) {
        const bool replaces_word = count == 16 && !Combines && !Transparent;
        const u32 old = replaces_word ? 0 : read_destination(address);
        u32 pixels = next_pixels(low, count);
        if (Combines) pixels = combined_pixels<Size>(row_.operation, pixels, old);

        u32 mask = low_mask(count) << low;
        if (Transparent) mask &= nonzero_pixels<Size>(pixels);
        row_.write(address, u16((old & ~mask) | (pixels & mask)));
    }

    // A fill must not load the shift register: it is there to copy that into many rows.
    u16 read_destination(u32 address) const {
        if (Kind == BlockKind::fill && row_.through_shiftreg) return tms34010_shiftreg_dummy_r();
        return row_.read(address);
    }

    [[gnu::always_inline]] u32 next_pixels(u32 low, u32 count) {
        if constexpr (Kind == BlockKind::fill) {
            return row_.color1;
        } else if constexpr (Kind == BlockKind::expand) {
            const u32 foreground = expanded_bits<Size>(source_.take(row_, count / Size)) << low;
            return (row_.color1 & foreground) | (row_.color0 & ~foreground);
        } else {
            return source_.take(row_, count) << low;
        }
    }

    const RowSettings row_;
    BitReader<leftwards> source_;
};

}  // namespace vesk::tms34010
