// The CPS video's objects, star fields and frame. CPS-1 objects are a list of 256 copied from
// graphics RAM at each end of frame, drawn between the layers in the order of the layer control
// register; CPS-2 objects live in two RAMs of their own, swapped by a bank bit, and each carries a
// priority index that is weighed against a priority nibble of each tile layer. Both lists end at
// a marker that the program need not write, so they also end with their RAM.
#include <bit>
#include <cstring>

#include "drivers/capcom/cps_video_state.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/bitmap.h"
#include "video/blit.h"
#include "video/gfx.h"
#include "video/orientation.h"

namespace vesk {
namespace {

CpsVideo& video = cps_video;
CpsDrawing& drawing = cps_drawing;

constexpr u32 cps1_objects = 256;
constexpr u32 cps2_objects = 1024;
constexpr u32 background_color = 0xfff;

u16 reg(u32 byte_offset) { return video.registers[(byte_offset / 2) & 0x7f]; }

// --- The object lists ---------------------------------------------------------------------------

std::span<const u16> cps1_find_object_end() {
    u32 count = 0;
    while (count < cps1_objects && video.object_buffer[4 * count + 3] != 0xff00) ++count;
    return std::span(video.object_buffer).first(4 * count);
}

std::span<const u16> cps2_find_object_end() {
    const std::array<u16, 0x1000>& ram = video.object_ram[video.draw_bank & 1];
    u32 count = 0;
    while (count < cps2_objects && !bit(ram[4 * count + 1], 15) && ram[4 * count + 3] < 0xff00) {
        ++count;
    }
    return std::span(ram).first(4 * count);
}

u32 cps1_object_code(u32 code) {
    switch (drawing.config->code_fixup) {
    case CodeFixup::forgottn: return code + 0x4000;
    case CodeFixup::ghouls: return code > 0xfff ? code + 0x4000 : code;
    case CodeFixup::wonders3: return code > 0x29ff ? code + 0x4000 : code;
    default: return code;
    }
}

struct Object {
    int x;
    int y;
    u32 code;
    u16 attributes;
    int position_mask;
    u32 priority_mask;
    bool row_wraps;  // an unflipped block takes its columns from one row of 16 codes
};

// --- Drawing the objects ------------------------------------------------------------------------
//
// Objects go down front to back, as `pdrawgfx` draws them: the first opaque object pixel to reach
// a place is shown there unless the code beneath it in `priority_map` has its bit in the object's
// mask, and either way the place is taken, which hides every later object. `pdrawgfx` takes a
// place by writing the code 31 into `priority_map`; here the places taken in this frame are a bit
// each instead, which nothing but the objects reads, so that a row of a tile that falls wholly on
// taken places costs one test: a list of large blocks, which can cover the screen many times
// over, then costs about as much as the screen has pixels.

constexpr u8 transparent_value = 15;

// A run of up to 16 places in each row of a tile's rows, from place x of row y on, in the taken
// bits: a bit of the run for each place. Each row has a word to spare, so that a run may always
// read and write the word after its own.
struct TakenRuns {
    u64* words;
    int shift;
    int words_per_row;
    u32 run;

    TakenRuns(std::span<u64> bits, int words_per_row, int x, int y, int count)
        : words(&bits[size_t(y) * size_t(words_per_row) + size_t(x / 64)]),
          shift(x % 64),
          words_per_row(words_per_row),
          run(low_mask(u32(count))) {}

    // The places of the run in row y + dy that no object has taken yet.
    u32 free(int dy) const { return free_in(words + std::ptrdiff_t{dy} * words_per_row); }

    // Whether the runs of rows y to y + rows - 1 have no place left.
    bool all_taken(int rows) const {
        std::array<u64, 2> taken{~u64{0}, ~u64{0}};
#pragma GCC unroll 16
        for (int dy = 0; dy < rows; ++dy) {
            const u64* const row = words + std::ptrdiff_t{dy} * words_per_row;
            taken[0] &= row[0];
            taken[1] &= row[1];
        }
        return free_in(taken.data()) == 0;
    }

