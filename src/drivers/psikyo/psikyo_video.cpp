// The video of Psikyo's 68EC020 boards. Each of the two layers has one tile RAM that the chip reads
// either as 32 x 128 or as 64 x 64 tiles; the line scroll gives each of the screen's lines its own
// x. A sprite's tiles are looked up one by one in a ROM of tile codes, and a shrunk sprite's tiles
// are drawn a little larger than their pitch, so that no gaps open between them.
#include "drivers/psikyo/psikyo_video.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "video/blit.h"
#include "video/open_pixels.h"
#include "video/orientation.h"

namespace vesk {

MappedRam<u32> psikyo_sprite_attr;
MappedRam<u32> psikyo_sprite_list;
MappedRam<u32> psikyo_tile_ram[2];
MappedRam<u32> psikyo_vregs;

namespace {

constexpr int PSIKYO_ZOOM_STEPS[16] = {0,  7,  14, 20, 25, 30, 34, 38,
                                       42, 46, 49, 52, 54, 57, 59, 61};

constexpr u32 sprite_entries = 768;
constexpr u32 list_words = 1024;
constexpr u32 sprites_off_long = 0x7fc / 4;  // in the sprite list
constexpr u8 clear_pen = 15;
// A line's mark under each of the front layer's pixels, where the back layer does not show.
constexpr u8 front_layer_mark = 1;
// How far a scaled tile can reach, in pixels: 16 x 136 / 128 at the largest scale, and one more;
// and as much again as its rounding may move it on a mirrored axis.
constexpr int scaled_tile_reach = 18;
constexpr int scaled_tile_margin = 2;

// Byte offsets of the video registers.
constexpr u32 line_scroll_words = 256;  // of each layer, from word 0
constexpr u32 y_scroll_reg = 0x400;     // then x scroll at +4; layer 1 at +8
constexpr u32 control_reg = 0x410;      // layer 1 at +4
constexpr int layer_off_bit = 0;
constexpr int square_bit = 8;

struct Layer {
    Tilemap* tall = nullptr;    // 32 x 128 tiles
    Tilemap* square = nullptr;  // 64 x 64 tiles
};

Layer layers[2];

// On a monitor on its side a set is decoded with the game's columns as its stored rows, and a
// tile's row along a line of a layer would read one byte of each of sixteen rows, four lines of the
// host's cache. The layers are drawn along the game's lines, so each keeps a copy of its set with
// the game's rows as its rows, made once at start; a set decoded upright has them so already. A
// tile's row along a line is then sixteen bytes of one stored row.
constexpr int layer_tile_size = 16;
constexpr size_t layer_tile_bytes = layer_tile_size * layer_tile_size;
std::vector<u8> upright_tiles[2];

// Where a layer finds the rows of its tiles along the game's lines, sixteen bytes each; none where
// its set keeps them otherwise (packed, or not 16x16).
struct LayerRows {
    const u8* base = nullptr;
    size_t tile_bytes = 0, row_bytes = 0;
};
LayerRows layer_rows[2];

LayerRows make_layer_rows(int n) {
    std::vector<u8>& copy = upright_tiles[n];
    copy.clear();
    const GraphicsElement& gfx = *Machine->gfx[n + 1];
    if (gfx.packed() || gfx.width != layer_tile_size || gfx.height != layer_tile_size) return {};
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    if (!transposed) {
        // Every tile's rows lie within the set's pixels, as they do once it is decoded.
        if (gfx.element_pixels.size() < size_t{gfx.element_count} * size_t(gfx.element_stride))
            return {};
        return {gfx.element_pixels.data(), size_t(gfx.element_stride), size_t(gfx.row_stride)};
    }
    copy.assign(size_t{gfx.element_count} * layer_tile_bytes, 0);
    for (u32 code = 0; code < gfx.element_count; ++code) {
        const std::span<const u8> stored = gfx.pixels_of(code);
        if (stored.empty()) continue;
        u8* const tile = &copy[code * layer_tile_bytes];
        for (int row = 0; row < layer_tile_size; ++row) {
            for (int column = 0; column < layer_tile_size; ++column) {
                tile[row * layer_tile_size + column] =
                    stored[size_t(column) * size_t(gfx.row_stride) + size_t(row)];
            }
        }
    }
    return {copy.data(), layer_tile_bytes, layer_tile_size};
}

// A tile code within the set, as drawing takes it: most sets hold every code, and need no division.
u32 code_within(const GraphicsElement& gfx, u32 code) {
    return code < gfx.element_count ? code : code % gfx.element_count;
}

// Word n of a RAM of longs: the more significant half of each long comes first.
u16 word_of(const MappedRam<u32>& ram, u32 n) {
    const u32 both = ram[n >> 1];
    return n & 1 ? u16(both) : u16(both >> 16);
}

u32 vreg(u32 byte_offset) { return psikyo_vregs[byte_offset / 4]; }

template <int N>
void psikyo_tile_info(u32 index) {
    const u16 word = word_of(psikyo_tile_ram[N], index);
    tile_info_set(N + 1, word & 0x1fffu, word >> 13);
}

template <int N>
void psikyo_tiles_w(u32 offset, u32 data, u32 mem_mask) {
    u32& both = psikyo_tile_ram[N][offset];
    const u32 before = both;
    combine_data(both, data, mem_mask);
    if (both == before) return;
    for (Tilemap* shape : {layers[N].tall, layers[N].square}) {
        if ((mem_mask & 0xffff0000u) != 0xffff0000u) tilemap_dirty_tile(shape, 2 * offset);
        if ((mem_mask & 0x0000ffffu) != 0x0000ffffu) tilemap_dirty_tile(shape, 2 * offset + 1);
    }
}

// The tilemaps are kept for the graphics viewer; the frame is drawn from the tile RAM.
Tilemap* make_shape(tile_info_callback info, int columns, int rows) {
    Tilemap* const shape =
        tilemap_new(info, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, columns, rows);
    if (shape) tilemap_set_clear_pen(shape, clear_pen);
    return shape;
}

constexpr u32 layer_colors = 8;  // the three top bits of a tile's word

// What the layer's registers make of it: its shape, and where each line of the screen shows it;
// and the pens of its eight colours, each value's as the tilemaps give it.
struct LayerView {
    bool shown;   // and drawable
    int columns;  // of tiles
    u32 width_mask, line_mask;
    u32 x, y;
    std::span<const u32> pens;
    // The colours whose pens follow on from their first, as they do without a colour table.
    std::array<bool, layer_colors> in_order;
};

std::vector<u32> layer_pens[2];

LayerView view_of(int n) {
    const u32 control = vreg(control_reg + 4 * n);
    const bool square = bit(control, square_bit);
    const GraphicsElement& gfx = *Machine->gfx[n + 1];
    const std::span<const u32> table = Machine->colortable_pens;
    const size_t entries = std::max<size_t>(table.size(), 1);
    std::vector<u32>& pens = layer_pens[n];
    pens.resize(layer_colors * size_t(gfx.pens_per_color));
    const size_t first_entry = gfx_first_color_code(gfx);
    for (size_t i = 0; i < pens.size(); ++i) {
        const size_t entry = (first_entry + i) % entries;
        pens[i] = Machine->lookup_colortable.empty() ? u32(entry) : table[entry];
    }
    std::array<bool, layer_colors> in_order{};
    for (size_t color = 0; color < layer_colors && gfx.pens_per_color >= 16; ++color) {
        const u32* const first = &pens[color * size_t(gfx.pens_per_color)];
        in_order[color] = true;
        for (u32 value = 0; value < 16; ++value)
            in_order[color] &= first[value] == first[0] + value;
    }
    return {.shown = !bit(control, layer_off_bit) && gfx.element_count > 0 && gfx.total_colors > 0,
            .columns = square ? 64 : 32,
            .width_mask = square ? 0x3ffu : 0x1ffu,
            .line_mask = square ? 0x3ffu : 0x7ffu,
            .x = vreg(y_scroll_reg + 8 * n + 4),
            .y = vreg(y_scroll_reg + 8 * n),
            .pens = pens,
            .in_order = in_order};
}

// A line of the screen as it is put together: its pixels and their marks along the game's line,
// from the area's first pixel on. A layer draws its tiles' rows whole, sixteen pixels from where
// each tile begins, so a line has room for a tile's row before its first pixel and after its last,
// which it then leaves out.
template <typename Pixel>
struct LineInBand {
    Pixel* pixels;
    u8* marks;
};
constexpr int line_margin = layer_tile_size;

// Where a line of the screen finds a layer: the layer's line `line + y`, scrolled along by the
// line's own word and the layer's x. Its pixels from `first` on come a tile's row at a time.
struct LayerLine {
    int n;
    const LayerView& view;
    MappedRam<u32> tile_ram;
    u32 tile_row;
    int row_in_tile;
    u32 scroll;

