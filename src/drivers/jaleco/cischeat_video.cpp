// The Cisco Heat family video. The tile layers are those of the Mega System 1. Each road layer is
// 256 lines, each line a row of 16 elements of 64x1 pixels that either scrolls (Big Run, Cisco
// Heat) or is zoomed about the screen's middle (F1 Grand Prix Star). Sprites are grids of up to
// 16x16 tiles, each tile zoomed to the size the entry gives, or drawn as a shadow.
#include "drivers/jaleco/cischeat_video.h"

#include "drivers/jaleco/megasys1_video.h"
#include "video/open_pixels.h"
#include "video/orientation.h"

namespace vesk {

std::array<MappedRam<u16>, 2> cischeat_road_ram;

namespace {

constexpr int sprite_set = 3;
constexpr int road_set = 4;  // and 5 for road 1

void set_pen_modes() {
    pen_drawmode_table.fill(PENMODE_NORMAL);
    pen_drawmode_table[0] = PENMODE_SHADOW;
    pen_drawmode_table[15] = PENMODE_SKIP;
}

// --- Palette ------------------------------------------------------------------------------------

// Where a board lays its colours in the palette RAM: words `first` to `last` are colours from
// `color` on.
struct ColourWindow {
    u32 first;
    u32 last;
    u32 color;
};

// Four bits of each gun, and a fifth below them.
u8 gun(u16 word, unsigned high, unsigned low) {
    return u8((bits(word, high, 4) << 1 | bit(word, low)) << 3);
}

template <const auto& Windows>
void colour_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    const u16 word = paletteram16[offset];
    for (const ColourWindow& window : Windows) {
        if (offset < window.first || offset > window.last) continue;
        palette_set_color(window.color + offset - window.first, gun(word, 12, 3), gun(word, 8, 2),
                          gun(word, 4, 1));
        return;
    }
}

constexpr ColourWindow bigrun_windows[] = {{0x0700, 0x07ff, 0x000},
                                           {0x0b00, 0x0bff, 0x100},
                                           {0x0c00, 0x17ff, 0x200},
                                           {0x1b00, 0x1bff, 0xe00}};
constexpr ColourWindow cischeat_windows[] = {{0x0e00, 0x0fff, 0x000},
                                             {0x1600, 0x17ff, 0x200},
                                             {0x3600, 0x37ff, 0x400},
                                             {0x1c00, 0x1fff, 0x600},
                                             {0x2400, 0x2fff, 0xa00}};
constexpr ColourWindow f1gpstar_windows[] = {{0x0f00, 0x0fff, 0x000},
                                             {0x1700, 0x17ff, 0x100},
                                             {0x3700, 0x37ff, 0x200},
                                             {0x1c00, 0x1fff, 0x300},
                                             {0x2400, 0x2fff, 0x700}};
constexpr ColourWindow scudhamm_windows[] = {
    {0x0f00, 0x0fff, 0x000}, {0x2700, 0x27ff, 0x100}, {0x1800, 0x1fff, 0x200}};

// --- Roads --------------------------------------------------------------------------------------

// A line's entry of four words.
u16 road_word(int road, int line, u32 word) {
    return cischeat_road_ram[size_t(road)][u32(line) * 4 + word];
}

struct ClassRange {
    u32 low;
    u32 high;
};

ClassRange classes(u32 a, u32 b, u32 mask, unsigned shift) {
    return {(std::min(a, b) & mask) << shift, (std::max(a, b) & mask) << shift};
}

// Each line scrolls along its row of 1024 pixels, which wraps.
void cischeat_road_flat(Bitmap* bitmap, const Rectangle* clip, int road, u32 a, u32 b,
                        DrawMode mode) {
    const GraphicsElement* gfx = Machine->gfx[size_t(road_set + road)];
    if (!gfx || gfx->element_count == 0 || gfx->total_colors == 0) return;
    const ClassRange range = classes(a, b, 7, 8);
    const size_t along = gfx->swapped() ? size_t(gfx->row_stride) : 1;
    std::array<u8, 1024> pixels;
    const int width = std::min(clip->width(), int(pixels.size()));
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u16 attributes = road_word(road, y, 2);
        const u32 line_class = attributes & 0x700u;
        if (line_class < range.low || line_class > range.high) continue;
        const u32 row = u32(road_word(road, y, 0)) * 16;
        const u32 xs = road_word(road, y, 1) & 0x3ffu;
        // A run of pixels from one element at a time.
        for (int i = 0; i < width;) {
            const u32 at = (xs + u32(clip->min_x + i)) % 1024;
            const int run = std::min(int(64 - at % 64), width - i);
            const std::span<u8> stored = gfx->pixels_of((row + at / 64) % gfx->element_count);
            u8* const out = &pixels[size_t(i)];
            if (stored.empty()) {
                std::fill_n(out, run, u8{15});
            } else {
                const u8* const element = &stored[(at % 64) * along];
                for (int k = 0; k < run; ++k) out[k] = element[size_t(k) * along];
            }
            i += run;
        }
        const std::span<const u32> pens = gfx->colortable.subspan(
            size_t(attributes % u32(gfx->total_colors)) * size_t(gfx->pens_per_color),
            size_t(gfx->pens_per_color));
        bitmap_draw_row8(bitmap, clip->min_x, y, std::span(pixels).first(size_t(width)), pens,
                         mode == DRAW_OPAQUE ? NO_TRANSPARENCY : 15);
    }
}