    u32 free_in(const u64* row) const {
        return ~u32(row[0] >> shift | (row[1] << 1) << (63 - shift)) & run;
    }

    void take(int dy, u32 places) const {
        u64* const row = words + std::ptrdiff_t{dy} * words_per_row;
        row[0] |= u64{places} << shift;
        row[1] |= (u64{places} >> 1) >> (63 - shift);
    }
};

// The screen in the game's coordinates, as far as both the bitmap and `priority_map` reach.
Rectangle object_area(const Bitmap& bitmap, const Rectangle* clip) {
    const u32 orientation = Machine->orientation;
    Rectangle area = logical_bounds(bitmap, orientation)
                         .intersect(logical_bounds(*priority_map, orientation))
                         .intersect({0, drawing.taken_width - 1, 0, drawing.taken_height - 1});
    return clip ? area.intersect(*clip) : area;
}

// The game's screen as it lies in a bitmap, from a place (x, y): the steps to x + 1 and to y + 1.
template <typename Pixel>
struct ScreenWalk {
    Pixel* first;
    std::ptrdiff_t x_step;
    std::ptrdiff_t y_step;

    Pixel* row(int dy) const { return first + dy * y_step; }
};

template <typename Pixel>
ScreenWalk<Pixel> walk_screen(Bitmap& bitmap, int x, int y) {
    const u32 orientation = Machine->orientation;
    const Point at = physical_point(bitmap, orientation, {x, y});
    const std::ptrdiff_t across = (orientation & ORIENT_FLIP_X) ? -1 : 1;
    const std::ptrdiff_t down =
        (orientation & ORIENT_FLIP_Y) ? -bitmap.row_pixels : bitmap.row_pixels;
    const bool turned = orientation & ORIENT_SWAP_XY;
    return {bitmap.row<Pixel>(at.y) + at.x, turned ? down : across, turned ? across : down};
}

struct ObjectTile {
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
    u32 priority_mask;
};

// The 16 values of row v of a tile, a nibble each, column 0 in the lowest. A set stores its rows
// across the game's screen, 4 bits a pixel, except where the screen is turned and the set was
// decoded for it; a row of 16 packed pixels is then one little-endian word.
template <bool Packed, bool Transposed>
u64 tile_row(const GraphicsElement& gfx, const u8* pixels, int v) {
    if constexpr (Packed && !Transposed && std::endian::native == std::endian::little) {
        u64 values;
        std::memcpy(&values, pixels + v * gfx.row_stride, sizeof values);
        return values;
    } else if constexpr (Packed && !Transposed) {
        return load_le<u64>(pixels + v * gfx.row_stride);
    } else {
        u64 values = 0;
        for (int u = 0; u < 16; ++u) {
            const u8 value = Transposed
                                 ? (Packed ? pixels[u * gfx.row_stride + (v >> 1)] >> (v & 1) * 4
                                           : pixels[u * gfx.row_stride + v])
                                 : pixels[v * gfx.row_stride + u];
            values |= u64{value & 0x0fu} << (4 * u);
        }
        return values;
    }
}

// The nibbles of a row in the opposite order, as a tile flipped across shows them.
constexpr u64 mirrored(u64 values) {
    values = __builtin_bswap64(values);
    return (values >> 4 & 0x0f0f0f0f0f0f0f0f) | (values & 0x0f0f0f0f0f0f0f0f) << 4;
}

// A bit for each nibble of a row that holds the transparent value, nibble n to bit n.
constexpr u32 transparent_places(u64 values) {
    u64 places = values & values >> 1 & values >> 2 & values >> 3 & 0x1111111111111111;
    places = (places | places >> 3) & 0x0303030303030303;
    places = (places | places >> 6) & 0x000f000f000f000f;
    places = (places | places >> 12) & 0x000000ff000000ff;
    return u32((places | places >> 24) & 0xffff);
}

// A bit for each byte of `codes` whose priority code has its bit in `mask`, byte n to bit n.
constexpr u32 hiding_codes(std::array<u64, 2> codes, u32 mask) {
    constexpr u64 ones = 0x0101010101010101;
    const auto byte_is_zero = [](u64 bytes) {  // in the top bit of each byte
        return ~(((bytes & ones * 0x7f) + ones * 0x7f) | bytes);
    };
    codes[0] &= ones * PRIORITY_CODE;
    codes[1] &= ones * PRIORITY_CODE;
    std::array<u64, 2> found{};
    for (u32 left = mask & low_mask(PRIORITY_CODE + 1); left != 0; left &= left - 1) {
        const u64 code = ones * u64(std::countr_zero(left));
        found[0] |= byte_is_zero(codes[0] ^ code);
        found[1] |= byte_is_zero(codes[1] ^ code);
    }
    // One bit of each byte, gathered into the top byte by a product whose terms never overlap.
    const auto gathered = [](u64 tops) {
        return u32(((tops >> 7 & ones) * 0x0102040810204080) >> 56);
    };
    return gathered(found[0]) | gathered(found[1]) << 8;
}

// The priority codes of a run of places, a byte each from the lowest.
inline std::array<u64, 2> codes_of(const u8* codes, std::ptrdiff_t step, int count) {
    std::array<u64, 2> bytes{};
    if (step == 1 && count == 16 && std::endian::native == std::endian::little) {
        std::memcpy(bytes.data(), codes, sizeof bytes);
        return bytes;
    }
    for (int i = 0; i < count; ++i) bytes[i / 8] |= u64{codes[i * step]} << (8 * (i % 8));
    return bytes;
}

static_assert(hiding_codes({0x1f00010203040101, 0}, 0x02) == 0x23);
static_assert(hiding_codes({0x1f00010203040101, 0x1f00010203040101}, 1u << 31 | 1u << 3) == 0x8888);
static_assert(hiding_codes({0, 0xe1ff00800a020100}, 0xaa) == 0x8200);
static_assert(transparent_places(0xf00000000000000f) == 0x8001);
static_assert(transparent_places(0x0f0f0f0f0f0f0f0f) == 0x5555);
static_assert(transparent_places(0xeffffffffffffff7) == 0x7ffe);
static_assert(mirrored(0x0123456789abcdef) == 0xfedcba9876543210);

// `Across` where the game's x runs forward along the bitmap's rows, as on an upright monitor.
template <typename Pixel, bool Packed, bool Transposed, bool Across>
void plot_tile(Bitmap& bitmap, const Rectangle& area, const ObjectTile& tile) {
    const GraphicsElement& gfx = *Machine->gfx[1];
    const u32 code = tile.code % gfx.element_count;
    if (!gfx.pens_used.empty() && (gfx.pens_used[code] & ~(1u << transparent_value)) == 0) return;
    const int x0 = std::max(tile.x, area.min_x);
    const int x1 = std::min(tile.x + 15, area.max_x);
    const int y0 = std::max(tile.y, area.min_y);
    const int y1 = std::min(tile.y + 15, area.max_y);
    if (x0 > x1 || y0 > y1) return;
    const int count = x1 - x0 + 1;
    const TakenRuns taken(drawing.taken, drawing.taken_words_per_row, x0, y0, count);
    // Where earlier objects have taken every place the tile reaches, as they do many times over
    // under a list of large blocks, nothing more is needed of it.
    const int rows = y1 - y0 + 1;
    if (taken.all_taken(rows)) return;
    const std::span<const u8> pixels = gfx.pixels_of(code);
    if (pixels.empty()) return;

    // A colour whose pens run past the colour table shows pen 0 for those past its end.
    const size_t first_pen = size_t{tile.color % u32(gfx.total_colors)} * gfx.pens_per_color;
    std::array<u32, 16> pens_past_end;
    const u32* pens = gfx.colortable.data() + first_pen;
    if (first_pen + pens_past_end.size() > gfx.colortable.size()) {
        pens_past_end.fill(0);
        for (size_t value = 0; first_pen + value < gfx.colortable.size(); ++value) {
            pens_past_end[value] = gfx.colortable[first_pen + value];
        }
        pens = pens_past_end.data();
    }
    const u32 hidden_under = tile.priority_mask;
    const int first_shift = 4 * (x0 - tile.x);  // brings the screen's place x0 to the lowest nibble
    const bool flip_x = tile.flip_x;
    const int v_step = tile.flip_y ? -1 : 1;
    int v = tile.flip_y ? 15 - (y0 - tile.y) : y0 - tile.y;

    const ScreenWalk<Pixel> screen_walk = walk_screen<Pixel>(bitmap, x0, y0);
    const ScreenWalk<u8> codes_walk = walk_screen<u8>(*priority_map, x0, y0);
    const std::ptrdiff_t screen_step = Across ? 1 : screen_walk.x_step;
    const std::ptrdiff_t codes_step = Across ? 1 : codes_walk.x_step;
    Pixel* screen = screen_walk.first;
    const u8* codes = codes_walk.first;
    for (int dy = 0; dy < rows;
         ++dy, v += v_step, screen += screen_walk.y_step, codes += codes_walk.y_step) {
        const u32 free = taken.free(dy);
        if (free == 0) continue;
        u64 values = tile_row<Packed, Transposed>(gfx, pixels.data(), v);
        // Every opaque pixel on a free place takes it, and shows unless the code under it hides it.
        const u32 all_but_first = free & (free - 1);
        if ((all_but_first & (all_but_first - 1)) == 0) {
            // A place or two left, as under the holes that earlier objects' clear pixels leave.
            for (u32 left = free; left != 0; left &= left - 1) {
                const int i = std::countr_zero(left);
                const int column = (x0 - tile.x) + i;
                const u32 value = u32(values >> (4 * (flip_x ? 15 - column : column))) & 0x0f;
                if (value == transparent_value) continue;
                taken.take(dy, 1u << i);
                if (bit(hidden_under, codes[i * codes_step] & PRIORITY_CODE)) continue;
                screen[i * screen_step] = Pixel(pens[value]);
            }
            continue;
        }
        if (flip_x) values = mirrored(values);
        values >>= first_shift;
        const u32 drawn = free & ~transparent_places(values);
        if (drawn == 0) continue;
        taken.take(dy, drawn);
        const u32 hidden = hiding_codes(codes_of(codes, codes_step, count), hidden_under);
        for (u32 shown = drawn & ~hidden; shown != 0; shown &= shown - 1) {
            const int i = std::countr_zero(shown);
            screen[i * screen_step] = Pixel(pens[values >> (4 * i) & 0x0f]);
        }
    }
}

// A single tile, or a block of up to 16 x 16 tiles that keep the object's flips, each tile drawn
// by `Plot`. A row of the block that the screen does not show is passed over whole.
template <void (*Plot)(Bitmap&, const Rectangle&, const ObjectTile&)>
void draw_object(Bitmap& bitmap, const Rectangle& area, const Object& object) {
    const u16 attr = object.attributes;
    const bool flip_x = bit(attr, 5);
    const bool flip_y = bit(attr, 6);
    const int columns = attr < 0x100 ? 1 : bits(attr, 8, 4) + 1;
    const int rows = attr < 0x100 ? 1 : (attr >> 12) + 1;
    // A flipped screen mirrors a tile across the 512 x 256 screen, as it does the tile layers and
    // the stars: its first column ends at 511 - x and its first line at 255 - y.
    const bool flipped = screen_flipped_x;
    for (int j = 0; j < rows; ++j) {
        const int y = (object.y + 16 * j) & object.position_mask;
        const int sy = flipped ? 240 - y : y;
        if (sy + 15 < area.min_y || sy > area.max_y) continue;
        for (int i = 0; i < columns; ++i) {
            const int x = (object.x + 16 * i) & object.position_mask;
            const int sx = flipped ? 496 - x : x;
            if (sx + 15 < area.min_x || sx > area.max_x) continue;
            const u32 column = u32(flip_x ? columns - 1 - i : i);
            const u32 row = u32(flip_y ? rows - 1 - j : j);
            u32 code = object.code + column + 16 * row;
            if (object.row_wraps && !flip_x && !flip_y) {
                code = (object.code & ~0xfu) + ((object.code + column) & 0xf) + 16 * row;
            }
            Plot(bitmap, area,
                 {code, attr & 0x1fu, flip_x != flipped, flip_y != flipped, sx, sy,
                  object.priority_mask});
        }
    }
}

using ObjectDrawer = void (*)(Bitmap&, const Rectangle&, const Object&);

template <typename Pixel, bool Packed, bool Transposed>
ObjectDrawer object_drawer(bool across) {
    return across ? draw_object<plot_tile<Pixel, Packed, Transposed, true>>
                  : draw_object<plot_tile<Pixel, Packed, Transposed, false>>;
}

template <typename Pixel>
ObjectDrawer object_drawer(const GraphicsElement& gfx) {
    const u32 orientation = Machine->orientation;
    const bool transposed = bool(orientation & ORIENT_SWAP_XY) != gfx.swapped();
    const bool across = (orientation & (ORIENT_SWAP_XY | ORIENT_FLIP_X)) == 0;
    if (gfx.packed()) {
        return transposed ? object_drawer<Pixel, true, true>(across)
                          : object_drawer<Pixel, true, false>(across);
    }
    return transposed ? object_drawer<Pixel, false, true>(across)
                      : object_drawer<Pixel, false, false>(across);
}

// Every object of a list, each drawn with `draw` on a bitmap of its own pixel type.
template <typename Visit>
void draw_objects(Bitmap* bitmap, const Rectangle* clip, Visit visit) {
    const Rectangle area = object_area(*bitmap, clip);
    if (area.empty()) return;
    const GraphicsElement& gfx = *Machine->gfx[1];
    if (gfx.element_count == 0 || gfx.total_colors <= 0 || gfx.pens_per_color < 16) return;
    const ObjectDrawer draw = with_pixel_type(
        bitmap->depth, [&]<typename Pixel>(Pixel) { return object_drawer<Pixel>(gfx); });
    visit([&](const Object& object) { draw(*bitmap, area, object); });
}

// The first pass of the CPS-1 list in a frame takes every place that it draws, so a later pass,
// which the layer control may ask for, would show nothing more.
bool cps1_objects_drawn = false;

void cps1_draw_objects(Bitmap* bitmap, const Rectangle* clip) {
    if (cps1_objects_drawn) return;
    cps1_objects_drawn = true;
    const u32 tiles = Machine->gfx[1]->element_count;
    draw_objects(bitmap, clip, [&](auto draw) {
        walk_sprites<4>(cps1_find_object_end(), [&](auto entry) {
            const u32 code = cps1_object_code(entry[2]);
            if (code >= tiles) return;
            draw({entry[0], entry[1], code, entry[3], 0x1ff, 0x02, false});
        });
    });
}

void cps2_draw_objects(Bitmap* bitmap, const Rectangle* clip, const std::array<u32, 8>& masks) {
    const MappedRam<u16>& regs = cps2_object_registers;
    const int x_offset = regs.base ? regs[4] : 0;
    const int y_offset = regs.base ? regs[5] : 0;
    draw_objects(bitmap, clip, [&](auto draw) {
        walk_sprites<4>(cps2_find_object_end(),
                        [&](auto entry) {
                            const u16 attr = entry[3];
                            const bool relative = bit(attr, 7);
                            const int x = entry[0] + (relative ? x_offset : 0) + 64 - x_offset;
                            const int y = entry[1] + (relative ? y_offset : 0);
                            const u32 code = entry[2] + (u32(entry[1] & 0x6000) << 3);
                            draw({x, y, code, attr, 0x3ff, masks[entry[0] >> 13], true});
                        },
                        {.backwards = true});
    });
}

// --- The star fields ----------------------------------------------------------------------------

// Each byte of a star field's ROM is a star of one of 16 columns of 256 rows, the columns 32 places
// apart: its place in the column in bits 0-4, its colour in bits 5-7, and 0x0f for no star. The
// stars of one row of the screen, one from each column, never meet, so a row is drawn at a time.
template <typename Pixel>
void draw_star_field(Bitmap& bitmap, const Rectangle& clip, u32 byte, u32 scroll_register,
                     u32 color_base) {
    constexpr int columns = 16;
    constexpr int rows = 256;
    const std::span<const u8> stars = region_bytes(REGION_TYPE_GFX2);
    const size_t star_count = std::min<size_t>(columns * rows, (stars.size() + 7 - byte) / 8);
    const int scroll_x = reg(scroll_register);
    const int scroll_y = reg(scroll_register + 2);
    const u32 twinkle = u32(cpu_frame_number() / 16) & 0xf;
    std::array<Pixel, 8> pens;
    for (u32 color = 0; color < pens.size(); ++color) {
        pens[color] = Pixel(Machine->pens[color_base + 16 * color + twinkle]);
    }
    const Rectangle shown = logical_bounds(bitmap, Machine->orientation)
                                .intersect(clip)
                                .intersect({0, 2 * rows - 1, 0, rows - 1});
    const ScreenWalk<Pixel> screen = walk_screen<Pixel>(bitmap, 0, 0);
    // A flipped screen is walked from its far end, so that the places stay the field's own.
    const bool flipped = screen_flipped_x;
    const int last_x = 2 * rows - 1;
    const int min_x = flipped ? last_x - shown.max_x : shown.min_x;
    const int max_x = flipped ? last_x - shown.min_x : shown.max_x;
    const std::ptrdiff_t first = flipped ? last_x * screen.x_step : 0;
    const std::ptrdiff_t x_step = flipped ? -screen.x_step : screen.x_step;
    for (int y = shown.min_y; y <= shown.max_y; ++y) {
        const size_t row = size_t((flipped ? rows - 1 - y : y) + scroll_y) % rows;
        Pixel* const line = screen.row(y);
        for (size_t star = row; star < star_count; star += rows) {
            const u8 c = stars[8 * star + byte];
            if (c == 0x0f) continue;
            const int x = (int(star / rows) * 32 + (c & 0x1f) - scroll_x) & last_x;
            if (x >= min_x && x <= max_x) line[first + x * x_step] = pens[c >> 5];
        }
    }
}

void cps_draw_stars(Bitmap* bitmap, const Rectangle* clip) {
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        if (drawing.stars_a_on) draw_star_field<Pixel>(*bitmap, *clip, 4, 0x1c, 0xa00);
        if (drawing.stars_b_on) draw_star_field<Pixel>(*bitmap, *clip, 0, 0x18, 0x800);
    });
}

