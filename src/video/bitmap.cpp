/*
 * Allocates drawing surfaces and gives them their pixel access. A bitmap's size is turned to
 * physical when it is made, and a function set is then picked from a table by pixel type, dirty
 * marking and orientation, so single pixel calls test neither depth nor flags. Areas follow the
 * same path: clip in logical coordinates, convert to physical, report, fill. Both the table choice
 * and the conversions read the global `Machine`, which must exist first.
 */
#include "video/bitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "base/guarded_alloc.h"
#include "base/log.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/tracking.h"
#include "video/orientation.h"

namespace vesk {
namespace {

// The record and its pixels are one block.
constexpr size_t record_size = 64;
// The pixel block begins `record_size` bytes in, so a larger record would run into the top margin.
static_assert(sizeof(Bitmap) <= record_size);

bool game_marks_dirty() {
    return Machine->mdesc && (Machine->mdesc->video_flags & VIDEO_MARKS_DIRTY);
}

void report_dirty(const Rectangle& area) {
    osd_mark_dirty_area(area.min_x, area.min_y, area.max_x, area.max_y);
}

// The screen's own bitmap decides once it exists; until then the machine's configured depth stands
// in.
int screen_depth() {
    return Machine->screen_bitmap ? Machine->screen_bitmap->depth : Machine->screen_depth;
}

// The area must be physical and not empty, since the first row is written unconditionally. The
// other rows are copies of it.
template <typename Pixel>
void fill_area(Bitmap& bitmap, const Rectangle& area, u32 pen) {
    Pixel* const first_row = bitmap.row<Pixel>(area.min_y) + area.min_x;
    std::fill_n(first_row, area.width(), Pixel(pen));
    for (int y = area.min_y + 1; y <= area.max_y; ++y) {
        std::memcpy(bitmap.row<Pixel>(y) + area.min_x, first_row, area.width() * sizeof(Pixel));
    }
}

template <typename Pixel, u32 orientation, bool marks_dirty>
void put_pixel(Bitmap& bitmap, int x, int y, u32 pen) {
    // The test is made in logical coordinates, before the mapping, so these calls never reach the
    // margin.
    if (!logical_bounds(bitmap, orientation).contains(x, y)) return;
    const Point at = physical_point(bitmap, orientation, {x, y});
    bitmap.row<Pixel>(at.y)[at.x] = Pixel(pen);
    if constexpr (marks_dirty) report_dirty({at.x, at.x, at.y, at.y});
}

template <typename Pixel, u32 orientation>
u32 get_pixel(const Bitmap& bitmap, int x, int y) {
    if (!logical_bounds(bitmap, orientation).contains(x, y)) return 0;
    const Point at = physical_point(bitmap, orientation, {x, y});
    return bitmap.row<Pixel>(at.y)[at.x];
}

template <typename Pixel, u32 orientation, bool marks_dirty>
void put_box(Bitmap& bitmap, int x, int y, int width, int height, u32 pen) {
    // The size comes in logical terms but is placed in storage: with the axes swapped, a box 10
    // wide and 4 high covers 4 by 10 physical pixels.
    if (orientation & ORIENT_SWAP_XY) std::swap(width, height);
    const Placement box = place(bitmap, orientation, {x, y}, width, height);
    const Rectangle area = box.within(bitmap.bounds());
    if (area.empty()) return;
    if constexpr (marks_dirty) report_dirty(area);
    fill_area<Pixel>(bitmap, area, pen);
}

template <typename Pixel, bool marks_dirty, u32... orientation>
constexpr auto make_pixel_ops(std::integer_sequence<u32, orientation...>) {
    // The sequence runs from 0 to `ORIENT_MASK`, so an entry's index is its orientation value,
    // which `bitmap_select_pixel_ops` relies on.
    return std::array{PixelOps{put_pixel<Pixel, orientation, marks_dirty>,
                               get_pixel<Pixel, orientation>,
                               put_box<Pixel, orientation, marks_dirty>}...};
}

// One entry an orientation.
template <typename Pixel, bool marks_dirty>
constexpr auto pixel_function_table =
    make_pixel_ops<Pixel, marks_dirty>(std::make_integer_sequence<u32, ORIENT_MASK + 1>());

}  // namespace

Bitmap* osd_alloc_bitmap(int width, int height, int depth, bool tracked) {
    // A negative depth only says that the size is already physical, so it must be made positive
    // before the checks below.
    if (depth < 0) {
        depth = -depth;
    } else if (Machine->orientation & ORIENT_SWAP_XY) {
        std::swap(width, height);
    }
    if (depth != 8 && depth != 15 && depth != 16 && depth != 32) {
        error_log_printf("osd_alloc_bitmap() unknown depth %d\n", depth);
        return nullptr;
    }
    if (std::min(width, height) < 0 || std::max(width, height) > MAX_BITMAP_SIZE) return nullptr;

    const int pixel_bytes = (depth + 7) / 8;
    // Rows are padded to a multiple of eight pixels plus both margins: a width of 321 gives 328 +
    // 32 = 360 pixels, or 720 bytes at 16 bits.
    const int row_pixels = ((width + 7) & ~7) + 2 * BITMAP_MARGIN;
    const int row_bytes = row_pixels * pixel_bytes;
    const size_t size = record_size + size_t(row_bytes) * size_t(height + 2 * BITMAP_MARGIN);
    void* const block = tracked ? tracked_malloc(size) : guarded_malloc(size);
    if (!block) return nullptr;

    // Skips the record, 16 margin rows and 16 pixels of the next row, so that rows and columns
    // down to -16 stay inside the block.
    u8* const pixels =
        static_cast<u8*>(block) + record_size + BITMAP_MARGIN * (row_bytes + pixel_bytes);
    Bitmap* const bitmap = new (block) Bitmap{width, height, depth, row_pixels, row_bytes, pixels};
    bitmap_select_pixel_ops(bitmap);
    return bitmap;
}

void bitmap_destroy(Bitmap* bitmap) { guarded_free(bitmap); }

BitmapPtr bitmap_create(int width, int height) {
    return bitmap_create_depth(width, height, screen_depth());
}

BitmapPtr bitmap_create_depth(int width, int height, int depth) {
    return BitmapPtr(osd_alloc_bitmap(width, height, depth, false));
}

// Depth must be passed positive, as the sign is what carries the request.
BitmapPtr bitmap_create_physical(int width, int height, int depth) {
    return bitmap_create_depth(width, height, -depth);
}

Bitmap* tracked_bitmap_create(int width, int height) {
    return tracked_bitmap_create_depth(width, height, screen_depth());
}

Bitmap* tracked_bitmap_create_depth(int width, int height, int depth) {
    return osd_alloc_bitmap(width, height, depth, true);
}

// The marking choice is frozen here: a bitmap made before `Machine->mdesc` is set gets functions
// that report nothing until this is called again.
void bitmap_select_pixel_ops(Bitmap* bitmap) {
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        const auto& table = game_marks_dirty() ? pixel_function_table<Pixel, true>
                                               : pixel_function_table<Pixel, false>;
        bitmap->ops = &table[Machine->orientation & ORIENT_MASK];
    });
}

