// Kaneko's 16-bit video: each tile chip scrolls two 512x512 layers of 16x16 tiles, by 1/64 pixel
// and line by line; the sprite generator walks the whole of its list, and the first sprite drawn
// (the last in the list) keeps its pixels.
#include "drivers/kaneko/kaneko16_video.h"

#include <algorithm>
#include <array>
#include <vector>

#include "drivers/common/layer_picture.h"
#include "video/drawgfx.h"
#include "video/generic.h"

namespace vesk {
namespace {

constexpr int layer_a = 0;
constexpr int layer_b = 1;
constexpr u32 max_sprites = 1024;

enum ControlBits : u16 {
    A_LINE_SCROLL = 1 << 3,
    A_OFF = 1 << 4,
    FLIP_Y = 1 << 8,
    FLIP_X = 1 << 9,
    B_LINE_SCROLL = 1 << 11,
    B_OFF = 1 << 12,
};

struct {
    bool flip_x = false;
    bool flip_y = false;
    u16 hicolor_page = 0;
    u16 hicolor_aux = 0;
} video;

struct Sprite {
    u32 code = 0;
    u32 color = 0;
    int x = 0;
    int y = 0;
    int xoffs = 0;
    int yoffs = 0;
    bool flip_x = false;
    bool flip_y = false;
    u32 priority = 0;
};

Tilemap* layers[2][2];  // [chip][layer], kept for the graphics viewer
int chips = 0;

using Picture = LayerPicture<16>;
constexpr int layer_side = Picture::side_pixels;
Picture pictures[2][2];

// Where each layer's scroll puts it, as its chip's start gives it: the screen's pixel x shows the
// layer's pixel x + scroll - offset, or, flipped, the offset that goes with a flip.
struct Offsets {
    int x = 0;
    int x_if_flipped = 0;
    int y = 0;
    int y_if_flipped = 0;
};
Offsets offsets[2][2];
Bitmap* hicolor = nullptr;
std::vector<Sprite> sprites;

template <int Chip, int Layer>
void layer_tile(u32 index) {
    const MappedRam<u16>& ram = kaneko16_tiles[Chip][Layer];
    const u16 attr = ram[2 * index];
    tile_info_set(Chip + 1, ram[2 * index + 1], bits(attr, 2, 6),
                  tile_flips(bit(attr, 1), bit(attr, 0)));
    tile_info.priority = bits(attr, 8, 2);
}

constexpr tile_info_callback layer_tiles[2][2] = {{layer_tile<0, layer_a>, layer_tile<0, layer_b>},
                                                  {layer_tile<1, layer_a>, layer_tile<1, layer_b>}};

template <int Chip, int Layer>
void tiles_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = kaneko16_tiles[Chip][Layer][offset];
    const u16 old = word;
    combine_data(word, data, mem_mask);
    if (word == old) return;
    tilemap_dirty_tile(layers[Chip][Layer], (offset & 0x7ff) >> 1);
    pictures[Chip][Layer].mark((offset & 0x7ff) >> 1);
}

void dirty_all() {
    for (int chip = 0; chip < chips; ++chip) {
        for (Tilemap* layer : layers[chip]) tilemap_dirty_all(layer);
        for (Picture& picture : pictures[chip]) picture.mark_all();
    }
}

bool start_chip(int chip) {
    if (chip == 0) {
        layers[0][layer_a] =
            tilemap_new(layer_tile<0, layer_a>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
        layers[0][layer_b] =
            tilemap_new(layer_tile<0, layer_b>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    } else {
        layers[1][layer_a] =
            tilemap_new(layer_tile<1, layer_a>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
        layers[1][layer_b] =
            tilemap_new(layer_tile<1, layer_b>, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    }
    const int w = Machine->mdesc->screen_width;
    const int h = Machine->mdesc->screen_height;
    const Rectangle& visible = Machine->mdesc->initial_visible_area;
    const int dx = w == 256 ? 91 : w == 320 ? 51 : 0;
    const int height = visible.max_y - visible.min_y;
    const int dy = height == 223 ? -8 : height == 231 ? 8 : 0;
    for (int layer = 0; layer < 2; ++layer) {
        Tilemap* tilemap = layers[chip][layer];
        if (!tilemap) return false;
        const int extra = layer == layer_a ? 2 : 0;
        offsets[chip][layer] = {-dx - extra, dx + w - 1 + extra, -dy, dy + h - 1};
        tilemap_set_clear_pen(tilemap, 0);
        pictures[chip][layer].start();
    }
    chips = chip + 1;
    return true;
}

int wrap_side(i64 position) { return int((position % layer_side + layer_side) % layer_side); }

// Where a layer lies this frame, as its tilemap drawn with the chip's scrolls and flips shows it.
// The picture is mirrored by the flips; the screen's line y then shows the mirrored picture's row
// y - `origin_y`, along which its pixel x is that row's x - `origin_x(row)`, all round the layer.
struct LayerView {
    int chip;
    int layer;
    bool on;
    bool flip_x;
    bool flip_y;
    bool by_line;  // each of the layer's rows scrolled by its own line's entry
    int origin_y;
    int screen_width;

    int origin_x(int row) const {
        const Offsets& o = offsets[chip][layer];
        const u16 x = kaneko16_chip_regs[chip][u32(2 * layer)];
        // Where the picture is mirrored top to bottom, its rows take the scrolls backwards.
        const u32 scrolled = u32(flip_y ? layer_side - 1 - row : row);
        const int value =
            by_line ? u16(x + kaneko16_line_scroll[chip][u32(layer) * 0x800 + scrolled]) >> 6
                    : x >> 6;
        const i64 position = i64{flip_x ? o.x_if_flipped : o.x} - value;
        return wrap_side(flip_x ? screen_width - layer_side - position : position);
    }
};

LayerView view_of(int chip, int layer, const Rectangle& screen) {
    const u16 control = kaneko16_chip_regs[chip][4];
    LayerView view{chip,
                   layer,
                   !(control & (layer == layer_a ? A_OFF : B_OFF)),
                   bool(control & FLIP_X),
                   bool(control & FLIP_Y),
                   bool(control & (layer == layer_a ? A_LINE_SCROLL : B_LINE_SCROLL)),
                   0,
                   screen.width()};
    const Offsets& o = offsets[chip][layer];
    const i64 position = i64{view.flip_y ? o.y_if_flipped : o.y} -
                         (kaneko16_chip_regs[chip][u32(2 * layer + 1)] >> 6);
    view.origin_y = wrap_side(view.flip_y ? screen.height() - layer_side - position : position);
    return view;
}

// The `count` pixels of the screen's line y from x on, as the layer shows them.
void fetch_line(const LayerView& view, int y, int x, int count, u16* values, u8* keys) {
    const int row = wrap_side(y - view.origin_y);
    const int picture_row = view.flip_y ? layer_side - 1 - row : row;
    Picture& picture = pictures[view.chip][view.layer];
    const Picture::Pixels& side = picture.side(view.flip_x);
    const int first = wrap_side(x - view.origin_x(row));
    for (int i = 0; i < count;) {
        const int column = (first + i) & (layer_side - 1);
        const int run = std::min(count - i, layer_side - column);
        // The mirrored side's columns are the unflipped picture's from its far end.
        const int low = view.flip_x ? layer_side - column - run : column;
        picture.refresh(picture_row, low, low + run - 1, layer_tiles[view.chip][view.layer]);
        const size_t at = size_t(picture_row) * layer_side + size_t(column);
        std::copy_n(&side.values[at], run, values + i);
        std::copy_n(&side.keys[at], run, keys + i);
        i += run;
    }
}

// Lays the pixels of a layer's line that a draw takes over the line so far: all its opaque ones
// where `wanted` is 0, else those whose key is `wanted`, each marking the priority map with
// `mark`. Masks rather than branches: which pixels are taken is as good as random.
template <int Count>
void lay_pixels(const u16* values, const u8* keys, u8 wanted, u8 mark, int count,
                u16* __restrict line, u8* __restrict covered, u8* __restrict marks) {
    for (int i = 0; i < (Count ? Count : count); ++i) {
        const u8 key = keys[i];
        const u8 taken = u8(-u8((key != 0) & ((wanted == 0) | (key == wanted))));
        const u16 wide = u16(-u16(taken & 1));
        line[i] = u16((values[i] & wide) | (line[i] & ~wide));
        covered[i] |= taken;
        marks[i] |= u8(mark & taken);
    }
}

// The frame's lines as they are put together, sixteen of them at a time.
constexpr int group_lines = 16;
struct Lines {
    std::vector<u16> values;
    std::vector<u8> covered;
    std::vector<u8> marks;
    std::vector<u16> layer_values[2][2];
    std::vector<u8> layer_keys[2][2];
} lines;

// Puts a group of lines into the bitmap where a layer covers them, and their marks into the
// priority map, along the bitmap's rows whichever way it is turned.
template <typename Pixel>
void put_lines(Bitmap* bitmap, const Rectangle& clip, int top, int count) {
    const Raster raster = Raster::of(*bitmap);
    Pixel* const pens = static_cast<Pixel*>(bitmap->pixels);
    u8* const priorities = static_cast<u8*>(priority_map->pixels);
    const std::span<const u32> table = Machine->colortable_pens;
    const auto pen_of = [&](u16 value) {
        if constexpr (sizeof(Pixel) == 2) {
            return value;
        } else {
            return Pixel(wrapped(table, value));
        }
    };
    const std::ptrdiff_t width = clip.width();
    // The pixels of a run, `along` a line or `across` the lines, from `first` and `to` on.
    const auto put = [&](std::ptrdiff_t first, std::ptrdiff_t to, int run, std::ptrdiff_t along,
                         std::ptrdiff_t step) {
        for (int i = 0; i < run; ++i, first += along, to += step) {
            if (lines.covered[size_t(first)]) pens[to] = Pixel(pen_of(lines.values[size_t(first)]));
            priorities[to] = lines.marks[size_t(first)];
        }
    };
    if (raster.x_step == 1) {
        // Upright, a line goes into a row as it stands, sixteen pixels at a time.
        for (int j = 0; j < count; ++j) {
            const u16* const values = &lines.values[size_t(j * width)];
            const u8* const covered = &lines.covered[size_t(j * width)];
            const std::ptrdiff_t to = raster.at(clip.min_x, top + j);
            std::copy_n(&lines.marks[size_t(j * width)], width, priorities + to);
            in_blocks(int(width), [&]<int Count>(int i, int length) {
                for (int k = i; k < i + (Count ? Count : length); ++k) {
                    pens[to + k] = covered[k] ? Pixel(pen_of(values[k])) : pens[to + k];
                }
            });
        }
    } else if (raster.x_step == -1) {
        for (int j = 0; j < count; ++j)
            put(j * width, raster.at(clip.min_x, top + j), int(width), 1, raster.x_step);
    } else {
        for (int x = clip.min_x; x <= clip.max_x; ++x)
            put(x - clip.min_x, raster.at(x, top), count, width, raster.y_step);
    }
}

// The layers, each line put together in the order the chips draw them: the second chip's layers
// B then A whole, under everything; then for each of the four passes the first chip's B and A
// tiles of that pass's category, each marking the priority map with the pass's bit, which the
// sprites then look at.
void draw_layers(Bitmap* bitmap, const Rectangle& clip) {
    const Rectangle screen = bitmap_logical_bounds(*Machine->screen_bitmap);
    struct Draw {
        int chip;
        int layer;
        u8 wanted;
        u8 mark;
    };
    std::array<Draw, 12> draws;
    size_t draw_count = 0;
    std::array<LayerView, 4> views;
    size_t view_count = 0;
    for (int chip = chips; chip-- > 0;) {
        for (int layer : {layer_b, layer_a}) {
            const LayerView view = view_of(chip, layer, screen);
            if (view.on) views[view_count++] = view;
        }
    }
    const auto on = [&](int chip, int layer) {
        return std::ranges::any_of(std::span(views).first(view_count), [&](const LayerView& v) {
            return v.chip == chip && v.layer == layer;
        });
    };
    if (chips == 2) {
        for (int layer : {layer_b, layer_a}) {
            if (on(1, layer)) draws[draw_count++] = {1, layer, 0, 0};
        }
    }
    for (u32 pass = 0; pass < 4; ++pass) {
        const u8 wanted = u8((kaneko16_config.layer_order[pass] & 3) + 1);
        for (int layer : {layer_b, layer_a}) {
            if (on(0, layer)) draws[draw_count++] = {0, layer, wanted, u8(1u << pass)};
        }
    }

    const int width = clip.width();
    const size_t group = size_t(group_lines) * size_t(width);
    lines.values.resize(group);
    lines.covered.resize(group);
    lines.marks.resize(group);
    for (int top = clip.min_y; top <= clip.max_y; top += group_lines) {
        const int count = std::min(group_lines, clip.max_y - top + 1);
        for (int j = 0; j < count; ++j) {
            const size_t at = size_t(j) * size_t(width);
            u16* const values = &lines.values[at];
            u8* const covered = &lines.covered[at];
            u8* const marks = &lines.marks[at];
            std::fill_n(covered, width, 0);
            std::fill_n(marks, width, 0);
            for (const LayerView& view : std::span(views).first(view_count)) {
                std::vector<u16>& layer_values = lines.layer_values[view.chip][view.layer];
                std::vector<u8>& layer_keys = lines.layer_keys[view.chip][view.layer];
                layer_values.resize(size_t(width));
                layer_keys.resize(size_t(width));
                fetch_line(view, top + j, clip.min_x, width, layer_values.data(),
                           layer_keys.data());
            }
            for (const Draw& draw : std::span(draws).first(draw_count)) {
                const u16* const layer_values = lines.layer_values[draw.chip][draw.layer].data();
                const u8* const layer_keys = lines.layer_keys[draw.chip][draw.layer].data();
                in_blocks(width, [&]<int Count>(int i, int length) {
                    lay_pixels<Count>(layer_values + i, layer_keys + i, draw.wanted, draw.mark,
                                      length, values + i, covered + i, marks + i);
                });
            }
        }
        with_pixel_type(bitmap->depth,
                        [&](auto pixel) { put_lines<decltype(pixel)>(bitmap, clip, top, count); });
    }
}

// --- Sprites ------------------------------------------------------------------------------------

// The entry's words as attribute, code, x and y, with format 1's attribute moved to format 0's
// places.
struct Entry {
    u16 attr;
    u16 code;
    u16 x;
    u16 y;
};

Entry format_3_entry(u32 at) {
    const auto low = [&](u32 word) { return u16(kaneko16_spriteram[at + word] & 0xff); };
    const u16 a = low(3);
    const u16 code = u16(low(6) | low(7) << 8);
    const int x = int(low(4)) - (bit(a, 0) ? 256 : 0);
    const int y = int(low(5)) - (bit(a, 1) ? 256 : 0);
    // Priority 3, the colour, the relative bit; the flips ride in the code.
    const u16 attr = u16(0x300 | bits(a, 4, 4) << 2 | (bit(a, 2) ? 0x2000 : 0) | bit(code, 14) |
                         bit(code, 15) << 1);
    return {attr, code, u16(x * 64), u16(y * 64)};
}

// Every entry up to the end of the list is read; there is no end marker.
u32 read_sprites() {
    const int format = kaneko16_config.sprite_format;
    const u32 words = kaneko16_spriteram.count();
    const u32 stride = format == 2 ? 8 : format == 3 ? 8 : 4;
    const u32 first = format == 2 ? 4 : 0;
    const int min_y = Machine->visible_area.min_y;
    Sprite previous;
    int raw_x = 0;
    int raw_y = 0;
    u32 count = 0;
    for (u32 at = first; at < words && count < max_sprites; at += stride) {
        Entry e;
        if (format == 3) {
            e = format_3_entry(at - first);
        } else {
            e = {kaneko16_spriteram[at], kaneko16_spriteram[at + 1], kaneko16_spriteram[at + 2],
                 kaneko16_spriteram[at + 3]};
        }
        u16 attr = e.attr;
        if (format == 1)
            attr = u16((attr & 0xf800) | bits(attr, 0, 6) << 2 | bits(attr, 6, 2) << 8 |
                       bit(attr, 8) | bit(attr, 9) << 1);
        Sprite s;
        if (format == 3) {
            s.xoffs = 0;
            s.yoffs = 0;
        } else {
            const u32 pair = bits(attr, 11, 2);
            s.xoffs = kaneko16_spritectl[8 + 2 * pair];
            s.yoffs = int(kaneko16_spritectl[9 + 2 * pair]) - kaneko16_spritectl[1] +
                      (video.flip_y ? -64 : 64) * min_y;
        }
        const bool next_code = format != 3 && bit(attr, 15);
        const bool repeat = format != 3 && bit(attr, 14);
        s.code = next_code ? previous.code + 1 : e.code;
        if (repeat) {
            s.color = previous.color;
            s.priority = previous.priority;
            s.xoffs = previous.xoffs;
            s.yoffs = previous.yoffs;
            s.flip_x = previous.flip_x;
            s.flip_y = previous.flip_y;
        } else {
            s.color = bits(attr, 2, 6);
            s.priority = bits(attr, 8, 2);
            s.flip_x = bit(attr, 1);
            s.flip_y = bit(attr, 0);
        }
        if (format == 3) s.code = e.code;
        // The next sprite repeats these attributes as the list gives them, before the screen
        // flip turns them over.
        previous = s;
        int x = e.x;
        int y = e.y;
        if (bit(attr, 13)) {
            x += raw_x;
            y += raw_y;
        }
        raw_x = x;
        raw_y = y;
        x += s.xoffs + kaneko16_config.sprite_shift_x;
        y += s.yoffs + kaneko16_config.sprite_shift_y;
        const int w = Machine->mdesc->screen_width <= 256 ? 0x4000 : 0x8000;
        if (video.flip_x) {
            x = w - x - 1024;
            s.flip_x = !s.flip_x;
        }
        if (video.flip_y) {
            y = w - y - 1024;
            s.flip_y = !s.flip_y;
        }
        // Bits 6-15 of the 16-bit position, as a signed 10-bit pixel.
        s.x = int(i16(u16(x))) >> 6;
        s.y = int(i16(u16(y))) >> 6;
        sprites[count++] = s;
    }
    return count;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const int format = kaneko16_config.sprite_format;
    if (format < 0 || format > 3) return;
    for (u32 n = read_sprites(); n-- > 0;) {
        const Sprite& s = sprites[n];
        pdrawgfx(bitmap, Machine->gfx[0], s.code, s.color, s.flip_x, s.flip_y, s.x, s.y, clip,
                 DRAW_PEN, 0, kaneko16_config.sprite_pri_masks[s.priority & 3]);
    }
}

// --- The Berlin Wall's background ---------------------------------------------------------------

constexpr u32 hicolor_pages = 32;

// The ROM's words hold their colour's bits scrambled; the pen is 0x800 + GGGGGRRRRRBBBBB.
u32 hicolor_pen(u16 v) {
    u32 g = v >> 11;
    const u32 r = ((v >> 6) & 0x1f) ^ 9;
    u32 b = ((v >> 1) & 0x1f) ^ 3;
    if (!bit(g, 3)) g ^= 0x10;
    g = (g - 1) & 31;
    if (!bit(b, 3)) b ^= 0x10;
    const u32 t = b + 2;
    b = t & 31;
    if (bit(r, 4) && bit(t, 4)) g = (g - 1) & 31;
    return 0x800 + (g << 10 | r << 5 | b);
}

bool build_hicolor() {
    hicolor = tracked_bitmap_create_depth(256 * hicolor_pages, 256, 16);
    if (!hicolor) return false;
    const std::span<u8> rom = region_bytes(REGION_TYPE_GFX3);
    if (rom.empty()) return true;
    for (u32 page = 0; page < hicolor_pages; ++page) {
        for (u32 row = 0; row < 256; ++row) {
            for (u32 col = 0; col < 256; ++col) {
                const u32 at = 2 * ((page * 256 + row) * 256 + col);
                const u16 v = make_word(wrapped(rom, at), wrapped(rom, at + 1));
                hicolor->put_pixel(int(256 * page + col), int(row), Machine->pens[hicolor_pen(v)]);
            }
        }
    }
    return true;
}

void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    if (!hicolor) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
        return;
    }
    const bool flipped = bit(video.hicolor_page, 5);
    const int page =
        flipped ? 31 - int(bits(video.hicolor_page, 0, 5)) : int(bits(video.hicolor_page, 0, 5));
    copybitmap(bitmap, hicolor, flipped, flipped, -256 * page, 0, clip, DRAW_OPAQUE);
}

}  // namespace

// --- Start and update ---------------------------------------------------------------------------

bool kaneko16_video_start_one_chip() {
    start_state("kaneko16_video", video, video.flip_x, video.flip_y, video.hicolor_page,
                video.hicolor_aux);
    sprites.assign(max_sprites, Sprite{});
    chips = 0;
    hicolor = nullptr;
    layers[1][0] = layers[1][1] = nullptr;
    ss_register_postload_func(dirty_all);
    return start_chip(0);
}

bool kaneko16_video_start_two_chips() { return kaneko16_video_start_one_chip() && start_chip(1); }

bool kaneko16_video_start_hicolor() {
    if (!kaneko16_video_start_one_chip()) return false;
    return build_hicolor();
}

bool kaneko16_video_start_sandscrp() {
    if (!kaneko16_video_start_one_chip()) return false;
    for (Offsets& o : offsets[0]) {
        o.y = 0;
        o.y_if_flipped = 255;
    }
    return true;
}

void kaneko16_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The pictures hold pens: a change of the graphics themselves draws them again.
    if (vh_attribute_changed()) dirty_all();
    draw_background(bitmap, clip);
    const Rectangle area = clip->intersect(bitmap_logical_bounds(*bitmap));
    if (!area.empty()) draw_layers(bitmap, area);
    draw_sprites(bitmap, clip);
}

// Colour 0x800 + i is i as xGGGGGRRRRRBBBBB.
void kaneko16_hicolor_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 0x8000; ++i) palette_set_packed(0x800 + i, i, "xGGGGGRRRRRBBBBB");
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// --- Registers ----------------------------------------------------------------------------------