// --- The frame ----------------------------------------------------------------------------------

void set_scrolls() {
    const auto scroll = [](int layer, int x, int y) {
        tilemap_set_row_xscroll(drawing.layers[layer], 0, x);
        tilemap_set_col_yscroll(drawing.layers[layer], 0, y);
    };
    scroll(0, reg(0x0c), reg(0x0e));
    scroll(2, reg(0x14), reg(0x16));

    Tilemap* const scroll2 = drawing.layers[1];
    const int x = reg(0x10);
    const int y = reg(0x12);
    tilemap_set_col_yscroll(scroll2, 0, y);
    if (!bit(reg(0x22), 0)) {
        tilemap_set_scroll_row_count(scroll2, 1);
        tilemap_set_row_xscroll(scroll2, 0, x);
        return;
    }
    tilemap_set_scroll_row_count(scroll2, 1024);
    const u32 start = reg(0x20);
    for (u32 i = 0; i < 256; ++i) {
        const u16 shift = cps_video_ram[drawing.row_scroll_base + ((start + i) & 0x3ff)];
        tilemap_set_row_xscroll(scroll2, int((i + u32(y)) & 0x3ff), x + shift);
    }
}

int layer_at(u16 lc, int k) { return bits(lc, 6 + 2 * k, 2); }