// Each line's 16 elements are spread from its x by its zoom; each is drawn a little wider than
// its step, so that neighbours overlap by a pixel and leave no gap. A line is put together whole
// and then drawn, later elements over earlier ones.
void f1gpstar_road_zoom(Bitmap* bitmap, const Rectangle* clip, int road, u32 a, u32 b) {
    const GraphicsElement* gfx = Machine->gfx[size_t(road_set + road)];
    if (!gfx || gfx->element_count == 0 || gfx->total_colors == 0) return;
    const ClassRange range = classes(a, b, 7, 12);
    const size_t along = gfx->swapped() ? size_t(gfx->row_stride) : 1;
    constexpr u8 clear = 15;
    std::array<u8, 1024> pixels;
    const int width = std::min(clip->width(), int(pixels.size()));
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        const u16 place = road_word(road, y, 0);
        if ((place & 0x7000u) < range.low || (place & 0x7000u) > range.high) continue;
        const i64 zoom = (road_word(road, y, 1) & 0x3ff) + 1;
        const i64 step = zoom << 13;
        // Each element is zoomed as any drawing of one is: its width rounded to the nearest
        // pixel, and its pixels read at even steps across it.
        const i64 drawn_width = (64 * (zoom * 128 + 0x400) + 0x8000) >> 16;
        const i64 source_step = (i64{64} << 16) / drawn_width;
        const u32 color = road_word(road, y, 2) >> 8;
        u32 code = u32(road_word(road, y, 3)) * 16;
        std::fill_n(pixels.begin(), width, clear);
        i64 x = (i64{0x400 - (place & 0x7ff)} << 16) - (zoom << 16);
        for (int element = 0; element < 16 && x <= i64{clip->max_x} << 16; ++element) {
            const i64 left = x / 0x10000;
            const std::span<u8> stored = gfx->pixels_of(code % gfx->element_count);
            const i64 from = std::max<i64>(left, clip->min_x);
            const i64 to = std::min<i64>(left + drawn_width - 1, clip->min_x + width - 1);
            for (i64 px = from; !stored.empty() && px <= to; ++px) {
                const u8 value = stored[size_t(((px - left) * source_step) >> 16) * along];
                if (value != clear) pixels[size_t(px - clip->min_x)] = value;
            }
            if (code++ % 16 == 15) break;
            x += step;
        }
        const std::span<const u32> pens = gfx->colortable.subspan(
            size_t(color % u32(gfx->total_colors)) * size_t(gfx->pens_per_color),
            size_t(gfx->pens_per_color));
        bitmap_draw_row8(bitmap, clip->min_x, y, std::span(pixels).first(size_t(width)), pens,
                         clear);
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// The place of a sprite's grid of tiles: its top left corner and the pitch of its tiles, in
// 16.16 fixed point, and the scale each tile is drawn at.
struct SpriteGrid {
    i64 x0;
    i64 y0;
    i64 x_pitch;
    i64 y_pitch;
    int x_scale;
    int y_scale;
    int across;
    int down;
    bool flip_x;
    bool flip_y;
};

// A size in eighths of a pixel for each 16-pixel tile, as a scale; sizes that are not whole
// pixels are widened a little.
int scale_of(u32 size) { return int(size << 9) + ((size & 0x7f) != 0 ? 0x1000 : 0); }

// Where a tile of the grid lies, truncated toward zero as the board does.
i64 tile_x(const SpriteGrid& grid, int column) {
    return (grid.x0 + column * grid.x_pitch) / 0x10000;
}
i64 tile_y(const SpriteGrid& grid, int row) { return (grid.y0 + row * grid.y_pitch) / 0x10000; }

// Whether the place of rows `first` to `last` of the grid, a pixel wider on every side than
// their tiles draw, still has pixels open; a grid or a row of it wholly behind the sprites before
// it is passed over.
bool reaches_open(const OpenPixels& open, const Bitmap& bitmap, const SpriteGrid& grid, int first,
                  int last) {
    const auto side = [](int scale) { return ((i64{scale} * 16 + 0x8000) >> 16) + 2; };
    const auto tame = [](i64 v) { return int(std::clamp<i64>(v, -0x8000, 0x8000)); };
    const i64 left = tile_x(grid, 0) - 1, top = tile_y(grid, first) - 1;
    const i64 width = tile_x(grid, grid.across - 1) - left + side(grid.x_scale);
    const i64 height = tile_y(grid, last) - top + side(grid.y_scale);
    const Placement placed =
        place(bitmap, Machine->orientation, {tame(left), tame(top)},
              Machine->orientation & ORIENT_SWAP_XY ? tame(height) : tame(width),
              Machine->orientation & ORIENT_SWAP_XY ? tame(width) : tame(height));
    return open.any(placed.within(open.area()));
}

// Later entries lie over earlier ones. The list is drawn from the last entry back, and each tile
// of a sprite from the last drawn back: the first opaque pixel to reach a pixel settles it, and
// a shadow over a pixel still open darkens what settles there later, or the picture under the
// sprites. That is the picture that drawing every entry in order gives, but a run, a row, a tile
// or a sprite that finds its pixels settled costs only a look at the bits of those still open.
// `open` holds the pixels left to settle; without `draw` they are settled and nothing is drawn.
template <typename Decode>
void settle_sprite_list(Bitmap* bitmap, const Rectangle* clip, u32 a, u32 b, Decode decode,
                        OpenPixels& open, bool draw) {
    const GraphicsElement* gfx = Machine->gfx[sprite_set];
    const ClassRange range = classes(a & 15, b & 15, 15, 8);
    constexpr u32 entries = 256;
    const auto tile = draw ? drawgfxzoom_open : drawgfxzoom_cover;
    for (u32 n = entries; n-- > 0 && open.count() > 0;) {
        std::array<u16, 8> s{};
        for (u32 w = 0; w < 8; ++w) s[w] = megasys1_sprite_word(n * 8 + w);
        if (bit(s[0], 12)) continue;
        const u32 sprite_class = s[7] & 0x700u;
        if (sprite_class < range.low || sprite_class > range.high) continue;
        SpriteGrid grid{};
        if (!decode(s, grid) || !reaches_open(open, *bitmap, grid, 0, grid.down - 1)) continue;
        const bool shadow = bit(s[7], 12);
        // The code runs on from tile to tile, row by row.
        for (int row = grid.down; row-- > 0;) {
            const int place_row = grid.flip_y ? grid.down - 1 - row : row;
            const i64 y = tile_y(grid, place_row);
            if (y > clip->max_y || y < clip->min_y - 0x400 ||
                (grid.down > 1 && !reaches_open(open, *bitmap, grid, place_row, place_row))) {
                continue;
            }
            for (int col = grid.across; col-- > 0;) {
                const int place_col = grid.flip_x ? grid.across - 1 - col : col;
                const i64 x = tile_x(grid, place_col);
                if (x > clip->max_x || x < clip->min_x - 0x400) continue;
                tile(open, bitmap, gfx, s[6] + u32(row * grid.across + col), s[7] & 0x7fu,
                     grid.flip_x, grid.flip_y, int(x), int(y), shadow ? DRAW_PEN_TABLE : DRAW_PEN,
                     15, grid.x_scale, grid.y_scale);
            }
        }
    }
    if (draw) drawgfx_open_shadows(bitmap, open);
}

// A grid of tiles from word 0, each of the sizes given (in eighths of a pixel) and drawn from its
// top left corner, in 16.16 fixed point.
bool grid_of(u16 counts, u32 x_size, u32 y_size, i64 x0, i64 y0, bool flip_x, bool flip_y,
             SpriteGrid& grid) {
    if (x_size < 8 || y_size < 8) return false;
    grid = {.x0 = x0,
            .y0 = y0,
            .x_pitch = i64{x_size} << 13,
            .y_pitch = i64{y_size} << 13,
            .x_scale = scale_of(x_size),
            .y_scale = scale_of(y_size),
            .across = (counts & 15) + 1,
            .down = ((counts >> 4) & 15) + 1,
            .flip_x = flip_x,
            .flip_y = flip_y};
    return true;
}

// Sizes in words 1 and 2, the left edge in word 3 and the bottom edge in word 4.
bool cischeat_sprite(const std::array<u16, 8>& s, SpriteGrid& grid) {
    if (!grid_of(s[0], s[1] & 0x1ffu, s[2] & 0x1ffu, i64{sign_extend(s[3], 10)} * 0x10000, 0,
                 bit(s[1], 12), bit(s[2], 12), grid)) {
        return false;
    }
    grid.y0 = i64{sign_extend(s[4], 10)} * 0x10000 - grid.y_pitch * grid.down;
    return true;
}

// Both sizes in word 1, the left edge in word 2 and the top edge in word 3.
bool bigrun_sprite(const std::array<u16, 8>& s, SpriteGrid& grid) {
    return grid_of(s[0], s[1] & 0xffu, s[1] >> 8u, i64{sign_extend(s[2], 9)} * 0x10000,
                   i64{sign_extend(s[3], 9)} * 0x10000, bit(s[2], 12), bit(s[3], 12), grid);
}

// A group of sprite classes is drawn at one depth of the screen. Whatever lies under a pixel
// that a nearer group settles is drawn over by that group, the layers and roads between them and
// the farther groups alike: a board with several groups first works out which pixels the nearer
// ones settle (`cover_objects`, the front group first, each adding to what the ones in front of
// it settled), and then draws each group only where the groups in front of it leave it open.
void open_under(Bitmap* bitmap, const Rectangle* clip, OpenPixels& open, const OpenPixels* nearer) {
    open.open(bitmap->width, bitmap->height, bitmap_physical_area(*bitmap, clip));
    if (nearer) open.hide(*nearer);
}

void cover_objects(Bitmap* bitmap, const Rectangle* clip, u32 a, u32 b, OpenPixels& settled,
                   const OpenPixels* nearer = nullptr) {
    open_under(bitmap, clip, settled, nearer);
    settle_sprite_list(bitmap, clip, a, b, cischeat_sprite, settled, false);
}

OpenPixels open_pixels;

void cischeat_objects_draw(Bitmap* bitmap, const Rectangle* clip, u32 a, u32 b,
                           const OpenPixels* nearer = nullptr) {
    open_under(bitmap, clip, open_pixels, nearer);
    settle_sprite_list(bitmap, clip, a, b, cischeat_sprite, open_pixels, true);
}

void bigrun_objects_draw(Bitmap* bitmap, const Rectangle* clip, u32 a, u32 b) {
    open_under(bitmap, clip, open_pixels, nullptr);
    settle_sprite_list(bitmap, clip, a, b, bigrun_sprite, open_pixels, true);
}

// What the nearer groups of sprites settle: the front one alone, and the two in front.
OpenPixels front_settled, front_two_settled;

// --- Screens ------------------------------------------------------------------------------------

void layer(Bitmap* bitmap, const Rectangle* clip, int n) {
    if (Tilemap* tilemap = megasys1_layer(n)) tilemap_render(bitmap, clip, tilemap, 0, 0);
}

// No register of these boards sets the active layers: every part is drawn where it exists.
void begin_screen(Bitmap* bitmap, const Rectangle* clip, u16 active_layers = 0x3f) {
    megasys1_video.megasys1_active_layers = active_layers;
    megasys1_set_layer_scrolls();
    bitmap_fill(bitmap, Machine->pens[0], clip);
}

}  // namespace

