// What the drawing tests share: a machine with pens, and pictures in the game's own coordinates, in
// which the naive models work. Only `Picture` knows how those lie in a bitmap.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "base/bits.h"
#include "base/noise.h"
#include "support/test_machine.h"
#include "ui/ui.h"
#include "video/drawgfx.h"

namespace vesk {

// Pixels lie row by row, at y * width + x, whichever way the screen is turned. The orientation is
// read from `Machine` when `to_bitmap` is called, not when the picture is made.
struct Picture {
    Picture(int width, int height, int depth)
        : width(width), height(height), depth(depth), pixels(size_t(width) * height) {}

    // Only the combined index is checked: in a picture 4 wide and 2 high, at(4, 0) gives the pixel
    // (0, 1). Test doubtful coordinates with `contains` first.
    u32& at(int x, int y) { return pixels.at(size_t(y) * width + x); }
    u32 at(int x, int y) const { return pixels.at(size_t(y) * width + x); }
    bool contains(i64 x, i64 y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    // Cuts the pen to the bits a pixel keeps, so 0x123 at depth 8 becomes 0x23. Depth 15 keeps all
    // 16 bits.
    void set(int x, int y, u32 pen) { at(x, y) = pen & low_mask(depth == 15 ? 16 : depth); }

    BitmapPtr to_bitmap() const {
        BitmapPtr bitmap = bitmap_create_depth(width, height, depth);
        const u32 orientation = Machine->orientation;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int column = orientation & ORIENT_SWAP_XY ? y : x;
                int row = orientation & ORIENT_SWAP_XY ? x : y;
                // The swap must come before the flips, which mirror columns and rows of the
                // bitmap. They use the bitmap's own size because after a swap its columns run
                // along y: in a bitmap 2 wide, y = 0 then lands in column 1.
                if (orientation & ORIENT_FLIP_X) column = bitmap->width - 1 - column;
                if (orientation & ORIENT_FLIP_Y) row = bitmap->height - 1 - row;
                with_pixel_type(depth, [&]<typename Pixel>(Pixel) {
                    bitmap->row<Pixel>(row)[column] = Pixel(at(x, y));
                });
            }
        }
        return bitmap;
    }

    int width;
    int height;
    int depth;
    std::vector<u32> pixels;
};

// Compares the margins too, so that a stray write shows.
inline testing::AssertionResult shows(const Bitmap& bitmap, const Picture& picture) {
    const BitmapPtr expected = picture.to_bitmap();
    return with_pixel_type(bitmap.depth, [&]<typename Pixel>(Pixel) -> testing::AssertionResult {
        // The loop runs by the size of `bitmap`, so the picture must match it in size and depth,
        // and the orientation must still be the one it was drawn in.
        for (int y = -BITMAP_MARGIN; y < bitmap.height + BITMAP_MARGIN; ++y) {
            const Pixel* const got = bitmap.row<Pixel>(y) - BITMAP_MARGIN;
            const Pixel* const wanted = expected->row<Pixel>(y) - BITMAP_MARGIN;
            if (std::equal(got, got + bitmap.row_pixels, wanted)) continue;
            const auto [is, should] = std::mismatch(got, got + bitmap.row_pixels, wanted);
            // The position is in bitmap coordinates, after swap and flips, and is negative in the
            // left and upper margins. Unary plus makes an 8-bit pixel print as a number instead of
            // a character.
            return testing::AssertionFailure() << "pixel (" << is - got - BITMAP_MARGIN << ", " << y
                                               << ") is " << +*is << ", not " << +*should;
        }
        return testing::AssertionSuccess();
    });
}

class DrawingTest : public testing::Test {
protected:
    static constexpr u32 color_count = 24;

    DrawingTest() {
        // A coin toss picks between a pen of any 32-bit value and one that fits in 16 bits.
        for (u32& pen : pens) pen = noise.below(2) ? noise.next() : noise.below(0x10000);
        for (size_t i = 0; i < lookup.size(); ++i) {
            lookup[i] = u16(noise.below(color_count));
            // Keeps the two tables in step: entry i gives the same pen through `lookup` and `pens`
            // as directly from `colortable`.
            colortable[i] = pens[lookup[i]];
        }
        Machine->pens = pens;
        Machine->lookup_colortable = lookup;
        Machine->colortable_pens = colortable;
        drawgfx_reset();
    }

    ~DrawingTest() override {
        // The destructor's body runs before the members are destroyed, so the elements are freed
        // while `machine` still exists.
        ui_stop();
        gfx_free_all();
        priority_map = nullptr;
        shadow_pen_table = nullptr;
        drawgfx_reset();
    }

    // Calls `check` with each depth in each orientation, up to the first failure.
    template <typename Check>
    void on_every_screen(Check check) {
        for (u32 orientation = 0; orientation <= ORIENT_MASK; ++orientation) {
            for (const int depth : {8, 15, 16, 32}) {
                SCOPED_TRACE(testing::Message()
                             << "orientation " << orientation << ", depth " << depth);
                // Set before the check, which must create its bitmaps and elements itself for them
                // to suit this orientation.
                Machine->orientation = orientation;
                check(depth);
                // `HasFailure` covers the whole test, so a failure from before this call also ends
                // the loop after its first check.
                if (HasFailure()) return;
            }
        }
    }

    // Both ends are included: between(-30, 8) adds 0 to 38 to -30. `high` must not be less than
    // `low`.
    int between(int low, int high) { return low + int(noise.below(u32(high - low + 1))); }
    bool coin() { return noise.below(2); }

    // Pixels are below `limit`; 0 stands for any.
    Picture noise_picture(int width, int height, int depth, u32 limit = 0) {
        Picture picture(width, height, depth);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture.set(x, y, limit ? noise.below(limit) : noise.next());
            }
        }
        return picture;
    }

    // Null, or a rectangle that may stick out of the picture or be empty. It lasts until the next.
    const Rectangle* any_clip(const Picture& picture) {
        // The left edge can be 8 and the right edge 6, which makes an empty clip. Braces evaluate
        // from left to right, so the order of the draws is fixed.
        clip_ = {between(-30, 8), between(6, picture.width + 30), between(-30, 8),
                 between(6, picture.height + 30)};
        // One draw in four gives null, though `clip_` has been overwritten by then.
        return noise.below(4) ? &clip_ : nullptr;
    }

    // Calls `visit` with every pixel of the picture that the clip leaves.
    template <typename Visit>
    static void for_each_pixel(const Picture& picture, const Rectangle* clip, Visit visit) {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (!clip || clip->contains(x, y)) visit(x, y);
            }
        }
    }

    TestMachine machine;
    Noise noise{4};
    // Parentheses matter here: braces would make a vector of one element with the value 24.
    std::vector<u32> pens = std::vector<u32>(color_count);
    std::vector<u16> lookup = std::vector<u16>(1024);
    std::vector<u32> colortable = std::vector<u32>(1024);

private:
    Rectangle clip_;
};

}  // namespace vesk