// The objects hide under the front pens of the layer right below them.
void cps_mark_layer_front(const Rectangle* clip, int layer) {
    tilemap_render(nullptr, clip, drawing.layers[layer - 1], TILEMAP_FRONT, 1);
}

void draw_generation1(Bitmap* bitmap, const Rectangle* clip, u16 lc) {
    for (int k = 0; k < 4; ++k) {
        const int layer = layer_at(lc, k);
        if (layer != 0) {
            tilemap_render(bitmap, clip, drawing.layers[layer - 1], TILEMAP_BACK, 0);
            continue;
        }
        const int below = k > 0 ? layer_at(lc, k - 1) : 0;
        if (below != 0) cps_mark_layer_front(clip, below);
        cps1_draw_objects(bitmap, clip);
    }
}

void cps_draw_layer(Bitmap* bitmap, const Rectangle* clip, int layer, u32 priority) {
    if (layer == 0) return cps1_draw_objects(bitmap, clip);
    tilemap_render(bitmap, clip, drawing.layers[layer - 1], TILEMAP_BACK, priority);
}

void draw_generation2(Bitmap* bitmap, const Rectangle* clip, u16 lc) {
    const auto nibble = [](int layer) { return int(bits(video.priority_control, 4 * layer, 4)); };
    std::array<int, 4> l{layer_at(lc, 0), layer_at(lc, 1), layer_at(lc, 2), layer_at(lc, 3)};
    std::array<int, 3> p{nibble(l[0]), nibble(l[1]), nibble(l[2])};
    for (int k = 0; k < 3; ++k) {
        if (l[k] != 0) continue;
        l[k] = l[k + 1];
        p[k] = nibble(l[k + 1]);
        l[k + 1] = 0;
    }
    std::array<u32, 8> masks{};
    for (int i = 0; i < 8; ++i) {
        masks[i] = (i <= p[0] ? 0xaa : 0) | (i <= p[1] ? 0xcc : 0) | (i <= p[2] ? 0xf0 : 0);
    }
    cps_draw_layer(bitmap, clip, l[0], 1);
    cps_draw_layer(bitmap, clip, l[1], 2);
    cps_draw_layer(bitmap, clip, l[2], 4);
    cps2_draw_objects(bitmap, clip, masks);
}

}  // namespace