bool cischeat_open_video() {
    const bool started = megasys1_start_video_for({.megasys1_color_bits = 5});
    set_pen_modes();
    return started;
}

bool f1gpstar_open_video() {
    const bool started = megasys1_start_video();
    set_pen_modes();
    return started;
}

bool bigrun_open_video() { return f1gpstar_open_video(); }

void bigrun_colour_ram_w(u32 offset, u16 data, u16 mem_mask) {
    colour_ram_w<bigrun_windows>(offset, data, mem_mask);
}
void cischeat_colour_ram_w(u32 offset, u16 data, u16 mem_mask) {
    colour_ram_w<cischeat_windows>(offset, data, mem_mask);
}
void f1gpstar_colour_ram_w(u32 offset, u16 data, u16 mem_mask) {
    colour_ram_w<f1gpstar_windows>(offset, data, mem_mask);
}
void scudhamm_colour_ram_w(u32 offset, u16 data, u16 mem_mask) {
    colour_ram_w<scudhamm_windows>(offset, data, mem_mask);
}

void bigrun_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    begin_screen(bitmap, clip);
    for (u32 c = 7; c >= 4; --c) {
        cischeat_road_flat(bitmap, clip, 0, c, c, DRAW_OPAQUE);
        cischeat_road_flat(bitmap, clip, 1, c, c, DRAW_PEN);
    }
    layer(bitmap, clip, 0);
    layer(bitmap, clip, 1);
    for (int c = 3; c >= 0; --c) {
        cischeat_road_flat(bitmap, clip, 0, u32(c), u32(c), DRAW_PEN);
        cischeat_road_flat(bitmap, clip, 1, u32(c), u32(c), DRAW_PEN);
    }
    bigrun_objects_draw(bitmap, clip, 0, 15);
    layer(bitmap, clip, 2);
}