Rectangle bitmap_logical_bounds(const Bitmap& bitmap) {
    return logical_bounds(bitmap, Machine->orientation);
}

Rectangle bitmap_physical_area(const Bitmap& bitmap, const Rectangle* clip) {
    if (!clip) return bitmap.bounds();
    const Rectangle area = clip->intersect(bitmap_logical_bounds(bitmap));
    // Must come before the corners are sorted, which would turn an inverted range such as 5 to 3
    // into a real one, 3 to 5.
    if (area.empty()) return {0, -1, 0, -1};
    const Point a = physical_point(bitmap, Machine->orientation, {area.min_x, area.min_y});
    const Point b = physical_point(bitmap, Machine->orientation, {area.max_x, area.max_y});
    // A flip can exchange the corners, hence the sorting.
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

void mark_dirty_area(const Rectangle& area) {
    if (game_marks_dirty()) report_dirty(area);
}

// Unlike the pixel functions, this asks at each call whether the game marks dirty areas.
void bitmap_fill(Bitmap* bitmap, u32 pen, const Rectangle* clip) {
    const Rectangle area = bitmap_physical_area(*bitmap, clip);
    if (area.empty()) return;
    mark_dirty_area(area);
    with_pixel_type(bitmap->depth,
                    [&]<typename Pixel>(Pixel) { fill_area<Pixel>(*bitmap, area, pen); });
}

}  // namespace vesk