void cps_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = bit(reg(0x22), 15);
    screen_flip_set(flipped);
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    const u16 lc = cps_layer_control();

    cps_latch_video_registers();
    cps_palette_update();
    cps_set_tile_group_masks();
    set_scrolls();

    cps1_objects_drawn = false;
    std::ranges::fill(drawing.taken, 0);
    bitmap_fill(bitmap, Machine->pens[background_color], clip);
    cps_draw_stars(bitmap, clip);
    bitmap_fill(priority_map, 0, clip);
    if (drawing.generation == 1) {
        draw_generation1(bitmap, clip, lc);
    } else {
        draw_generation2(bitmap, clip, lc);
    }
}

void cps_video_end_of_frame() {
    cps_latch_video_registers();
    if (drawing.generation == 1) {
        for (u32 word = 0; word < video.object_buffer.size(); ++word) {
            video.object_buffer[word] = cps_video_ram[drawing.objects_base + word];
        }
        return;
    }
    if (cps2_object_registers.base) video.priority_control = cps2_object_registers[2];
    video.draw_bank = video.object_bank & 1;
}

// --- The CPS-2 object RAMs ----------------------------------------------------------------------

void cps2_object_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) video.object_bank = data & 1;
}

namespace {

u16& object_word(u32 ram, u32 offset) {
    return video.object_ram[(video.object_bank ^ ram) & 1][offset & 0xfff];
}

}  // namespace

u16 cps2_object_ram_a_r(u32 offset, u16) { return object_word(0, offset); }
void cps2_object_ram_a_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(object_word(0, offset), data, mem_mask);
}
u16 cps2_object_ram_b_r(u32 offset, u16) { return object_word(1, offset); }
void cps2_object_ram_b_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(object_word(1, offset), data, mem_mask);
}

}  // namespace vesk
