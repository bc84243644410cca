// Drawing tilemaps. Runs of uniform tiles are copied or passed over whole; only the pixels of mixed
// tiles are tested one by one.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/log.h"
#include "core/machine.h"
#include "video/drawgfx.h"
#include "video/tilemap_layer.h"

namespace vesk {
namespace {

// Which pixels of a layer a draw takes, by their flag-map bytes.
struct Selection {
    u8 mask = 0;
    u8 value = 0;

    bool takes(u8 flags) const { return (flags & mask) == value; }
};

Selection select_pixels(const Tilemap& layer, u32 flags) {
    u8 half = flags & TILEMAP_BACK ? TILE_PIXEL_BACK : TILE_PIXEL_FRONT;
    if (layer.type == TILEMAP_TYPE_OPAQUE || (flags & TILEMAP_IGNORE_TRANSPARENCY)) half = 0;
    if (flags & TILEMAP_ALL_CATEGORIES) return {half, half};
    return {u8(TILE_PIXEL_CATEGORY | half), u8((flags & TILE_PIXEL_CATEGORY) | half)};
}

void require_drawable_depth(int depth) {
    if (depth != 15 && depth != 16 && depth != 32) {
        fatal_error("A tilemap cannot be drawn at depth %d\n", depth);
    }
}

int wrap(i64 position, int size) { return int((position % size + size) % size); }

// --- What becomes of a pixel of the pixmap, for each kind of destination -------------------------

struct CopyPen {
    using Pixel = u16;
    Pixel operator()(u16 value, Pixel) const { return value; }
};

template <typename T>
struct LookUpPen {
    using Pixel = T;
    Pixel operator()(u16 value, Pixel) const { return Pixel(pens[value]); }
    const u32* pens = Machine->colortable_pens.data();
};

// An operation whose pixel does not depend on the one under it.
template <typename Operation>
constexpr bool looks_up_pens = std::is_same_v<Operation, LookUpPen<typename Operation::Pixel>>;

template <typename T>
struct BlendPen {
    using Pixel = T;
    Pixel operator()(u16 value, Pixel under) const { return alpha_blend<T>(pens[value], under); }
    const u32* pens = Machine->colortable_pens.data();
};

// A draw without a bitmap, which only marks the priority map.
struct NoPen {
    using Pixel = u8;
    Pixel operator()(u16, Pixel under) const { return under; }
};

template <typename Operation>
constexpr bool draws_pixels = !std::is_same_v<Operation, NoPen>;

// --- Scrolled drawing ----------------------------------------------------------------------------

// A rectangle of the destination, and where in the layer it comes from.
struct Block {
    int x;
    int y;
    int width;
    int height;
    int source_x;
    int source_y;
};

struct Pass;
using BlockFunction = void (*)(const Pass&, Block);
// Draws `length` pixels along a row or down a column of the bitmap from (x, y).
using LineFunction = void (*)(const Pass&, int x, int y, int length, int source_x, int source_y);

// One draw of a layer.
struct Pass {
    Tilemap& layer;
    Bitmap* bitmap;
    Selection selection;
    u8 priority;
    BlockFunction draw_solid = nullptr;
    BlockFunction draw_mixed = nullptr;
    LineFunction draw_row = nullptr;
    LineFunction draw_column = nullptr;
};

// Sixteen bytes of pixels, flags or marks, in a register of the host.
using ByteLanes = u8 __attribute__((vector_size(16)));

// `Count` bytes from `bytes` on, as the first lanes.
template <int Count>
ByteLanes load_lanes(const u8* bytes) {
    ByteLanes lanes{};
    std::memcpy(&lanes, bytes, Count);
    return lanes;
}

// The lanes of the low or the high half of `lanes`, each twice: one interleave of the host's.
template <bool High, typename Lanes, size_t... I>
Lanes doubled(Lanes lanes, std::index_sequence<I...>) {
    constexpr size_t count = sizeof...(I);
    return __builtin_shufflevector(lanes, lanes,
                                   int((High ? count / 2 : 0) + I / 2 + I % 2 * count)...);
}

// The bytes of group `Group` of `bytes`, one a pixel, each spread over the bytes of its pixel.
template <typename Pixel, int Group>
ByteLanes spread(ByteLanes bytes) {
    constexpr bool in_high_half = Group * (16 / sizeof(Pixel)) >= 8;
    const ByteLanes pairs = doubled<in_high_half>(bytes, std::make_index_sequence<16>{});
    if constexpr (sizeof(Pixel) == 2) {
        return pairs;
    } else {
        using WordLanes = u16 __attribute__((vector_size(16)));
        return ByteLanes(doubled<Group % 2 == 1>(WordLanes(pairs), std::make_index_sequence<8>{}));
    }
}

// A mixed line of `Count` pixels whose pens are looked up. The host has no gather: the pens are
// read one by one, and the choice between them and the pixels under them, and the marks, are then
// made sixteen bytes at a time, from the flags compared at once. The same pixels are stored as
// one by one.
template <int Count, bool Marks, typename Operation>
void draw_looked_up(Operation operation, Selection selection, u8 priority,
                    const u16* __restrict source, const u8* __restrict flags,
                    typename Operation::Pixel* __restrict dest, u8* __restrict marks) {
    using Pixel = typename Operation::Pixel;
    constexpr int per_group = 16 / sizeof(Pixel);
    Pixel drawn[Count];
    for (int x = 0; x < Count; ++x) drawn[x] = operation(source[x], 0);
    const ByteLanes taken =
        ByteLanes((load_lanes<Count>(flags) & selection.mask) == selection.value);
    [&]<int... Group>(std::integer_sequence<int, Group...>) {
        const auto choose = [&]<int G>() {
            Pixel* const to = dest + G * per_group;
            ByteLanes under, pens;
            std::memcpy(&under, to, 16);
            std::memcpy(&pens, drawn + G * per_group, 16);
            const ByteLanes take = spread<Pixel, G>(taken);
            under = (pens & take) | (under & ~take);
            std::memcpy(to, &under, 16);
        };
        (choose.template operator()<Group>(), ...);
    }
    (std::make_integer_sequence<int, Count / per_group>{});
    if constexpr (Marks) {
        const ByteLanes marked = load_lanes<Count>(marks) | (taken & priority);
        std::memcpy(marks, &marked, Count);
    }
}

// `Count` pixels of a line of a block. Every pixel is stored, changed or not, so that the loops
// have no branch and vectorise; the lines are parameters so that the compiler knows that they lie
// apart, and the count is fixed so that it needs no loop for what a vector leaves over.
template <int Count, typename Operation, bool Mixed, bool Marks>
void draw_pixels(Operation operation, Selection selection, u8 priority,
                 const u16* __restrict source, const u8* __restrict flags,
                 typename Operation::Pixel* __restrict dest, u8* __restrict marks) {
    using Pixel = typename Operation::Pixel;
    if constexpr (looks_up_pens<Operation> && Mixed && Count * sizeof(Pixel) % 16 == 0 &&
                  Count <= 16) {
        return draw_looked_up<Count, Marks>(operation, selection, priority, source, flags, dest,
                                            marks);
    } else if constexpr (draws_pixels<Operation>) {
        for (int x = 0; x < Count; ++x) {
            const Pixel under = dest[x];
            const Pixel drawn = operation(source[x], under);
            dest[x] = !Mixed || selection.takes(flags[x]) ? drawn : under;
        }
    }
    if constexpr (Marks) {
        for (int x = 0; x < Count; ++x) {
            marks[x] |= !Mixed || selection.takes(flags[x]) ? priority : 0;
        }
    }
}

// One line of a block: sixteen pixels at a time, then the eight of a tile, then one at a time.
// Blocks are often a tile wide, as a layer scrolled column by column is drawn.
template <typename Operation, bool Mixed, bool Marks>
[[gnu::noinline]] void draw_block_line(Operation operation, Selection selection, u8 priority,
                                       const u16* __restrict source, const u8* __restrict flags,
                                       typename Operation::Pixel* __restrict dest,
                                       u8* __restrict marks, int width) {
    constexpr bool draws = draws_pixels<Operation>;
    int x = 0;
    const auto draw = [&]<int Count>() {
        draw_pixels<Count, Operation, Mixed, Marks>(operation, selection, priority, source + x,
                                                    flags + x, draws ? dest + x : nullptr,
                                                    Marks ? marks + x : nullptr);
        x += Count;
    };
    while (x + 16 <= width) draw.template operator()<16>();
    if (x + 8 <= width) draw.template operator()<8>();
    while (x < width) draw.template operator()<1>();
}

// The lines of a block no wider than a tile of eight pixels, as a layer scrolled column by column
// is drawn, each line at once: its width is fixed, and so is the work on a line.
template <int Width, typename Operation, bool Mixed, bool Marks>
[[gnu::noinline]] void draw_narrow_lines(Operation operation, Selection selection, u8 priority,
                                         const u16* __restrict source, const u8* __restrict flags,
                                         std::ptrdiff_t layer_step,
                                         typename Operation::Pixel* __restrict dest,
                                         std::ptrdiff_t dest_step, u8* __restrict marks,
                                         std::ptrdiff_t marks_step, int height) {
    for (int line = 0; line < height; ++line) {
        draw_pixels<Width, Operation, Mixed, Marks>(
            operation, selection, priority, source + line * layer_step, flags + line * layer_step,
            draws_pixels<Operation> ? dest + line * dest_step : nullptr,
            Marks ? marks + line * marks_step : nullptr);
    }
}

// The narrow forms by width less one.
template <typename Operation, bool Mixed, bool Marks, int... Widths>
constexpr auto narrow_forms(std::integer_sequence<int, Widths...>) {
    return std::array{draw_narrow_lines<Widths + 1, Operation, Mixed, Marks>...};
}

// Draws the pixels and marks the priority map under them (`Marks`) in one sweep, each line's
// places stepped to rather than looked up.
template <typename Operation, bool Mixed, bool Marks>
void draw_block(const Pass& pass, Block block) {
    using Pixel = typename Operation::Pixel;
    constexpr bool draws = draws_pixels<Operation>;
    const Operation operation;
    // Bitmaps of one width have the same number of pixels in a row, whatever their depth.
    const std::ptrdiff_t layer_step = pass.layer.pixmap->row_pixels;
    const std::ptrdiff_t dest_step = draws ? pass.bitmap->row_pixels : 0;
    const std::ptrdiff_t marks_step = Marks ? priority_map->row_pixels : 0;
    const u16* source = pass.layer.pixmap->row<u16>(block.source_y) + block.source_x;
    const u8* flags = pass.layer.flagmap->row<u8>(block.source_y) + block.source_x;
    Pixel* dest = draws ? pass.bitmap->row<Pixel>(block.y) + block.x : nullptr;
    u8* marks = Marks ? priority_map->row<u8>(block.y) + block.x : nullptr;
    constexpr int narrowest_tile = 8;
    if (block.width < 1) return;
    if (block.width <= narrowest_tile) {
        constexpr auto narrow = narrow_forms<Operation, Mixed, Marks>(
            std::make_integer_sequence<int, narrowest_tile>{});
        return narrow[size_t(block.width - 1)](operation, pass.selection, pass.priority, source,
                                               flags, layer_step, dest, dest_step, marks,
                                               marks_step, block.height);
    }
    for (int line = 0; line < block.height; ++line) {
        draw_block_line<Operation, Mixed, Marks>(operation, pass.selection, pass.priority, source,
                                                 flags, dest, marks, block.width);
        source += layer_step;
        flags += layer_step;
        dest += dest_step;
        marks += marks_step;
    }
}

enum class TileMode { skipped, solid, mixed };

// How a draw takes one tile: whole, not at all, or pixel by pixel. `flags` is any of its pixels'.
TileMode tile_mode(Selection selection, u8 summary, u8 flags) {
    // A tile's pixels all have its category: one of another category is passed over whole.
    if ((flags ^ selection.value) & selection.mask & TILE_PIXEL_CATEGORY) return TileMode::skipped;
    if (summary & selection.mask) return TileMode::mixed;
    return selection.takes(flags) ? TileMode::solid : TileMode::skipped;
}

// One row of pixels along the layer, as a layer scrolled row by row is drawn. The tiles under it
// are brought up to date, and the row is then drawn in one sweep, pixel by pixel: a tile that a
// draw would pass over whole takes none of its pixels by their flags, and one that it would take
// whole takes them all, so the sweep leaves the same pixels and marks as runs of tiles would, and
// costs less than cutting the row into them.
template <typename Operation, bool Marks>
void draw_row(const Pass& pass, int x, int y, int length, int source_x, int source_y) {
    Tilemap& layer = pass.layer;
    const int row = source_y / layer.tile_height;
    const int last = (source_x + length - 1) / layer.tile_width;
    for (int col = source_x / layer.tile_width; col <= last; ++col) layer.current_summary(col, row);
    draw_block<Operation, true, Marks>(pass, {x, y, length, 1, source_x, source_y});
}

// Draws `count` pixels down one tile's column. The pixmap and the flag map, of one width, step
// alike; a pixel that the draw does not take is left as it is.
template <typename Operation, bool Mixed, bool Marks>
void draw_down(Selection selection, u8 priority, const u16* source, const u8* flags,
               std::ptrdiff_t layer_step, typename Operation::Pixel* dest, std::ptrdiff_t dest_step,
               u8* marks, std::ptrdiff_t marks_step, int count) {
    const Operation operation;
    const std::ptrdiff_t end = count * layer_step;
    for (std::ptrdiff_t at = 0; at != end; at += layer_step) {
        // Which pixels of a mixed tile the draw takes falls too raggedly for the host to
        // predict, and each waits for its flags from afar: where the pen is the pixel itself,
        // each is chosen without a branch.
        if constexpr (Mixed && std::is_same_v<Operation, CopyPen>) {
            const u16 taken = -u16(selection.takes(flags[at]));
            *dest = u16((source[at] & taken) | (*dest & ~taken));
            if constexpr (Marks) *marks |= u8(priority & taken);
        } else if (!Mixed || selection.takes(flags[at])) {
            if constexpr (draws_pixels<Operation>) *dest = operation(source[at], *dest);
            if constexpr (Marks) *marks |= priority;
        }
        if constexpr (draws_pixels<Operation>) dest += dest_step;
        if constexpr (Marks) marks += marks_step;
    }
}

// One column of pixels down the layer, as a layer scrolled column by column is drawn: the tiles are
// walked down the column alone, and each tile's pixels are drawn as its mode takes them. The
// column's pixels are read along a row of the layer's bitmaps of columns, where they lie together.
template <typename Operation, bool Marks>
void draw_column(const Pass& pass, int x, int y, int length, int source_x, int source_y) {
    using Pixel = typename Operation::Pixel;
    constexpr bool draws = draws_pixels<Operation>;
    Tilemap& layer = pass.layer;
    const bool along_row = layer.keep_columns();
    // Bitmaps of one width have the same number of pixels in a row, whatever their depth.
    const std::ptrdiff_t layer_step = along_row ? 1 : layer.pixmap->row_pixels;
    const std::ptrdiff_t dest_step = draws ? pass.bitmap->row_pixels : 0;
    const std::ptrdiff_t marks_step = Marks ? priority_map->row_pixels : 0;
    const u16* const source = along_row ? layer.column_pixmap->row<u16>(source_x) + source_y
                                        : layer.pixmap->row<u16>(source_y) + source_x;
    const u8* const first_flags = along_row ? layer.column_flagmap->row<u8>(source_x) + source_y
                                            : layer.flagmap->row<u8>(source_y) + source_x;
    Pixel* const dest = draws ? pass.bitmap->row<Pixel>(y) + x : nullptr;
    u8* const marks = Marks ? priority_map->row<u8>(y) + x : nullptr;
    // In locals: the compiler cannot tell that rendering a dirty tile leaves them as they are.
    const Selection selection = pass.selection;
    const u8 priority = pass.priority;
    const int tile_height = layer.tile_height;
    const int cols = layer.cols;
    const int col = source_x / layer.tile_width;
    u8* const summaries = layer.summaries.data();
    size_t tile = size_t(col + source_y / tile_height * cols);
    const u8* flags = first_flags;
    int pixels = tile_height - source_y % tile_height;
    // Most tiles that a draw of one category meets are passed over: only the flags' place moves
    // for those, and the other places are found from it for a tile that is drawn.
    for (int done = 0; done < length; tile += size_t(cols), pixels = tile_height) {
        pixels = std::min(pixels, length - done);
        // The summary first: rendering a dirty tile renders its flags too.
        u8& summary = summaries[tile];
        if (summary == Tilemap::DIRTY) summary = layer.update_tile(col, int(tile) / cols);
        const TileMode mode = tile_mode(selection, summary, *flags);
        if (mode != TileMode::skipped) {
            const std::ptrdiff_t at = flags - first_flags;
            Pixel* const to = draws ? dest + done * dest_step : nullptr;
            u8* const marked = Marks ? marks + done * marks_step : nullptr;
            if (mode == TileMode::solid) {
                draw_down<Operation, false, Marks>(selection, priority, source + at, flags,
                                                   layer_step, to, dest_step, marked, marks_step,
                                                   pixels);
            } else {
                draw_down<Operation, true, Marks>(selection, priority, source + at, flags,
                                                  layer_step, to, dest_step, marked, marks_step,
                                                  pixels);
            }
        }
        flags += pixels * layer_step;
        done += pixels;
    }
}

template <typename Operation, bool Marks>
void use_operation(Pass& pass) {
    pass.draw_solid = draw_block<Operation, false, Marks>;
    pass.draw_mixed = draw_block<Operation, true, Marks>;
    pass.draw_row = draw_row<Operation, Marks>;
    pass.draw_column = draw_column<Operation, Marks>;
}

template <typename Operation>
void use_operation(Pass& pass) {
    pass.priority != 0 ? use_operation<Operation, true>(pass)
                       : use_operation<Operation, false>(pass);
}

// Without a bitmap, and without a priority to mark, the draw only brings its tiles up to date.
Pass begin_pass(Tilemap& layer, Bitmap* bitmap, Selection selection, bool blend, u8 priority) {
    layer.begin_update();
    Pass pass{layer, bitmap, selection, priority};
    if (!bitmap) {
        if (priority != 0) use_operation<NoPen, true>(pass);
        return pass;
    }
    if (bitmap->depth == 16) {
        use_operation<CopyPen>(pass);
    } else if (bitmap->depth == 15) {
        blend ? use_operation<BlendPen<u16>>(pass) : use_operation<LookUpPen<u16>>(pass);
    } else {
        blend ? use_operation<BlendPen<u32>>(pass) : use_operation<LookUpPen<u32>>(pass);
    }
    return pass;
}

void draw_run(const Pass& pass, TileMode mode, const Block& block) {
    if (mode == TileMode::skipped || !pass.draw_solid) return;
    (mode == TileMode::mixed ? pass.draw_mixed : pass.draw_solid)(pass, block);
}

// Draws a block that lies within one row of tiles.
void draw_tile_row(const Pass& pass, const Block& block) {
    Tilemap& layer = pass.layer;
    const int row = block.source_y / layer.tile_height;
    const u8* flags = layer.flagmap->row<u8>(block.source_y);
    const int end = block.source_x + block.width;

    TileMode run_mode = TileMode::skipped;
    int run_start = block.source_x;
    const auto finish_run = [&](int run_end) {
        draw_run(pass, run_mode,
                 {block.x + run_start - block.source_x, block.y, run_end - run_start, block.height,
                  run_start, block.source_y});
        run_start = run_end;
    };
    for (int col = block.source_x / layer.tile_width; col * layer.tile_width < end; ++col) {
        const int left = col * layer.tile_width;
        const u8 summary = layer.current_summary(col, row);
        const TileMode mode = tile_mode(pass.selection, summary, flags[left]);
        if (mode == run_mode) continue;
        finish_run(std::max(left, block.source_x));
        run_mode = mode;
    }
    finish_run(end);
}

// Draws the layer once, with its corner at (x, y).
void draw_instance(const Pass& pass, const Rectangle& clip, int x, int y) {
    const Tilemap& layer = pass.layer;
    const Rectangle area = clip.intersect({x, x + layer.width - 1, y, y + layer.height - 1});
    if (area.empty()) return;
    // Layers scrolled line by line are drawn a line at a time.
    if (pass.draw_row && (area.width() == 1 || area.height() == 1)) {
        (area.height() == 1 ? pass.draw_row : pass.draw_column)(
            pass, area.min_x, area.min_y, area.height() == 1 ? area.width() : area.height(),
            area.min_x - x, area.min_y - y);
        return;
    }
    for (int top = area.min_y; top <= area.max_y;) {
        const int source_y = top - y;
        const int lines =
            std::min(layer.tile_height - source_y % layer.tile_height, area.max_y - top + 1);
        draw_tile_row(pass, {area.min_x, top, area.width(), lines, area.min_x - x, source_y});
        top += lines;
    }
}

// Covers the clip with instances, one of which has its corner at (x, y) within the layer's size.
void draw_repeated(const Pass& pass, const Rectangle& clip, int x, int y) {
    if (clip.empty()) return;
    const Tilemap& layer = pass.layer;
    for (int top = y - layer.height; top <= clip.max_y; top += layer.height) {
        for (int left = x - layer.width; left <= clip.max_x; left += layer.width) {
            draw_instance(pass, clip, left, top);
        }
    }
}

// A layer's scrolling along the bitmap's x or y.
class ScreenScroll {
public:
    ScreenScroll(const Tilemap& layer, bool along_x) : size_(along_x ? layer.width : layer.height) {
        const bool games_x = along_x != bool(layer.orientation & ORIENT_SWAP_XY);
        scroll_ = games_x ? &layer.xscroll : &layer.yscroll;
        const bool layer_flipped = layer.flip_flags & (games_x ? TILEMAP_FLIPX : TILEMAP_FLIPY);
        offset_ = layer_flipped ? scroll_->offset_if_flipped : scroll_->offset;
        mirrored_ = layer.orientation & (along_x ? ORIENT_FLIP_X : ORIENT_FLIP_Y);
        bands_reversed_ = layer.orientation & (along_x ? ORIENT_FLIP_Y : ORIENT_FLIP_X);
        screen_size_ = along_x ? Machine->screen_bitmap->width : Machine->screen_bitmap->height;
    }

