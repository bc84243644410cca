// Single rows and pixels, for the boards that make their picture a line at a time.
#include <limits>

#include "core/machine.h"
#include "video/drawgfx.h"
#include "video/orientation.h"

namespace vesk {
namespace {

// The part of a logical row that lies in the bitmap, and the way it takes there.
struct Run {
    // Values at the start of the caller's row that fall outside the bitmap. They must be added to
    // each index into the source.
    size_t skipped = 0;
    int length = 0;
    Point first{};
    // One pixel along a single axis. On a bitmap with swapped axes a logical row runs down a
    // stored column.
    Point step{};

    Point at(int pixel) const { return {first.x + pixel * step.x, first.y + pixel * step.y}; }
    // The distance between neighbouring pixels in units of pixels, not bytes: 1 or -1 along a row,
    // plus or minus `row_pixels` along a column. Each bitmap needs its own, as their rows may
    // differ in length.
    std::ptrdiff_t stride(const Bitmap& bitmap) const {
        return step.x + step.y * bitmap.row_pixels;
    }
};

Run clip_run(const Bitmap& bitmap, u32 orientation, int x, int y, size_t length) {
    const Rectangle run =
        Placement{x, y, i64(length), 1}.within(logical_bounds(bitmap, orientation));
    // The empty run has length 0, so the callers' loops do nothing without a test of their own.
    if (run.empty()) return {};
    const Point first = physical_point(bitmap, orientation, {run.min_x, y});
    // The direction is the difference of two neighbouring points, which spares a case for each
    // orientation. For a run of one pixel this point may lie outside the bitmap, but it is not
    // accessed.
    const Point next = physical_point(bitmap, orientation, {run.min_x + 1, y});
    // Ten values drawn at x = -3 into a wide enough bitmap skip 3 and leave a length of 7.
    return {size_t(i64{run.min_x} - x), run.width(), first, {next.x - first.x, next.y - first.y}};
}

template <typename Value>
void draw_run(Bitmap& bitmap, const Run run, std::span<const Value> source,
              std::span<const u32> pens, int transparent) {
    with_pixel_type(bitmap.depth, [&]<typename Pixel>(Pixel) {
        const Value* const values = source.data() + run.skipped;
        Pixel* const pixels = bitmap.row<Pixel>(run.first.y) + run.first.x;
        const std::ptrdiff_t stride = run.stride(bitmap);
        // A row laid across the bitmap, with no value that is transparent, and pens for every
        // value, are the common cases.
        const bool opaque = transparent < 0 || transparent > std::numeric_limits<Value>::max();
        // `step` is either a compile-time 1 or a run-time stride. The index expression is the
        // same, but with the constant the compiler sees adjacent pixels.
        const auto along = [=](auto step, auto pen_of) {
            if (opaque) {
                for (int i = 0; i < run.length; ++i) pixels[i * step] = Pixel(pen_of(values[i]));
                return;
            }
            for (int i = 0; i < run.length; ++i) {
                if (values[i] != transparent) pixels[i * step] = Pixel(pen_of(values[i]));
            }
        };
        const auto draw = [=](auto pen_of) {
            if (stride == 1) return along(std::integral_constant<int, 1>(), pen_of);
            along(stride, pen_of);
        };
        // Without pens the values themselves are written as pixels.
        if (pens.empty()) return draw([](Value value) { return value; });
        // For bytes this means at least 256 pens, so a value cannot index past the end and the
        // check is dropped. The shorter table below gives pen 0 for values it lacks.
        if (pens.size() > std::numeric_limits<Value>::max()) {
            return draw([pens = pens.data()](Value value) { return pens[value]; });
        }
        draw([pens](Value value) { return value < pens.size() ? pens[value] : 0; });
    });
}

}  // namespace

void bitmap_draw_row8(Bitmap* bitmap, int x, int y, std::span<const u8> source,
                      std::span<const u32> pens, int transparent) {
    const Run run = clip_run(*bitmap, Machine->orientation, x, y, source.size());
    draw_run(*bitmap, run, source, pens, transparent);
}

void bitmap_draw_row16(Bitmap* bitmap, int x, int y, std::span<const u16> source,
                       std::span<const u32> pens, int transparent) {
    const Run run = clip_run(*bitmap, Machine->orientation, x, y, source.size());
    draw_run(*bitmap, run, source, pens, transparent);
}

void bitmap_draw_row8_pri(Bitmap* bitmap, int x, int y, std::span<const u8> source,
                          std::span<const u32> pens, int transparent, u32 orientation,
                          u8 priority) {
    // The given orientation is combined with the machine's by exclusive or, so a flip set in both
    // cancels out.
    const Run run = clip_run(*bitmap, Machine->orientation ^ orientation, x, y, source.size());
    draw_run(*bitmap, run, source, pens, transparent);
    // A length of 0 must return here, because the last pixel is taken at `length - 1` below.
    if (!priority_map || run.length == 0) return;
    const Rectangle bounds = priority_map->bounds();
    // A run whose ends lie in the map lies in it all, and steps through it as through the bitmap.
    const Point first = run.at(0), last = run.at(run.length - 1);
    if (bounds.contains(first.x, first.y) && bounds.contains(last.x, last.y)) {
        u8* const marks = priority_map->row<u8>(first.y) + first.x;
        const std::ptrdiff_t stride = run.stride(*priority_map);
        for (int i = 0; i < run.length; ++i) {
            // The same test as in draw_run, so a mark is set just where a pixel was drawn. It
            // replaces the old priority rather than being merged with it.
            if (source[run.skipped + i] != transparent) marks[i * stride] = priority;
        }
        return;
    }
    // The run leaves the map somewhere, so each point is checked by itself.
    for (int i = 0; i < run.length; ++i) {
        const Point at = run.at(i);
        if (source[run.skipped + i] == transparent || !bounds.contains(at.x, at.y)) continue;
        priority_map->row<u8>(at.y)[at.x] = priority;
    }
}

void bitmap_read_row8(const Bitmap* bitmap, int x, int y, std::span<u8> dest) {
    const Run run = clip_run(*bitmap, Machine->orientation, x, y, dest.size());
    // Filled first, so that the part of the row outside the bitmap reads as 0.
    std::ranges::fill(dest, 0);
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        const Pixel* const pixels = bitmap->row<Pixel>(run.first.y) + run.first.x;
        const std::ptrdiff_t stride = run.stride(*bitmap);
        // Deeper pixels are cut to their low 8 bits.
        for (int i = 0; i < run.length; ++i) dest[run.skipped + i] = u8(pixels[i * stride]);
    });
}

void bitmap_plot_pixel_pair(Bitmap* first, Bitmap* second, int x, int y, u32 pen) {
    first->put_pixel(x, y, pen);
    second->put_pixel(x, y, pen);
}

void bitmap_draw_crosshair(Bitmap* bitmap, int x, int y, const Rectangle* clip) {
    constexpr int arm_length = 5;
    constexpr size_t white = 1;
    const GraphicsElement* const font = Machine->ui_font;
    // The colour comes from the font's table, so without a font, or with too short a table, there
    // is no cross.
    if (!font || font->colortable.size() <= white) return;

    const auto plot = [&](int column, int row) {
        if (clip && !clip->contains(column, row)) return;
        bitmap->put_pixel(column, row, font->colortable[white]);
    };
    // Starting at 1 leaves the centre pixel as it was.
    for (int i = 1; i <= arm_length; ++i) {
        plot(x + i, y);
        plot(x - i, y);
        plot(x, y + i);
        plot(x, y - i);
    }
}

}  // namespace vesk
