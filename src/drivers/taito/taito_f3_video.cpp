// The F3's video. Four playfields of 16x16 tiles with six bits a pixel take their scroll, zoom,
// row select and priority line by line from 64 KB of line RAM; a pivot layer of 8x8 RAM characters
// and a text layer of 256 more lie over them, and the sprites between. The playfields are drawn
// from the lowest priority level up, the first one opaque, each writing its own bit into the
// priority map against which the sprites of each group are masked.
#include <algorithm>
#include <array>

#include "drivers/driver.h"
#include "drivers/taito/taito_chips.h"
#include "drivers/taito/taito_f3.h"

namespace vesk {

int f3_game_id = 0;
MappedRam<u32> f3_paletteram;
MappedRam<u32> f3_spriteram;
MappedRam<u32> f3_playfield_ram;
MappedRam<u32> f3_textram;
MappedRam<u32> f3_charram;
MappedRam<u32> f3_line_ram;
MappedRam<u32> f3_pivot_ram;

namespace {

constexpr int visible_left = 46;
constexpr int playfields = 4;
constexpr u32 text_chars = 256;
constexpr u32 pivot_chars = 2048;
constexpr u32 sprite_words = 0x4000;

// What differs from game to game, by the game number.
struct GameConfig {
    int game;
    bool extend;  // 64 columns a playfield
    int x_offset;
    int y_offset;
    bool pivot_flip;  // pivot characters mirrored in x
    bool split_zoom;  // separate x and y bytes in a zoom word
};

// clang-format off
constexpr GameConfig game_configs[] = {
    {0,  false, 0, -30, false, false}, {1,  false, 0, -30, false, false},
    {17, false, 0, -30, false, false}, {23, false, 0, -30, false, false},
    {26, false, 0, -30, false, false}, {2,  true,  0, -30, false, true},
    {3,  false, 0, -31, false, false}, {4,  true,  0, 0,   false, false},
    {15, true,  0, 0,   false, false}, {5,  true,  1, -30, false, true},
    {6,  true,  0, -30, true,  false}, {13, true,  0, -30, true,  false},
    {8,  false, 0, -31, true,  true},  {9,  true,  0, -30, false, false},
    {12, true,  0, -30, false, false}, {22, true,  0, -30, false, false},
    {10, false, 1, -30, true,  true},  {11, false, 0, -23, false, true},
    {20, false, 0, -23, false, true},  {14, false, 0, -30, true,  true},
    {16, true,  0, -23, false, true},  {30, true,  0, -23, false, true},
    {18, true,  0, -23, false, false}, {25, true,  0, -23, false, false},
    {27, true,  0, -23, false, false}, {29, true,  0, -23, false, false},
    {19, false, 1, 0,   true,  true},  {28, false, 1, 0,   true,  true},
    {21, false, 1, -24, false, false}, {24, false, 1, 0,   false, false},
};
// clang-format on

// Areas of the line RAM, in bytes; a playfield's own areas follow each other 0x200 apart.
enum LineArea : u32 {
    row_select_enable = 0x0000,
    sprite_priority_enable = 0x0600,
    zoom_enable = 0x0800,
    x_scroll_enable = 0x0c00,
    line_priority_enable = 0x0e00,
    row_select = 0x4000,
    pivot_control = 0x6000,
    sprite_priority = 0x7600,
    zoom = 0x8000,
    x_scroll = 0xa000,
    playfield_priority = 0xb000,
};

struct {
    u32 vcontrol0[4]{};
    u32 vcontrol1[4]{};
    bool lineram_filter = false;
    bool flipscreen = false;  // from the last frame's sprite list
    int pivot_clip_min_y = 0;
    int pivot_clip_max_y = 0;
    u32 buffered_sprites[sprite_words]{};
} video;

GameConfig config{};
int extra_y = 0;
int scan_skip = 0;

std::array<Tilemap*, playfields> playfield_maps{};
Tilemap* pivot_map = nullptr;
GraphicsElement* text_gfx = nullptr;
GraphicsElement* pivot_gfx = nullptr;
std::array<bool, text_chars> text_dirty{};
std::array<bool, pivot_chars> pivot_dirty{};
bool any_text_dirty = false;
bool any_pivot_dirty = false;
int pivot_tiles_made_for = -1;  // the text Y word and flip that the pivot tiles' colours followed

// --- Words of the main CPU ----------------------------------------------------------------------

// The 16-bit word at a byte offset: the upper half of its 32-bit word when the offset is a
// multiple of 4.
u16 word_at(const MappedRam<u32>& ram, u32 byte) {
    const u32 word = ram[byte / 4];
    return u16(byte & 2 ? word : word >> 16);
}

u16 line_word(u32 area, int line) { return word_at(f3_line_ram, area + u32(line & 0xff) * 2); }
u16 playfield_line_word(u32 area, int n, int line) {
    return line_word(area + u32(n) * 0x200, line);
}
u16 vcontrol(int word) { return u16(video.vcontrol0[(word >> 1) & 3] >> (word & 1 ? 0 : 16)); }
u16 text_control(int word) { return u16(video.vcontrol1[(word >> 1) & 3] >> (word & 1 ? 0 : 16)); }
u16 text_x_word() { return text_control(4); }  // 0x660018
u16 text_y_word() { return text_control(5); }  // 0x66001a
bool flipped() { return video.flipscreen; }

// --- Characters in RAM --------------------------------------------------------------------------

// Two pixels a byte in the main CPU's order, which a host-order 32-bit word holds reversed: one
// row of a character is one word.
constexpr GraphicsLayout ram_character_layout(u32 total) {
    return {.width = 8,
            .height = 8,
            .total = total,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = {28, 24, 20, 16, 12, 8, 4, 0},
            .y_offset = steps(0, 8, 32),
            .element_increment = 256};
}
constexpr GraphicsLayout text_layout = ram_character_layout(text_chars);
constexpr GraphicsLayout pivot_layout = ram_character_layout(pivot_chars);

std::span<const u8> bytes_of(const MappedRam<u32>& ram) {
    return {reinterpret_cast<const u8*>(ram.base), ram.size};
}

GraphicsElement* install_ram_characters(const MappedRam<u32>& ram, const GraphicsLayout& layout,
                                        int colors) {
    const int slot = gfx_first_free_slot();
    GfxPtr gfx = gfx_element_create(bytes_of(ram), layout);
    if (slot < 0 || !gfx) return nullptr;
    gfx_set_colors(*gfx, 0, colors);
    return gfx_install(slot, std::move(gfx));
}

// --- Tiles --------------------------------------------------------------------------------------

u32 playfield_words() { return config.extend ? 0x800 : 0x400; }

template <int N>
void playfield_tile_info(u32 index) {
    const u32 word = f3_playfield_ram[u32(N) * playfield_words() + index];
    tile_info_set(0, word & 0xffff, bits(word, 16, 9), tile_flips(bit(word, 30), bit(word, 31)));
}

// The pivot layer's colours come from the text RAM, from its lower 32 rows where the tile lies
// below line 255 of the layer as it is scrolled.
void pivot_tile_info(u32 tile) {
    const u32 column = tile / 32;
    const u32 row = tile % 32;
    const int y =
        ((text_y_word() & 0x1ff) + config.y_offset + (flipped() ? 256 : 0) + int(row) * 8) & 0x1ff;
    const u32 word = word_at(f3_textram, (row * 64 + column + (y > 255 ? 0x800 : 0)) * 2);
    tile_info_set(pivot_gfx, tile, bits(word, 9, 6), config.pivot_flip ? TILEINFO_FLIP_X : 0);
}

// --- The scan of the line RAM -------------------------------------------------------------------

// The first line's word, from `scan_skip` on, that `wanted` takes; else the last one looked at.
template <typename Wanted>
u16 scan_lines(u32 area, int n, Wanted wanted) {
    const int lines = 256 - scan_skip;
    const int first = flipped() ? 255 - scan_skip / 2 : scan_skip / 2;
    const int direction = flipped() ? -1 : 1;
    u16 word = 0;
    for (int i = 0; i < lines; ++i) {
        word = playfield_line_word(area, n, first + i * direction);
        if (wanted(word)) break;
    }
    return word;
}

bool counts_as_priority(u16 word) { return word != 0 && !(bit(word, 11) && !bit(word, 8)); }

struct Layer {
    int x_base = 0;
    int y_scroll = 0;
    u16 priority = 0;
    u16 zoom = 0;
    bool on = false;
    bool line_drawn = false;
};

bool playfield_on(int n, u16 priority) {
    bool on = bit(priority, 13) && (priority & 0xf000) != 0xf000;
    if (f3_game_id == 11 && n == 2) on = true;
    if ((f3_game_id == 6 || f3_game_id == 25 || f3_game_id == 29) && n == 3 && bit(priority, 15))
        on = false;
    if (f3_game_id == 18 && n == 2 && bit(priority, 15)) on = false;
    if (f3_game_id == 22 && n == 3 && bit(priority, 8)) on = false;
    return on;
}

// Zoom or row select anywhere on a few sampled lines asks for the line renderer.
bool needs_line_renderer(int n, u16 zoom_word) {
    constexpr int zoom_lines[playfields][3] = {
        {179, 28, 208}, {129, 28, 200}, {129, 225, 28}, {129, 193, 28}};
    if (zoom_word != 0x80) return true;
    for (const int line : zoom_lines[n]) {
        const u16 word = playfield_line_word(zoom, n, line);
        if (word != 0x80 && word != 0) return true;
    }
    for (const int line : {33, 193, 65}) {
        if (playfield_line_word(row_select, n, line) & 0xfff) return true;
    }
    return false;
}

std::array<Layer, playfields> scroll_layers() {
    std::array<Layer, playfields> layers{};
    for (int n = 0; n < playfields; ++n) {
        Layer& layer = layers[size_t(n)];
        const int x_word = vcontrol(n) >> 6;
        const int y_word = vcontrol(4 + n) >> 7;
        const int extra = n == 1 || n == 2 ? extra_y : 0;
        if (flipped()) {
            layer.y_scroll = 768 - config.y_offset - y_word - extra;
            layer.x_base = config.x_offset - x_word - (410 - 4 * n);
        } else {
            layer.y_scroll = y_word + config.y_offset + extra;
            layer.x_base = x_word - config.x_offset - (6 + 4 * n);
        }
    }
    return layers;
}

void set_row_scrolls(const std::array<Layer, playfields>& layers) {
    std::array<int, playfields> offset{};
    const auto scroll_row = [&](int n, int line, int row) {
        if (bit(line_word(x_scroll_enable, line), n)) {
            offset[size_t(n)] = playfield_line_word(x_scroll, n, line) >> 6;
        }
        const Layer& layer = layers[size_t(n)];
        const int x =
            flipped() ? layer.x_base - offset[size_t(n)] : layer.x_base + offset[size_t(n)];
        tilemap_set_row_xscroll(playfield_maps[size_t(n)], (row + layer.y_scroll) & 0x1ff, x);
    };
    for (int n = 0; n < playfields; ++n) {
        // Rows that no line reaches this frame keep nothing of the last.
        for (int row = 0; row < 512; ++row) {
            tilemap_set_row_xscroll(playfield_maps[size_t(n)], row, layers[size_t(n)].x_base);
        }
        if (flipped()) {
            // Each line's scroll goes to the row of the turned layer that shows on that line, as
            // the line renderer draws it there.
            for (int line = 255; line >= 0; --line) scroll_row(n, line, 255 - line);
        } else {
            for (int line = 0; line < 256; ++line) scroll_row(n, line, line);
        }
        tilemap_set_col_yscroll(playfield_maps[size_t(n)], 0, layers[size_t(n)].y_scroll);
    }
}

// --- The line renderer --------------------------------------------------------------------------

struct LineSource {
    const Bitmap* pixels;
    const Bitmap* solid;
    u32 width_mask;
};

// 320 pixels of one source row from x 46 of screen line `y`, stepping by `step`; in transparent
// mode only the solid ones.
void draw_source_row(Bitmap* bitmap, const Rectangle& clip, const LineSource& source, int y,
                     u32 row, u32 x, u32 step, bool opaque, u8 priority) {
    if (row >= u32(source.pixels->height) && Machine->orientation == 0) return;
    const int from = std::max(clip.min_x, visible_left);
    const int to = std::min(clip.max_x, visible_left + 319);
    x += u32(from - visible_left) * step;
    if (Machine->orientation == 0 && bitmap->depth == 16 && y >= 0 && y < bitmap->height &&
        to < bitmap->width && to < priority_map->width && y < priority_map->height &&
        source.pixels->width > int(source.width_mask)) {
        const u16* const pixels = source.pixels->row<u16>(int(row));
        const u8* const solid = source.solid->row<u8>(int(row));
        u16* const target = bitmap->row<u16>(y);
        u8* const priorities = priority_map->row<u8>(y);
        for (int sx = from; sx <= to; ++sx, x += step) {
            const u32 column = (x >> 16) & source.width_mask;
            if (!opaque && !(solid[column] & TILE_PIXEL_FRONT)) continue;
            target[sx] = pixels[column];
            priorities[sx] = priority;
        }
        return;
    }
    for (int sx = from; sx <= to; ++sx, x += step) {
        const int column = int((x >> 16) & source.width_mask);
        if (!opaque && !(source.solid->get_pixel(column, int(row)) & TILE_PIXEL_FRONT)) continue;
        bitmap->put_pixel(sx, y,
                          taito_layer_pen(*bitmap, source.pixels->get_pixel(column, int(row))));
        priority_map->put_pixel(sx, y, priority);
    }
}

void draw_playfield_lines(Bitmap* bitmap, const Rectangle& clip, int n, const Layer& layer,
                          bool opaque, u8 priority) {
    Tilemap* const map = playfield_maps[size_t(n)];
    const LineSource source{tilemap_refresh(map), tilemap_flagmap(map),
                            config.extend ? 0x3ffu : 0x1ffu};
    if (!source.pixels || !source.solid) return;
    const bool flip = flipped();
    // Flipped, the pixmap is turned too: the rows are counted from its last one, as the tilemap
    // counts them when it draws the layer whole, so that both ways of drawing it turn alike.
    u32 y_source = u32(layer.y_scroll) << 16;
    const int x_origin = layer.x_base + visible_left;
    const u32 x_base = u32(flip ? (config.extend ? -0x144 - x_origin : 0xbc - x_origin) : x_origin)
                       << 16;
    u32 x_start = x_base;
    u32 x_step = SCALE_ONE;
    u32 y_step = SCALE_ONE;
    u32 row_offset = 0;
    u16 line_priority = 0;
    for (int i = 0; i < 256; ++i) {
        const int line = flip ? 255 - i : i;
        if (bit(line_word(x_scroll_enable, line), n)) {
            const u16 word = playfield_line_word(x_scroll, n, line);
            x_start = x_base + (u32(word >> 6) << 16) - (u32(word & 0x3f) << 10);
        }
        if (bit(line_word(zoom_enable, line), n)) {
            const u16 word = playfield_line_word(zoom, n, line);
            if (config.split_zoom && word) {
                x_step = 0x10000 - (word & 0xff00);
                y_step = u32(word & 0xff) * 520 - 1024;
            } else {
                x_step = y_step = 0x10080 - word;
            }
        }
        if (bit(line_word(row_select_enable, line), n)) {
            row_offset = playfield_line_word(row_select, n, line) & 0x1ff;
        }
        if (bit(line_word(line_priority_enable, line), n)) {
            line_priority = playfield_line_word(playfield_priority, n, line);
        }
        // The visible lines either way up: the turned picture fills them as the upright one does.
        const bool shown = line >= 24;
        if (shown && bit(line_priority, 13) && !bit(line_priority, 11)) {
            const u32 layer_row = ((y_source >> 16) + row_offset) & 0x1ff;
            const u32 row = flip ? 0x1ff - layer_row : layer_row;
            const u32 x = x_start - 10 * 0x10000 + 10 * x_step;
            draw_source_row(bitmap, clip, source, line, row, x, x_step, opaque, priority);
        }
        y_source += y_step;
    }
}

// --- The pivot layer ----------------------------------------------------------------------------

void update_pivot() {
    bool on = false;
    for (const int line : {31, 65, 129, 224}) {
        on = on || (line_word(pivot_control, line) & 0xa000) != 0;
    }
    tilemap_enable(pivot_map, on);
    if (!on) return;
    const int x_word = i16(text_x_word());
    // The layer shares the text's scroll words and turns with it: flipped, it moves the other way
    // as the word grows, each cell where the text's flipped place (521 - x) puts the same cell.
    tilemap_set_row_xscroll(pivot_map, 0, flipped() ? 108 - x_word : -x_word - 5);
    tilemap_set_col_yscroll(pivot_map, 0, -(text_y_word() & 0xff));
    // Which half of the text RAM colours a tile depends on where the scroll puts it.
    const int made_for = (text_y_word() & 0x1ff) | (flipped() ? 0x200 : 0);
    if (made_for != pivot_tiles_made_for) {
        tilemap_dirty_all(pivot_map);
        pivot_tiles_made_for = made_for;
    }
    // The layer shows from the first line whose control word has both bits on, down to the
    // bottom; flipped, that line is met walking up from line 255, and the layer shows from the top
    // down to it, the mirror of the upright screen.
    const Rectangle& visible = Machine->visible_area;
    video.pivot_clip_min_y = visible.min_y;
    video.pivot_clip_max_y = visible.max_y;
    for (int i = 0; i < 256; ++i) {
        const int line = flipped() ? 255 - i : i;
        if ((line_word(pivot_control, line) & 0xa000) == 0xa000) {
            (flipped() ? video.pivot_clip_max_y : video.pivot_clip_min_y) = line;
            break;
        }
    }
    if (!any_pivot_dirty) return;
    for (u32 code = 0; code < pivot_chars; ++code) {
        if (!pivot_dirty[code]) continue;
        gfx_decode_element(pivot_gfx, code, bytes_of(f3_pivot_ram), pivot_layout);
        tilemap_dirty_tile(pivot_map, code);
        pivot_dirty[code] = false;
    }
    any_pivot_dirty = false;
}

void decode_text_characters() {
    if (!any_text_dirty) return;
    for (u32 code = 0; code < text_chars; ++code) {
        if (!text_dirty[code]) continue;
        gfx_decode_element(text_gfx, code, bytes_of(f3_charram), text_layout);
        text_dirty[code] = false;
    }
    any_text_dirty = false;
}

void draw_text_layer(Bitmap* bitmap, const Rectangle* clip) {
    const int scroll_x = text_x_word();
    const int scroll_y = text_y_word();
    for (u32 index = 0; index < 4096; ++index) {
        const u16 word = word_at(f3_textram, index * 2);
        if (word == 0x6010 || word == 0x1205 || (word & 0xff) == 0) continue;
        int x = (scroll_x + 5 + int(index & 63) * 8) & 0x1ff;
        int y = (scroll_y + int(index >> 6) * 8) & 0x1ff;
        bool flip_x = bit(word, 8);
        bool flip_y = bit(word, 15);
        if (flipped()) {
            x = 521 - x;
            y = 504 - y;
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // Half the layer lies off the screen at any time.
        if (x > clip->max_x || x + 7 < clip->min_x || y > clip->max_y || y + 7 < clip->min_y)
            continue;
        drawgfx(bitmap, text_gfx, word & 0xff, bits(word, 9, 6), flip_x, flip_y, x, y, clip,
                DRAW_PEN, 0);
    }
}

// Rows above and below the first playfield's picture are black, as far as its priority reaches.
// Each row is judged by its own line's word either way up, as the playfields read theirs.
void blank_edges(Bitmap* bitmap) {
    if (f3_game_id == 4) return;
    const auto blank_from = [&](int first, int direction) {
        for (int i = 0; i < 256; ++i) {
            const int row = first + i * direction;
            const u16 word = line_word(playfield_priority, row);
            if (word != 0 && !bit(word, 11)) return;
            const Rectangle line{visible_left, visible_left + 365, row, row};
            bitmap_fill(bitmap, 0, &line);
        }
    };
    blank_from(0, 1);
    blank_from(255, -1);
}

// Each group is hidden by the playfields drawn above its level.
F3SpriteMasks sprite_masks(std::span<const int> drawn_levels) {
    u16 word = 0;
    const int first = flipped() ? 255 : 0;
    const int direction = flipped() ? -1 : 1;
    for (int i = 0; i < 224; ++i) {
        const int line = first + i * direction;
        const u16 candidate = line_word(sprite_priority, line);
        if ((line_word(sprite_priority_enable, line) & 0xf) && candidate) word = candidate;
    }
    if (f3_game_id == 25 && word == 0x369c) word = 0x669c;
    constexpr u32 layer_masks[playfields] = {0xaaaa, 0xcccc, 0xf0f0, 0xff00};
    F3SpriteMasks masks;
    for (int group = 0; group < 4; ++group) {
        const int level = (word >> (4 * group)) & 0xf;
        for (size_t i = 0; i < drawn_levels.size(); ++i) {
            if (level < drawn_levels[i]) masks.group[group] |= layer_masks[i];
        }
    }
    return masks;
}

void after_load() {
    text_dirty.fill(true);
    pivot_dirty.fill(true);
    any_text_dirty = any_pivot_dirty = true;
    pivot_tiles_made_for = -1;
    tilemap_dirty_all(ALL_TILEMAPS);
}

}  // namespace

// --- Handlers -----------------------------------------------------------------------------------

void f3_palette_w(u32 offset, u32 data, u32 mem_mask) {
    u32& entry = f3_paletteram[offset];
    combine_data(entry, data, mem_mask);
    const u32 color = offset % f3_paletteram.count();
    const u32 d = entry;
    const int game = f3_game_id;
    if (game == 0 || game == 1 || game == 2 || game == 13) {
        palette_set_color(color, u8(bits(d, 12, 4) * 15), u8(bits(d, 8, 4) * 15),
                          u8(bits(d, 4, 4) * 15));
    } else if ((game == 6 && color > 0x1c00) || (game == 23 && (color < 0x100 || color > 0x1000))) {
        palette_set_color(color, u8(bits(d, 16, 7) * 2), u8(bits(d, 8, 7) * 2),
                          u8(bits(d, 0, 7) * 2));
    } else {
        palette_set_color(color, u8(d >> 16), u8(d >> 8), u8(d));
    }
}

void f3_playfield_w(u32 offset, u32 data, u32 mem_mask) {
    u32& word = f3_playfield_ram[offset];
    const u32 old = word;
    combine_data(word, data, mem_mask);
    const u32 at = offset % f3_playfield_ram.count();
    const u32 n = at / playfield_words();
    if (word != old && n < playfields)
        tilemap_dirty_tile(playfield_maps[n], at % playfield_words());
}

void f3_textram_w(u32 offset, u32 data, u32 mem_mask) {
    u32& word = f3_textram[offset];
    const u32 old = word;
    combine_data(word, data, mem_mask);
    if (word == old) return;
    u32 c = offset % f3_textram.count();
    if (c >= 1024) c -= 1024;
    const u32 tile = (c & 31) * 64 + (c >> 5);
    tilemap_dirty_tile(pivot_map, tile);
    tilemap_dirty_tile(pivot_map, tile + 32);
}

void f3_charram_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(f3_charram[offset], data, mem_mask);
    text_dirty[(offset % f3_charram.count()) / 8 % text_chars] = true;
    any_text_dirty = true;
}

void f3_pivotram_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(f3_pivot_ram[offset], data, mem_mask);
    pivot_dirty[(offset % f3_pivot_ram.count()) / 8 % pivot_chars] = true;
    any_pivot_dirty = true;
}