    int bands() const { return scroll_->count; }

    // Where a band of the pixmap begins on the screen; nothing if it is disabled.
    std::optional<int> origin(int band) const {
        const int value = scroll_->values[size_t(bands_reversed_ ? bands() - 1 - band : band)];
        if (value == TILE_LINE_DISABLED) return std::nullopt;
        const i64 position = i64{offset_} - value;
        return wrap(mirrored_ ? screen_size_ - size_ - position : position, size_);
    }

private:
    const TilemapScroll* scroll_;
    int size_;
    int screen_size_;
    int offset_;
    bool mirrored_;
    bool bands_reversed_;
};

// Scroll rows (`rows`) or scroll columns. Neighbouring bands that scroll alike are drawn as one;
// only the bands that the clip reaches are looked at, as a clip of a line or two is common.
void draw_bands(const Pass& pass, const Rectangle& clip, bool rows, const ScreenScroll& scroll,
                int first_band_at) {
    const int layer_size = rows ? pass.layer.height : pass.layer.width;
    const int band_size = layer_size / scroll.bands();
    const int clip_low = rows ? clip.min_y : clip.min_x;
    const int clip_high = rows ? clip.max_y : clip.max_x;
    const auto band_at = [band_size](int offset) {
        return offset >= 0 ? offset / band_size : -((-offset + band_size - 1) / band_size);
    };
    for (const int start : {first_band_at, first_band_at - layer_size}) {
        const int lowest = std::max(0, band_at(clip_low - start));
        const int highest = std::min(scroll.bands() - 1, band_at(clip_high - start));
        // Each band's origin is found once: the one that ends a run begins the next.
        std::optional<int> next = lowest <= highest ? scroll.origin(lowest) : std::nullopt;
        for (int first = lowest, end = 0; first <= highest; first = end) {
            const std::optional<int> origin = next;
            end = first + 1;
            while (end <= highest && (next = scroll.origin(end)) == origin) ++end;
            if (!origin) continue;
            const int low = start + first * band_size;
            const int high = start + end * band_size - 1;
            if (rows) {
                const Rectangle strip{clip.min_x, clip.max_x, low, high};
                draw_repeated(pass, clip.intersect(strip), *origin, first_band_at);
            } else {
                const Rectangle strip{low, high, clip.min_y, clip.max_y};
                draw_repeated(pass, clip.intersect(strip), first_band_at, *origin);
            }
        }
    }
}

// --- Rotated and zoomed drawing ------------------------------------------------------------------

// A position in the layer, or a step through it, in 16.16 fixed point.
struct Offset {
    u32 x;
    u32 y;

