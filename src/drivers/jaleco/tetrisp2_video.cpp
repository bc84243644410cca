// The Tetris Plus 2 video. Sprites are drawn apart, into a bitmap of their own and a map of the
// priority of the topmost sprite at each pixel; the layers are drawn into the screen marking which
// of them lies where; then each sprite pixel looks up, for its priority and the layers under it,
// whether it shows. The two-screen board draws its screens in a fixed order instead.
#include "drivers/jaleco/tetrisp2_video.h"

#include <cstring>

#include "drivers/common/sprites.h"
#include "video/open_pixels.h"
#include "video/orientation.h"

namespace vesk {

MappedRam<u16> tetrisp2_fg_ram, tetrisp2_bg_ram, tetrisp2_rot_ram;
MappedRam<u16> tetrisp2_fg_scroll, tetrisp2_bg_scroll, tetrisp2_rot_regs;
MappedRam<u16> tetrisp2_priority_ram, tetrisp2_sprite_ram, tetrisp2_palette_ram;
MappedRam<u16> rocknms_sub_fg_ram, rocknms_sub_bg_ram, rocknms_sub_rot_ram;
MappedRam<u16> rocknms_sub_fg_scroll, rocknms_sub_bg_scroll, rocknms_sub_rot_regs;
MappedRam<u16> rocknms_sub_priority_ram, rocknms_sub_sprite_ram, rocknms_sub_palette_ram;
Tetrisp2Registers tetrisp2_registers;

namespace {

// The graphics sets of a screen: sprites, background, rotation layer, foreground.
struct ScreenSets {
    int sprites;
    int bg;
    int rot;
    int fg;
};

constexpr ScreenSets main_sets{0, 1, 2, 3};
constexpr ScreenSets sub_sets{4, 5, 6, 7};

Tilemap* tetrisp2_bg_map = nullptr;
Tilemap* tetrisp2_fg_map = nullptr;
Tilemap* tetrisp2_rot_map = nullptr;
Tilemap* rocknms_sub_bg_map = nullptr;
Tilemap* rocknms_sub_fg_map = nullptr;
Tilemap* rocknms_sub_rot_map = nullptr;

// What one screen draws from.
struct Tetrisp2Screen {
    Tilemap* bg;
    Tilemap* fg;
    Tilemap* rot;
    const MappedRam<u16>& fg_scroll;
    const MappedRam<u16>& bg_scroll;
    const MappedRam<u16>& rot_regs;
    const MappedRam<u16>& sprite_ram;
};

Tetrisp2Screen main_screen() {
    return {tetrisp2_bg_map,    tetrisp2_fg_map,   tetrisp2_rot_map,   tetrisp2_fg_scroll,
            tetrisp2_bg_scroll, tetrisp2_rot_regs, tetrisp2_sprite_ram};
}

Tetrisp2Screen sub_screen() {
    return {rocknms_sub_bg_map,    rocknms_sub_fg_map,    rocknms_sub_rot_map,
            rocknms_sub_fg_scroll, rocknms_sub_bg_scroll, rocknms_sub_rot_regs,
            rocknms_sub_sprite_ram};
}

Bitmap* tetrisp2_sprite_bitmap = nullptr;      // the sprites alone, in the screen's depth
Bitmap* tetrisp2_sprite_pri_bitmap = nullptr;  // 1 + the topmost sprite's priority, 0 where none
Bitmap* rocknms_main_bitmap = nullptr;         // the lower screen of the two-screen board
int applied_flip = -1;                         // the flip the tilemaps were last told

// --- Layers -------------------------------------------------------------------------------------

template <MappedRam<u16>& Ram, int Set>
void layer_tile(u32 index) {
    tile_info_set(Set, Ram[2 * index], Ram[2 * index + 1] & 15u);
}

template <MappedRam<u16>& Ram, Tilemap*& Layer>
void layer_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = Ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) tilemap_dirty_tile(Layer, (offset % Ram.count()) / 2);
}

Tilemap* new_layer(tile_info_callback tile, int size, int columns, int rows) {
    Tilemap* layer =
        tilemap_new(tile, tilemap_map_rows, TILEMAP_TYPE_PEN, size, size, columns, rows);
    if (layer) tilemap_set_clear_pen(layer, 0);
    return layer;
}

