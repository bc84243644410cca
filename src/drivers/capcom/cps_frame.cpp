// The CPS video's objects, star fields and frame. CPS-1 objects are a list of 256 copied from
// graphics RAM at each end of frame, drawn between the layers in the order of the layer control
// register; CPS-2 objects live in two RAMs of their own, swapped by a bank bit, and each carries a
// priority index that is weighed against a priority nibble of each tile layer. Both lists end at
// a marker that the program need not write, so they also end with their RAM.
#include <bit>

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
// mask, and either way the place takes the code 31, which hides every later object. The places
// that objects have taken in this frame are also kept as a bit each, so that a row of a tile that
// falls wholly on taken places costs one test: a list of large blocks, which can cover the screen
// many times over, then costs about as much as the screen has pixels.

constexpr u8 object_code = 31;

struct TakenPlaces {
    std::span<u64> bits;
    int words_per_row;

    u64* row(int y) const { return &bits[size_t(y) * size_t(words_per_row)]; }

    // The places from x on in row y that no object has taken, as bits from bit 0; count <= 16.
    u32 free_run(int y, int x, int count) const {
        const u64* const words = row(y) + x / 64;
        const int shift = x % 64;
        u64 taken = words[0] >> shift;
        if (shift + count > 64) taken |= words[1] << (64 - shift);
        return u32(~taken) & ((1u << count) - 1);
    }

