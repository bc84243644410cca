// Drawing one element: the request is checked, turned to the bitmap's orientation, clipped, and
// reduced to a rectangle of pixel values for the loops of blit.cpp.
#include "video/drawgfx.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "base/bits.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/scheduler.h"
#include "video/blit.h"
#include "video/open_pixels.h"
#include "video/orientation.h"

namespace vesk {

std::array<u8, 256> pen_drawmode_table;
u16* shadow_pen_table = nullptr;
// May be null. The priority calls hand it on as it is, and their elements are then drawn without
// regard to priority.
Bitmap* priority_map = nullptr;
bool shadow_priority_unmark = false;

namespace {

// The value that a drawn pen leaves in the priority map, and which pdrawgfx_area_covered looks
// for.
constexpr u8 priority_after_draw = 31;
// The mask bit for that value. pdrawgfx and pdrawgfxzoom add it themselves, while the `_mask`
// calls take the mask exactly as the caller gives it.
constexpr u32 behind_drawn_sprites = 1u << priority_after_draw;
// One beyond the largest byte, so it equals no pixel value.
constexpr u32 no_pen = 256;

// Handed over by value and settled step by step: code and colour are reduced, the mode may be
// replaced, and only then are the area and pixels derived from it.
struct Request {
    Bitmap* dest;
    const GraphicsElement* gfx;
    u32 code;
    u32 color;
    bool flipx;
    bool flipy;
    Point position;
    const Rectangle* clip;
    DrawMode mode;
    // What this holds depends on the mode: a pen, a set of pens with one bit each, a colour, or
    // for the alpha modes two pens packed together.
    u32 transparent;
    Bitmap* priority = nullptr;
    u32 priority_mask = 0;
    // One bit for each pixel value that is tested against `second_mask` instead of
    // `priority_mask`.
    u32 second_pens = 0;
    u32 second_mask = 0;
    u32 alpha_pen = no_pen;
    bool zoomed = false;
};

// What a blit is given where the set's own memory will not do.
struct Scratch {
    // These buffers are shared by all draws and overwritten by the next one, so a pointer into
    // them holds only until then. The vectors grow as needed and are not shrunk.
    std::vector<u8> values;
    std::vector<int> columns;
    std::array<u32, 256> pens;
    std::array<u8, 256> pen_modes;
} scratch;

// Raw modes use no colour table, so the colour is not reduced for them and no pens are looked up.
bool is_raw_mode(DrawMode mode) {
    return mode == DRAW_OPAQUE_RAW || mode == DRAW_PEN_RAW || mode == DRAW_PENS_RAW ||
           mode == DRAW_PEN_TABLE_RAW || mode == DRAW_BLEND_RAW;
}

bool is_alpha_mode(DrawMode mode) { return mode == DRAW_ALPHA_ONE || mode == DRAW_ALPHA; }

bool is_element_mode(DrawMode mode) {
    // Depends on the order of the DrawMode values: a mode added between the first and the last is
    // accepted here without further change.
    return mode >= DRAW_OPAQUE && mode <= DRAW_ALPHA && mode != DRAW_BLEND;
}

bool is_zoom_mode(DrawMode mode) {
    return is_element_mode(mode) && mode >= DRAW_PEN && mode != DRAW_PENS_RAW;
}

// --- Pens and priority ---------------------------------------------------------------------------

// Brings code and colour into range. False for a set that has none to offer.
[[nodiscard]] bool reduce_codes(Request& request) {
    const GraphicsElement& gfx = *request.gfx;
    if (gfx.element_count == 0) return false;
    // Must happen before the code is used as an index, both for `pens_used` and for the pixels.
    request.code %= gfx.element_count;
    if (is_raw_mode(request.mode)) return true;
    if (gfx.total_colors <= 0) return false;
    request.color %= u32(gfx.total_colors);
    return true;
}

// A pen for every value the pixels can have. Those beyond the colour table are 0.
const u32* pens_of(const GraphicsElement& gfx, u32 color) {
    const size_t first = size_t{color} * gfx.pens_per_color;
    // The table is used in place if it holds a whole set: colour 3 at 16 pens per colour starts at
    // entry 48 and, with a limit of 16, needs 64 entries. Otherwise the set is put together in
    // scratch memory.
    if (first + gfx.pen_limit <= gfx.colortable.size()) return &gfx.colortable[first];
    for (int value = 0; value < gfx.pen_limit; ++value) {
        const size_t entry = first + value;
        scratch.pens[value] = entry < gfx.colortable.size() ? gfx.colortable[entry] : 0;
    }
    return scratch.pens.data();
}

// DRAW_COLOR as a pen table. It goes by the game's colour table; when zooming, and where that has
// no entry, by the pen of the transparent colour.
const u8* pen_modes_by_color(const Request& request, const u32* pens) {
    const GraphicsElement& gfx = *request.gfx;
    const size_t first_code = gfx_first_color_code(gfx);
    // Compares addresses, to see whether this set's pens are the machine's own table from
    // `first_code` on. Only then do the entries of `lookup_colortable` belong to these pens.
    const bool in_table = gfx.colortable.data() == Machine->colortable_pens.data() + first_code;
    // An empty span sends each value to the comparison of pens below.
    const std::span<const u16> colors =
        in_table && !request.zoomed ? Machine->lookup_colortable : std::span<u16>();
    const size_t first = first_code + size_t{request.color} * gfx.pens_per_color;
    const u32 color = request.transparent;

    for (int value = 0; value < gfx.pen_limit; ++value) {
        // Where the table has an entry, the colour number decides, so two colours with the same
        // pen stay distinct. Otherwise the pens are compared, and a colour outside the palette
        // hides nothing.
        const bool hidden = first + value < colors.size() ? colors[first + value] == color
                                                          : color < Machine->pens.size() &&
                                                                pens[value] == Machine->pens[color];
        scratch.pen_modes[value] = hidden ? PENMODE_SKIP : PENMODE_NORMAL;
    }
    return scratch.pen_modes.data();
}

BlitPriority priority_of(const Request& request) {
    constexpr u8 all_but_shadow = u8(~PRIORITY_SHADOW);
    // The mark that shadows leave, as opposed to `priority_after_draw` for ordinary pens.
    const u8 mark = shadow_priority_unmark ? 0 : PRIORITY_SHADOW;
    BlitPriority priority{request.priority, request.priority_mask, request.second_pens,
                          request.second_mask};
    priority.of_pen = {PRIORITY_SHADOW, all_but_shadow, priority_after_draw};
    priority.of_shadow = {PRIORITY_SHADOW, all_but_shadow, mark};
    if (!request.zoomed) return priority;

    // Zoomed shadows do not add up, and only the pen table modes know of shadows at all.
    priority.of_shadow = {0, 0xff, mark};
    if (request.mode != DRAW_PEN_TABLE && request.mode != DRAW_PEN_TABLE_RAW) {
        priority.of_pen = {0, 0, priority_after_draw};
    }
    return priority;
}

// --- Pixels --------------------------------------------------------------------------------------

using Walk = ElementWalk;

// A flipped element starts from its last drawn pixel and walks back. With 16 pixels drawn and 3
// clipped off, it starts at 12 steps instead of 3. The size is the zoomed one, since each step
// stands for a drawn pixel.
Walk make_walk(i64 step, i64 drawn_size, i64 clipped_off, bool flip) {
    if (flip) return {(drawn_size - 1 - clipped_off) * step, -step};
    return {clipped_off * step, step};
}

// Works only without zoom, where each step is one whole pixel, so the sign of the step is enough
// to choose the stride. In a swapped set, moving along the bitmap's x moves from one stored row to
// the next.
BlitSource read_in_place(const GraphicsElement& gfx, const u8* pixels, Walk x, Walk y) {
    const std::ptrdiff_t x_stride = gfx.swapped() ? gfx.row_stride : 1;
    const std::ptrdiff_t y_stride = gfx.swapped() ? 1 : gfx.row_stride;
    return {pixels + x.at(0) * x_stride + y.at(0) * y_stride, x.step < 0 ? -x_stride : x_stride,
            y.step < 0 ? -y_stride : y_stride};
}

// Unpacks and zooms the visible part of an element, reading along its stored rows.
BlitSource resample(const GraphicsElement& gfx, const u8* pixels, Walk along, Walk across,
                    const Rectangle& area) {
    int length = area.width();
    int lines = area.height();
    // From here on `along` follows a stored row, whatever the orientation, so one loop serves
    // both. The strides returned at the end undo the exchange.
    if (gfx.swapped()) {
        std::swap(along, across);
        std::swap(length, lines);
    }
    const size_t size = size_t(length) * size_t(lines);
    if (scratch.values.size() < size) scratch.values.resize(size);
    // Grown before the pointers below are taken, since growing a vector may move its memory.
    if (scratch.columns.size() < size_t(length)) scratch.columns.resize(size_t(length));

    // Every line reads the same columns, and a line enlarged from the same row as the one before
    // it is a copy of that one.
    int* const columns = scratch.columns.data();
    for (int i = 0; i < length; ++i) columns[i] = along.at(i);
    u8* values = scratch.values.data();
    // No row has this number, so the first line is never taken for a copy of one before it.
    int previous_row = -1;
    for (int line = 0; line < lines; ++line, values += length) {
        const int row_number = across.at(line);
        if (row_number == previous_row) {
            std::memcpy(values, values - length, size_t(length));
            continue;
        }
        previous_row = row_number;
        const u8* const row = pixels + std::ptrdiff_t{row_number} * gfx.row_stride;
        if (gfx.packed()) {
            for (int i = 0; i < length; ++i) values[i] = packed_pixel(row, columns[i]);
        } else {
            for (int i = 0; i < length; ++i) values[i] = row[columns[i]];
        }
    }
    // Each line of the buffer is a column of the bitmap here, so one pixel to the right is
    // `length` values on and one pixel down is the next value.
    if (gfx.swapped()) return {scratch.values.data(), length, 1};
    return {scratch.values.data(), 1, length};
}

// The walks along the bitmap's x and y through an element placed there, from the area's corner.
std::pair<Walk, Walk> walks_of(const Request& request, const Placement& placed,
                               const Rectangle& area) {
    const GraphicsElement& gfx = *request.gfx;
    const u32 orientation = Machine->orientation;
    const bool turned = orientation & ORIENT_SWAP_XY;
    // Comparing two bools with != is an exclusive or: a flip asked for on a screen that is itself
    // flipped cancels out. On a turned screen the caller's flips change places first.
    const bool flipx =
        (turned ? request.flipy : request.flipx) != bool(orientation & ORIENT_FLIP_X);
    const bool flipy =
        (turned ? request.flipx : request.flipy) != bool(orientation & ORIENT_FLIP_Y);
    // The callers have returned by now if the area is empty, so the placed size is not 0. Sixteen
    // pixels drawn as 24 give a step of 43690; rounding down keeps drawn pixel 23 at source column
    // 15, inside the element.
    const i64 x_step = request.zoomed ? i64{gfx.width} * SCALE_ONE / placed.width : SCALE_ONE;
    const i64 y_step = request.zoomed ? i64{gfx.height} * SCALE_ONE / placed.height : SCALE_ONE;
    return {make_walk(x_step, placed.width, area.min_x - placed.x, flipx),
            make_walk(y_step, placed.height, area.min_y - placed.y, flipy)};
}

BlitSource source_of(const Request& request, const u8* pixels, const Placement& placed,
                     const Rectangle& area) {
    const GraphicsElement& gfx = *request.gfx;
    const auto [x, y] = walks_of(request, placed, area);
    if (request.zoomed || gfx.packed()) return resample(gfx, pixels, x, y, area);
    return read_in_place(gfx, pixels, x, y);
}

// The physical pixels that a placed element may change.
Rectangle drawn_area(const Request& request, const Placement& placed) {
    const Rectangle area = placed.within(bitmap_physical_area(*request.dest, request.clip));
    // The map is addressed with the bitmap's coordinates, so an element must not reach past it
    // even where the bitmap goes on.
    return request.priority ? area.intersect(request.priority->bounds()) : area;
}

void draw_placed(const Request& request, const Placement& placed) {
    const Rectangle area = drawn_area(request, placed);
    if (area.empty()) return;
    mark_dirty_area(area);
    if (!is_element_mode(request.mode)) {
        ui_popup_message(request.priority ? "pdrawgfx pen mode not supported"
                                          : "drawgfx pen mode not supported");
        return;
    }
    const std::span<const u8> pixels = request.gfx->pixels_of(request.code);
    if (pixels.empty()) return;

    // The source is left empty at first, because unpacking and zooming are the costly part and may
    // turn out not to be needed.
    Blit job{.dest = request.dest,
             .area = area,
             .source = {},
             .mode = request.mode,
             .transparent = request.transparent,
             .pens = is_raw_mode(request.mode) ? nullptr : pens_of(*request.gfx, request.color),
             .pen_base = request.color,
             .pen_modes = pen_drawmode_table.data(),
             .alpha_pen = request.alpha_pen,
             .priority = priority_of(request),
             .value_count = std::min(request.gfx->pen_limit, 256)};
    // The blit knows this mode only as a pen table. With `no_pen` as the transparent value, the
    // table alone decides what is hidden.
    if (request.mode == DRAW_COLOR) {
        job.mode = DRAW_PEN_TABLE;
        job.transparent = no_pen;
        job.pen_modes = pen_modes_by_color(request, job.pens);
    }
    // Nothing to unpack or zoom where earlier sprites have covered the whole area.
    if (blit_changes_nothing(job)) return;
    job.source = source_of(request, pixels.data(), placed, area);
    blit(job);
}

// --- Requests ------------------------------------------------------------------------------------

// Takes the argument of the alpha modes apart. A screen that cannot blend draws them solid, except
// that an unzoomed element shows its one translucent pen only in every other frame.
void settle_alpha(Request& request) {
    // The low byte is the transparent pen and the bits above it the translucent one: 0x0f03 means
    // pen 3 is hidden and pen 15 blended.
    const u32 transparent_pen = low_byte(request.transparent);
    const u32 alpha_pen = request.transparent >> 8;
    if (alpha_active) {
        // DRAW_ALPHA keeps its argument whole here; only DRAW_ALPHA_ONE is taken apart while
        // blending is on.
        if (request.mode == DRAW_ALPHA) return;
        request.transparent = transparent_pen;
        request.alpha_pen = request.zoomed ? alpha_pen : low_byte(alpha_pen);
    } else if (request.mode == DRAW_ALPHA_ONE && !request.zoomed && bit(cpu_frame_number(), 0)) {
        request.mode = DRAW_PENS;
        request.transparent = 1u << transparent_pen % 32 | 1u << alpha_pen % 32;
    } else {
        request.mode = DRAW_PEN;
        request.transparent = transparent_pen;
    }
}

// Where an element lands in the bitmap: at its own size, or zoomed at the scales given.
Placement placement_of(const Request& request, int scalex, int scaley) {
    const GraphicsElement& gfx = *request.gfx;
    if (!request.zoomed) {
        return place(*request.dest, Machine->orientation, request.position, gfx.width, gfx.height);
    }
    // An exact half rounds up for the size, but down for the position on a mirrored screen.
    constexpr i64 half = SCALE_ONE / 2;
    // The set's width lies along the bitmap's x, so on a turned screen it needs the caller's
    // vertical scale.
    if (Machine->orientation & ORIENT_SWAP_XY) std::swap(scalex, scaley);
    const i64 width = i64{scalex} * gfx.width;
    const i64 height = i64{scaley} * gfx.height;
    // Five pixels at half scale come to 2.5: the position is worked out with a width of 2, and the
    // width is then set to 3.
    Placement placed = place(*request.dest, Machine->orientation, request.position,
                             (width + half - 1) >> 16, (height + half - 1) >> 16);
    placed.width = (width + half) >> 16;
    placed.height = (height + half) >> 16;
    return placed;
}

// False for an element with nothing to show. One without holes goes to the opaque loop.
[[nodiscard]] bool apply_pens_used(Request& request) {
    // `pens_used` has one bit for each of 32 pens, so a transparent pen of 32 or more cannot be
    // looked up there.
    const bool one_pen = request.mode == DRAW_PEN && request.transparent < 32;
    if (request.gfx->pens_used.empty() || !(one_pen || request.mode == DRAW_PENS)) return true;
    // From here both modes are one set of bits. With pen 0 transparent, an element using only pen
    // 0 is dropped, and one using pens 1 and 2 becomes opaque.
    const u32 transparent_pens = one_pen ? 1u << request.transparent : request.transparent;
    const u32 used = request.gfx->pens_used[request.code];
    if ((used & transparent_pens) == 0) request.mode = DRAW_OPAQUE;
    return (used & ~transparent_pens) != 0;
}

void draw(Request request) {
    const GraphicsElement* const gfx = request.gfx;
    if (!gfx) return ui_popup_message("drawgfx() gfx == 0");
    if (!gfx->colortable.data() && !is_raw_mode(request.mode)) {
        return ui_popup_message("drawgfx() gfx->colortable == 0");
    }
    if (!reduce_codes(request)) return;
    // Comes before the pens are checked, because it may turn an alpha mode into DRAW_PEN or
    // DRAW_PENS, which that check can then shorten.
    if (is_alpha_mode(request.mode)) settle_alpha(request);
    if (!apply_pens_used(request)) return;
    draw_placed(request, placement_of(request, SCALE_ONE, SCALE_ONE));
}

void draw_zoomed(Request request, int scalex, int scaley) {
    if (scalex == 0 || scaley == 0) return;
    // Full size takes the unzoomed path, which accepts more modes and can read the pixels in
    // place.
    if (scalex == SCALE_ONE && scaley == SCALE_ONE) return draw(request);
    if (!is_zoom_mode(request.mode)) {
        return ui_popup_message("drawgfxzoom unsupported trans %02x", unsigned(request.mode));
    }
    const GraphicsElement* const gfx = request.gfx;
    if (!gfx || !gfx->colortable.data() || !reduce_codes(request)) return;
    // Set before the next two calls, which both go by it.
    request.zoomed = true;
    if (is_alpha_mode(request.mode)) settle_alpha(request);
    draw_placed(request, placement_of(request, scalex, scaley));
}

// --- From the front ------------------------------------------------------------------------------

// What each value of an element does to an open pixel: 1 where it settles it or darkens it.
struct OpenEffects {
    std::array<u8, 256> settles;
    std::array<u8, 256> darkens;
    bool any_darkens;
};

// The element's pixels for the open pixels of `area`. A word's open pixels are found from the
// bits, so that a run already settled costs nothing, and a row settled whole is passed over.
// Where a word has many open pixels, which of its pixels the element settles and which it
// darkens are gathered as bits first, once for all the rows enlarged from the same row of the
// element; the few open pixels of a word nearly settled are looked at one by one. The value of a
// pixel lies at the sum of an offset for its row and one for its column in the element's pixels,
// whose stored rows run along the bitmap's rows, or down its columns when the axes are swapped.
// Without `Draw`, the pixels are settled and nothing is drawn.
template <typename Pixel, bool Draw>
void draw_open(OpenPixels& open, Bitmap& dest, const u32* pens, const OpenEffects& effects,
               const GraphicsElement& gfx, const u8* pixels, const std::pair<Walk, Walk>& walks,
               const Rectangle& area) {
    const int first_word = area.min_x / 64, last_word = area.max_x / 64;
    const u64 first_span = span_bits(first_word, area.min_x, area.max_x);
    const u64 last_span = span_bits(last_word, area.min_x, area.max_x);
    // One word more than the width fills, since the area need not start on a word boundary: 128
    // pixels from x = 1 touch three words.
    constexpr size_t most_words = open_pixels_widest / 64 + 1;
    std::array<u64, most_words> settles{}, darkens{};
    std::array<std::ptrdiff_t, most_words> gathered;  // the row of the element each word holds
    gathered.fill(-1);
    std::array<Pixel, most_words * 64> gathered_pens;  // each word's pens, as gathered
    constexpr int few = 8;
    const std::ptrdiff_t across = gfx.swapped() ? gfx.row_stride : 1;
    const std::ptrdiff_t down = gfx.swapped() ? 1 : gfx.row_stride;
    // Kept between calls only to save the space on the stack. The contents belong to one call, and
    // `columns_placed` has them computed afresh at the first word with open pixels.
    static std::array<std::ptrdiff_t, open_pixels_widest> column_offsets;
    bool columns_placed = false;
    const auto column = [&](int x) { return column_offsets[size_t(x - area.min_x)]; };
    for (int y = area.min_y; y <= area.max_y; ++y) {
        if (!open.row_open(y)) continue;
        const std::ptrdiff_t row_offset = walks.second.at(y - area.min_y) * down;
        const u8* const row_pixels = pixels + row_offset;
        Pixel* const row = dest.row<Pixel>(y);
        for (int w = first_word; w <= last_word; ++w) {
            // If the area lies within one word, the first span already ends at its right edge, so
            // the order of these tests matters.
            const u64 span = w == first_word ? first_span : w == last_word ? last_span : ~u64{0};
            const u64 open_bits = open.word(y, w) & span;
            if (!open_bits) continue;
            if (!columns_placed) {
                for (int i = 0; i < area.width(); ++i)
                    column_offsets[size_t(i)] = walks.first.at(i) * across;
                columns_placed = true;
            }
            const size_t at = size_t(w - first_word);
            u64 settled = 0, darkened = 0;
            // Bits already gathered for this row are used however few pixels are open, as they
            // cost nothing more.
            if (gathered[at] == row_offset || count_bits(open_bits) > few) {
                Pixel* const word_pens = &gathered_pens[at * 64];  // from pixel w * 64 on
                if (gathered[at] != row_offset) {
                    gathered[at] = row_offset;
                    u64 settling = 0, darkening = 0;
                    const int last = std::min(area.max_x, w * 64 + 63);
                    for (int x = std::max(area.min_x, w * 64); x <= last; ++x) {
                        const u8 value = row_pixels[column(x)];
                        if constexpr (Draw) word_pens[x - w * 64] = Pixel(pens[value]);
                        // Bit n stands for pixel `w * 64 + n`, the same layout as the open bits,
                        // so one `and` picks out the pixels concerned.
                        settling |= u64{effects.settles[value]} << (x - w * 64);
                        if (Draw && effects.any_darkens) {
                            darkening |= u64{effects.darkens[value]} << (x - w * 64);
                        }
                    }
                    settles[at] = settling;
                    darkens[at] = darkening;
                }
                settled = open_bits & settles[at];
                darkened = open_bits & darkens[at];
                // Clearing the lowest set bit each time visits just the settled pixels. Without
                // `Draw` the loop starts from 0 and does not run.
                for (u64 bits = Draw ? settled : 0; bits; bits &= bits - 1) {
                    const int bit = std::countr_zero(bits);
                    row[w * 64 + bit] = word_pens[bit];
                }
            } else {
                for (u64 bits = open_bits; bits; bits &= bits - 1) {
                    const int x = w * 64 + std::countr_zero(bits);
                    const u8 value = row_pixels[column(x)];
                    if (effects.settles[value]) {
                        if constexpr (Draw) row[x] = Pixel(pens[value]);
                        settled |= bits & -bits;
                    }
                    // Negating 1 as a u64 sets every bit and negating 0 sets none, so the pixel's
                    // bit is kept or dropped without a branch.
                    darkened |= bits & -bits & -u64{effects.darkens[value]};
                }
            }
            // Shadows from elements nearer the front were only counted while the pixel was open.
            // Now that it has its pen they are applied to it, once for each count, with the result
            // cut to the pixel's depth each time.
            for (u64 bits = Draw ? settled & open.shadowed(y, w) : 0; bits; bits &= bits - 1) {
                const int x = w * 64 + std::countr_zero(bits);
                u32 pen = row[x];
                for (u32 n = open.take_shadows(y, x); n > 0; --n) pen = Pixel(shadow_of(pen));
                row[x] = Pixel(pen);
            }
            // A darkened pixel stays open. The shadow is noted for whatever is drawn behind it
            // later.
            for (u64 bits = Draw ? darkened : 0; bits; bits &= bits - 1) {
                open.darken(y, w * 64 + std::countr_zero(bits));
            }
            if (settled) open.settle(y, w, settled);
        }
    }
}

void open_element(OpenPixels& open, Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color,
                  bool flipx, bool flipy, int sx, int sy, DrawMode mode, u32 transparent,
                  int scalex, int scaley, bool draw) {
    if (!gfx || !gfx->colortable.data() || scalex == 0 || scaley == 0 || open.count() == 0) return;
    if (mode != DRAW_PEN && mode != DRAW_PEN_TABLE) {
        return ui_popup_message("drawgfxzoom_open unsupported trans %02x", unsigned(mode));
    }
    // No clip is given, because the area comes from the open pixels' own bounds.
    Request request{dest, gfx, code, color, flipx, flipy, {sx, sy}, nullptr, mode, transparent};
    if (!reduce_codes(request)) return;
    // Set even at full scale, so that placement and steps come from the zoom arithmetic, which
    // gives whole steps there.
    request.zoomed = true;
    const Placement placed = placement_of(request, scalex, scaley);
    const Rectangle area = placed.within(open.area());
    if (area.empty()) return;
    // The limit protects the fixed arrays of draw_open, and that loop reads one byte per pixel,
    // which packed elements do not have.
    if (area.width() > open_pixels_widest || gfx->packed()) {
        return ui_popup_message("drawgfxzoom_open takes unpacked elements up to %d pixels across",
                                open_pixels_widest);
    }
    const std::span<const u8> pixels = gfx->pixels_of(request.code);
    if (pixels.empty()) return;
    if (draw) mark_dirty_area(area);
    static OpenEffects effects;
    effects.any_darkens = false;
    for (int value = 0; value < std::min(gfx->pen_limit, 256); ++value) {
        // A value that is transparent or has any other effect in the pen table does neither, so
        // its pixel stays open and undarkened.
        const bool shown = u32(value) != request.transparent;
        const u8 effect =
            mode == DRAW_PEN_TABLE ? pen_drawmode_table[size_t(value)] : PENMODE_NORMAL;
        effects.settles[size_t(value)] = shown && effect == PENMODE_NORMAL;
        effects.darkens[size_t(value)] = shown && effect == PENMODE_SHADOW;
        effects.any_darkens |= effects.darkens[size_t(value)] != 0;
    }
    const u32* const pens = pens_of(*gfx, request.color);
    const std::pair<Walk, Walk> walks = walks_of(request, placed, area);
    with_pixel_type(dest->depth, [&]<typename Pixel>(Pixel) {
        if (draw) {
            draw_open<Pixel, true>(open, *dest, pens, effects, *gfx, pixels.data(), walks, area);
        } else {
            draw_open<Pixel, false>(open, *dest, pens, effects, *gfx, pixels.data(), walks, area);
        }
    });
}

}  // namespace

void drawgfxzoom_open(OpenPixels& open, Bitmap* dest, const GraphicsElement* gfx, u32 code,
                      u32 color, bool flipx, bool flipy, int sx, int sy, DrawMode mode,
                      u32 transparent, int scalex, int scaley) {
    open_element(open, dest, gfx, code, color, flipx, flipy, sx, sy, mode, transparent, scalex,
                 scaley, true);
}

// Closes the pixels that the element would fill but writes none of them, and records no shadows,
// so elements further back stay hidden there.
void drawgfxzoom_cover(OpenPixels& open, Bitmap* dest, const GraphicsElement* gfx, u32 code,
                       u32 color, bool flipx, bool flipy, int sx, int sy, DrawMode mode,
                       u32 transparent, int scalex, int scaley) {
    open_element(open, dest, gfx, code, color, flipx, flipy, sx, sy, mode, transparent, scalex,
                 scaley, false);
}

// For after the last element: pixels still open show what the bitmap held before, and the shadows
// counted for them are applied to that.
void drawgfx_open_shadows(Bitmap* dest, OpenPixels& open) {
    const Rectangle& area = open.area();
    with_pixel_type(dest->depth, [&]<typename Pixel>(Pixel) {
        for (int y = area.min_y; y <= area.max_y; ++y) {
            Pixel* const row = dest->row<Pixel>(y);
            for (int w = area.min_x / 64; w <= area.max_x / 64; ++w) {
                for (u64 bits = open.word(y, w) & open.shadowed(y, w); bits; bits &= bits - 1) {
                    const int x = w * 64 + std::countr_zero(bits);
                    u32 pen = row[x];
                    for (u32 n = open.take_shadows(y, x); n > 0; --n) pen = Pixel(shadow_of(pen));
                    row[x] = Pixel(pen);
                }
            }
        }
    });
}

void drawgfx_reset() {
    // Each pen is skipped until the table is filled in again, so DRAW_PEN_TABLE draws nothing
    // right after a reset.
    pen_drawmode_table.fill(PENMODE_SKIP);
    shadow_priority_unmark = false;
    // Blending is on only at these two depths. Elsewhere settle_alpha puts solid modes in place of
    // the alpha modes.
    alpha_active = Machine->screen_depth == 15 || Machine->screen_depth == 32;
    alpha_init();
}

void drawgfx(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
             int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent) {
    draw({dest, gfx, code, color, flipx, flipy, {sx, sy}, clip, mode, transparent});
}

void pdrawgfx(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx, bool flipy,
              int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent,
              u32 priority_mask) {
    pdrawgfx_mask(dest, gfx, code, color, flipx, flipy, sx, sy, clip, mode, transparent,
                  priority_mask | behind_drawn_sprites);
}

void pdrawgfx_mask(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                   bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode,
                   u32 transparent, u32 priority_mask) {
    // At full scale draw_zoomed passes the request on to draw, so this call takes the unzoomed
    // modes as well.
    pdrawgfxzoom_mask(dest, gfx, code, color, flipx, flipy, sx, sy, clip, mode, transparent,
                      SCALE_ONE, SCALE_ONE, priority_mask);
}

void pdrawgfx_split(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                    bool flipy, int sx, int sy, const Rectangle* clip, PenSplit first,
                    PenSplit second) {
    const auto draw_twice = [&] {
        for (const PenSplit half : {first, second}) {
            pdrawgfx(dest, gfx, code, color, flipx, flipy, sx, sy, clip, DRAW_PENS,
                     half.transparent, half.priority_mask);
        }
    };
    // Leaves before `pen_limit` is read through the null pointer. The calls made instead report
    // it.
    if (!gfx) return draw_twice();
    // Values that both halves draw would see the first half's marks in the second.
    const u32 values = gfx->pen_limit >= 32 ? ~0u : (1u << gfx->pen_limit) - 1;
    // With 0x00ff and 0xff00 transparent, no value is drawn by both halves, and one pass does the
    // work of two. If some value is in both, the halves are drawn one after the other.
    if (~first.transparent & ~second.transparent & values) return draw_twice();

    // Only values hidden in both halves are hidden in the joint pass: 0x00ff and 0xff01 leave just
    // value 0 transparent.
    Request request{dest,  gfx,      code, color,     flipx,
                    flipy, {sx, sy}, clip, DRAW_PENS, first.transparent & second.transparent};
    request.priority = priority_map;
    request.priority_mask = first.priority_mask | behind_drawn_sprites;
    // Each value the second half shows is tested against the second mask, and the others against
    // the first.
    request.second_pens = ~second.transparent;
    request.second_mask = second.priority_mask | behind_drawn_sprites;
    draw(request);
}

bool pdrawgfx_area_covered(Bitmap* dest, const Rectangle& area, const Rectangle* clip) {
    if (!dest || !priority_map || area.empty()) return false;
    const bool turned = Machine->orientation & ORIENT_SWAP_XY;
    // place() takes the size along the stored axes, while `area` is given in logical ones, so
    // width and height change places on a turned screen.
    const Placement placed =
        place(*dest, Machine->orientation, {area.min_x, area.min_y},
              turned ? area.height() : area.width(), turned ? area.width() : area.height());
    const Rectangle shown =
        placed.within(bitmap_physical_area(*dest, clip)).intersect(priority_map->bounds());
    for (int y = shown.min_y; y <= shown.max_y; ++y) {
        const u8* const bytes = priority_map->row<u8>(y) + shown.min_x;
        // One byte with any other value means that something could still show there.
        if (!std::all_of(bytes, bytes + shown.width(),
                         [](u8 byte) { return byte == priority_after_draw; })) {
            return false;
        }
    }
    // If clipping leaves no rows, nothing was found uncovered and the answer is true as well.
    return true;
}

void drawgfxzoom(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                 bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent,
                 int scalex, int scaley) {
    draw_zoomed({dest, gfx, code, color, flipx, flipy, {sx, sy}, clip, mode, transparent}, scalex,
                scaley);
}

void pdrawgfxzoom(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                  bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode, u32 transparent,
                  int scalex, int scaley, u32 priority_mask) {
    pdrawgfxzoom_mask(dest, gfx, code, color, flipx, flipy, sx, sy, clip, mode, transparent, scalex,
                      scaley, priority_mask | behind_drawn_sprites);
}

void pdrawgfxzoom_mask(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                       bool flipy, int sx, int sy, const Rectangle* clip, DrawMode mode,
                       u32 transparent, int scalex, int scaley, u32 priority_mask) {
    // Holds what both the plain and the zoomed priority calls share. The mask is used unchanged,
    // so without bit 31 an element may be drawn over earlier ones.
    Request request{dest, gfx, code, color, flipx, flipy, {sx, sy}, clip, mode, transparent};
    request.priority = priority_map;
    request.priority_mask = priority_mask;
    draw_zoomed(request, scalex, scaley);
}

// Does the work of a draw up to the pixel loop and returns the result. The pens may lie in the
// shared scratch memory, so they must be used before another element is drawn or laid.
LaidElement lay_element(Bitmap* dest, const GraphicsElement* gfx, u32 code, u32 color, bool flipx,
                        bool flipy, int sx, int sy, const Rectangle* clip, int scalex, int scaley) {
    // The mode only makes reduce_codes bring the colour into range as for any mode with pens;
    // neither it nor the transparent pen is part of the result.
    Request request{dest, gfx, code, color, flipx, flipy, {sx, sy}, clip, DRAW_PEN, 0};
    request.priority = priority_map;
    request.zoomed = scalex != SCALE_ONE || scaley != SCALE_ONE;
    if (!gfx || !gfx->colortable.data() || scalex == 0 || scaley == 0 || !reduce_codes(request)) {
        return {};
    }
    const Placement placed = placement_of(request, scalex, scaley);
    const Rectangle area = drawn_area(request, placed);
    const std::span<const u8> pixels = gfx->pixels_of(request.code);
    // An element that is clipped away or has no pixels gives the same empty result as a bad
    // request.
    if (area.empty() || pixels.empty()) return {};
    // The walks start at the corner of the clipped area, not of the element, while `pixels` still
    // points at the element's first stored byte.
    const auto [x, y] = walks_of(request, placed, area);
    return {.area = area,
            .pens = pens_of(*gfx, request.color),
            .pixels = pixels.data(),
            .size = pixels.size(),
            .row_stride = gfx->row_stride,
            .packed = gfx->packed(),
            .swapped = gfx->swapped(),
            .x = x,
            .y = y};
}

}  // namespace vesk