    LayerLine(int n, const LayerView& view, int line)
        : n(n),
          view(view),
          tile_ram(psikyo_tile_ram[n]),
          tile_row((u32(line) + view.y) & view.line_mask) {
        row_in_tile = int(tile_row % 16);
        tile_row = tile_row / 16 * u32(view.columns);
        scroll = word_of(psikyo_vregs, line_scroll_words * u32(n) + u32(line)) + view.x;
    }

    // `visit(at, tile)`: the sixteen pixels from `at` on, counted from `first`, show the row of the
    // tile at `tile` in the tile RAM: from the tile that `first` lies in (`at` -15 to 0) to the one
    // that the line's last pixel lies in (`at` at most `length` - 1).
    template <typename Visit>
    void tiles(int first, int length, Visit visit) const {
        const u32 start = (u32(first) + scroll) & view.width_mask;
        const u32 last_column = u32(view.columns) - 1;
        u32 column = start / 16;
        for (int at = -int(start % 16); at < length; at += 16) {
            visit(at, tile_row + column);
            column = (column + 1) & last_column;
        }
    }
};

// The sixteen values of a tile's row, and their marks, a byte each.
using RunValues = u8 __attribute__((vector_size(16)));

// A tile's row of sixteen pixels in the host's vector registers: as many parts of sixteen bytes as
// a pixel has bytes (wider vectors the compiler would keep in memory).
template <typename Pixel>
struct RowLanes {
    static constexpr size_t parts = sizeof(Pixel);
    static constexpr size_t lanes = 16 / parts;  // a part's pixels
    typedef Pixel Part __attribute__((vector_size(16)));
};

// Part `P` of sixteen values spread to pixels of `Bytes` bytes: each value in a pixel's low byte
// and 0 above it, or, for a mask of 0s and all ones, in each of the pixel's bytes.
template <size_t Bytes, size_t P, bool Mask, size_t... J>
[[gnu::always_inline]] inline RunValues spread_part(RunValues values, std::index_sequence<J...>) {
    // 0s are taken from the same places of a vector of 0s, which makes the interleaving of
    // bytes that the host has an instruction for.
    constexpr size_t lanes = 16 / Bytes;
    return __builtin_shufflevector(values, RunValues{},
                                   (P * lanes + J / Bytes + (Mask || J % Bytes == 0 ? 0 : 16))...);
}

template <typename Pixel, size_t P, bool Mask>
[[gnu::always_inline]] inline typename RowLanes<Pixel>::Part spread(RunValues values) {
    using Part = typename RowLanes<Pixel>::Part;
    return Part(spread_part<sizeof(Pixel), P, Mask>(values, std::make_index_sequence<16>()));
}

// `visit(part)` for each part of a row, as a constant.
template <typename Pixel>
constexpr auto row_parts = std::make_index_sequence<RowLanes<Pixel>::parts>();
template <typename Visit, size_t... P>
[[gnu::always_inline]] inline void for_each_part(std::index_sequence<P...>, Visit visit) {
    (visit(std::integral_constant<size_t, P>()), ...);
}

// The values of the row `row` of a tile, along the game's line: from `rows_at`, that row of the
// first of the layer's stored rows, where it has them.
[[gnu::always_inline]] inline RunValues run_values(const GraphicsElement& gfx, const u8* rows_at,
                                                   size_t tile_bytes, u32 code, int row) {
    RunValues values{};
    if (rows_at) {
        std::memcpy(&values, rows_at + code * tile_bytes, sizeof values);
        return values;
    }
    const std::span<const u8> pixels = gfx.pixels_of(code);
    if (pixels.empty()) return values;
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    for (int i = 0; i < layer_tile_size; ++i) {
        const int stored_row = transposed ? i : row;
        const int stored_column = transposed ? row : i;
        const u8* const stored = &pixels[size_t(stored_row) * size_t(gfx.row_stride)];
        values[i] = gfx.packed() ? packed_pixel(stored, stored_column) : stored[stored_column];
    }
    return values;
}

// Part `P` of the pens of a row's values in a colour whose pens start at `pens`: added to the
// colour's first, `first`, where they follow on from it (`in_order`), else looked up one by one.
template <typename Pixel, size_t P>
[[gnu::always_inline]] inline typename RowLanes<Pixel>::Part pens_of(const u32* pens, Pixel first,
                                                                     bool in_order,
                                                                     RunValues values) {
    using Part = typename RowLanes<Pixel>::Part;
    if (in_order) return spread<Pixel, P, false>(values) + first;
    constexpr size_t lanes = RowLanes<Pixel>::lanes;
    Part part{};
    for (size_t i = 0; i < lanes; ++i) part[i] = Pixel(pens[values[P * lanes + i]]);
    return part;
}

// One line of the screen as a layer shows it, `length` pixels from `first` on. The front layer
// draws every pixel, black where its value is the clear one, and marks the others; the back layer
// then draws where the front layer left no mark, every pen included. What a tile's row puts before
// the line or after it, the line leaves out.
template <bool Front, typename Pixel>
void draw_layer_line(const LayerLine& line, int first, int length, LineInBand<Pixel> to) {
    using Part = typename RowLanes<Pixel>::Part;
    constexpr size_t lanes = RowLanes<Pixel>::lanes;
    const GraphicsElement& gfx = *Machine->gfx[line.n + 1];
    const LayerRows& rows = layer_rows[line.n];
    const int row_in_tile = line.row_in_tile;
    const u8* const rows_at =
        rows.base ? rows.base + size_t(row_in_tile) * rows.row_bytes : nullptr;
    const size_t tile_bytes = rows.tile_bytes;
    const MappedRam<u32> tile_ram = line.tile_ram;
    const size_t pens_per_color = size_t(gfx.pens_per_color);
    const u32* const pens = line.view.pens.data();
    const std::array<bool, layer_colors> in_order = line.view.in_order;
    const Part black = Part{} + Pixel(palette_black_pen());
    Pixel* const line_pixels = to.pixels;
    u8* const line_marks = to.marks;
    line.tiles(
        first, length, [&](int at, u32 tile) __attribute__((always_inline)) {
            RunValues unmarked;  // of the back layer: where the front layer left no mark
            if (!Front) {
                RunValues marks;
                std::memcpy(&marks, line_marks + at, sizeof marks);
                unmarked = marks == 0;
                u64 halves[2];
                std::memcpy(halves, &unmarked, sizeof halves);
                if (!(halves[0] | halves[1])) return;
            }
            const u16 word = word_of(tile_ram, tile);
            const RunValues values =
                run_values(gfx, rows_at, tile_bytes, code_within(gfx, word & 0x1fffu), row_in_tile);
            const u32 color = word >> 13;
            const u32* const color_pens = pens + color * pens_per_color;
            const Pixel first_pen = Pixel(color_pens[0]);
            const RunValues clear = values == clear_pen;
            const auto draw_part = [&](auto p) __attribute__((always_inline)) {
                const Part shown =
                    pens_of<Pixel, p>(color_pens, first_pen, in_order[color], values);
                Pixel* const pixels = line_pixels + at + p * lanes;
                Part after;
                if (Front) {
                    const Part clear_lanes = spread<Pixel, p, true>(clear);
                    after = (shown & ~clear_lanes) | (black & clear_lanes);
                } else {
                    const Part take = spread<Pixel, p, true>(unmarked);
                    Part before;
                    std::memcpy(&before, pixels, sizeof before);
                    after = (shown & take) | (before & ~take);
                }
                std::memcpy(pixels, &after, sizeof after);
            };
            for_each_part(row_parts<Pixel>, draw_part);
            if (Front) {
                const RunValues marks = ~clear & front_layer_mark;
                std::memcpy(line_marks + at, &marks, sizeof marks);
            }
        });
}

// The front layer's pixels, a bit each, in the bitmap's own rows as the open pixels are: where a
// sprite behind the layer is hidden, found a word at a time. Written as the layers are, 0 where
// they draw nothing.
struct {
    int words = 0;  // a row
    std::vector<u64> bits;