    void advance(Offset step, int times = 1) {
        x += step.x * u32(times);
        y += step.y * u32(times);
    }

    bool operator==(const Offset&) const = default;
};

// The way through the layer that the pixels of an area take.
struct Walk {
    Rectangle area;
    Offset start;
    Offset across;
    Offset down;
};

// Turns a walk's start and steps like its area and the pixmap.
void orient_walk(Walk& walk, const Tilemap& layer) {
    const Rectangle area = walk.area;
    if (Machine->orientation & ORIENT_SWAP_XY) {
        walk = {area,
                {walk.start.y, walk.start.x},
                {walk.down.y, walk.down.x},
                {walk.across.y, walk.across.x}};
    }
    const auto reverse_shear = [&walk] {
        walk.across.y = -walk.across.y;
        walk.down.x = -walk.down.x;
    };
    if (Machine->orientation & ORIENT_FLIP_X) {
        walk.start.advance(walk.across, area.width() - 1);
        walk.start.x = (u32(layer.width) << 16) - walk.start.x - 1;
        reverse_shear();
    }
    if (Machine->orientation & ORIENT_FLIP_Y) {
        walk.start.advance(walk.down, area.height() - 1);
        walk.start.y = (u32(layer.height) << 16) - walk.start.y - 1;
        reverse_shear();
    }
}

// A turned walk takes its rows a stretch at a time: first the places of the stretch's pixels that
// lie in the layer, then their reads. Zoomed or turned far, each pixel lies in another part of the
// pixmap and the flag map, which together outgrow the host's nearer caches; a loop that does
// little but read lets the host keep many of those reads going at once.
constexpr int walk_stretch = 64;

// A pixel of a stretch that lies in the layer: where in the pixmap, and how far along the stretch.
struct Place {
    u32 index;
    u32 x;
};

// Draws a stretch's pixels from their places, and says whether its holes fell raggedly. A turned
// layer's holes may fall too raggedly for the host to predict: then, where the pen is the pixel
// itself, each pixel is chosen without a branch. Where nearly all are taken, or nearly none, the
// branch costs less. Either way the same pixels are drawn.
template <typename Operation, bool MarksPriority, bool Branchless>
[[gnu::noinline]] bool draw_places(const Pass& pass, std::span<const Place> places,
                                   typename Operation::Pixel* dest, u8* marks) {
    const Operation operation;
    const Selection selection = pass.selection;
    const u8 priority = pass.priority;
    const u16* const source = pass.layer.pixmap->row<u16>(0);
    const u8* const flags = pass.layer.flagmap->row<u8>(0);
    int holes = 0;
    for (const Place place : places) {
        const bool taken = selection.takes(flags[place.index]);
        if constexpr (Branchless) {
            const u16 kept = u16(taken ? 0 : 0xffff);
            dest[place.x] = u16((source[place.index] & ~kept) | (dest[place.x] & kept));
            if (MarksPriority) marks[place.x] |= priority & ~u8(kept);
            holes += !taken;
        } else if (taken) {
            dest[place.x] = operation(source[place.index], 0);
            if (MarksPriority) marks[place.x] |= priority;
        } else {
            ++holes;
        }
    }
    const int count = int(places.size());
    return count >= 16 && holes >= count / 8 && holes <= count - count / 8;
}

// The pixels that a walk that wraps round the layer read, in the order of its area's pixels.
// Every pixel of such a walk lies in the layer, so a row of them is drawn as a line of a block.
// A layer may be drawn twice along one walk, its back half and then its front with sprites in
// between: the second draw, if no tile of the layer has been rendered since, draws from what the
// first read, rather than reading again from all over the pixmap.
struct WalkMemory {
    struct Key {
        const Tilemap* layer = nullptr;
        u64 changed_at = 0;
        Rectangle area;
        Offset start, across, down;