bool make_main_layers(int bg_columns, int bg_rows) {
    tetrisp2_bg_map = new_layer(layer_tile<tetrisp2_bg_ram, main_sets.bg>, 16, bg_columns, bg_rows);
    tetrisp2_fg_map = new_layer(layer_tile<tetrisp2_fg_ram, main_sets.fg>, 8, 64, 64);
    tetrisp2_rot_map = new_layer(layer_tile<tetrisp2_rot_ram, main_sets.rot>, 16, 128, 128);
    return tetrisp2_bg_map && tetrisp2_fg_map && tetrisp2_rot_map;
}

bool make_sub_layers() {
    rocknms_sub_bg_map = new_layer(layer_tile<rocknms_sub_bg_ram, sub_sets.bg>, 16, 32, 256);
    rocknms_sub_fg_map = new_layer(layer_tile<rocknms_sub_fg_ram, sub_sets.fg>, 8, 64, 64);
    rocknms_sub_rot_map = new_layer(layer_tile<rocknms_sub_rot_ram, sub_sets.rot>, 16, 128, 128);
    return rocknms_sub_bg_map && rocknms_sub_fg_map && rocknms_sub_rot_map;
}

void after_state_load() { applied_flip = -1; }

bool start_video(int bg_columns, int bg_rows) {
    tetrisp2_bg_map = tetrisp2_fg_map = tetrisp2_rot_map = nullptr;
    rocknms_sub_bg_map = rocknms_sub_fg_map = rocknms_sub_rot_map = nullptr;
    rocknms_main_bitmap = nullptr;
    applied_flip = -1;
    ss_register_postload_func(after_state_load);
    const int width = Machine->mdesc->screen_width, height = Machine->mdesc->screen_height;
    tetrisp2_sprite_bitmap = tracked_bitmap_create(width, height);
    tetrisp2_sprite_pri_bitmap = tracked_bitmap_create_depth(width, height, 8);
    return tetrisp2_sprite_bitmap && tetrisp2_sprite_pri_bitmap &&
           make_main_layers(bg_columns, bg_rows);
}

// --- Palette ------------------------------------------------------------------------------------

u8 gun(u16 word, unsigned low) {
    const u32 value = bits(word, low, 5);
    return u8(value << 3 | value >> 2);
}

template <MappedRam<u16>& Ram, u32 First>
void palette_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = Ram[offset];
    combine_data(word, data, mem_mask);
    // Only the even words are colours.
    if (offset % 2 == 0) {
        palette_set_color(First + (offset % Ram.count()) / 2, gun(word, 1), gun(word, 6),
                          gun(word, 11));
    }
}

}  // namespace

void tetrisp2_fg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<tetrisp2_fg_ram, tetrisp2_fg_map>(offset, data, mem_mask);
}
void tetrisp2_bg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<tetrisp2_bg_ram, tetrisp2_bg_map>(offset, data, mem_mask);
}
void tetrisp2_rot_ram_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<tetrisp2_rot_ram, tetrisp2_rot_map>(offset, data, mem_mask);
}
void rocknms_sub_fg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<rocknms_sub_fg_ram, rocknms_sub_fg_map>(offset, data, mem_mask);
}
void rocknms_sub_bg_ram_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<rocknms_sub_bg_ram, rocknms_sub_bg_map>(offset, data, mem_mask);
}
void rocknms_sub_rot_ram_w(u32 offset, u16 data, u16 mem_mask) {
    layer_ram_w<rocknms_sub_rot_ram, rocknms_sub_rot_map>(offset, data, mem_mask);
}

void tetrisp2_palette_w(u32 offset, u16 data, u16 mem_mask) {
    palette_w<tetrisp2_palette_ram, 0>(offset, data, mem_mask);
}
void rocknms_sub_palette_w(u32 offset, u16 data, u16 mem_mask) {
    palette_w<rocknms_sub_palette_ram, 0x8000>(offset, data, mem_mask);
}

// Tetris Plus 2 writes a byte to both halves at once; a write of the low byte alone is lost.
u16 tetrisp2_priority_r(u32 offset, u16) { return tetrisp2_priority_ram[offset]; }
void tetrisp2_priority_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask & 0xff00) return;
    tetrisp2_priority_ram[offset] = u16(data | data >> 8);
}

void rockn_priority_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask & 0xff00) return;
    combine_data(tetrisp2_priority_ram[offset], data, mem_mask);
}