    // The word that holds pixel (x, y).
    u64* word_at(Point p) { return &bits[size_t(p.y) * size_t(words) + size_t(p.x / 64)]; }
} front_layer;

// The bits of `Count` pixels of a row, the first in the lowest, put `shift` bits into the word `at`
// and on into the next.
template <int Count>
[[gnu::always_inline]] inline void mark_pixels(u64* at, int shift, u64 bits) {
    at[0] |= bits << shift;
    if (shift > 64 - Count) at[1] |= bits >> (64 - shift);
}

// --- Sprites ------------------------------------------------------------------------------------

// The tile code of a sprite's tile index, from the little-endian words of the lookup ROM.
u32 looked_up_code(std::span<const u8> lookup, u32 index) {
    const u32 length = u32(lookup.size()) & ~1u;
    if (length == 0) return 0;
    const u32 at = (2 * index) % length;
    return u32(lookup[at]) | u32(lookup[at + 1]) << 8;
}

struct Sprite {
    int x, y;
    int width, height;  // in tiles
    u32 zoom_x, zoom_y;
    bool flip_x, flip_y;
    u32 color;
    bool behind;  // the front layer
    u32 first_index;
};

Sprite read_sprite(u32 entry) {
    // Four words, the more significant half of each of two longs first.
    const u32 first_long = 2 * (entry % sprite_entries);
    const u32 first = psikyo_sprite_attr[first_long], second = psikyo_sprite_attr[first_long + 1];
    const u16 w0 = u16(first >> 16), w1 = u16(first);
    const u16 w2 = u16(second >> 16), w3 = u16(second);
    const int y = bits(w0, 0, 9);
    const int x = bits(w1, 0, 9);
    return {.x = x > 0x17f ? x - 0x200 : x,
            .y = bit(w0, 8) ? y - 0x200 : y,
            .width = int(bits(w1, 9, 3)) + 1,
            .height = int(bits(w0, 9, 3)) + 1,
            .zoom_x = bits(w1, 12, 4),
            .zoom_y = bits(w0, 12, 4),
            .flip_x = bit(w2, 14),
            .flip_y = bit(w2, 15),
            .color = bits(w2, 8, 8),
            .behind = bits(w2, 6, 2) != 0,
            .first_index = u32(bit(w2, 0)) << 16 | w3};
}

// The list is drawn from its last entry to its first, and each sprite takes the pixels that no
// sprite drawn before it took, hidden behind the front layer or not: so each pixel of the screen is
// settled by the first sprite pixel that reaches it, and only the pixels still open are looked at.
// The field is the bitmap's, in its own (physical) coordinates.
OpenPixels open_pixels;

// Where the sprites are drawn: the clip, in the game's coordinates, and a logical area's physical
// bounds within it.
struct SpriteClip {
    const Bitmap& bitmap;
    Rectangle logical;