        bool operator==(const Key&) const = default;
    };
    Key key;
    bool kept = false;  // whether the pixels below are the key's whole area
    std::vector<u16> values;
    std::vector<u8> flags;

    // Room for every pixel of the key's area, or for a stretch.
    void make_room(bool whole_area) {
        const size_t width = size_t(key.area.width());
        const size_t pixels = whole_area ? width * size_t(key.area.height()) : walk_stretch;
        values.resize(std::max(values.size(), pixels));
        flags.resize(std::max(flags.size(), pixels));
    }

    // Where a stretch's pixels go.
    size_t place_of(int y, int first) const {
        if (!kept) return 0;
        return size_t(y - key.area.min_y) * size_t(key.area.width()) +
               size_t(first - key.area.min_x);
    }
};

WalkMemory walk_memory;

template <typename Operation, bool MarksPriority>
void draw_read_line(const Pass& pass, const u16* values, const u8* flags, int y, int first,
                    int count) {
    using Pixel = typename Operation::Pixel;
    draw_block_line<Operation, true, MarksPriority>(
        Operation{}, pass.selection, pass.priority, values, flags,
        pass.bitmap->row<Pixel>(y) + first,
        MarksPriority ? priority_map->row<u8>(y) + first : nullptr, count);
}

template <typename Operation, bool Wraparound, bool MarksPriority>
void draw_walk(const Pass& pass, Walk walk, WalkMemory& memory) {
    using Pixel = typename Operation::Pixel;
    const u32 width = u32(pass.layer.width);
    const u32 height = u32(pass.layer.height);
    // Bitmaps of one width have the same number of pixels in a row, whatever their depth.
    const u32 pitch = u32(pass.layer.pixmap->row_pixels);
    const u16* const source = pass.layer.pixmap->row<u16>(0);
    const u8* const flags = pass.layer.flagmap->row<u8>(0);
    constexpr bool can_choose = std::is_same_v<Operation, CopyPen>;
    // The last stretch's holes foretell the next one's.
    bool ragged = false;
    std::array<Place, walk_stretch> places;

    for (int y = walk.area.min_y; y <= walk.area.max_y; ++y, walk.start.advance(walk.down)) {
        Pixel* const dest = pass.bitmap->row<Pixel>(y);
        u8* const marks = MarksPriority ? priority_map->row<u8>(y) : nullptr;
        Offset at = walk.start;
        for (int first = walk.area.min_x; first <= walk.area.max_x; first += walk_stretch) {
            const int count = std::min(walk_stretch, walk.area.max_x + 1 - first);
            if constexpr (Wraparound) {
                const size_t place = memory.place_of(y, first);
                u16* const values = &memory.values[place];
                u8* const read_flags = &memory.flags[place];
                // The places of four pixels at once, each lane a step further along the row;
                // what is left over one at a time.
                using Lanes = u32 __attribute__((vector_size(16)));
                const Lanes lane = {0, 1, 2, 3};
                Lanes xs = at.x + lane * walk.across.x, ys = at.y + lane * walk.across.y;
                int x = 0;
                for (; x + 4 <= count; x += 4) {
                    const Lanes index =
                        (ys >> 16 & (height - 1)) * pitch + (xs >> 16 & (width - 1));
                    for (int i = 0; i < 4; ++i) {
                        values[x + i] = source[index[i]];
                        read_flags[x + i] = flags[index[i]];
                    }
                    xs += 4 * walk.across.x;
                    ys += 4 * walk.across.y;
                }
                at.advance(walk.across, x);
                for (; x < count; ++x, at.advance(walk.across)) {
                    const u32 index =
                        (at.y >> 16 & (height - 1)) * pitch + (at.x >> 16 & (width - 1));
                    values[x] = source[index];
                    read_flags[x] = flags[index];
                }
                draw_read_line<Operation, MarksPriority>(pass, values, read_flags, y, first, count);
                continue;
            }
            size_t inside = 0;
            for (int x = 0; x < count; ++x, at.advance(walk.across)) {
                const u32 source_x = at.x >> 16;
                const u32 source_y = at.y >> 16;
                if (source_x >= width || source_y >= height) continue;
                places[inside++] = {source_y * pitch + source_x, u32(x)};
            }
            if (inside == 0) continue;
            const std::span<const Place> stretch(places.data(), inside);
            Pixel* const to = dest + first;
            u8* const marked = MarksPriority ? marks + first : nullptr;
            ragged =
                can_choose && ragged
                    ? draw_places<Operation, MarksPriority, can_choose>(pass, stretch, to, marked)
                    : draw_places<Operation, MarksPriority, false>(pass, stretch, to, marked);
        }
    }
}

// A second draw along the walk that the memory holds, from the pixels that the first read.
template <typename Operation, bool MarksPriority>
void draw_kept_walk(const Pass& pass, const WalkMemory& memory) {
    const Rectangle& area = memory.key.area;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const size_t place = memory.place_of(y, area.min_x);
        draw_read_line<Operation, MarksPriority>(pass, &memory.values[place], &memory.flags[place],
                                                 y, area.min_x, area.width());
    }
}

template <typename Operation>
void draw_rotated(const Pass& pass, const Walk& walk, bool wraparound) {
    if (walk.area.empty()) return;
    const bool marks = pass.priority != 0;
    WalkMemory& memory = walk_memory;
    if (wraparound) {
        const WalkMemory::Key key{&pass.layer, pass.layer.changed_at, walk.area,
                                  walk.start,  walk.across,           walk.down};
        if (key == memory.key) {
            pass.layer.walks_repeat = true;
            if (memory.kept) {
                return (marks ? draw_kept_walk<Operation, true>
                              : draw_kept_walk<Operation, false>)(pass, memory);
            }
        }
        memory.key = key;
        memory.kept = pass.layer.walks_repeat;
        memory.make_room(memory.kept);
    }
    constexpr void (*variants[2][2])(const Pass&, Walk, WalkMemory&) = {
        {draw_walk<Operation, false, false>, draw_walk<Operation, false, true>},
        {draw_walk<Operation, true, false>, draw_walk<Operation, true, true>}};
    variants[wraparound][marks](pass, walk, memory);
}

}  // namespace