u16 rocknms_sub_priority_r(u32 offset, u16) { return rocknms_sub_priority_ram[offset]; }
void rocknms_sub_priority_w(u32 offset, u16 data, u16 mem_mask) {
    if (mem_mask & 0xff00) return;
    combine_data(rocknms_sub_priority_ram[offset], data, mem_mask);
}

bool tetrisp2_start_video() { return start_video(64, 64); }
bool rockn_start_video() { return start_video(256, 16); }

bool rocknms_start_video() {
    if (!start_video(256, 16)) return false;
    rocknms_main_bitmap =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return rocknms_main_bitmap && make_sub_layers();
}

// --- Sprites ------------------------------------------------------------------------------------

namespace {

bool flipped() { return bit(tetrisp2_registers.tetrisp2_sysregs[0], 1); }

// Where a bitmap's pixels lie from one corner of an area on, for steps along the game's x and y.
struct Walk {
    std::ptrdiff_t first;
    std::ptrdiff_t x_step;
    std::ptrdiff_t y_step;
};

Walk walk_of(const Bitmap& bitmap, const Rectangle& area) {
    const u32 orientation = Machine->orientation;
    const auto at = [&](int x, int y) {
        const Point p = physical_point(bitmap, orientation, {x, y});
        return std::ptrdiff_t{p.y} * bitmap.row_pixels + p.x;
    };
    const std::ptrdiff_t first = at(area.min_x, area.min_y);
    return {first, at(area.min_x + 1, area.min_y) - first, at(area.min_x, area.min_y + 1) - first};
}

// The pixels of a run along one row of a tile, all of them open: each opaque one takes its pen
// and, when `Marked`, the mark. Gives a bit for each pixel settled, from the run's first, gathered
// apart from the word of the row that they go into so that no pixel waits on the one before.
template <typename Pixel, bool Marked>
u32 settle_run(const u8* value, std::ptrdiff_t value_step, int run, const u32* colors,
               size_t color_count, Pixel* pen, std::ptrdiff_t pen_step, u8* mark,
               std::ptrdiff_t mark_step, u8 priority) {
    u32 settled = 0;
    for (int i = 0; i < run; ++i, value += value_step, pen += pen_step) {
        const u8 v = *value;
        if (v == 0 || v >= color_count) continue;
        *pen = Pixel(colors[v]);
        if constexpr (Marked) mark[i * mark_step] = priority;
        settled |= 1u << i;
    }
    return settled;
}

// A whole row of a tile, all of it open, in colours that no value of a byte passes the end of:
// each pixel keeps its pen or takes the sprite's without a branch, as which of them are clear
// falls too raggedly for the host to foretell.
template <typename Pixel, bool Marked>
u32 settle_eight(const u8* value, std::ptrdiff_t value_step, const u32* colors, Pixel* pen,
                 std::ptrdiff_t pen_step, u8* mark, std::ptrdiff_t mark_step, u8 priority) {
    u32 settled = 0;
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        const u8 v = value[i * value_step];
        const bool shows = v != 0;
        Pixel& p = pen[i * pen_step];
        p = shows ? Pixel(colors[v]) : p;
        if constexpr (Marked) {
            u8& m = mark[i * mark_step];
            m = shows ? priority : m;
        }
        settled |= u32{shows} << i;
    }
    return settled;
}