    Rectangle physical(const Rectangle& area) const {
        const Rectangle shown = area.intersect(logical);
        if (shown.empty()) return shown;
        const u32 orientation = Machine->orientation;
        const Point a = physical_point(bitmap, orientation, {shown.min_x, shown.min_y});
        const Point b = physical_point(bitmap, orientation, {shown.max_x, shown.max_y});
        return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    }
};

// Where the tiles of one of a sprite's columns or rows lie along one of the bitmap's axes: from
// `placed` on, cut by the field's area to `first` to `last` (nothing shows where first > last).
// Along x, also the word of the open pixels where the cut tiles begin and the bits they reach in it
// and in the next (none there where they lie within one word).
struct Reach {
    int placed, first, last;
    int word;
    u64 first_span, second_span;
};

// The field's area starts at 0 or after, so the cut tile does too, and its words and bits are
// worked out unsigned.
Reach reach_of(int placed, int length, int low, int high) {
    Reach reach{.placed = placed,
                .first = std::max(placed, low),
                .last = std::min(placed + length - 1, high),
                .word = 0,
                .first_span = 0,
                .second_span = 0};
    if (reach.first > reach.last) return reach;
    const u32 first = u32(reach.first), last = u32(reach.last);
    reach.word = int(first / 64);
    const u64 from_first = ~u64{0} << (first % 64);
    const u64 to_last = ~u64{0} >> (63 - last % 64);
    if (last / 64 == first / 64) {
        reach.first_span = from_first & to_last;
    } else {
        reach.first_span = from_first;
        reach.second_span = to_last;
    }
    return reach;
}

// The first row where a tile that reaches `across` and `down` finds a pixel open, or -1 where it
// finds none; neither is cut away. A tile is narrower than a word of the open pixels, so it lies
// across one word or two. Most tiles find none, so rows are looked at four at a time, and one by
// one only within four that find one.
template <bool TwoWords>
int first_open_row_across(const Reach& across, const Reach& down) {
    const u64* const words = open_pixels.row_words(0);
    const size_t pitch = size_t(open_pixels.words_per_row());
    const auto open_at = [&](size_t at) {
        return TwoWords ? (words[at] & across.first_span) | (words[at + 1] & across.second_span)
                        : words[at] & across.first_span;
    };
    int y = down.first;
    size_t at = size_t(y) * pitch + size_t(across.word);
    for (; y + 3 <= down.last; y += 4, at += 4 * pitch) {
        if (TwoWords
                ? open_at(at) | open_at(at + pitch) | open_at(at + 2 * pitch) |
                      open_at(at + 3 * pitch)
                : (words[at] | words[at + pitch] | words[at + 2 * pitch] | words[at + 3 * pitch]) &
                      across.first_span)
            break;
    }
    for (; y <= down.last; ++y, at += pitch) {
        if (open_at(at)) return y;
    }
    return -1;
}

int first_open_row(const Reach& across, const Reach& down) {
    return across.second_span ? first_open_row_across<true>(across, down)
                              : first_open_row_across<false>(across, down);
}

// A sprite tile's pixels of the clear pen, a bit each, sixteen to each of its lines along the
// bitmap's rows: bit x of line y is its pixel x along the bitmap's x and y along its y, as a walk
// reaches them. Made once at start, so that which open pixels a tile takes is worked out a line at
// a time, and its values are read only where it shows.
constexpr int sprite_tile_size = 16;
struct {
    std::vector<u16> lines;  // sixteen for each code
    int code_shift = -1;     // of a tile's place in the set, where its stride is a power of two
} clear_pixels;

bool make_clear_lines() {
    const GraphicsElement& gfx = *Machine->gfx[0];
    clear_pixels.lines.clear();
    if (gfx.width != sprite_tile_size || gfx.height != sprite_tile_size) {
        error_log_printf("psikyo: the sprite tiles are not 16 x 16\n");
        return false;
    }
    clear_pixels.lines.assign(size_t{gfx.element_count} * sprite_tile_size, 0);
    const u32 stride = u32(std::max(gfx.element_stride, 1));
    clear_pixels.code_shift = std::has_single_bit(stride) ? std::countr_zero(stride) : -1;
    for (u32 code = 0; code < gfx.element_count; ++code) {
        const std::span<const u8> stored = gfx.pixels_of(code);
        if (stored.empty()) continue;
        for (int y = 0; y < sprite_tile_size; ++y) {
            u16 clear = 0;
            for (int x = 0; x < sprite_tile_size; ++x) {
                const int stored_row = gfx.swapped() ? x : y;
                const int stored_column = gfx.swapped() ? y : x;
                const u8* const row = &stored[size_t(stored_row) * size_t(gfx.row_stride)];
                const u8 value =
                    gfx.packed() ? packed_pixel(row, stored_column) : row[stored_column];
                if (value == clear_pen) clear |= u16(1u << x);
            }
            clear_pixels.lines[code * sprite_tile_size + u32(y)] = clear;
        }
    }
    return true;
}

// The clear lines of the tile whose pixels a laid tile shows.
const u16* clear_lines_of(const LaidElement& tile) {
    const GraphicsElement& gfx = *Machine->gfx[0];
    const size_t at = size_t(tile.pixels - gfx.element_pixels.data());
    const size_t code = clear_pixels.code_shift >= 0 ? at >> clear_pixels.code_shift
                                                     : at / size_t(gfx.element_stride);
    return &clear_pixels.lines[code * sprite_tile_size];
}

// What a walk along x makes of a tile's columns: where each of the laid tile's columns finds its
// value, and for each eight of its stored columns, which of the laid columns the patterns of their
// bits reach. Only a few walks are used, one for each scale, mirror and cut, so each is
// worked out once and kept.
constexpr int laid_columns = 32;  // more than a scaled tile reaches
struct TileColumns {
    ElementWalk x{0, 0};  // a step of 0 marks a place not yet taken
    std::array<LaidElement::Step, laid_columns> steps;
    std::array<std::array<u32, 256>, sprite_tile_size / 8> spread;