void tilemap_render(Bitmap* bitmap, const Rectangle* clip, Tilemap* tilemap, u32 flags,
                    u32 priority) {
    const Bitmap& screen = *Machine->screen_bitmap;
    require_drawable_depth(bitmap ? bitmap->depth : screen.depth);
    if (!tilemap->enabled) return;

    Rectangle area = tilemap->pixmap->bounds();
    // The clip is turned about the screen, even for a larger bitmap; unturned, it may reach beyond.
    if (clip)
        area = Machine->orientation == ORIENT_ROT0 ? *clip : bitmap_physical_area(screen, clip);
    if (bitmap) area = area.intersect(bitmap->bounds());
    if (!bitmap || u8(priority) != 0) area = area.intersect(priority_map->bounds());

    const Pass pass = begin_pass(*tilemap, bitmap, select_pixels(*tilemap, flags),
                                 flags & TILEMAP_ALPHA, u8(priority));
    const ScreenScroll across(*tilemap, true);
    const ScreenScroll down(*tilemap, false);
    const std::optional<int> x = across.origin(0);
    const std::optional<int> y = down.origin(0);
    if (across.bands() == 1 && down.bands() == 1) {
        if (x && y) draw_repeated(pass, area, *x, *y);
    } else if (down.bands() == 1) {
        if (y) draw_bands(pass, area, true, across, *y);
    } else if (across.bands() == 1) {
        if (x) draw_bands(pass, area, false, down, *x);
    }
}

