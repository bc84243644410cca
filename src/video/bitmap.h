// Drawing surfaces. A bitmap is stored the way the monitor shows it ("physical" coordinates), while
// a game draws in its own ("logical") ones; the machine's orientation leads from these to those.
#pragma once

#include <memory>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

// Spare pixels on all four sides, which may be written but are never shown.
inline constexpr int BITMAP_MARGIN = 16;
inline constexpr int MAX_BITMAP_SIZE = 0x7fff;

struct Bitmap;

// Pixel access for one depth and one orientation.
struct PixelOps {
    void (*put_pixel)(Bitmap& bitmap, int x, int y, u32 pen);
    u32 (*get_pixel)(const Bitmap& bitmap, int x, int y);
    void (*put_box)(Bitmap& bitmap, int x, int y, int width, int height, u32 pen);
};

struct Bitmap {
    int width = 0;  // physical
    int height = 0;
    int depth = 0;       // 8, 15, 16 or 32
    int row_pixels = 0;  // from one row to the next
    int row_bytes = 0;
    void* pixels = nullptr;
    const PixelOps* ops = nullptr;

    // A physical row, unchecked. `Pixel` is u8, u16 or u32, as the depth has it.
    template <typename Pixel>
    Pixel* row(int y) {
        return static_cast<Pixel*>(pixels) + std::ptrdiff_t{y} * row_pixels;
    }
    template <typename Pixel>
    const Pixel* row(int y) const {
        return static_cast<const Pixel*>(pixels) + std::ptrdiff_t{y} * row_pixels;
    }

    Rectangle bounds() const { return {0, width - 1, 0, height - 1}; }

    // In logical coordinates. Outside the bitmap nothing is drawn, and 0 is read.
    void put_pixel(int x, int y, u32 pen) { ops->put_pixel(*this, x, y, pen); }
    u32 get_pixel(int x, int y) const { return ops->get_pixel(*this, x, y); }
    void put_box(int x, int y, int box_width, int box_height, u32 pen) {
        ops->put_box(*this, x, y, box_width, box_height, pen);
    }
};

// Calls `action` with a value of the type that holds one pixel of that depth.
template <typename Action>
decltype(auto) with_pixel_type(int depth, Action&& action) {
    if (depth == 15 || depth == 16) return action(u16{});
    if (depth == 8) return action(u8{});
    return action(u32{});
}

// --- Allocation ----------------------------------------------------------------------------------

// Not for tracked bitmaps, which go with their tracking level.
void bitmap_destroy(Bitmap* bitmap);

struct BitmapDeleter {
    void operator()(Bitmap* bitmap) const { bitmap_destroy(bitmap); }
};
using BitmapPtr = std::unique_ptr<Bitmap, BitmapDeleter>;

// Each gives a cleared bitmap of that logical size, or null. Without a depth it is the screen's.
BitmapPtr bitmap_create(int width, int height);
BitmapPtr bitmap_create_depth(int width, int height, int depth);
Bitmap* tracked_bitmap_create(int width, int height);
Bitmap* tracked_bitmap_create_depth(int width, int height, int depth);

// The size is physical, whatever the orientation.
BitmapPtr bitmap_create_physical(int width, int height, int depth);

// What the above are made of. A negative depth asks for a physical size.
Bitmap* osd_alloc_bitmap(int width, int height, int depth, bool tracked);

// Fits the pixel access to the machine's orientation. Whoever changes that calls this again.
void bitmap_select_pixel_ops(Bitmap* bitmap);

// --- Areas ---------------------------------------------------------------------------------------

// The whole bitmap as the game sees it.
Rectangle bitmap_logical_bounds(const Bitmap& bitmap);

// The physical pixels that a logical clip leaves of the bitmap. Null leaves all of them.
Rectangle bitmap_physical_area(const Bitmap& bitmap, const Rectangle* clip);

// Reports a physical area to the display, if the game is one that marks what it changes.
void mark_dirty_area(const Rectangle& area);

void bitmap_fill(Bitmap* bitmap, u32 pen, const Rectangle* clip = nullptr);

}  // namespace vesk