// Darius Gaiden ends a frame's line RAM with this word and writes nothing more until the next.
void f3_lineram_w(u32 offset, u32 data, u32 mem_mask) {
    if (video.lineram_filter) return;
    if (f3_game_id == 11 && offset == 0xb000 / 4 && data == 0x003f0000) {
        video.lineram_filter = true;
        return;
    }
    combine_data(f3_line_ram[offset], data, mem_mask);
}

void f3_vcontrol0_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(wrapped(video.vcontrol0, offset), data, mem_mask);
}

void f3_vcontrol1_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(wrapped(video.vcontrol1, offset), data, mem_mask);
}

std::span<const u32> f3_buffered_spriteram() { return video.buffered_sprites; }

// --- Start, end of frame and update -------------------------------------------------------------

bool f3_video_start() {
    config = {};
    for (const GameConfig& row : game_configs) {
        if (row.game == f3_game_id) config = row;
    }
    const int columns = config.extend ? 64 : 32;
    constexpr tile_info_callback tile_infos[playfields] = {
        playfield_tile_info<0>, playfield_tile_info<1>, playfield_tile_info<2>,
        playfield_tile_info<3>};
    for (int n = 0; n < playfields; ++n) {
        Tilemap* const map =
            tilemap_new(tile_infos[n], tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, columns, 32);
        if (!map) return false;
        tilemap_set_clear_pen(map, 0);
        tilemap_set_scroll_row_count(map, 512);
        playfield_maps[size_t(n)] = map;
    }
    pivot_map = tilemap_new(pivot_tile_info, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!pivot_map) return false;
    tilemap_set_clear_pen(pivot_map, 0);

    // The tiles' and sprites' colour codes step by 16 pens although their pixels have six bits.
    for (GraphicsElement* const gfx : {Machine->gfx[0], Machine->gfx[1]}) {
        if (gfx) gfx->pens_per_color = 16;
    }
    text_gfx = install_ram_characters(f3_charram, text_layout, 64);
    pivot_gfx = install_ram_characters(f3_pivot_ram, pivot_layout, 64);
    if (!text_gfx || !pivot_gfx) return false;

    start_state("f3_video", video, video.vcontrol0, video.vcontrol1, video.lineram_filter,
                video.flipscreen, video.pivot_clip_min_y, video.pivot_clip_max_y,
                video.buffered_sprites);
    ss_register_postload_func(after_load);
    std::ranges::fill(f3_spriteram.span(), 0);
    video.pivot_clip_min_y = Machine->visible_area.min_y;
    video.pivot_clip_max_y = Machine->visible_area.max_y;
    const int game = f3_game_id;
    extra_y = game == 11 || game == 16 || game == 20 || game == 30 ? 23 : 0;
    scan_skip = game == 22                                                           ? 96
                : game == 16 || game == 19 || game == 20 || game == 28 || game == 30 ? 48
                                                                                     : 0;
    after_load();
    return true;
}