void tilemap_render_roz(Bitmap* bitmap, const Rectangle* clip, Tilemap* tilemap, u32 startx,
                        u32 starty, int incxx, int incxy, int incyx, int incyy, bool wraparound,
                        u32 flags, u32 priority) {
    if (!tilemap->enabled) return;
    tilemap_refresh(tilemap);
    require_drawable_depth(bitmap->depth);

    Walk walk{bitmap_physical_area(*bitmap, clip),
              {startx, starty},
              {u32(incxx), u32(incxy)},
              {u32(incyx), u32(incyy)}};
    if (clip) {
        walk.start.advance(walk.across, std::max(clip->min_x, 0));
        walk.start.advance(walk.down, std::max(clip->min_y, 0));
    }
    orient_walk(walk, *tilemap);
    // Only the far edges can be cut here, which leaves the start where it is.
    if (u8(priority) != 0) walk.area = walk.area.intersect(priority_map->bounds());

    const Pass pass{*tilemap, bitmap, select_pixels(*tilemap, flags), u8(priority)};
    switch (bitmap->depth) {
    case 15: return draw_rotated<LookUpPen<u16>>(pass, walk, wraparound);
    case 16: return draw_rotated<CopyPen>(pass, walk, wraparound);
    default: return draw_rotated<LookUpPen<u32>>(pass, walk, wraparound);
    }
}

void tilemap_viewer_draw(Bitmap* bitmap, int n, int scrollx, int scrolly) {
    require_drawable_depth(bitmap->depth);
    Tilemap* layer = tilemap_at(n);
    if (!layer) return;
    draw_repeated(begin_pass(*layer, bitmap, {}, false, 0), bitmap->bounds(),
                  wrap(-i64{scrollx}, layer->width), wrap(-i64{scrolly}, layer->height));
}

}  // namespace vesk
