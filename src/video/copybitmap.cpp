// Copying one bitmap onto another: straight, scrolled in bands, or rotated and zoomed. The two may
// differ in depth, in which case a pixel is cut or widened like any pen.
#include <cstring>
#include <type_traits>

#include "core/hooks.h"
#include "core/machine.h"
#include "video/blit.h"
#include "video/orientation.h"

namespace vesk {
namespace {

// Both depths are resolved once, outside the pixel loops. The action gets one pixel of each type
// merely to deduce the types from, so its body is instantiated for each pair of depths.
template <typename Action>
void with_pixel_types(const Bitmap& dest, const Bitmap& source, Action action) {
    with_pixel_type(dest.depth, [&](auto dest_pixel) {
        with_pixel_type(source.depth, [&](auto source_pixel) { action(dest_pixel, source_pixel); });
    });
}

// A colour past the end of the table becomes pen 0 instead of reading beyond it.
u32 pen_of(std::span<const u32> pens, u32 color) { return color < pens.size() ? pens[color] : 0; }

// A colour that the palette does not have hides nothing.
void replace_color_by_pen(DrawMode& mode, u32& transparent) {
    if (mode != DRAW_COLOR) return;
    // The mode has to be chosen while `transparent` is still a palette index; the next line
    // overwrites it with the pen. For a missing colour that pen is 0, which an opaque copy does
    // not look at.
    mode = transparent < Machine->pens.size() ? DRAW_PEN : DRAW_OPAQUE;
    transparent = pen_of(Machine->pens, transparent);
}

// --- Straight copies -----------------------------------------------------------------------------

struct Copy {
    Bitmap* dest;
    const Bitmap* source;
    // In the destination's stored pixels, already clipped and not empty. The row loops rely on
    // that and check no bounds themselves.
    Rectangle area;
    Point first;  // the source pixel for the area's top left corner
    Point step;   // 1 or -1
};

// `combine` gets the source value and the pixel under it and returns the new pixel, which the cast
// cuts to the destination's depth.
template <typename Pixel, typename SourcePixel, int x_step, typename Combine>
void combine_rows(const Copy copy, Combine combine) {
    for (int y = 0; y < copy.area.height(); ++y) {
        // With a step of -1 the rows are read upwards: an unclipped source of 8 rows starts at
        // `first.y` 7 and ends at row 0.
        const SourcePixel* const from =
            copy.source->row<SourcePixel>(copy.first.y + y * copy.step.y) + copy.first.x;
        Pixel* const to = copy.dest->row<Pixel>(copy.area.min_y + y) + copy.area.min_x;
        // When `x_step` is -1, `from` points at the rightmost pixel that is needed and the index
        // runs to negative offsets from there.
        for (int x = 0; x < copy.area.width(); ++x) to[x] = Pixel(combine(from[x * x_step], to[x]));
    }
}

// With the step known, a row read forwards is one run that the host takes many pixels at a time.
template <typename Pixel, typename SourcePixel, typename Combine>
void combine_pixels(const Copy copy, Combine combine) {
    if (copy.step.x > 0) return combine_rows<Pixel, SourcePixel, 1>(copy, combine);
    combine_rows<Pixel, SourcePixel, -1>(copy, combine);
}

// Takes one pixel type for both bitmaps and ignores `step.x`, so it fits only unmirrored columns.
// Rows may still run upwards, because `step.y` is applied.
template <typename Pixel>
void move_rows(const Copy& copy) {
    for (int y = 0; y < copy.area.height(); ++y) {
        std::memmove(copy.dest->row<Pixel>(copy.area.min_y + y) + copy.area.min_x,
                     copy.source->row<Pixel>(copy.first.y + y * copy.step.y) + copy.first.x,
                     copy.area.width() * sizeof(Pixel));
    }
}

template <typename Pixel, typename SourcePixel>
void copy_in_mode(const Copy& copy, DrawMode mode, u32 transparent) {
    const auto combine = [&](auto rule) { combine_pixels<Pixel, SourcePixel>(copy, rule); };
    const std::span<const u32> pens = Machine->pens;
    // The blend modes use `transparent` as a shift count. The remainder keeps it below the width
    // of a u32, where a shift is defined.
    const u32 shift = transparent % 32;
    switch (mode) {
    case DRAW_OPAQUE: return combine([=](u32 value, u32) { return pen_of(pens, value); });
    case DRAW_OPAQUE_RAW:
        // The types are compared in an ordinary condition, so move_rows is compiled for unequal
        // pairs too but runs only for equal ones. A mirrored row falls through to the pixel loop.
        if (std::is_same_v<Pixel, SourcePixel> && copy.step.x > 0) return move_rows<Pixel>(copy);
        return combine([](u32 value, u32) { return value; });
    case DRAW_PEN_RAW:
        return combine(
            [=](u32 value, u32 under) { return keep_if(value == transparent, under, value); });
    case DRAW_BLEND:
        // The shift binds tighter than the or. With 0x03 under, a value of 2 and a shift of 4, the
        // index is 0x23, and the pen at that entry is written.
        return combine([=](u32 value, u32 under) { return pen_of(pens, under | value << shift); });
    case DRAW_BLEND_RAW:
        return combine([=](u32 value, u32 under) { return under | value << shift; });
    default: return ui_popup_message("copybitmap pen mode not supported");
    }
}

// --- Scrolling -----------------------------------------------------------------------------------

// From 0 to `size`, both included.
int wrap_scroll(int scroll, int size) { return scroll % size + (scroll < 0 ? size : 0); }

// Lays out bands of rows. Bands of columns are the same with the axes exchanged.
class Scroller {
public:
    Scroller(Bitmap* dest, const Bitmap* source, const Rectangle* clip, DrawMode mode,
             u32 transparent, bool exchanged)
        : dest_(dest),
          source_(source),
          mode_(mode),
          transparent_(transparent),
          exchanged_(exchanged),
          size_(turn(bitmap_logical_bounds(*source))) {
        // The clip is cut to the destination even when the caller gives none, because draw_tiled
        // runs until it has passed `clip_`.
        const Rectangle bounds = bitmap_logical_bounds(*dest);
        clip_ = turn(clip ? clip->intersect(bounds) : bounds);
    }

