// The video of Psikyo's 68EC020 boards: two layers of 16x16 tiles, the back one and the front one.
// Each layer has one tile RAM that the chip reads either as 32 x 128 or as 64 x 64 tiles; the line
// scroll gives each of the screen's lines its own x. The layers are drawn first and leave the front
// layer's pixels as bits for the sprites behind it, which psikyo_sprites.cpp draws over them.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "drivers/psikyo/psikyo_video_internal.h"
#include "video/blit.h"
#include "video/orientation.h"

namespace vesk {

MappedRam<u32> psikyo_sprite_attr;
MappedRam<u32> psikyo_sprite_list;
MappedRam<u32> psikyo_tile_ram[2];
MappedRam<u32> psikyo_vregs;

FrontLayer front_layer;

namespace {

// A line's mark under each of the front layer's pixels, where the back layer does not show.
constexpr u8 front_layer_mark = 1;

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

// The bits of `Count` pixels of a row, the first in the lowest, put `shift` bits into the word `at`
// and on into the next.
template <int Count>
[[gnu::always_inline]] inline void mark_pixels(u64* at, int shift, u64 bits) {
    at[0] |= bits << shift;
    if (shift > 64 - Count) at[1] |= bits >> (64 - shift);
}

}  // namespace

bool psikyo_vstart() {
    const tile_info_callback info[2] = {psikyo_tile_info<0>, psikyo_tile_info<1>};
    for (int n = 0; n < 2; ++n) {
        layers[n] = {make_shape(info[n], 32, 128), make_shape(info[n], 64, 64)};
        if (!layers[n].tall || !layers[n].square) return false;
        layer_rows[n] = make_layer_rows(n);
    }
    return psikyo_sprites_start();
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
    // The "Flip Screen" switch turns the visible area with the picture: in the frame that first
    // sees it turned, the whole of the area it now shows is drawn.
    const bool flip = !bit(input_port_read(2), 0);
    const bool turned = (screen_flipped_x != 0) != flip;
    screen_flip_set(flip);
    if (turned) clip = &Machine->visible_area;
    const Rectangle screen =
        bitmap_logical_bounds(*bitmap).intersect(bitmap_logical_bounds(*priority_map));
    psikyo_draw_layers(bitmap, clip ? clip->intersect(screen) : screen);
    psikyo_draw_sprites(bitmap, clip);
}

}  // namespace vesk
