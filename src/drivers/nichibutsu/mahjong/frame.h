// Nichibutsu's mahjong boards have no tiles and no sprites: a blitter copies rectangles of nibbles
// from the graphics ROM into a frame buffer. This is what all of their blitters share.
#pragma once

#include "drivers/driver.h"

namespace vesk {

// A frame buffer of pens. Its sides are powers of two, and coordinates wrap.
class BlitFrame {
public:
    // What an upper layer does not cover the lower ones with.
    static constexpr u16 blank = 0;

    // Cleared, and part of the saved state.
    [[nodiscard]] bool start(int number, int width, int height);

    // A change turns the picture over, and from then on whatever is drawn.
    void set_flipped(bool flipped);
    bool flipped() const { return flipped_; }

    u16& at(int x, int y) {
        const size_t index = (y & (height_ - 1)) * width_ + (x & (width_ - 1));
        return pixels_[flipped_ ? pixels_.size() - 1 - index : index];
    }

    struct View {
        std::span<const int> right;  // none, one for the frame, or one for each of its rows
        int down = 0;
        bool is_overlay = false;
        std::span<const u32> pens = Machine->pens;
    };

    void show(Bitmap* bitmap, const View& view) const;

private:
    std::span<u16> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool flipped_ = false;
};

// Reads on through the graphics ROM, and goes back to its start from beyond its end.
struct GfxCursor {
    u32 address;
    std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);

    u8 next() {
        if (address >= rom.size()) address = 0;
        return rom[address++];
    }
};

// The columns or the rows of a blit.
struct BlitRun {
    int first;
    int count;
    bool backwards;

    int operator[](int n) const { return backwards ? first - n : first + n; }
};

struct BlitPixel {
    int x;
    int y;
    u8 nibble;
    u8 byte;  // both this pixel's nibble and its neighbour's
};

// Calls `draw` for the two pixels of each source byte, and gives the number of bytes. Columns count
// pairs of pixels.
template <typename Draw>
u32 for_each_pixel(BlitRun columns, BlitRun rows, GfxCursor& source, Draw draw) {
    const int left_shift = columns.backwards ? 4 : 0;
    for (int row = 0; row < rows.count; ++row) {
        for (int column = 0; column < columns.count; ++column) {
            const u8 byte = source.next();
            const int x = 2 * columns[column];
            draw(BlitPixel{x, rows[row], u8(bits(byte, left_shift, 4)), byte});
            draw(BlitPixel{x + 1, rows[row], u8(bits(byte, 4 - left_shift, 4)), byte});
        }
    }
    return columns.count * rows.count;
}

// The value in a colour look-up table that stands for no colour.
inline constexpr u8 CLUT_CLEAR = 0xff;

// Palette RAM of two bytes a colour, which changes when the second is written.
template <ColorLayout Layout>
void palette_pairs_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    if (offset & 1) palette_set_packed(offset / 2, make_word(paletteram[offset - 1], data), Layout);
}

}  // namespace vesk