    // The laid columns that show a line's stored columns whose bits are set.
    u32 spread_of(u16 stored) const { return spread[0][stored & 255] | spread[1][stored >> 8]; }
};
struct {
    std::array<TileColumns, 64> known;
    // The place of the walk asked for last, which the next tile most often asks for.
    size_t last = 0;
} walks;

bool is_walk(const TileColumns& known, const LaidElement& tile) {
    return known.x.start == tile.x.start && known.x.step == tile.x.step;
}

// Finds or makes the columns of a walk other than the last one asked for.
[[gnu::noinline]] const TileColumns& other_columns(const LaidElement& tile) {
    const u64 key =
        u64(tile.x.start) * 0x9e3779b97f4a7c15u ^ u64(tile.x.step) * 0xc2b2ae3d27d4eb4fu;
    const size_t home = size_t(key >> 58);
    // Where the few places after its own are taken by others, a walk takes its own place.
    size_t slot = home;
    for (size_t probe = 0; probe < 8; ++probe) {
        const size_t at = (home + probe) % walks.known.size();
        if (is_walk(walks.known[at], tile)) {
            walks.last = at;
            return walks.known[at];
        }
        if (walks.known[at].x.step == 0) {
            slot = at;
            break;
        }
    }
    walks.last = slot;
    TileColumns& made = walks.known[slot];
    made.x = tile.x;
    std::array<u32, sprite_tile_size> shown_by{};
    for (int n = 0; n < laid_columns; ++n) {
        made.steps[size_t(n)] = tile.step_x(tile.area.min_x + n);
        const int stored = tile.x.at(n);
        if (stored >= 0 && stored < sprite_tile_size) shown_by[size_t(stored)] |= u32{1} << n;
    }
    // Each pattern is the one without its highest bit and that bit's columns.
    for (size_t group = 0; group < made.spread.size(); ++group) {
        std::array<u32, 256>& spread = made.spread[group];
        spread[0] = 0;
        for (size_t high = 0; high < 8; ++high) {
            for (size_t bits = size_t{1} << high; bits < size_t{2} << high; ++bits)
                spread[bits] = spread[bits - (size_t{1} << high)] | shown_by[group * 8 + high];
        }
    }
    return made;
}

// Most tiles are laid across as the tile before them was.
const TileColumns& columns_of(const LaidElement& tile) {
    const TileColumns& last = walks.known[walks.last];
    return is_walk(last, tile) ? last : other_columns(tile);
}

// The bits set of a tile's columns, fewer than 2 x 9 of them.
constexpr auto bits_in_nine = [] {
    std::array<u8, 512> counts{};
    for (size_t n = 0; n < counts.size(); ++n) counts[n] = u8(count_bits(n));
    return counts;
}();
static_assert(scaled_tile_reach <= 18);

// The open pixels of a laid tile take its pixels of every pen but the clear one. Where the front
// layer has a pixel, a sprite behind it shows the layer but takes the pixel all the same. Which
// pixels a line takes comes from the tile's clear lines; its values are read only for the pixels
// it draws. A tile is narrower than a word of the open pixels, so it lies across one word or two
// (`TwoWords`, so that the rows need not ask), and a line's pixels are taken from them as a bit for
// each of the tile's columns.
template <typename Pixel, bool Packed, bool Behind, bool TwoWords>
void settle_tile(Bitmap& bitmap, const LaidElement& tile, const u16* clear) {
    OpenPixels& open = open_pixels;
    const Rectangle area = tile.area;  // within the field, so from 0 on
    const u32 word = u32(area.min_x) / 64;
    const u32 from = u32(area.min_x) % 64;  // the first column's bit in the word
    const u64 to_last = ~u64{0} >> (63 - u32(area.max_x) % 64);
    const u64 first_span = ~u64{0} << from & (TwoWords ? ~u64{0} : to_last);
    const u64 second_span = TwoWords ? to_last : 0;
    // A line's bits of the two words as bits of the tile's columns, from its first on.
    const auto columns = [&](u64 first, u64 second) {
        return u32(first >> from | second << 1 << (63 - from));
    };
    const u32* const pens = tile.pens;
    Pixel* pixels = bitmap.row<Pixel>(area.min_y) + area.min_x;
    const std::ptrdiff_t pixel_pitch = bitmap.row_pixels;
    const TileColumns& walk = columns_of(tile);
    // The walk down the tile's lines, and where the front layer's bits of the row are.
    i64 line = tile.y.start;
    const u64* const front_bits = front_layer.bits.data();
    const size_t front_words = size_t(front_layer.words);
    size_t front = size_t(area.min_y) * front_words + word;
    for (int y = area.min_y; y <= area.max_y;
         ++y, pixels += pixel_pitch, line += tile.y.step, front += front_words) {
        const u64 first = open.word(y, int(word)) & first_span;
        const u64 second = TwoWords ? open.word(y, int(word) + 1) & second_span : 0;
        if (!(first | second)) continue;
        const u32 taken = columns(first, second) & ~walk.spread_of(clear[line >> 16]);
        if (!taken) continue;
        u32 drawn = taken;
        if (Behind) {
            drawn &= ~columns(front_bits[front], TwoWords ? front_bits[front + 1] : 0);
        }
        if (drawn) {
            const LaidElement::Step along_y = tile.step_y(y);
            const u8* const values = tile.pixels + along_y.offset;
            for (; drawn; drawn &= drawn - 1) {
                const int at = std::countr_zero(drawn);
                const LaidElement::Step along_x = walk.steps[size_t(at)];
                const u8 value =
                    Packed ? values[along_x.offset] >> (along_x.shift + along_y.shift) & 0x0f
                           : values[along_x.offset];
                pixels[at] = Pixel(pens[value]);
            }
        }
        // The count of both words goes with the first that is settled.
        const int count = bits_in_nine[taken & 511] + bits_in_nine[taken >> 9 & 511];
        const u64 first_taken = u64{taken} << from;
        const u64 second_taken = TwoWords ? u64{taken} >> 1 >> (63 - from) : 0;
        if (first_taken) open.settle(y, int(word), first_taken, count);
        if (second_taken) open.settle(y, int(word) + 1, second_taken, first_taken ? 0 : count);
    }
}

// A tile laid whole, in the middle of the clip, for each way in which a sprite's tiles can be
// flipped and shrunk: laying it costs more than all else that a sprite needs before its tiles, and
// it lies the same for every sprite of those flips and zooms while the screen, the clip and the
// set stay as they are. Only its pens are the sprite's own, those of its colour, kept for each
// colour whose pens lie in the set's colour table (elsewhere they hold only until the next draw).
struct WholeTiles {
    struct Setting {
        const Bitmap* bitmap = nullptr;
        int width = 0, height = 0;
        u32 orientation = 0;
        const GraphicsElement* gfx = nullptr;
        Rectangle clip, priority;
        bool operator==(const Setting&) const = default;
    };
    static constexpr size_t ways = 2 * 2 * 16 * 16;
    static constexpr size_t colors = 256;

    Setting setting;
    std::array<LaidElement, ways> whole;
    std::bitset<ways> known;
    std::array<const u32*, colors> pens;
    std::bitset<colors> pens_known;

    void forget() {
        known.reset();
        pens_known.reset();
    }

    void use(const Setting& now) {
        if (now == setting) return;
        setting = now;
        forget();
    }