// One sprite, a window on a page of 8x8 tiles whose numbers run on from row to row. Its opaque
// pixels that are still open take its pen in `bitmap` and, when `Marked`, 1 + its priority in
// `priority_map`, and are settled; `open` is in the game's coordinates.
template <typename Pixel, bool Marked>
void draw_window(Bitmap* bitmap, OpenPixels& open, const GraphicsElement& gfx,
                 const Rectangle& area, int x, int y, u32 tx, u32 ty, u32 w, u32 h, u32 page,
                 u32 color, bool flip_x, bool flip_y, u8 priority) {
    if (gfx.element_count == 0) return;
    const Walk to_pen = walk_of(*bitmap, area), to_mark = walk_of(*priority_map, area);
    Pixel* const pens = static_cast<Pixel*>(bitmap->pixels);
    u8* const marks = static_cast<u8*>(priority_map->pixels);
    const std::span<const u32> colors = gfx.colortable.subspan(
        std::min<size_t>(gfx.colortable.size(), size_t{color % u32(gfx.total_colors)} * 256));
    const size_t row_stride = size_t(gfx.row_stride);
    // A tile's stored rows are the game's rows where they are the bitmap's on an upright screen,
    // or its columns on a turned one.
    const bool game_rows = gfx.swapped() == bool(Machine->orientation & ORIENT_SWAP_XY);
    const size_t along_u = game_rows ? 1 : row_stride, along_v = game_rows ? row_stride : 1;
    const std::span<const u8> stored = gfx.element_pixels;
    const size_t color_count = colors.size();
    const int u_step = flip_x ? -1 : 1;
    const std::ptrdiff_t value_step = u_step * std::ptrdiff_t(along_u);
    const u32 u_first = tx + u32(flip_x ? x + int(w) - 1 - area.min_x : area.min_x - x);
    for (int ly = area.min_y; ly <= area.max_y; ++ly) {
        if (!open.row_open(ly)) continue;
        const u32 v = ty + u32(flip_y ? y + int(h) - 1 - ly : ly - y);
        const u32 row_tiles = page * 1024 + (v >> 3) * 32;
        const std::ptrdiff_t row = ly - area.min_y;
        Pixel* const pen_row = pens + to_pen.first + row * to_pen.y_step;
        u8* const mark_row = marks + to_mark.first + row * to_mark.y_step;
        const size_t row_in_tile = (v & 7) * along_v;
        // The tile of the last pixel looked at; the next is mostly the same or a neighbour.
        u32 tile = ~0u, index = 0;
        const u8* element = nullptr;
        // The row of the tile of the window's column u, or null.
        const auto element_of = [&](u32 u) {
            if ((u >> 3) != tile) {
                const u32 next = u >> 3;
                const u32 count = gfx.element_count;
                index = tile != ~0u && next == tile + 1 ? (index + 1 == count ? 0 : index + 1)
                                                        : (row_tiles + next) % count;
                tile = next;
                const size_t start = size_t{index} * size_t(gfx.element_stride);
                element = start + 8 * row_stride <= stored.size() ? &stored[start + row_in_tile]
                                                                  : nullptr;
            }
            return element;
        };
        // Whether the pixel of that value settles; it then takes pen and mark.
        const auto settles = [&](u8 value, Pixel* pen, u8* mark) {
            if (value == 0 || value >= color_count) return false;
            *pen = Pixel(colors[value]);
            if constexpr (Marked) *mark = priority;
            return true;
        };
        for (int word = area.min_x / 64; word <= area.max_x / 64; ++word) {
            const u64 span = span_bits(word, area.min_x, area.max_x);
            const u64 open_bits = open.word(ly, word) & span;
            if (!open_bits) continue;
            u64 settled = 0;
            if (open_bits == span) {
                // All open: along the run a tile at a time, as a plain draw goes.
                const int from = std::max(area.min_x, word * 64);
                const int last = std::min(area.max_x, word * 64 + 63);
                const std::ptrdiff_t column = from - area.min_x;
                u32 u = u_first + u32(column * u_step);
                Pixel* pen = pen_row + column * to_pen.x_step;
                u8* mark = mark_row + column * to_mark.x_step;
                for (int lx = from; lx <= last;) {
                    const int in_tile = u_step > 0 ? 8 - int(u & 7) : int(u & 7) + 1;
                    const int run = std::min(in_tile, last - lx + 1);
                    if (const u8* row_of_tile = element_of(u)) {
                        const u8* const value = row_of_tile + (u & 7) * along_u;
                        const u32 taken =
                            run == 8 && color_count >= 256
                                ? settle_eight<Pixel, Marked>(value, value_step, colors.data(), pen,
                                                              to_pen.x_step, mark, to_mark.x_step,
                                                              priority)
                                : settle_run<Pixel, Marked>(value, value_step, run, colors.data(),
                                                            color_count, pen, to_pen.x_step, mark,
                                                            to_mark.x_step, priority);
                        settled |= u64{taken} << (lx - word * 64);
                    }
                    pen += run * to_pen.x_step;
                    mark += run * to_mark.x_step;
                    lx += run;
                    u += u32(run * u_step);
                }
            } else {
                for (u64 bits = open_bits; bits; bits &= bits - 1) {
                    const std::ptrdiff_t column = word * 64 + std::countr_zero(bits) - area.min_x;
                    const u32 u = u_first + u32(column * u_step);
                    const u8* const row_of_tile = element_of(u);
                    if (row_of_tile &&
                        settles(row_of_tile[(u & 7) * along_u], pen_row + column * to_pen.x_step,
                                mark_row + column * to_mark.x_step)) {
                        settled |= bits & -bits;
                    }
                }
            }
            if (settled) open.settle(ly, word, settled);
        }
    }
}