    // `cross_scroll`, if it has a value, moves all the bands down together.
    void draw_bands(std::span<const int> scrolls, std::span<const int> cross_scroll) const {
        // `scrolls` has at least one entry, since copybitmap_scroll passes the longer of its two
        // lists here. The height is that of the source, with the axes already exchanged for
        // columns.
        const int band_height = size_.height() / int(scrolls.size());
        // A scroll of -10 over 256 rows gives 246, and -256 gives 256 itself. The second origin
        // below, one height less, then lands on 0, so either end of the range draws the same
        // picture.
        const int y = cross_scroll.empty() ? 0 : wrap_scroll(cross_scroll[0], size_.height());
        // Neighbouring bands with equal scrolls are joined into one copy. Scrolls of 0, 0, 5, 5
        // over 256 rows make two bands, rows 0 to 127 and 128 to 255.
        for (size_t first = 0, end = 0; first < scrolls.size(); first = end) {
            while (end < scrolls.size() && scrolls[end] == scrolls[first]) ++end;
            const int x = wrap_scroll(scrolls[first], size_.width());
            const int top = int(first) * band_height;
            const int bottom = int(end) * band_height - 1;
            // Two origins close the gap that the scroll opens. With y at 10 and a height of 256
            // they cover rows 10 to 265 and -246 to 9, enough for a destination no larger than the
            // source.
            for (const int origin : {y, y - size_.height()}) {
                const Rectangle band =
                    clip_.intersect({clip_.min_x, clip_.max_x, origin + top, origin + bottom});
                // The whole source is placed at `origin` and the band acts as its clip, so the
                // rows need no offset of their own. The second copy fills the columns to the left
                // of x.
                copy({x, origin}, band);
                copy({x - size_.width(), origin}, band);
            }
        }
    }