    template <typename Lay>
    LaidElement laid(const Sprite& sprite, Lay lay) {
        const size_t way = size_t(sprite.flip_x) | size_t(sprite.flip_y) << 1 |
                           size_t(sprite.zoom_x) << 2 | size_t(sprite.zoom_y) << 6;
        const size_t color = sprite.color % colors;
        if (known[way] && pens_known[color]) {
            LaidElement tile = whole[way];
            tile.pens = pens[color];
            return tile;
        }
        const LaidElement tile = lay();
        whole[way] = tile;
        known.set(way);
        if (!tile.pens) return tile;
        const std::span<const u32> table = setting.gfx->colortable;
        const size_t pen_limit = size_t(std::max(setting.gfx->pen_limit, 0));
        if (std::less_equal<>{}(table.data(), tile.pens) &&
            std::less_equal<>{}(tile.pens + pen_limit, table.data() + table.size())) {
            pens[color] = tile.pens;
            pens_known.set(color);
        }
        return tile;
    }
};

WholeTiles whole_tiles;

void draw_sprite(Bitmap* bitmap, const SpriteClip& clip, Sprite sprite,
                 std::span<const u8> lookup) {
    const int pitch_x = 128 - PSIKYO_ZOOM_STEPS[sprite.zoom_x];  // eighths of a pixel
    const int pitch_y = 128 - PSIKYO_ZOOM_STEPS[sprite.zoom_y];
    if (screen_flipped_x) {
        sprite.x = Machine->mdesc->screen_width - sprite.x - sprite.width * pitch_x / 8;
        sprite.y = Machine->mdesc->screen_height - sprite.y - sprite.height * pitch_y / 8;
        sprite.flip_x = !sprite.flip_x;
        sprite.flip_y = !sprite.flip_y;
    }
    const bool unscaled = pitch_x == 128 && pitch_y == 128;
    const int scale_x = unscaled ? SCALE_ONE : (136 - PSIKYO_ZOOM_STEPS[sprite.zoom_x]) * 512;
    const int scale_y = unscaled ? SCALE_ONE : (136 - PSIKYO_ZOOM_STEPS[sprite.zoom_y]) * 512;
    const GraphicsElement* const gfx = Machine->gfx[0];

    // Where each tile lies, and a square round all that it can draw.
    // (A column or row times its pitch is never negative, so its eighths are taken unsigned.)
    const auto place = [&](int column, int row) {
        return unscaled ? std::pair{sprite.x + 16 * column, sprite.y + 16 * row}
                        : std::pair{sprite.x + int(u32(column * pitch_x) / 8),
                                    sprite.y + int(u32(row * pitch_y) / 8)};
    };
    const int reach = unscaled ? 16 : scaled_tile_reach;
    const int margin = unscaled ? 0 : scaled_tile_margin;
    // Whether a square round all that tiles from (left, top) to (right, bottom) can draw finds
    // a pixel still open: most find none, long before they are laid.
    const auto finds_open = [&](int left, int top, int right, int bottom) {
        return open_pixels.any(clip.physical({left - margin, right + reach - 1 + margin,
                                              top - margin, bottom + reach - 1 + margin}));
    };
    const auto [last_x, last_y] = place(sprite.width - 1, sprite.height - 1);
    if (!finds_open(sprite.x, sprite.y, last_x, last_y)) return;

    // The tiles of a sprite differ only in where they lie and which tile they show: each is laid
    // as one that lies wholly inside the clip is, moved as far as it lies from that one, and cut
    // where the clip cuts it. That is where a draw would place it, and what it would show there.
    const Rectangle& bounds = open_pixels.area();
    const int middle_x = (clip.logical.min_x + clip.logical.max_x - reach) / 2;
    const int middle_y = (clip.logical.min_y + clip.logical.max_y - reach) / 2;
    const LaidElement whole = whole_tiles.laid(sprite, [&] {
        return lay_element(bitmap, gfx, 0, sprite.color, sprite.flip_x, sprite.flip_y, middle_x,
                           middle_y, &clip.logical, scale_x, scale_y);
    });
    const bool inside = !whole.area.empty() && whole.area.min_x > bounds.min_x &&
                        whole.area.max_x < bounds.max_x && whole.area.min_y > bounds.min_y &&
                        whole.area.max_y < bounds.max_y;
    // A tile's column moves it along one of the bitmap's axes and its row along the other, so
    // where the tiles lie along each axis is worked out once for each column and each row, here
    // in the order in which they are visited: each lies as far from the whole one as its place
    // from the whole one's, turned and mirrored as the monitor is.
    const u32 orientation = Machine->orientation;
    const bool swapped = orientation & ORIENT_SWAP_XY;
    const auto row_at = [&](int v) { return sprite.flip_y ? sprite.height - 1 - v : v; };
    const auto column_at = [&](int u) { return sprite.flip_x ? sprite.width - 1 - u : u; };
    struct Axis {
        int start, length, low, high;
        bool mirrored;
        Reach moved_by(int shift) const {
            return reach_of(start + (mirrored ? -shift : shift), length, low, high);
        }
    };
    std::array<Reach, 8> column_reach, row_reach;
    if (inside) {
        const Rectangle& w = whole.area;
        const Axis along_x{w.min_x, w.width(), bounds.min_x, bounds.max_x,
                           bool(orientation & ORIENT_FLIP_X)};
        const Axis along_y{w.min_y, w.height(), bounds.min_y, bounds.max_y,
                           bool(orientation & ORIENT_FLIP_Y)};
        const Axis& across_columns = swapped ? along_y : along_x;
        const Axis& across_rows = swapped ? along_x : along_y;
        for (int u = 0; u < sprite.width; ++u) {
            column_reach[size_t(u)] =
                across_columns.moved_by(place(column_at(u), 0).first - middle_x);
        }
        for (int v = 0; v < sprite.height; ++v) {
            row_reach[size_t(v)] = across_rows.moved_by(place(0, row_at(v)).second - middle_y);
        }
    }
    const auto cut_away = [](const Reach& reach) { return reach.first > reach.last; };
    // A tile whose top left corner is placed at `corner`, cut to `area`; empty where its code
    // has no pixels.
    const auto move_whole = [&](LaidElement& tile, u32 code, Point corner, const Rectangle& area) {
        const std::span<const u8> pixels = gfx->pixels_of(code_within(*gfx, code));
        tile = whole;
        tile.area = pixels.empty() ? Rectangle{0, -1, 0, -1} : area;
        tile.pixels = pixels.data();
        tile.size = pixels.size();
        tile.x.start += (area.min_x - corner.x) * whole.x.step;
        tile.y.start += (area.min_y - corner.y) * whole.y.step;
    };

    // The tiles that may show are laid first, and their pixels asked for from memory all at
    // once, before they are settled in the order the hardware draws them.
    static std::array<LaidElement, 64> laid;
    size_t count = 0;
    for (int v = 0; v < sprite.height; ++v) {
        // A row or a column of tiles that the clip cuts away whole shows nothing.
        if (inside && cut_away(row_reach[size_t(v)])) continue;
        for (int u = 0; u < sprite.width; ++u) {
            if (inside && cut_away(column_reach[size_t(u)])) continue;
            const u32 index = sprite.first_index + u32(v * sprite.width + u);
            LaidElement& tile = laid[count];
            if (inside) {
                const Reach& across = swapped ? row_reach[size_t(v)] : column_reach[size_t(u)];
                const Reach& down = swapped ? column_reach[size_t(u)] : row_reach[size_t(v)];
                // The rows above the first open one hold nothing to settle: the tile is cut
                // there, as the clip would cut it.
                const int top = first_open_row(across, down);
                if (top < 0) continue;
                move_whole(tile, looked_up_code(lookup, index), {across.placed, down.placed},
                           {across.first, across.last, top, down.last});
            } else {
                const auto [x, y] = place(column_at(u), row_at(v));
                tile = lay_element(bitmap, gfx, looked_up_code(lookup, index), sprite.color,
                                   sprite.flip_x, sprite.flip_y, x, y, &clip.logical, scale_x,
                                   scale_y);
                if (!open_pixels.any(tile.area)) continue;
            }
            if (tile.area.empty()) continue;
            // Settling reads a tile's clear lines, and its values where it draws: most tiles
            // draw somewhere, even behind the front layer.
            __builtin_prefetch(clear_lines_of(tile));
            for (size_t line = 0; line < tile.size; line += 64) {
                __builtin_prefetch(tile.pixels + line);
            }
            ++count;
        }
    }
    if (count == 0) return;
    const auto settle = [&]<typename Pixel, bool Packed, bool Behind> {
        for (size_t n = 0; n < count && open_pixels.count() > 0; ++n) {
            const LaidElement& tile = laid[n];
            if (u32(tile.area.min_x) / 64 != u32(tile.area.max_x) / 64)
                settle_tile<Pixel, Packed, Behind, true>(*bitmap, tile, clear_lines_of(tile));
            else
                settle_tile<Pixel, Packed, Behind, false>(*bitmap, tile, clear_lines_of(tile));
        }
    };
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        const bool packed = laid[0].packed;
        if (packed && sprite.behind) settle.template operator()<Pixel, true, true>();
        if (packed && !sprite.behind) settle.template operator()<Pixel, true, false>();
        if (!packed && sprite.behind) settle.template operator()<Pixel, false, true>();
        if (!packed && !sprite.behind) settle.template operator()<Pixel, false, false>();
    });
}