constexpr Rectangle nowhere{0, -1, 0, -1};

// A sprite entry as the screen shows it.
struct PlacedSprite {
    Rectangle area;  // what it covers of the clip, maybe nothing
    int x;
    int y;
    bool flip_x;
    bool flip_y;
};

template <typename Entry>
PlacedSprite place_sprite(const Entry& sprite, const Rectangle& clip, bool flip) {
    const u16 attributes = sprite[0];
    const int w = (sprite[3] & 0xff) + 1, h = (sprite[3] >> 8) + 1;
    PlacedSprite placed{nowhere, sign_extend(sprite[5], 11), sign_extend(sprite[4], 10),
                        bit(attributes, 0), bit(attributes, 1)};
    if (flip) {
        placed = {nowhere, clip.max_x + 1 - placed.x - w, clip.max_y + 1 - placed.y - h,
                  !placed.flip_x, !placed.flip_y};
    }
    if (bit(attributes, 2)) {
        placed.area = clip.intersect({placed.x, placed.x + w - 1, placed.y, placed.y + h - 1});
    }
    return placed;
}

// When `marked`, `priority_map` ends with 1 + the priority of the topmost sprite at each of their
// pixels. The first entry lies on top: the list is drawn from it on, each pixel settled by the
// first sprite whose pixel there is opaque, which gives the picture of drawing every entry from
// the last up, while a sprite whose pixels are all settled costs only a look at the bits of those
// still open.
OpenPixels open_pixels;

void tetrisp2_draw_sprites(Bitmap* bitmap, const Rectangle* clip, const MappedRam<u16>& ram,
                           int set, bool flip, bool marked) {
    const GraphicsElement* gfx = Machine->gfx[size_t(set)];
    const Rectangle bounds = bitmap_logical_bounds(*bitmap);
    const Rectangle screen = clip->intersect(bounds);
    OpenPixels& open = open_pixels;
    open.open(bounds.width(), bounds.height(), screen);
    walk_sprites<8>(ram.span(), [&](auto sprite) {
        if (open.count() == 0) return;
        const PlacedSprite placed = place_sprite(sprite, screen, flip);
        if (placed.area.empty() || !open.any(placed.area)) return;
        const u16 attributes = sprite[0];
        with_pixel_type(bitmap->depth, [&](auto pixel) {
            const auto draw =
                marked ? draw_window<decltype(pixel), true> : draw_window<decltype(pixel), false>;
            draw(bitmap, open, *gfx, placed.area, placed.x, placed.y, sprite[1] & 0xffu,
                 sprite[1] >> 8u, (sprite[3] & 0xffu) + 1, (sprite[3] >> 8) + 1u, sprite[2] & 0x7fu,
                 sprite[2] >> 12, placed.flip_x, placed.flip_y, u8(bits(attributes, 4, 4) + 1));
        });
    });
}

void copy_physical(Bitmap* dest, const Bitmap* source) {
    for (int y = 0; y < dest->height; ++y) {
        std::memcpy(dest->row<u8>(y), source->row<u8>(y), size_t(dest->width));
    }
}

void set_scrolls(const Tetrisp2Screen& screen, int bg_x, int bg_y, int rot_dx, int rot_dy) {
    tilemap_set_row_xscroll(screen.bg, 0, bg_x);
    tilemap_set_col_yscroll(screen.bg, 0, bg_y);
    tilemap_set_row_xscroll(screen.fg, 0, screen.fg_scroll[2]);
    tilemap_set_col_yscroll(screen.fg, 0, screen.fg_scroll[5]);
    tilemap_set_row_xscroll(screen.rot, 0, screen.rot_regs[0] + rot_dx);
    tilemap_set_col_yscroll(screen.rot, 0, screen.rot_regs[2] + rot_dy);
}