    void draw_tiled(int scroll_x, int scroll_y) const {
        // The first tile starts at or before 0, so nothing is left bare at the left or top: a
        // scroll of 10 over a width of 256 starts at -246 and goes on at 10 and 266.
        const int left = wrap_scroll(scroll_x, size_.width()) - size_.width();
        const int top = wrap_scroll(scroll_y, size_.height()) - size_.height();
        // The loops end only because the size is positive; copybitmap_scroll turns an empty source
        // away before it gets here.
        for (int x = left; x <= clip_.max_x; x += size_.width()) {
            for (int y = top; y <= clip_.max_y; y += size_.height()) copy({x, y}, clip_);
        }
    }

private:
    // Exchanging the axes twice gives the same rectangle back, so this serves both for going into
    // the band layout and for coming out of it.
    Rectangle turn(const Rectangle& r) const {
        return exchanged_ ? Rectangle{r.min_y, r.max_y, r.min_x, r.max_x} : r;
    }

    void copy(Point at, const Rectangle& band) const {
        if (band.empty()) return;
        if (exchanged_) std::swap(at.x, at.y);
        const Rectangle clip = turn(band);
        // The mode and transparent colour are passed on as the caller gave them, so copybitmap
        // resolves DRAW_COLOR afresh for each piece.
        copybitmap(dest_, source_, false, false, at.x, at.y, &clip, mode_, transparent_);
    }

    Bitmap* dest_;
    const Bitmap* source_;
    DrawMode mode_;
    u32 transparent_;
    // Must stay declared before `size_`, whose initializer calls turn() and so reads this member.
    bool exchanged_;
    Rectangle size_;
    Rectangle clip_;
};

// --- Rotation and zoom ---------------------------------------------------------------------------

// One coordinate of the source as a function of the destination pixel. It has 16 bits of fraction
// and wraps, so that what is negative lies beyond the source too.
struct SourceAxis {
    u32 origin;
    u32 per_column;
    u32 per_row;

    // Negative increments work through unsigned wrapping. From 0x10000 with -0x8000 per column,
    // column 4 gives 0xffff0000, whose upper half, 65535, is beyond a source of ordinary width.
    u32 at(int x, int y) const { return origin + u32(x) * per_column + u32(y) * per_row; }