void psikyo_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    if (bit(psikyo_sprite_list[sprites_off_long], 0)) return;
    u32 count = 0;
    while (count < list_words - 1 && word_of(psikyo_sprite_list, count) != 0xffff) ++count;
    const std::span<const u8> lookup = region_bytes(REGION_TYPE_USER1);
    const Rectangle area =
        (clip ? *clip : Machine->visible_area).intersect(bitmap_logical_bounds(*bitmap));
    const SpriteClip sprite_clip{*bitmap, area};
    whole_tiles.use({.bitmap = bitmap,
                     .width = bitmap->width,
                     .height = bitmap->height,
                     .orientation = Machine->orientation,
                     .gfx = Machine->gfx[0],
                     .clip = area,
                     .priority = priority_map->bounds()});
    open_pixels.open(bitmap->width, bitmap->height,
                     bitmap_physical_area(*bitmap, &area).intersect(priority_map->bounds()));
    for (u32 i = count; i-- > 0 && open_pixels.count() > 0;) {
        draw_sprite(bitmap, sprite_clip, read_sprite(word_of(psikyo_sprite_list, i)), lookup);
    }
}

}  // namespace

bool psikyo_vstart() {
    whole_tiles.forget();
    const tile_info_callback info[2] = {psikyo_tile_info<0>, psikyo_tile_info<1>};
    for (int n = 0; n < 2; ++n) {
        layers[n] = {make_shape(info[n], 32, 128), make_shape(info[n], 64, 64)};
        if (!layers[n].tall || !layers[n].square) return false;
        layer_rows[n] = make_layer_rows(n);
    }
    walks = {};
    return make_clear_lines();
}

void psikyo_tiles_0_w(u32 offset, u32 data, u32 mem_mask) {
    psikyo_tiles_w<0>(offset, data, mem_mask);
}

void psikyo_tiles_1_w(u32 offset, u32 data, u32 mem_mask) {
    psikyo_tiles_w<1>(offset, data, mem_mask);
}

// The layers are drawn a line of the game's screen at a time, reading each line of the layer
// along its rows, into a band of sixteen lines that then goes into the bitmap and the front
// layer's bits: on a monitor on its side a line of the game is a column of the bitmap, and each of
// its pixels written there alone would take a line of the host's cache of its own, so the band is
// written eight pixels of eight lines at a time, as pieces of the bitmap's rows.
namespace {

constexpr int band_lines = 16;

// A band's lines, each with its margins, `room` apart.
template <typename Pixel>
struct Band {
    std::vector<Pixel> pixels;
    std::vector<u8> marks;
    size_t room = 0;