// Whether the sprite pixel of that priority shows over the layers marked there.
template <typename Pixel>
void compose(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = bitmap_physical_area(*bitmap, clip);
    const MappedRam<u16>& table = tetrisp2_priority_ram;
    for (int y = area.min_y; y <= area.max_y; ++y) {
        const u8* sprites = tetrisp2_sprite_pri_bitmap->row<u8>(y);
        const u8* layers = priority_map->row<u8>(y);
        const Pixel* source = tetrisp2_sprite_bitmap->row<Pixel>(y);
        Pixel* dest = bitmap->row<Pixel>(y);
        for (int x = area.min_x; x <= area.max_x; ++x) {
            const u32 s = sprites[x];
            if (s == 0) continue;
            const u32 address = 0x0a00 | ((~u32(layers[x]) << 8) & 0x1500) | ((s - 1) << 4);
            if ((table[address / 2] & 0x38) == 0) dest[x] = source[x];
        }
    }
}

}  // namespace

void tetrisp2_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    const Tetrisp2Screen screen = main_screen();
    const bool flip = flipped();
    bitmap_fill(bitmap, Machine->pens[0], clip);
    bitmap_fill(tetrisp2_sprite_bitmap, Machine->pens[0], clip);
    bitmap_fill(tetrisp2_sprite_pri_bitmap, 0, clip);
    bitmap_fill(priority_map, 0, clip);
    if (int(flip) != applied_flip) {
        tilemap_set_flip_flags(ALL_TILEMAPS, flip ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
        applied_flip = flip;
    }

    set_scrolls(screen, screen.bg_scroll[0] + screen.bg_scroll[2] + 0x14,
                screen.bg_scroll[5] + screen.bg_scroll[3], flip ? -0x53f : -0x400,
                flip ? -0x4df : -0x400);

    tetrisp2_draw_sprites(tetrisp2_sprite_bitmap, clip, screen.sprite_ram, main_sets.sprites, flip,
                          true);
    copy_physical(tetrisp2_sprite_pri_bitmap, priority_map);
    bitmap_fill(priority_map, 0, clip);

    // Which of the three layers lies at the back, in the middle and in front.
    const bool p = u8(tetrisp2_priority_ram[0x1580]) == 0x34;
    const bool q = u8(tetrisp2_priority_ram[0x1700]) == 0x34;
    const bool r = u8(tetrisp2_priority_ram[0x1d00]) == 0x0c;
    const int rot_place = (p ? 0 : 1) + (r ? 0 : 1);
    const int bg_place = (q ? 0 : 1) + (r ? 1 : 0);
    const int fg_place = (p ? 1 : 0) + (q ? 1 : 0);
    for (int place = 0; place < 3; ++place) {
        if (rot_place == place) {
            tilemap_render(bitmap, clip, screen.rot, 0, 4);
        } else if (bg_place == place) {
            tilemap_render(bitmap, clip, screen.bg, 0, 1);
        } else if (fg_place == place) {
            tilemap_render(bitmap, clip, screen.fg, 0, 0x10);
        }
    }

    with_pixel_type(bitmap->depth, [&](auto pixel) { compose<decltype(pixel)>(bitmap, clip); });
}

// The upper screen is the second CPU's, the lower one the main CPU's. Each draws its layers in a
// fixed order with the sprites over them all; nothing reads the sprites' priorities there.
void rocknms_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    constexpr int screen_height = 224;
    const Rectangle upper = clip->intersect({0, 319, 0, screen_height - 1});
    const Rectangle lower = clip->intersect({0, 319, screen_height, 2 * screen_height - 1});
    // Where the lower screen's own lines are drawn before they are moved down.
    const Rectangle lower_source = {lower.min_x, lower.max_x, lower.min_y - screen_height,
                                    lower.max_y - screen_height};

    const auto draw = [](Bitmap* dest, const Rectangle& area, const Tetrisp2Screen& screen,
                         int sprite_set) {
        if (area.empty()) return;
        bitmap_fill(dest, Machine->pens[0], &area);
        set_scrolls(screen, screen.bg_scroll[2], screen.bg_scroll[5], 0x400, 0x400);
        tilemap_render(dest, &area, screen.rot, 0, 0);
        tilemap_render(dest, &area, screen.bg, 0, 0);
        tilemap_render(dest, &area, screen.fg, 0, 0);
        tetrisp2_draw_sprites(dest, &area, screen.sprite_ram, sprite_set, false, false);
    };
    draw(bitmap, upper, sub_screen(), sub_sets.sprites);
    draw(rocknms_main_bitmap, lower_source, main_screen(), main_sets.sprites);
    if (!lower.empty())
        copybitmap(bitmap, rocknms_main_bitmap, false, false, 0, screen_height, &lower,
                   DRAW_OPAQUE);
}

}  // namespace vesk
