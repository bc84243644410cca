// The video of Psikyo's 68EC020 boards. Each of the two layers has one tile RAM that the chip reads
// either as 32 x 128 or as 64 x 64 tiles; the line scroll gives each of the screen's lines its own
// x. A sprite's tiles are looked up one by one in a ROM of tile codes, and a shrunk sprite's tiles
// are drawn a little larger than their pitch, so that no gaps open between them.
#include "drivers/psikyo/psikyo_video.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "video/blit.h"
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
constexpr u8 front_layer_code = 1;  // in `priority_map`, under the front layer's pixels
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
    bool shown;
    int columns;  // of tiles
    u32 width_mask, line_mask;
    u32 x, y;
    std::span<const u32> pens;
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
    for (size_t i = 0; i < pens.size(); ++i) {
        const size_t entry = (gfx_first_color_code(gfx) + i) % entries;
        pens[i] = Machine->lookup_colortable.empty() ? u32(entry) : table[entry];
    }
    return {.shown = !bit(control, layer_off_bit),
            .columns = square ? 64 : 32,
            .width_mask = square ? 0x3ffu : 0x1ffu,
            .line_mask = square ? 0x3ffu : 0x7ffu,
            .x = vreg(y_scroll_reg + 8 * n + 4),
            .y = vreg(y_scroll_reg + 8 * n),
            .pens = pens};
}

// Where a line of the screen lies in the bitmap and in the priority map: a step along it is one
// of a row or a column, on a monitor on its side.
template <typename Pixel>
struct LineInBitmap {
    Pixel* pixels;
    std::ptrdiff_t step;
    u8* marks;
    std::ptrdiff_t mark_step;
};