    LineInBand<Pixel> line(int k) {
        const size_t start = room * size_t(k) + line_margin;
        return {&pixels[start], &marks[start]};
    }
};

template <typename Pixel>
Band<Pixel>& band_of() {
    static Band<Pixel> band;
    return band;
}

// Eight lanes of eight lines, turned into eight lanes of each of eight pixels of those lines:
// three rounds of interleaving each line with the one four after it.
using EightLanes = u16 __attribute__((vector_size(16)));
[[gnu::always_inline]] inline void turn_eight(std::array<EightLanes, 8>& rows) {
#pragma GCC unroll 3
    for (int round = 0; round < 3; ++round) {
        const std::array<EightLanes, 8> before = rows;
#pragma GCC unroll 4
        for (size_t n = 0; n < 4; ++n) {
            rows[2 * n] =
                __builtin_shufflevector(before[n], before[n + 4], 0, 8, 1, 9, 2, 10, 3, 11);
            rows[2 * n + 1] =
                __builtin_shufflevector(before[n], before[n + 4], 4, 12, 5, 13, 6, 14, 7, 15);
        }
    }
}

// On a monitor on its side the band's lines lie side by side in the bitmap, a column each.
bool turned(int lines, const std::array<Point, band_lines>& starts, Point along) {
    const int across = lines > 1 ? starts[1].x - starts[0].x : 0;
    return along.x == 0 && (across == 1 || across == -1);
}

// Writes a band's lines, `length` pixels each, into the bitmap, the first pixel of line k at
// `starts[k]` and each next one `along` from the one before it. On a monitor on its side eight
// pixels of eight lines at a time are turned into eight pieces of rows.
template <typename Pixel>
void write_pixels(Band<Pixel>& band, int lines, int length, Bitmap& bitmap,
                  const std::array<Point, band_lines>& starts, Point along) {
    const std::ptrdiff_t step = std::ptrdiff_t{along.y} * bitmap.row_pixels + along.x;
    const auto pixel_at = [&](Point p) { return bitmap.row<Pixel>(p.y) + p.x; };
    int turned_lines = 0, turned_length = 0;
    if (sizeof(Pixel) == 2 && turned(lines, starts, along)) {
        turned_lines = lines / 8 * 8;
        turned_length = length / 8 * 8;
    }
    const bool rightwards = lines > 1 && starts[1].x > starts[0].x;
    for (int k0 = 0; k0 < turned_lines; k0 += 8) {
        // Lines that go leftwards are taken from the last, so that a row is written upwards.
        const int leftmost = rightwards ? k0 : k0 + 7;
        std::array<const Pixel*, 8> from;
        for (int m = 0; m < 8; ++m)
            from[size_t(m)] = band.line(rightwards ? k0 + m : k0 + 7 - m).pixels;
        Pixel* const to_pixels = pixel_at(starts[size_t(leftmost)]);
        for (int i0 = 0; i0 < turned_length; i0 += 8) {
            std::array<EightLanes, 8> rows;
#pragma GCC unroll 8
            for (size_t m = 0; m < 8; ++m) {
                std::memcpy(&rows[m], from[m] + i0, sizeof(EightLanes));
            }
            turn_eight(rows);
#pragma GCC unroll 8
            for (int j = 0; j < 8; ++j) {
                std::memcpy(to_pixels + (i0 + j) * step, &rows[size_t(j)], sizeof(EightLanes));
            }
        }
    }
    // What is left, a line at a time: along the bitmap's rows on an upright monitor.
    for (int k = 0; k < lines; ++k) {
        const LineInBand<Pixel> line = band.line(k);
        Pixel* const to_pixels = pixel_at(starts[size_t(k)]);
        for (int i = k < turned_lines ? turned_length : 0; i < length; ++i) {
            to_pixels[i * step] = line.pixels[i];
        }
    }
}

// Eight marks of a piece of a line, the first in the lowest byte, as the bits of a byte: each mark
// is 0 or 1, so the product puts each alone in its bit of the top byte.
u8 bits_of(u64 eight_marks) { return u8((eight_marks * 0x0102040810204080u) >> 56); }

// Puts a band's marks into the front layer's bits, as `write_pixels` puts its pixels. On a monitor
// on its side, where sixteen lines are sixteen neighbouring columns, sixteen marks of each line at
// a time: each line's marks shifted by its place among the lines and laid over one another give
// each pixel's sixteen bits, in two bytes. Along a row of the bitmap, eight marks a byte.
template <typename Pixel>
void write_marks(Band<Pixel>& band, int lines, int length,
                 const std::array<Point, band_lines>& starts, Point along) {
    const int turned_length =
        lines == band_lines && turned(lines, starts, along) ? length / 16 * 16 : 0;
    if (turned_length > 0) {
        const bool rightwards = starts[1].x > starts[0].x;
        std::array<const u8*, band_lines> from;
        for (int m = 0; m < band_lines; ++m)
            from[size_t(m)] = band.line(rightwards ? m : band_lines - 1 - m).marks;
        const Point corner = starts[rightwards ? 0 : band_lines - 1];
        u64* const first_word = front_layer.word_at(corner);
        const int shift = corner.x % 64;
        const std::ptrdiff_t word_step = std::ptrdiff_t{along.y} * front_layer.words;
        using Sixteen = u8 __attribute__((vector_size(16)));
        using Halves = u16 __attribute__((vector_size(16)));
        for (int i0 = 0; i0 < turned_length; i0 += 16) {
            // Of the first eight lines and of the other eight: a byte a pixel, a bit a line.
            Halves low{}, high{};
#pragma GCC unroll 8
            for (size_t m = 0; m < 8; ++m) {
                // Marks are 0 or 1, so shifted by less than 8 they stay within their bytes.
                Halves marks;
                std::memcpy(&marks, from[m] + i0, sizeof marks);
                low |= marks << m;
                std::memcpy(&marks, from[m + 8] + i0, sizeof marks);
                high |= marks << m;
            }
            const Halves first =
                Halves(__builtin_shufflevector(Sixteen(low), Sixteen(high), 0, 16, 1, 17, 2, 18, 3,
                                               19, 4, 20, 5, 21, 6, 22, 7, 23));
            const Halves second =
                Halves(__builtin_shufflevector(Sixteen(low), Sixteen(high), 8, 24, 9, 25, 10, 26,
                                               11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
#pragma GCC unroll 8
            for (int j = 0; j < 8; ++j) {
                mark_pixels<16>(first_word + (i0 + j) * word_step, shift, first[j]);
                mark_pixels<16>(first_word + (i0 + 8 + j) * word_step, shift, second[j]);
            }
        }
    }
    for (int k = 0; k < lines; ++k) {
        const u8* const marks = band.line(k).marks;
        const Point start = starts[size_t(k)];
        int i = turned_length;
        for (; along.y == 0 && i + 8 <= length; i += 8) {
            u64 eight_marks;
            std::memcpy(&eight_marks, marks + i, sizeof eight_marks);
            // Leftwards, the last of the eight lies leftmost.
            const Point leftmost = {along.x > 0 ? start.x + i : start.x - i - 7, start.y};
            const u64 in_order = along.x > 0 ? eight_marks : __builtin_bswap64(eight_marks);
            mark_pixels<8>(front_layer.word_at(leftmost), leftmost.x % 64, bits_of(in_order));
        }
        for (; i < length; ++i) {
            const Point at = {start.x + i * along.x, start.y + i * along.y};
            if (marks[i]) mark_pixels<1>(front_layer.word_at(at), at.x % 64, 1);
        }
    }
}

void psikyo_draw_layers(Bitmap* bitmap, const Rectangle& area) {
    front_layer.words = (bitmap->width + 63) / 64;
    front_layer.bits.assign(size_t(front_layer.words) * size_t(bitmap->height), 0);
    if (area.empty()) return;
    const LayerView back = view_of(0), front = view_of(1);
    // A flipped screen shows the whole picture turned about, its lines' scrolls with them.
    const int width = Machine->mdesc->screen_width, height = Machine->mdesc->screen_height;
    const auto source_x = [&](int x) { return screen_flipped_x ? width - 1 - x : x; };
    const auto source_line = [&](int y) { return screen_flipped_y ? height - 1 - y : y; };
    const int first = std::min(source_x(area.min_x), source_x(area.max_x));
    const int last = std::max(source_x(area.min_x), source_x(area.max_x));
    const int length = last - first + 1;
    const u32 orientation = Machine->orientation;
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        Band<Pixel>& band = band_of<Pixel>();
        band.room = size_t(length) + 2 * line_margin;
        band.pixels.resize(band.room * band_lines);
        band.marks.resize(band.room * band_lines);
        std::array<Point, band_lines> starts;
        for (int top = area.min_y; top <= area.max_y; top += band_lines) {
            const int lines = std::min(area.max_y - top + 1, band_lines);
            Point along{};
            for (int k = 0; k < lines; ++k) {
                const int line = top + k;
                const LineInBand<Pixel> to = band.line(k);
                if (!front.shown) {
                    std::fill_n(to.pixels, length, Pixel(palette_black_pen()));
                    std::fill_n(to.marks, length, 0);
                }
                if (front.shown)
                    draw_layer_line<true>({1, front, source_line(line)}, first, length, to);
                if (back.shown)
                    draw_layer_line<false>({0, back, source_line(line)}, first, length, to);

                const Point at = physical_point(*bitmap, orientation, {source_x(first), line});
                const Point then =
                    physical_point(*bitmap, orientation, {source_x(first + 1), line});
                starts[size_t(k)] = at;
                along = {then.x - at.x, then.y - at.y};
            }
            write_pixels(band, lines, length, *bitmap, starts, along);
            write_marks(band, lines, length, starts, along);
        }
    });
}

}  // namespace

void psikyo_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    screen_flip_set(!bit(input_port_read(2), 0));  // the "Flip Screen" switch
    const Rectangle screen =
        bitmap_logical_bounds(*bitmap).intersect(bitmap_logical_bounds(*priority_map));
    psikyo_draw_layers(bitmap, clip ? clip->intersect(screen) : screen);
    psikyo_draw_sprites(bitmap, clip);
}

}  // namespace vesk