    void take_run(int y, int x, u32 places) const {
        u64* const words = row(y) + x / 64;
        const int shift = x % 64;
        words[0] |= u64{places} << shift;
        if (shift != 0) words[1] |= u64{places} >> (64 - shift);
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

// Where the pixels of one row of a tile lie in its set, which stores its rows across the game's
// screen where the screen is turned and the set was decoded for it.
template <bool Packed, bool Transposed>
struct TileRow {
    const u8* first;
    std::ptrdiff_t stride;  // between columns, in stored rows when transposed
    int shift;              // of a packed column's nibble, when transposed

    TileRow(const GraphicsElement& gfx, const u8* pixels, int v)
        : first(Transposed ? pixels + (Packed ? v >> 1 : v) : pixels + v * gfx.row_stride),
          stride(gfx.row_stride),
          shift(Packed ? (v & 1) * 4 : 0) {}

    u8 operator[](int u) const {
        if constexpr (Transposed) return u8(first[u * stride] >> shift & (Packed ? 0x0f : 0xff));
        return Packed ? packed_pixel(first, u) : first[u];
    }
};

// An opaque object pixel on a free place: shown unless the code beneath hides it, and taking the
// place either way. Noise in the codes would make a branch on the hiding a lottery.
template <typename Pixel>
inline void plot_pixel(Pixel* screen, u8* code, Pixel pen, u32 hidden_under) {
    const u8 under = *code;
    *code = u8((under & ~PRIORITY_SHADOW) | object_code);
    const Pixel before = *screen;
    *screen = bit(hidden_under, under & PRIORITY_CODE) ? before : pen;
}

template <typename Pixel, bool Packed, bool Transposed>
void plot_tile(Bitmap& bitmap, const Rectangle& area, const ObjectTile& tile) {
    const GraphicsElement& gfx = *Machine->gfx[1];
    const u32 code = tile.code % gfx.element_count;
    if (!gfx.pens_used.empty() && (gfx.pens_used[code] & ~(1u << 15)) == 0) return;
    const int x0 = std::max(tile.x, area.min_x);
    const int x1 = std::min(tile.x + 15, area.max_x);
    const int y0 = std::max(tile.y, area.min_y);
    const int y1 = std::min(tile.y + 15, area.max_y);
    if (x0 > x1 || y0 > y1) return;
    const TakenPlaces taken{drawing.taken, drawing.taken_words_per_row};
    const int count = x1 - x0 + 1;
    // Where earlier objects have taken every place the tile reaches, as they do many times over
    // under a list of large blocks, nothing more is needed of it.
    int first_free_y = y0;
    while (first_free_y <= y1 && taken.free_run(first_free_y, x0, count) == 0) ++first_free_y;
    if (first_free_y > y1) return;
    const std::span<const u8> pixels = gfx.pixels_of(code);
    if (pixels.empty()) return;

    std::array<Pixel, 16> pens{};
    const size_t first_pen = size_t{tile.color % u32(gfx.total_colors)} * gfx.pens_per_color;
    for (size_t value = 0; value < pens.size(); ++value) {
        const size_t entry = first_pen + value;
        pens[value] = Pixel(entry < gfx.colortable.size() ? gfx.colortable[entry] : 0);
    }
    const u32 hidden_under = tile.priority_mask | 1u << object_code;
    const int first_u = tile.flip_x ? 15 - (x0 - tile.x) : x0 - tile.x;
    const int u_step = tile.flip_x ? -1 : 1;
    const u32 whole_run = (1u << count) - 1;

    const ScreenWalk<Pixel> screen_walk = walk_screen<Pixel>(bitmap, x0, y0);
    const ScreenWalk<u8> codes_walk = walk_screen<u8>(*priority_map, x0, y0);
    for (int y = first_free_y; y <= y1; ++y) {
        const u32 free = taken.free_run(y, x0, count);
        if (free == 0) continue;
        const TileRow<Packed, Transposed> values(gfx, pixels.data(),
                                                 tile.flip_y ? 15 - (y - tile.y) : y - tile.y);
        Pixel* const screen = screen_walk.row(y - y0);
        u8* const codes = codes_walk.row(y - y0);
        const std::ptrdiff_t screen_step = screen_walk.x_step;
        const std::ptrdiff_t codes_step = codes_walk.x_step;
        u32 clear = 0;  // of the free places, those where the tile is transparent
        const auto plot = [&](int i) {
            const u8 value = values[first_u + i * u_step];
            if (value == 15) {
                clear |= 1u << i;
                return;
            }
            plot_pixel(screen + i * screen_step, codes + i * codes_step, pens[value], hidden_under);
        };
        if (free == whole_run) {
            for (int i = 0; i < count; ++i) plot(i);
        } else {
            for (u32 left = free; left != 0; left &= left - 1) plot(std::countr_zero(left));
        }
        const u32 drawn = free & ~clear;
        taken.take_run(y, x0, drawn);
    }
}

using TilePlotter = void (*)(Bitmap&, const Rectangle&, const ObjectTile&);

template <typename Pixel>
TilePlotter tile_plotter(const GraphicsElement& gfx) {
    const bool transposed = bool(Machine->orientation & ORIENT_SWAP_XY) != gfx.swapped();
    if (gfx.packed()) {
        return transposed ? plot_tile<Pixel, true, true> : plot_tile<Pixel, true, false>;
    }
    return transposed ? plot_tile<Pixel, false, true> : plot_tile<Pixel, false, false>;
}

// A single tile, or a block of up to 16 x 16 tiles that keep the object's flips. A row of the
// block that the screen does not show is passed over whole.
void draw_object(TilePlotter plot, Bitmap& bitmap, const Rectangle& area, const Object& object) {
    const u16 attr = object.attributes;
    const bool flip_x = bit(attr, 5);
    const bool flip_y = bit(attr, 6);
    const int columns = attr < 0x100 ? 1 : bits(attr, 8, 4) + 1;
    const int rows = attr < 0x100 ? 1 : (attr >> 12) + 1;
    const bool flipped = screen_flipped_x;
    for (int j = 0; j < rows; ++j) {
        const int y = (object.y + 16 * j) & object.position_mask;
        const int sy = flipped ? 239 - y : y;
        if (sy + 15 < area.min_y || sy > area.max_y) continue;
        for (int i = 0; i < columns; ++i) {
            const int x = (object.x + 16 * i) & object.position_mask;
            const int sx = flipped ? 495 - x : x;
            if (sx + 15 < area.min_x || sx > area.max_x) continue;
            const u32 column = u32(flip_x ? columns - 1 - i : i);
            const u32 row = u32(flip_y ? rows - 1 - j : j);
            u32 code = object.code + column + 16 * row;
            if (object.row_wraps && !flip_x && !flip_y) {
                code = (object.code & ~0xfu) + ((object.code + column) & 0xf) + 16 * row;
            }
            plot(bitmap, area,
                 {code, attr & 0x1fu, flip_x != flipped, flip_y != flipped, sx, sy,
                  object.priority_mask});
        }
    }
}

// Every object of a list, each drawn with `draw` on a bitmap of its own pixel type.
template <typename Visit>
void draw_objects(Bitmap* bitmap, const Rectangle* clip, Visit visit) {
    const Rectangle area = object_area(*bitmap, clip);
    if (area.empty()) return;
    const GraphicsElement& gfx = *Machine->gfx[1];
    if (gfx.element_count == 0 || gfx.total_colors <= 0 || gfx.pens_per_color < 16) return;
    const TilePlotter plot = with_pixel_type(
        bitmap->depth, [&]<typename Pixel>(Pixel) { return tile_plotter<Pixel>(gfx); });
    visit([&](const Object& object) { draw_object(plot, *bitmap, area, object); });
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

void draw_star_field(Bitmap* bitmap, const Rectangle* clip, u32 byte, u32 scroll_register,
                     u32 color_base) {
    const std::span<const u8> stars = region_bytes(REGION_TYPE_GFX2);
    const int scroll_x = reg(scroll_register);
    const int scroll_y = reg(scroll_register + 2);
    const u32 twinkle = u32(cpu_frame_number() / 16) & 0xf;
    for (u32 star = 0; star < 4096 && 8 * star + byte < stars.size(); ++star) {
        const u8 c = stars[8 * star + byte];
        if (c == 0x0f) continue;
        int sx = (int(star / 256) * 32 + (c & 0x1f) - scroll_x) & 0x1ff;
        int sy = (int(star) - scroll_y) & 0xff;
        if (screen_flipped_x) {
            sx = 511 - sx;
            sy = 255 - sy;
        }
        if (sx < clip->min_x || sx > clip->max_x || sy < clip->min_y || sy > clip->max_y) continue;
        bitmap->put_pixel(sx, sy, Machine->pens[color_base + ((c & 0xe0u) >> 1) + twinkle]);
    }
}

void cps_draw_stars(Bitmap* bitmap, const Rectangle* clip) {
    if (drawing.stars_a_on) draw_star_field(bitmap, clip, 4, 0x1c, 0xa00);
    if (drawing.stars_b_on) draw_star_field(bitmap, clip, 0, 0x18, 0x800);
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