// One line of the screen as a layer shows it, from `first` to `last` along the line: the layer's
// line `line + y`, scrolled along by the line's own word and the layer's x. The back layer draws
// every pixel; the front layer those but the clear ones, and marks them with its priority code.
template <bool Front, typename Pixel>
void draw_layer_line(int n, const LayerView& view, int line, int first, int last,
                     LineInBitmap<Pixel> to) {
    const GraphicsElement& gfx = *Machine->gfx[n + 1];
    if (gfx.element_count == 0 || gfx.total_colors <= 0) return;
    const u32 layer_line = (u32(line) + view.y) & view.line_mask;
    const u32 scroll = word_of(psikyo_vregs, line_scroll_words * n + u32(line)) + view.x;
    const u32 tile_row = layer_line / 16 * u32(view.columns);
    const int row_in_tile = int(layer_line % 16);
    // A set decoded for a monitor on its side keeps the game's columns as its rows.
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    const std::ptrdiff_t along = transposed ? gfx.row_stride : 1;
    for (int x = first; x <= last;) {
        const u32 layer_x = (u32(x) + scroll) & view.width_mask;
        const int column = int(layer_x % 16);
        const int run = std::min(16 - column, last - x + 1);
        const u16 word = word_of(psikyo_tile_ram[n], tile_row + layer_x / 16);
        const std::span<const u8> pixels = gfx.pixels_of((word & 0x1fffu) % gfx.element_count);
        const u32* const pens = &view.pens[size_t(word >> 13) * size_t(gfx.pens_per_color)];
        Pixel* const pixel = to.pixels + (x - first) * to.step;
        u8* const mark = to.marks + (x - first) * to.mark_step;
        const auto draw_run = [&](auto value_of) {
            for (int i = 0; i < run; ++i) {
                const u8 value = value_of(i);
                if (Front && value == clear_pen) continue;
                pixel[i * to.step] = Pixel(pens[value]);
                if (Front) mark[i * to.mark_step] = front_layer_code;
            }
        };
        if (pixels.empty()) {
            draw_run([](int) { return u8{0}; });
        } else if (gfx.packed()) {
            draw_run([&](int i) {
                const int stored_row = transposed ? column + i : row_in_tile;
                const int stored_column = transposed ? row_in_tile : column + i;
                return packed_pixel(&pixels[size_t(stored_row) * gfx.row_stride], stored_column);
            });
        } else {
            const u8* const values =
                &pixels[transposed ? size_t(column) * gfx.row_stride + size_t(row_in_tile)
                                   : size_t(row_in_tile) * gfx.row_stride + size_t(column)];
            draw_run([&](int i) { return values[i * along]; });
        }
        x += run;
    }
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
    const u32 word = 4 * (entry % sprite_entries);
    const u16 w0 = word_of(psikyo_sprite_attr, word);
    const u16 w1 = word_of(psikyo_sprite_attr, word + 1);
    const u16 w2 = word_of(psikyo_sprite_attr, word + 2);
    const u16 w3 = word_of(psikyo_sprite_attr, word + 3);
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
struct OpenPixels {
    Rectangle area;  // physical
    size_t words_per_row = 0;
    std::vector<u64> bits;  // a bit for each pixel of a row not yet taken, 64 to a word
    std::vector<int> in_row;
    std::vector<u64> rows;  // a bit for each row that has a pixel open
    int total = 0;

    u64* row(int y) { return &bits[size_t(y - area.min_y) * words_per_row]; }

    // Calls `visit(y)` for each row from top to bottom that has a pixel open, until it says stop.
    template <typename Visit>
    void for_open_rows(int top, int bottom, Visit visit) {
        const int first = top - area.min_y, last = bottom - area.min_y;
        for (int word = first / 64; word <= last / 64; ++word) {
            for (u64 open = rows[size_t(word)] & span_in_word(word, first, last); open;
                 open &= open - 1) {
                if (visit(area.min_y + 64 * word + std::countr_zero(open))) return;
            }
        }
    }

    void take(int y, int count) {
        total -= count;
        int& left = in_row[size_t(y - area.min_y)];
        left -= count;
        if (left == 0) rows[size_t(y - area.min_y) / 64] &= ~(1ull << (y - area.min_y) % 64);
    }

    // The bits of a word of a row that lie within [first, last], both relative to the area.
    static u64 span_in_word(int word, int first, int last) {
        const u64 from = word == first / 64 ? ~0ull << (first % 64) : ~0ull;
        const u64 to = word == last / 64 ? ~0ull >> (63 - last % 64) : ~0ull;
        return from & to;
    }
};

OpenPixels open_pixels;

void open_every_pixel(const Rectangle& physical) {
    OpenPixels& open = open_pixels;
    open.area = physical;
    open.total = 0;
    if (physical.empty()) return;
    const int width = physical.width(), height = physical.height();
    open.words_per_row = size_t(width + 63) / 64;
    open.bits.resize(open.words_per_row * size_t(height));
    for (int y = physical.min_y; y <= physical.max_y; ++y) {
        for (size_t word = 0; word < open.words_per_row; ++word) {
            open.row(y)[word] = OpenPixels::span_in_word(int(word), 0, width - 1);
        }
    }
    open.in_row.assign(size_t(height), width);
    open.rows.resize(size_t(height + 63) / 64);
    for (size_t word = 0; word < open.rows.size(); ++word) {
        open.rows[word] = OpenPixels::span_in_word(int(word), 0, height - 1);
    }
    open.total = width * height;
}

// Whether any pixel of a physical area is still open.
bool any_open(const Rectangle& physical) {
    OpenPixels& open = open_pixels;
    const Rectangle area = physical.intersect(open.area);
    if (area.empty() || open.total == 0) return false;
    const int first = area.min_x - open.area.min_x, last = area.max_x - open.area.min_x;
    bool found = false;
    open.for_open_rows(area.min_y, area.max_y, [&](int y) {
        const u64* const words = open.row(y);
        for (int word = first / 64; word <= last / 64 && !found; ++word) {
            found = words[word] & OpenPixels::span_in_word(word, first, last);
        }
        return found;
    });
    return found;
}

// The open pixels of a laid tile take its pixels of every pen but the clear one. Where the front
// layer has a pixel, a sprite behind it shows the layer but takes the pixel all the same.
template <typename Pixel>
void settle_tile(Bitmap& bitmap, const LaidElement& tile, u32 hidden_by) {
    OpenPixels& open = open_pixels;
    const Rectangle area = tile.area;
    const int first = area.min_x - open.area.min_x, last = area.max_x - open.area.min_x;
    const int first_word = first / 64, last_word = last / 64;
    const auto span = [first, last](int word) {
        return OpenPixels::span_in_word(word, first, last);
    };
    // Where each column's values lie, found at the first row that has a pixel open.
    static std::vector<LaidElement::Step> columns;
    columns.clear();
    const u8 mask = tile.value_mask();
    open.for_open_rows(area.min_y, area.max_y, [&](int y) {
        u64* const words = open.row(y);
        u64 any = 0;
        for (int word = first_word; word <= last_word; ++word) any |= words[word] & span(word);
        if (!any) return false;

        if (columns.empty()) {
            for (int x = area.min_x; x <= area.max_x; ++x) columns.push_back(tile.step_x(x));
        }
        Pixel* const pixels = bitmap.row<Pixel>(y) + open.area.min_x;
        const u8* const codes = priority_map->row<u8>(y) + open.area.min_x;
        const LaidElement::Step along_y = tile.step_y(y);
        const u8* const values = tile.pixels + along_y.offset;
        int settled = 0;
        for (int word = first_word; word <= last_word; ++word) {
            u64 taken = 0;
            // Bit `at` of the word: whether the tile shows a pixel there, drawn unless hidden.
            const auto settle = [&](int at) {
                const int x = 64 * word + at;  // from the open area's left
                const LaidElement::Step along_x = columns[size_t(x - first)];
                const u8 value = values[along_x.offset] >> (along_x.shift + along_y.shift) & mask;
                const bool shows = value != clear_pen;
                taken |= u64{shows} << at;
                settled += shows;
                const bool drawn = shows && !bit(hidden_by, codes[x] & PRIORITY_CODE);
                pixels[x] = drawn ? Pixel(tile.pens[value]) : pixels[x];
            };
            const u64 within = span(word);
            const u64 candidates = words[word] & within;
            if (candidates == within) {  // the whole run open, as the first tiles find it
                const int low = std::countr_zero(within), high = 63 - std::countl_zero(within);
                for (int at = low; at <= high; ++at) settle(at);
            } else {
                for (u64 left = candidates; left; left &= left - 1) settle(std::countr_zero(left));
            }
            words[word] &= ~taken;
        }
        open.take(y, settled);
        return open.total == 0;
    });
}

void draw_sprite(Bitmap* bitmap, const Rectangle& clip, Sprite sprite, std::span<const u8> lookup) {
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
    const u32 hidden_by = sprite.behind ? 1u << front_layer_code : 0;
    const GraphicsElement* const gfx = Machine->gfx[0];

    // Where each tile lies, and a square round all that it can draw.
    const auto place = [&](int column, int row) {
        return unscaled ? std::pair{sprite.x + 16 * column, sprite.y + 16 * row}
                        : std::pair{sprite.x + column * pitch_x / 8, sprite.y + row * pitch_y / 8};
    };
    const int reach = unscaled ? 16 : scaled_tile_reach;
    const int margin = unscaled ? 0 : scaled_tile_margin;
    // Whether a square round all that tiles from (left, top) to (right, bottom) can draw finds
    // a pixel still open: most find none, long before they are laid.
    const auto finds_open = [&](int left, int top, int right, int bottom) {
        const Rectangle shown = Rectangle{left - margin, right + reach - 1 + margin, top - margin,
                                          bottom + reach - 1 + margin}
                                    .intersect(clip);
        return !shown.empty() && any_open(bitmap_physical_area(*bitmap, &shown));
    };
    const auto [last_x, last_y] = place(sprite.width - 1, sprite.height - 1);
    if (!finds_open(sprite.x, sprite.y, last_x, last_y)) return;

    // The tiles that may show are laid first, and their pixels asked for from memory all at
    // once, before they are settled in the order the hardware draws them.
    static std::array<LaidElement, 64> laid;
    size_t count = 0;
    u32 index = sprite.first_index;
    for (int v = 0; v < sprite.height; ++v) {
        const int row = sprite.flip_y ? sprite.height - 1 - v : v;
        for (int u = 0; u < sprite.width; ++u) {
            const int column = sprite.flip_x ? sprite.width - 1 - u : u;
            const u32 code = looked_up_code(lookup, index++);
            const auto [x, y] = place(column, row);
            if (!finds_open(x, y, x, y)) continue;
            LaidElement& tile = laid[count];
            tile = lay_element(bitmap, gfx, code, sprite.color, sprite.flip_x, sprite.flip_y, x, y,
                               &clip, scale_x, scale_y);
            if (tile.area.empty()) continue;
            for (size_t line = 0; line < tile.size; line += 64) {
                __builtin_prefetch(tile.pixels + line);
            }
            ++count;
        }
    }
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        for (size_t n = 0; n < count && open_pixels.total > 0; ++n) {
            settle_tile<Pixel>(*bitmap, laid[n], hidden_by);
        }
    });
}