// The list is copied for the frames that follow, and its walk gives their flip, so that the
// layers turn in the frame whose sprites first show it turned.
void f3_video_eof() {
    const std::span<const u32> live = f3_spriteram.span();
    std::copy_n(live.begin(), std::min(live.size(), std::size(video.buffered_sprites)),
                video.buffered_sprites);
    video.flipscreen = f3_sprites_flip(video.flipscreen);
}

void f3_video_update(Bitmap* bitmap, const Rectangle* clip) {
    video.lineram_filter = false;
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped() ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    decode_text_characters();

    std::array<Layer, playfields> layers = scroll_layers();
    set_row_scrolls(layers);
    for (int n = 0; n < playfields; ++n) {
        Layer& layer = layers[size_t(n)];
        layer.priority = scan_lines(playfield_priority, n, counts_as_priority);
        layer.zoom = scan_lines(zoom, n, [](u16 word) { return word != 0; });
    }
    update_pivot();
    for (int n = 0; n < playfields; ++n) {
        Layer& layer = layers[size_t(n)];
        layer.line_drawn = needs_line_renderer(n, layer.zoom);
        layer.on = playfield_on(n, layer.priority);
    }

    // Where no layer draws (no playfield on, or lines that the line renderer leaves out), the
    // picture is the raw value 0 that blanking writes, not what an earlier frame left.
    bitmap_fill(bitmap, 0, clip);
    bitmap_fill(priority_map, 0, clip);
    std::array<int, playfields> drawn_levels{};
    size_t drawn = 0;
    for (int level = 0; level < 16; ++level) {
        for (int n = 0; n < playfields; ++n) {
            const Layer& layer = layers[size_t(n)];
            if (!layer.on || (layer.priority & 0xf) != level) continue;
            const bool opaque = drawn == 0;
            const u8 priority = u8(1 << drawn);
            if (layer.line_drawn) {
                draw_playfield_lines(bitmap, *clip, n, layer, opaque, priority);
            } else {
                tilemap_render(bitmap, clip, playfield_maps[size_t(n)],
                               opaque ? TILEMAP_IGNORE_TRANSPARENCY : 0, priority);
            }
            drawn_levels[drawn++] = level;
        }
    }
    const F3SpriteMasks masks = sprite_masks(std::span(drawn_levels.data(), drawn));

    Rectangle pivot_clip = *clip;
    pivot_clip.min_y = std::max(pivot_clip.min_y, video.pivot_clip_min_y);
    pivot_clip.max_y = std::min(pivot_clip.max_y, video.pivot_clip_max_y);
    if (pivot_clip.min_y <= pivot_clip.max_y) tilemap_render(bitmap, &pivot_clip, pivot_map);
    f3_draw_sprites(bitmap, clip, masks, video.flipscreen);
    draw_text_layer(bitmap, clip);
    blank_edges(bitmap);
}

}  // namespace vesk