    // Counts from the far edge, fraction included: for a size of 320, an origin of 0 becomes
    // 0x13fffff, the last point of column 319.
    void mirror_source(int size) {
        *this = {(u32(size) << 16) - 1 - origin, -per_column, -per_row};
    }
    // Column x now gives what column `width - 1 - x` gave before. The old origin and step are read
    // before the assignment replaces them.
    void mirror_columns(int width) { *this = {at(width - 1, 0), -per_column, per_row}; }
    void mirror_rows(int height) { *this = {at(0, height - 1), per_column, -per_row}; }
};

struct Roz {
    Bitmap* dest;
    const Bitmap* source;
    SourceAxis u;  // the source column
    SourceAxis v;  // the source row
    Rectangle area;
    u64 transparent;  // wider than any pixel, so that it can match none
    u8 priority;
};

// One more than the largest u32, so a comparison with it fails for each pixel value and an opaque
// copy needs no loop of its own.
constexpr u64 no_pixel = u64{1} << 32;

// Both bitmaps are stored in the machine's orientation.
void orient(Roz& roz, u32 orientation) {
    // The swap comes first because the flips below use the stored width and height. Source and
    // destination are both transposed: exchanging u and v does the one, exchanging their steps the
    // other.
    if (orientation & ORIENT_SWAP_XY) {
        std::swap(roz.u, roz.v);
        std::swap(roz.u.per_column, roz.u.per_row);
        std::swap(roz.v.per_column, roz.v.per_row);
    }
    // The source column is mirrored in `u` alone, but both coordinates depend on the destination
    // column, so both are mirrored there.
    if (orientation & ORIENT_FLIP_X) {
        roz.u.mirror_source(roz.source->width);
        roz.u.mirror_columns(roz.dest->width);
        roz.v.mirror_columns(roz.dest->width);
    }
    if (orientation & ORIENT_FLIP_Y) {
        roz.v.mirror_source(roz.source->height);
        roz.u.mirror_rows(roz.dest->height);
        roz.v.mirror_rows(roz.dest->height);
    }
}

// Without rotation every row crosses the source in the same columns, and ends where it leaves it.
void narrow_to_source(Roz& roz) {
    // Testing row 0 is enough, since `u` does not change from row to row when there is no
    // rotation. That still holds after orient has exchanged the axes.
    const auto inside = [&](int x) { return roz.u.at(x, 0) >> 16 < u32(roz.source->width); };
    Rectangle& area = roz.area;
    while (area.min_x <= area.max_x && !inside(area.min_x)) ++area.min_x;
    int end = area.min_x;
    while (end <= area.max_x && inside(end)) ++end;
    // With a width of 256, a start at column -2 and steps of one, an area of 0 to 319 becomes 2 to
    // 257. If no column is inside, the area ends up empty and the caller stops there.
    area.max_x = end - 1;
}

template <typename Pixel, typename SourcePixel, bool wraps, bool marks_priority>
void sample_source(const Roz roz) {
    const Bitmap source = *roz.source;
    const u32 width = u32(source.width);
    const u32 height = u32(source.height);
    for (int y = roz.area.min_y; y <= roz.area.max_y; ++y) {
        Pixel* const pixels = roz.dest->row<Pixel>(y);
        u8* const priorities = marks_priority ? priority_map->row<u8>(y) : nullptr;
        u32 u = roz.u.at(roz.area.min_x, y);
        u32 v = roz.v.at(roz.area.min_x, y);
        // A line that keeps to one row or one column of the source, outside it, draws nothing.
        const bool row_outside = roz.v.per_column == 0 && v >> 16 >= height;
        const bool column_outside = roz.u.per_column == 0 && u >> 16 >= width;
        if (!wraps && (row_outside || column_outside)) continue;
        for (int x = roz.area.min_x; x <= roz.area.max_x; ++x) {
            // The mask acts as a remainder only for sizes that are powers of two: with a width of
            // 256, column 260 becomes 4.
            const u32 column = wraps ? u >> 16 & (width - 1) : u >> 16;
            const u32 row = wraps ? v >> 16 & (height - 1) : v >> 16;
            // The coordinates move on before the test that may skip the pixel; otherwise a skipped
            // pixel would hold back the rest of the row.
            u += roz.u.per_column;
            v += roz.v.per_column;
            if (!wraps && (column >= width || row >= height)) continue;
            const SourcePixel value = source.row<SourcePixel>(int(row))[column];
            const bool transparent = value == roz.transparent;
            pixels[x] = Pixel(keep_if(transparent, pixels[x], value));
            // The priority is merged into the bits already there, and a transparent pixel adds
            // none.
            if constexpr (marks_priority)
                priorities[x] |= u8(keep_if(transparent, 0, roz.priority));
        }
    }
}

template <typename Pixel, typename SourcePixel>
void sample_source(const Roz& roz, bool wraps) {
    // Wrapping and marking are settled here as template arguments, so the inner loop does not test
    // them for each pixel.
    if (wraps && roz.priority) return sample_source<Pixel, SourcePixel, true, true>(roz);
    if (wraps) return sample_source<Pixel, SourcePixel, true, false>(roz);
    if (roz.priority) return sample_source<Pixel, SourcePixel, false, true>(roz);
    sample_source<Pixel, SourcePixel, false, false>(roz);
}

}  // namespace

void copybitmap_mapped(Bitmap* dest, const Bitmap* source, bool flipx, bool flipy, int sx, int sy,
                       const Rectangle* clip, DrawMode mode, u32 transparent) {
    // The source is stored as mirrored as the screen is, so only the caller's flips count.
    const u32 orientation = Machine->orientation;
    // The caller's flips are along the logical axes, while the loops run along the stored ones.
    if (orientation & ORIENT_SWAP_XY) std::swap(flipx, flipy);
    const Placement placed = place(*dest, orientation, {sx, sy}, source->width, source->height);
    const Rectangle area = placed.within(bitmap_physical_area(*dest, clip));
    if (area.empty()) return;

    const Point skipped{int(area.min_x - placed.x), int(area.min_y - placed.y)};
    // A mirrored source starts from its far edge, less what was clipped: 16 pixels wide with 3 cut
    // off on the left, it is read from column 12 downwards.
    const Point first{flipx ? source->width - 1 - skipped.x : skipped.x,
                      flipy ? source->height - 1 - skipped.y : skipped.y};
    const Copy copy{dest, source, area, first, {flipx ? -1 : 1, flipy ? -1 : 1}};
    with_pixel_types(*dest, *source, [&]<typename Pixel, typename SourcePixel>(Pixel, SourcePixel) {
        copy_in_mode<Pixel, SourcePixel>(copy, mode, transparent);
    });
}

void copybitmap(Bitmap* dest, const Bitmap* source, bool flipx, bool flipy, int sx, int sy,
                const Rectangle* clip, DrawMode mode, u32 transparent) {
    // This has to come first, because it turns DRAW_COLOR into one of the two modes that are then
    // made raw. The source values are written as pens without a table.
    replace_color_by_pen(mode, transparent);
    if (mode == DRAW_OPAQUE) mode = DRAW_OPAQUE_RAW;
    if (mode == DRAW_PEN) mode = DRAW_PEN_RAW;
    copybitmap_mapped(dest, source, flipx, flipy, sx, sy, clip, mode, transparent);
}

void copybitmap_scroll(Bitmap* dest, const Bitmap* source, std::span<const int> rowscroll,
                       std::span<const int> colscroll, const Rectangle* clip, DrawMode mode,
                       u32 transparent) {
    // An empty source would make the scroll a remainder by zero. Rows and columns that both scroll
    // in several bands are not drawn at all.
    if (source->bounds().empty() || (rowscroll.size() > 1 && colscroll.size() > 1)) return;
    if (rowscroll.empty() && colscroll.empty()) {
        return copybitmap(dest, source, false, false, 0, 0, clip, mode, transparent);
    }
    const bool by_columns = colscroll.size() > rowscroll.size();
    const Scroller scroller(dest, source, clip, mode, transparent, by_columns);
    if (by_columns) return scroller.draw_bands(colscroll, rowscroll);
    if (rowscroll.size() > colscroll.size()) return scroller.draw_bands(rowscroll, colscroll);
    // The lists are equally long here, and neither empty nor longer than one, so each holds
    // exactly one scroll.
    scroller.draw_tiled(rowscroll[0], colscroll[0]);
}

void copyrozbitmap(Bitmap* dest, const Bitmap* source, u32 startx, u32 starty, int incxx, int incxy,
                   int incyx, int incyy, bool wraparound, const Rectangle* clip, DrawMode mode,
                   u32 transparent, u32 priority) {
    replace_color_by_pen(mode, transparent);
    if (mode != DRAW_OPAQUE && mode != DRAW_PEN) {
        return ui_popup_message("copyrozbitmap unsupported trans %02x", unsigned(mode));
    }
    Roz roz{.dest = dest,
            .source = source,
            .u = {startx, u32(incxx), u32(incyx)},
            .v = {starty, u32(incxy), u32(incyy)},
            .area = bitmap_physical_area(*dest, clip),
            .transparent = mode == DRAW_PEN ? transparent : no_pixel,
            .priority = u8(priority_map ? priority : 0)};
    // The steps must be final before narrow_to_source looks at `per_column`, and the area must be
    // clipped first, since narrowing only shrinks it.
    orient(roz, Machine->orientation);
    // The map is written at the same coordinates as the bitmap and may be smaller.
    if (roz.priority) roz.area = roz.area.intersect(priority_map->bounds());
    if (!wraparound && incxy == 0 && incyx == 0) narrow_to_source(roz);
    if (roz.area.empty() || source->bounds().empty()) return;
    with_pixel_types(*dest, *source, [&]<typename Pixel, typename SourcePixel>(Pixel, SourcePixel) {
        sample_source<Pixel, SourcePixel>(roz, wraparound);
    });
}

}  // namespace vesk