void kaneko16_chip1_tiles_a_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<0, layer_a>(offset, data, mem_mask);
}
void kaneko16_chip1_tiles_b_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<0, layer_b>(offset, data, mem_mask);
}
void kaneko16_chip2_tiles_a_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<1, layer_a>(offset, data, mem_mask);
}
void kaneko16_chip2_tiles_b_w(u32 offset, u16 data, u16 mem_mask) {
    tiles_w<1, layer_b>(offset, data, mem_mask);
}

void kaneko16_chip1_regs_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(kaneko16_chip_regs[0][offset], data, mem_mask);
}
void kaneko16_chip2_regs_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(kaneko16_chip_regs[1][offset], data, mem_mask);
}

u16 kaneko16_spritectl_r(u32 offset, u16) { return kaneko16_spritectl[offset]; }

// The screen flip is taken only from a write that includes word 0's low byte.
void kaneko16_spritectl_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = kaneko16_spritectl[offset];
    combine_data(word, data, mem_mask);
    if (offset == 0 && accessing_low_byte(mem_mask))
        kaneko16_set_screen_flip(bit(word, 1), bit(word, 0));
}

void kaneko16_set_screen_flip(bool flip_x, bool flip_y) {
    video.flip_x = flip_x;
    video.flip_y = flip_y;
}

u16 kaneko16_hicolor_page_r(u32, u16) { return video.hicolor_page; }
void kaneko16_hicolor_page_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.hicolor_page, data, mem_mask);
}
u16 kaneko16_hicolor_aux_r(u32, u16) { return video.hicolor_aux; }
void kaneko16_hicolor_aux_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.hicolor_aux, data, mem_mask);
}

}  // namespace vesk