void cischeat_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    begin_screen(bitmap, clip);
    cischeat_road_flat(bitmap, clip, 0, 5, 7, DRAW_OPAQUE);
    cischeat_road_flat(bitmap, clip, 1, 5, 7, DRAW_PEN);
    layer(bitmap, clip, 0);
    layer(bitmap, clip, 1);
    cover_objects(bitmap, clip, 0, 1, front_settled);
    cover_objects(bitmap, clip, 2, 2, front_two_settled, &front_settled);
    cischeat_objects_draw(bitmap, clip, 3, 15, &front_two_settled);
    cischeat_road_flat(bitmap, clip, 0, 1, 4, DRAW_PEN);
    cischeat_road_flat(bitmap, clip, 1, 1, 4, DRAW_PEN);
    cischeat_objects_draw(bitmap, clip, 2, 2, &front_settled);
    cischeat_road_flat(bitmap, clip, 0, 0, 0, DRAW_PEN);
    cischeat_road_flat(bitmap, clip, 1, 0, 0, DRAW_PEN);
    cischeat_objects_draw(bitmap, clip, 0, 1);
    layer(bitmap, clip, 2);
}

// The zoomed roads are always drawn transparent, road 1 before road 0.
void f1gpstar_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    const auto roads = [&](u32 a, u32 b) {
        f1gpstar_road_zoom(bitmap, clip, 1, a, b);
        f1gpstar_road_zoom(bitmap, clip, 0, a, b);
    };
    begin_screen(bitmap, clip);
    roads(6, 7);
    layer(bitmap, clip, 0);
    layer(bitmap, clip, 1);
    roads(1, 5);
    cover_objects(bitmap, clip, 0, 0, front_settled);
    cover_objects(bitmap, clip, 1, 1, front_two_settled, &front_settled);
    cischeat_objects_draw(bitmap, clip, 2, 15, &front_two_settled);
    roads(0, 0);
    cischeat_objects_draw(bitmap, clip, 1, 1, &front_settled);
    layer(bitmap, clip, 2);
    cischeat_objects_draw(bitmap, clip, 0, 0);
}

// No layer 1 and no roads.
void scudhamm_draw_screen(Bitmap* bitmap, const Rectangle* clip) {
    begin_screen(bitmap, clip, 0x0d);
    layer(bitmap, clip, 0);
    cischeat_objects_draw(bitmap, clip, 0, 15);
    layer(bitmap, clip, 2);
}

}  // namespace vesk