void psikyo_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    if (bit(psikyo_sprite_list[sprites_off_long], 0)) return;
    u32 count = 0;
    while (count < list_words - 1 && word_of(psikyo_sprite_list, count) != 0xffff) ++count;
    const std::span<const u8> lookup = region_bytes(REGION_TYPE_USER1);
    const Rectangle area = clip ? *clip : Machine->visible_area;
    open_every_pixel(bitmap_physical_area(*bitmap, &area).intersect(priority_map->bounds()));
    for (u32 i = count; i-- > 0 && open_pixels.total > 0;) {
        draw_sprite(bitmap, area, read_sprite(word_of(psikyo_sprite_list, i)), lookup);
    }
}

}  // namespace

bool psikyo_vstart() {
    const tile_info_callback info[2] = {psikyo_tile_info<0>, psikyo_tile_info<1>};
    for (int n = 0; n < 2; ++n) {
        layers[n] = {make_shape(info[n], 32, 128), make_shape(info[n], 64, 64)};
        if (!layers[n].tall || !layers[n].square) return false;
    }
    return true;
}

void psikyo_tiles_0_w(u32 offset, u32 data, u32 mem_mask) {
    psikyo_tiles_w<0>(offset, data, mem_mask);
}

void psikyo_tiles_1_w(u32 offset, u32 data, u32 mem_mask) {
    psikyo_tiles_w<1>(offset, data, mem_mask);
}

// The layers are drawn a line of the game's screen at a time, reading each line of the layer
// along its rows, so that a monitor on its side costs no walk down the columns of a picture.
void psikyo_draw_layers(Bitmap* bitmap, const Rectangle& area) {
    if (area.empty()) return;
    bitmap_fill(bitmap, palette_black_pen(), &area);
    bitmap_fill(priority_map, 0, &area);
    const LayerView back = view_of(0), front = view_of(1);
    // A flipped screen shows the whole picture turned about, its lines' scrolls with them.
    const int width = Machine->mdesc->screen_width, height = Machine->mdesc->screen_height;
    const auto source_x = [&](int x) { return screen_flipped_x ? width - 1 - x : x; };
    const int first = std::min(source_x(area.min_x), source_x(area.max_x));
    const int last = std::max(source_x(area.min_x), source_x(area.max_x));
    for (int line = area.min_y; line <= area.max_y; ++line) {
        const int source_line = screen_flipped_y ? height - 1 - line : line;
        const Point at = physical_point(*bitmap, Machine->orientation, {source_x(first), line});
        const Point then =
            physical_point(*bitmap, Machine->orientation, {source_x(first + 1), line});
        const int down = then.y - at.y, across = then.x - at.x;
        with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
            const LineInBitmap<Pixel> to{bitmap->row<Pixel>(at.y) + at.x,
                                         down * std::ptrdiff_t{bitmap->row_pixels} + across,
                                         priority_map->row<u8>(at.y) + at.x,
                                         down * std::ptrdiff_t{priority_map->row_pixels} + across};
            if (back.shown) draw_layer_line<false>(0, back, source_line, first, last, to);
            if (front.shown) draw_layer_line<true>(1, front, source_line, first, last, to);
        });
    }
}

void psikyo_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    screen_flip_set(!bit(input_port_read(2), 0));  // the "Flip Screen" switch
    const Rectangle screen =
        bitmap_logical_bounds(*bitmap).intersect(bitmap_logical_bounds(*priority_map));
    psikyo_draw_layers(bitmap, clip ? clip->intersect(screen) : screen);
    psikyo_draw_sprites(bitmap, clip);
}

}  // namespace vesk
