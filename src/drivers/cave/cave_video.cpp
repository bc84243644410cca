// The video of Cave's 68000 boards: up to four layers of 8x8 or 16x16 tiles, with a scroll for
// each line and a choice of source line for each line, and up to 1,024 sprites a frame made of
// 16x16 blocks, shrunk or enlarged, in four priorities among the layers. Where the list gives
// its priorities out of order, a depth buffer kept from frame to frame keeps later sprites in
// front of earlier ones.
//
// The layers are kept as pictures the way the game sees them, and each frame is put together a
// line at a time: the layers once each, in their order, then the sprites, and only then turned
// into the bitmap, so that a monitor on its side costs no walk down the columns of a picture.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "drivers/cave/cave.h"
#include "drivers/common/layer_picture.h"
#include "drivers/common/sprites.h"
#include "video/generic.h"
#include "video/orientation.h"

namespace vesk::cave {

MappedRam<u16> vram[max_layers];
MappedRam<u16> vctrl[max_layers];
MappedRam<u16> video_registers;
MappedRam<u16> sprite_ram;

namespace {

constexpr int layer_x_offset = 19;
constexpr int layer_y_offset = -18;
constexpr u32 max_sprites = 1024;

struct Sprite {
    u32 priority;
    bool flip_x;
    bool flip_y;
    u32 source;  // the first pixel's byte in the sprite region
    int width;   // of the source, in pixels
    int height;
    int drawn_width;
    int drawn_height;
    int x;
    int y;
    u32 x_step;  // 16.16; 0 when it is drawn one to one
    u32 y_step;
    u32 x_counter;
    u32 y_counter;
    u32 color;  // the first entry of its colours in the colour table
    u16 depth;
    bool shown;  // inside the clip
};

// The bits of the 64 pixels from `word` * 64 on that lie from `first` to `last`.
constexpr u64 span_mask(int word, int first, int last) {
    const int low = std::max(first - word * 64, 0);
    const int high = std::min(last - word * 64, 63);
    if (low > high) return 0;
    return (~u64{0} >> (63 - high)) & (~u64{0} << low);
}

// A layer of 64 x 64 cells of 8 x 8, kept as the game sees it.
using Picture = LayerPicture<8>;
constexpr int layer_pixels = Picture::side_pixels;

// What one line of the screen shows of a layer: a row of its picture, scrolled along.
struct LayerLine {
    int row;
    int scroll;
};

// Set by the game's start, before the video's.
int sprite_type = 0;

struct Video {
    int layers = 0;
    bool layer_2_bank = false;
    std::array<Tilemap*, max_layers> tilemaps{};
    std::array<bool, max_layers> big_tiles{};
    std::vector<Sprite> sprites;
    std::array<Picture, max_layers> pictures;
    std::vector<u16> depth;  // of each pixel of the screen, as the game sees it
    // The sprite pixel that shows at each pixel of the screen, with its priority + 1 (0 for none),
    // and a bit for each pixel that no sprite has settled yet.
    std::vector<u16> sprite_values;
    std::vector<u8> sprite_keys;
    std::vector<u64> open_bits;
    std::vector<int> open_in_line;
    // The frame as it is put together: each layer's lines, and sixteen lines of the screen.
    std::array<std::vector<LayerLine>, max_layers> lines;
    std::vector<u16> group;
    std::vector<u8> line_keys;
    int words_per_line = 0;
    int open = 0;  // pixels that no sprite has settled yet
    u16 depth_base = 0xfc00;
    bool use_depth = false;

    u64* open_of(int y) { return &open_bits[size_t(y) * size_t(words_per_line)]; }
} video;

// --- Layers -------------------------------------------------------------------------------------

template <int Layer>
void layer_tile(u32 cell) {
    const MappedRam<u16>& ram = vram[Layer];
    const u32 column = cell & 63;
    const u32 row = cell >> 6;
    u32 code;
    u16 w0;
    if (video.big_tiles[Layer]) {
        const u32 entry = (row >> 1) * 64 + (column & ~1u);
        w0 = ram[entry];
        code = ((u32(w0 & 0xff) << 16 | ram[entry + 1]) << 2) | (row & 1) << 1 | (column & 1);
    } else {
        const u32 entry = 0x2000 + 2 * cell;
        w0 = ram[entry];
        code = (u32(w0) << 16 | ram[entry + 1]) & 0xffffff;
        if (Layer == 2 && video.layer_2_bank && code < 0x10000) code += 0x40000;
    }
    tile_info_set(Layer, code, bits(w0, 8, 6));
    tile_info.priority = w0 >> 14;
}

constexpr tile_info_callback layer_tiles[] = {layer_tile<0>, layer_tile<1>, layer_tile<2>,
                                              layer_tile<3>};

// The tilemaps are kept for the graphics viewer; the frame is drawn from the pictures.
void mark_cell(int layer, u32 cell) {
    tilemap_dirty_tile(video.tilemaps[layer], cell);
    video.pictures[size_t(layer)].mark(cell);
}

// The cells that a word of a layer's RAM belongs to: the four of a 16x16 tile's entry, or the one
// of an 8x8 tile's; the line table between marks none.
void mark_word(int layer, u32 index) {
    if (index < 0x800) {
        const u32 cell = (index / 64) * 128 + (index & 0x3e);
        for (const u32 part : {0u, 1u, 64u, 65u}) mark_cell(layer, cell + part);
    } else if (index >= 0x2000) {
        mark_cell(layer, (index - 0x2000) / 2);
    }
}

void mark_layer(int layer) {
    tilemap_dirty_all(video.tilemaps[layer]);
    video.pictures[size_t(layer)].mark_all();
}

// The rows and columns of layer `n` in the flip, scroll and offsets of its control words.
struct LayerView {
    bool flip_x;
    bool flip_y;
    int sx;
    int sy;
};

LayerView view_of(int n) {
    const u16 x = vctrl[n][0];
    const u16 y = vctrl[n][1];
    const int ox = layer_x_offset - (n + (video.big_tiles[n] ? 1 : 9));
    const int oy = layer_y_offset;
    const bool flip_x = !bit(x, 15);
    const bool flip_y = !bit(y, 15);
    const int base_x = int(x) - video_registers[0];
    const int base_y = int(y) - video_registers[1];
    return {flip_x, flip_y, flip_x ? base_x + ox + 2 : base_x - ox,
            flip_y ? base_y + oy + 2 : base_y - oy};
}

// The row and scroll of each line of the clip, as a tilemap drawn with the layer's scrolls,
// flips and choice of source lines shows them. A line shows the row `line + y scroll`, along which
// it is scrolled by that row's value. Lines whose sources follow one another make a band with one
// y scroll; before each band is drawn, its rows take the scrolls of its lines, and keep them for
// the bands after it. A layer flipped in y shows each line of the upright layer, with the row its
// line table chooses, on the mirrored line of the screen.
void plan_layer(int n, const LayerView& view, const Rectangle& clip, int screen_height,
                std::span<LayerLine> lines) {
    const bool by_line = bit(vctrl[n][0], 14);
    const auto line_scroll = [&](int line) { return vram[n][0x800 + 2 * u32(line)] + view.sx; };
    const auto shown_at = [&](int line) { return view.flip_y ? screen_height - 1 - line : line; };
    std::array<int, layer_pixels> row_scroll;
    if (by_line) {
        for (int row = 0; row < layer_pixels; ++row) {
            row_scroll[size_t(row)] = line_scroll(int(u32(row - view.sy) & 0x1ff));
        }
    }
    // Lines `first` to `last` of the upright layer, from source line `source` on.
    const auto place = [&](int first, int last, int source) {
        for (int line = first; line <= last; ++line) {
            const int row = (view.sy + source + line - first) & 0x1ff;
            if (by_line) row_scroll[size_t(row)] = line_scroll(line);
            lines[size_t(shown_at(line) - clip.min_y)] = {
                row, by_line ? row_scroll[size_t(row)] : view.sx};
        }
    };
    const int top = std::min(shown_at(clip.min_y), shown_at(clip.max_y));
    const int bottom = std::max(shown_at(clip.min_y), shown_at(clip.max_y));
    if (!bit(vctrl[n][1], 14)) {
        place(top, bottom, top);
        return;
    }
    const auto source_of = [n](int line) { return int(vram[n][0x801 + 2 * u32(line)] & 0x1ff); };
    for (int first = top; first <= bottom;) {
        const int source = source_of(first);
        int last = first;
        while (last < bottom && source_of(last + 1) == source_of(last) + 1) ++last;
        place(first, last, source);
        first = last + 1;
    }
}

// Lays a run of a layer's pixels over the line so far. The layers are drawn one category at a
// time, each category in the layers' order, so a pixel that is not clear goes over one of its own
// category or a lower one: the layer drawn now comes later in its category. The line's first
// layer, `Over` false, lies over the background alone, of key 0, where its pixels are clear.
template <int Count, bool Over>
void lay_pixels(const u16* values, const u8* keys, int count, u16 background,
                u16* __restrict line_values, u8* __restrict line_keys) {
    // Masks rather than branches: which pixels go over is as good as random. A pixel that does
    // not go over is clear or lower, so the line keeps the higher of the two keys either way.
    for (int i = 0; i < (Count ? Count : count); ++i) {
        const u8 key = keys[i];
        if constexpr (Over) {
            const u8 over = u8(-u8(key != 0 && key >= line_keys[i]));
            const u16 wide = u16(-u16(over & 1));
            line_values[i] = u16((values[i] & wide) | (line_values[i] & ~wide));
            line_keys[i] = key > line_keys[i] ? key : line_keys[i];
        } else {
            const u16 wide = u16(-u16(key != 0));
            line_values[i] = u16((values[i] & wide) | (background & ~wide));
            line_keys[i] = key;
        }
    }
}

template <bool Over>
void lay_layer_line(int n, LayerLine line, bool flip_x, int screen_width, int min_x, int max_x,
                    u16 background, u16* line_values, u8* line_keys) {
    Picture& picture = video.pictures[size_t(n)];
    const Picture::Pixels& side = picture.side(flip_x);
    const size_t row = size_t(line.row) * layer_pixels;
    // Where the line starts in the side that it reads from left to right.
    const int start = flip_x ? line.scroll + screen_width - 1 - min_x : min_x + line.scroll;
    int at = (flip_x ? layer_pixels - 1 - start : start) & (layer_pixels - 1);
    for (int x = min_x; x <= max_x;) {
        const int count = std::min(max_x - x + 1, layer_pixels - at);
        const int low = flip_x ? layer_pixels - at - count : at;
        picture.refresh(line.row, low, low + count - 1, layer_tiles[n]);
        const u16* const values = &side.values[row + size_t(at)];
        const u8* const keys = &side.keys[row + size_t(at)];
        in_blocks(count, [&]<int Count>(int i, int length) {
            lay_pixels<Count, Over>(values + i, keys + i, length, background, line_values + x + i,
                                    line_keys + x + i);
        });
        x += count;
        at = 0;
    }
}

// --- Sprites ------------------------------------------------------------------------------------

const std::span<u32> sprite_pens() {
    return Machine->colortable_pens.empty() ? Machine->pens : Machine->colortable_pens;
}

// The sprite region's blocks of 256 pixels; a code wraps round them, by a mask where their count
// is a power of two.
struct SpriteBlocks {
    u32 count = region_length(REGION_TYPE_GFX1) / 256;

    u32 source(u32 code) const {
        if (count == 0) return 0;
        return ((count & (count - 1)) == 0 ? code & (count - 1) : code % count) * 256;
    }
};

// A position of 512 or more lies to the left of or above the screen.
int wrap_position(int value) { return value >= 512 ? value - 1024 : value; }

void zoom_axis(int size, u32 zoom, int& drawn, u32& step, u32& counter, int& position8) {
    drawn = int((u32(size) * zoom) >> 8);
    if (drawn > 1) {
        step = zoom ? 0x1000000 / zoom : u32(size) << 16;
        counter = step - 1;
    } else {
        drawn = 1;
        step = u32(size) << 16;
        counter = u32(size) << 15;
        position8 -= 128;
    }
}

// Culls what lies off the screen, and turns the sprite with the sprite screen's flips.
bool place(Sprite& sprite) {
    const int width = Machine->mdesc->screen_width;
    const int height = Machine->mdesc->screen_height;
    if (sprite.x + sprite.drawn_width <= 0 || sprite.x >= width) return false;
    if (sprite.y + sprite.drawn_height <= 0 || sprite.y >= height) return false;
    if (bit(video_registers[0], 15)) {
        sprite.x = width - sprite.x - sprite.drawn_width;
        sprite.flip_x = !sprite.flip_x;
    }
    if (bit(video_registers[1], 15)) {
        sprite.y = height - sprite.y - sprite.drawn_height;
        sprite.flip_y = !sprite.flip_y;
    }
    return true;
}

void common_fields(Sprite& sprite, const SpriteBlocks& blocks, u16 attributes, u16 code_low,
                   u16 size) {
    sprite.priority = bits(attributes, 4, 2);
    sprite.flip_x = bit(attributes, 3);
    sprite.flip_y = bit(attributes, 2);
    sprite.source = blocks.source(u32(bits(attributes, 0, 2)) << 16 | code_low);
    sprite.color = bits(attributes, 8, 6) * 256u;
    sprite.width = 16 * bits(size, 8, 5);
    sprite.height = 16 * bits(size, 0, 5);
}

bool build_zoomed(Sprite& sprite, const SpriteBlocks& blocks, std::span<const u16, 8> entry) {
    common_fields(sprite, blocks, entry[2], entry[3], entry[6]);
    if (sprite.width == 0 || sprite.height == 0) return false;
    const u32 zoom_x = entry[4];
    const u32 zoom_y = entry[5];
    int x8 = sprite_type == 2 ? (entry[0] & 0x3ff) << 8 : entry[0] << 2;
    int y8 = sprite_type == 2 ? (entry[1] & 0x3ff) << 8 : entry[1] << 2;
    zoom_axis(sprite.width, zoom_x, sprite.drawn_width, sprite.x_step, sprite.x_counter, x8);
    zoom_axis(sprite.height, zoom_y, sprite.drawn_height, sprite.y_step, sprite.y_counter, y8);
    if (sprite_type == 2) {
        sprite.x = x8 >> 8;
        sprite.y = y8 >> 8;
        if (sprite.flip_x && zoom_x != 0x100) sprite.x += sprite.width - sprite.drawn_width;
        if (sprite.flip_y && zoom_y != 0x100) sprite.y += sprite.height - sprite.drawn_height;
    } else {
        if (sprite.flip_x && zoom_x != 0x100)
            x8 += sprite.width * 256 - sprite.width * int(zoom_x) - 128;
        if (sprite.flip_y && zoom_y != 0x100)
            y8 += sprite.height * 256 - sprite.height * int(zoom_y) - 128;
        sprite.x = x8 >> 8;
        sprite.y = y8 >> 8;
    }
    if (sprite.drawn_width == sprite.width && sprite.drawn_height == sprite.height) {
        sprite.x_step = sprite.y_step = 0;
    }
    sprite.x = wrap_position(sprite.x);
    sprite.y = wrap_position(sprite.y);
    return place(sprite);
}

bool build_unzoomed(Sprite& sprite, const SpriteBlocks& blocks, std::span<const u16, 8> entry) {
    common_fields(sprite, blocks, entry[0], entry[1], entry[4]);
    if (sprite.width == 0 || sprite.height == 0) return false;
    sprite.drawn_width = sprite.width;
    sprite.drawn_height = sprite.height;
    sprite.x_step = sprite.y_step = 0;
    sprite.x = wrap_position(entry[2] & 0x3ff);
    sprite.y = wrap_position(entry[3] & 0x3ff);
    return place(sprite);
}

void build_sprites() {
    video.sprites.clear();
    const u32 bank_words = sprite_ram.count() / 2;
    const std::span<const u16> bank =
        sprite_ram.span().subspan(bit(video_registers[4], 0) ? bank_words : 0, bank_words);
    const SpriteBlocks blocks;
    walk_sprites<8>(bank, [&](std::span<const u16, 8> entry) {
        if (video.sprites.size() >= max_sprites) return;
        Sprite sprite{};
        const bool shown = sprite_type == 1 ? build_unzoomed(sprite, blocks, entry)
                                            : build_zoomed(sprite, blocks, entry);
        if (shown) video.sprites.push_back(sprite);
    });
}

void prepare_sprites(const Rectangle* clip) {
    video.use_depth = false;
    u32 highest = 0;
    for (size_t i = 0; i < video.sprites.size(); ++i) {
        Sprite& sprite = video.sprites[i];
        sprite.shown = false;
        if (sprite.x > clip->max_x || sprite.x + sprite.drawn_width <= clip->min_x ||
            sprite.y > clip->max_y || sprite.y + sprite.drawn_height <= clip->min_y) {
            continue;
        }
        if (sprite.priority < highest) video.use_depth = true;
        highest = std::max(highest, sprite.priority);
        sprite.shown = true;
    }
    if (!video.use_depth) return;
    const u16 before = video.depth_base;
    video.depth_base = u16(video.depth_base + 1024);
    if (before == 0xfc00) std::ranges::fill(video.depth, 0);
    for (size_t i = 0; i < video.sprites.size(); ++i) {
        video.sprites[i].depth = u16(video.depth_base + i);
    }
}

// How one axis of a sprite is walked: from its leading edge (the far one when flipped), so many
// drawn pixels, and either one to one from `skipped` on, or by a 16.16 counter that moves the
// source on by its whole part at each drawn pixel that it reaches.
struct AxisWalk {
    int lead;   // the first pixel drawn, on the screen
    int count;  // how many follow from it, inwards
    int skipped;
    u32 counter;
};

AxisWalk clip_axis(int position, int drawn, bool flipped, int clip_min, int clip_max, u32 step,
                   u32 counter) {
    const int first = std::max(position, clip_min);
    const int last = std::min(position + drawn - 1, clip_max);
    AxisWalk walk{flipped ? last : first, last - first + 1,
                  flipped ? position + drawn - 1 - last : first - position, 0};
    if (step == 0 || walk.count <= 0) return walk;
    walk.counter = 0x10000 + counter + u32(walk.skipped) * step;
    // Pixels are passed over while the counter's fraction is at least a step; the steps raise it
    // until it passes a whole pixel, after which it is below a step.
    const u32 fraction = walk.counter & 0xffff;
    if (fraction < step) return walk;
    const int passed = int(std::min<u32>((0x10000 - fraction + step - 1) / step, u32(walk.count)));
    walk.lead += flipped ? -passed : passed;
    walk.count -= passed;
    walk.counter += u32(passed) * step;
    return walk;
}

// The drawn lines or pixels of one axis with the source line or pixel of each: all of them one to
// one, or those that the counter reaches; the others are left untouched.
struct Steps {
    std::array<int, 1024> offset;  // from the leading edge, inwards
    std::array<int, 1024> source;
    int count = 0;
};

// The steps are counted in a local: kept in the record, their count would be read back after each
// store to its tables of the same type.
void walk_axis(const AxisWalk& walk, u32 step, int size, Steps& steps) {
    int taken = 0;
    const int count = std::min(walk.count, int(steps.offset.size()));
    if (step == 0) {
        for (int i = 0; i < count && walk.skipped + i < size; ++i) {
            steps.offset[size_t(taken)] = i;
            steps.source[size_t(taken++)] = walk.skipped + i;
        }
        steps.count = taken;
        return;
    }
    u32 counter = walk.counter;
    int source = -1;
    for (int i = 0; i < count;) {
        if (counter < 0x10000) {
            // Straight to the pixel at which the counter passes the next whole source pixel.
            const u32 passed = (0x10000 - counter + step - 1) / step;
            i += int(passed);
            counter += passed * step;
            continue;
        }
        source += int(counter >> 16);
        if (source >= size) break;
        counter &= 0xffff;
        steps.offset[size_t(taken)] = i;
        steps.source[size_t(taken++)] = source;
        counter += step;
        ++i;
    }
    steps.count = taken;
}

// Each pixel of the screen shows the last sprite of the list whose pixel there is not transparent:
// an earlier sprite lies behind the last one in the list order and in the depth buffer alike, so
// whatever it draws there is drawn over or held back. The sprites are therefore walked from the
// last, each pixel settled by the first that reaches it, and only the pixels still open are looked
// at. That first one is never held back by the depth kept from an earlier frame: each frame that
// uses the buffer starts its depths 1,024 above the last one's, and the buffer is cleared where
// they wrap round, so every depth kept lies below this frame's. The buffer is written all the same,
// as it is kept in states. Kept apart from its caller, the walk keeps its values in registers.
template <bool Depth>
[[gnu::noinline]] void settle_sprite(const Rectangle* clip, const Sprite& sprite) {
    const AxisWalk xs = clip_axis(sprite.x, sprite.drawn_width, sprite.flip_x, clip->min_x,
                                  clip->max_x, sprite.x_step, sprite.x_counter);
    const AxisWalk ys = clip_axis(sprite.y, sprite.drawn_height, sprite.flip_y, clip->min_y,
                                  clip->max_y, sprite.y_step, sprite.y_counter);
    if (xs.count <= 0 || ys.count <= 0) return;
    const int x_direction = sprite.flip_x ? -1 : 1;
    const int y_direction = sprite.flip_y ? -1 : 1;
    const int left = sprite.flip_x ? xs.lead - (xs.count - 1) : xs.lead;
    const int first_word = left / 64;
    const int words = (left + xs.count - 1) / 64 - first_word + 1;
    static Steps rows;
    walk_axis(ys, sprite.y_step, sprite.height, rows);
    if (rows.count == 0) return;
    // The drawn columns, as bits beside the screen's open ones, with the source column of each
    // pixel that is drawn. Walked when a row first finds an open pixel of its line.
    static Steps columns;
    // From the first pixel of the word that holds the leftmost drawn column.
    static std::array<int, 1024 + 64> column_at;
    static std::array<u64, 1024 / 64 + 1> drawn;
    bool columns_placed = false;
    const auto place_columns = [&] {
        walk_axis(xs, sprite.x_step, sprite.width, columns);
        std::fill_n(drawn.begin(), words, 0);
        for (int c = 0; c < columns.count; ++c) {
            // From the first pixel of the first word, which lies at or left of the column.
            const u32 at = u32(xs.lead + x_direction * columns.offset[c] - first_word * 64);
            column_at[at] = columns.source[c];
            drawn[at / 64] |= u64{1} << (at % 64);
        }
        columns_placed = true;
    };

    const std::span<const u8> pixels = region_bytes(REGION_TYPE_GFX1);
    const std::span<const u32> pens = sprite_pens();
    const size_t screen_width = size_t(Machine->mdesc->screen_width);
    // A colour's 256 pens lie inside the table unless the table is short. What the pixels take
    // from the sprite is held apart from it, so that no store to the screen's lines can be
    // taken to change it.
    const u32 color = sprite.color;
    const u32* const color_pens = color + 256 <= pens.size() ? &pens[color] : nullptr;
    const u16 depth = sprite.depth;
    const u8 key = u8(sprite.priority + 1);
    // The screen's lines, held apart from the record, which a store of a byte could otherwise be
    // taken to change.
    int* const open_in_lines = video.open_in_line.data();
    u16* const depths = video.depth.data();
    u16* const sprite_values = video.sprite_values.data();
    u8* const sprite_keys = video.sprite_keys.data();
    u64* const open_bits = video.open_bits.data();
    const size_t words_per_line = size_t(video.words_per_line);
    for (int r = 0; r < rows.count; ++r) {
        const int y = ys.lead + y_direction * rows.offset[r];
        int& open_in_line = open_in_lines[y];
        if (open_in_line == 0) continue;
        const size_t row_start = sprite.source + size_t(rows.source[r]) * size_t(sprite.width);
        if (row_start + size_t(sprite.width) > pixels.size()) continue;
        if (!columns_placed) place_columns();
        if (columns.count == 0) return;
        const u8* const source = &pixels[row_start];
        const size_t line_start = size_t(y) * screen_width;
        u16* const depth_row = depths + line_start;
        u16* const values = sprite_values + line_start;
        u8* const keys = sprite_keys + line_start;
        u64* const open = open_bits + size_t(y) * words_per_line + first_word;
        int settled = 0;
        const auto settle_words = [&](auto pen_of) {
            for (int word = 0; word < words; ++word) {
                // The word's settled pixels are closed together, so that no pixel waits on the
                // word that the one before it changed: all that it offers, less the few holes of
                // pen 0 that it notes.
                const u64 offered = open[word] & drawn[size_t(word)];
                if (offered == 0) continue;
                u64 holes = 0;
                const int first_x = (first_word + word) * 64;
                const int* const column_of = &column_at[size_t(word) * 64];
                for (u64 candidates = offered; candidates; candidates &= candidates - 1) {
                    const int bit_number = std::countr_zero(candidates);
                    const u8 pixel = source[column_of[bit_number]];
                    if (pixel == 0) {
                        holes |= candidates & -candidates;
                        continue;
                    }
                    ++settled;
                    const int x = first_x + bit_number;
                    if constexpr (Depth) depth_row[x] = depth;
                    values[x] = u16(pen_of(pixel));
                    keys[x] = key;
                }
                open[word] &= ~(offered & ~holes);
            }
        };
        if (color_pens) {
            settle_words([&](u8 pixel) { return color_pens[pixel]; });
        } else {
            settle_words([&](u8 pixel) { return wrapped(pens, color + pixel); });
        }
        open_in_line -= settled;
        video.open -= settled;
        if (video.open == 0) return;
    }
}

void settle_sprites(const Rectangle* clip) {
    video.open = 0;
    std::ranges::fill(video.open_bits, 0);
    const size_t screen_width = size_t(Machine->mdesc->screen_width);
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        std::fill_n(&video.sprite_keys[size_t(y) * screen_width + size_t(clip->min_x)],
                    clip->max_x - clip->min_x + 1, 0);
        u64* const open = video.open_of(y);
        for (int word = clip->min_x / 64; word <= clip->max_x / 64; ++word) {
            open[word] = span_mask(word, clip->min_x, clip->max_x);
        }
        video.open_in_line[size_t(y)] = clip->max_x - clip->min_x + 1;
        video.open += video.open_in_line[size_t(y)];
    }
    for (size_t i = video.sprites.size(); i-- > 0 && video.open > 0;) {
        const Sprite& sprite = video.sprites[i];
        if (!sprite.shown) continue;
        if (video.use_depth) {
            settle_sprite<true>(clip, sprite);
        } else {
            settle_sprite<false>(clip, sprite);
        }
    }
}

// --- The frame ----------------------------------------------------------------------------------

// Where a sprite pixel's priority is above the category of the layer pixel, the sprite shows.
// The line goes to `out` where it lies `Apart` from the line, else back into the line.
template <int Count, bool Apart>
void show_sprites(const u16* sprite_values, const u8* sprite_keys, const u8* keys, int count,
                  u16* __restrict values, u16* __restrict out) {
    for (int i = 0; i < (Count ? Count : count); ++i) {
        const u16 shows = u16(-u16(sprite_keys[i] > keys[i]));
        const u16 shown = u16((sprite_values[i] & shows) | (values[i] & ~shows));
        if constexpr (Apart) {
            out[i] = shown;
        } else {
            values[i] = shown;
        }
    }
}

// Each line is put together in the game's own order: the background, the sprites of priority 0,
// the layers' tiles of category 0 in the layers' order (by their priority, then their number),
// the sprites of priority 1, and so on. A line takes each layer once, keeping for each pixel the
// category of the layer pixel that shows; the sprite pixel then shows where its priority is higher.
// Lines go to the bitmap sixteen at a time, along the bitmap's rows, whichever way it is turned.
void compose(Bitmap* bitmap, const Rectangle& clip) {
    const Bitmap& screen = *Machine->screen_bitmap;
    const bool turned = Machine->orientation & ORIENT_SWAP_XY;
    const int screen_width = turned ? screen.height : screen.width;
    const int screen_height = turned ? screen.width : screen.height;
    const size_t width = size_t(Machine->mdesc->screen_width);
    const size_t line_count = size_t(clip.max_y - clip.min_y + 1);

    struct Drawn {
        int n;
        bool flip_x;
        std::span<LayerLine> lines;
    };
    std::array<Drawn, max_layers> drawn;
    int drawn_count = 0;
    for (u32 priority = 0; priority < 4; ++priority) {
        for (int n = 0; n < video.layers; ++n) {
            const u16 control = vctrl[n][2];
            if (bits(control, 0, 2) != priority || bit(control, 4)) continue;
            const LayerView view = view_of(n);
            const std::span lines = std::span(video.lines[size_t(n)]).first(line_count);
            plan_layer(n, view, clip, screen_height, lines);
            drawn[size_t(drawn_count++)] = {n, view.flip_x, lines};
        }
    }

    const GraphicsDecodeEntry* const first = Machine->mdesc->gfx_decode_list.data();
    const u16 background = u16(wrapped(sprite_pens(), first ? u32(first->first_color_code) : 0));
    const Raster raster = Raster::of(*bitmap);
    u16* const pixels = bitmap->row<u16>(0);
    constexpr int group = 16;
    for (int top = clip.min_y; top <= clip.max_y; top += group) {
        const int rows = std::min(group, clip.max_y - top + 1);
        for (int j = 0; j < rows; ++j) {
            const int y = top + j;
            u16* const values = &video.group[size_t(j) * width];
            u8* const keys = video.line_keys.data();
            if (drawn_count == 0) {
                in_blocks(clip.width(), [&]<int Count>(int i, int length) {
                    std::fill_n(values + clip.min_x + i, Count ? Count : length, background);
                });
                std::memset(keys + clip.min_x, 0, size_t(clip.width()));
            }
            for (int k = 0; k < drawn_count; ++k) {
                const Drawn& layer = drawn[size_t(k)];
                const auto lay = [&](auto over) {
                    lay_layer_line<over>(layer.n, layer.lines[size_t(y - clip.min_y)], layer.flip_x,
                                         screen_width, clip.min_x, clip.max_x, background, values,
                                         keys);
                };
                k == 0 ? lay(std::false_type{}) : lay(std::true_type{});
            }
            const u16* const sprite_values = &video.sprite_values[size_t(y) * width];
            const u8* const sprite_keys = &video.sprite_keys[size_t(y) * width];
            // Along the bitmap's rows, the line goes straight into the bitmap.
            const auto show = [&](auto apart, u16* out) {
                in_blocks(clip.width(), [&]<int Count>(int i, int length) {
                    const int x = clip.min_x + i;
                    show_sprites<Count, apart>(sprite_values + x, sprite_keys + x, keys + x, length,
                                               values + x, out + i);
                });
            };
            if (raster.x_step == 1) {
                show(std::true_type{}, pixels + raster.at(clip.min_x, y));
            } else {
                show(std::false_type{}, values + clip.min_x);  // not written through
            }
        }
        if (raster.x_step == -1) {
            for (int j = 0; j < rows; ++j) {
                const u16* const values = &video.group[size_t(j) * width + size_t(clip.min_x)];
                u16* const out = pixels + raster.at(clip.min_x, top + j);
                std::reverse_copy(values, values + clip.width(), out - clip.width() + 1);
            }
        } else if (raster.x_step != 1) {
            for (int x = clip.min_x; x <= clip.max_x; ++x) {
                u16* const out = pixels + raster.at(x, top);
                for (int j = 0; j < rows; ++j) {
                    out[j * raster.y_step] = video.group[size_t(j) * width + size_t(x)];
                }
            }
        }
    }
}

void after_state_load() {
    for (int n = 0; n < video.layers; ++n) mark_layer(n);
}

}  // namespace

// --- For the boards -----------------------------------------------------------------------------

void set_sprite_type(int type) { sprite_type = type; }

void set_layer_2_bank(bool on) {
    if (on == video.layer_2_bank) return;
    video.layer_2_bank = on;
    if (video.tilemaps[2]) mark_layer(2);
}

// Each word of the map of 16x16 tiles shows in four cells of 8x8; the line tables show in none.
template <int Layer>
void vram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = vram[Layer][offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word == before || !video.tilemaps[Layer]) return;
    mark_word(Layer, offset % vram[Layer].count());
}

// Where the layer's RAM is mapped as its map of 8x8 tiles alone. Its first 0x800 words are also
// the map of 16x16 tiles, which the layer shows when it is switched to them.
template <int Layer>
void vram_8x8_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 index = offset & 0x1fff;
    combine_data(vram[Layer][index], data, mem_mask);
    combine_data(vram[Layer][index + 0x2000], data, mem_mask);
    if (!video.tilemaps[Layer]) return;
    mark_word(Layer, index);
    mark_word(Layer, index + 0x2000);
}

template void vram_w<0>(u32, u16, u16);
template void vram_w<1>(u32, u16, u16);
template void vram_w<2>(u32, u16, u16);
template void vram_w<3>(u32, u16, u16);
template void vram_8x8_w<0>(u32, u16, u16);
template void vram_8x8_w<1>(u32, u16, u16);
template void vram_8x8_w<2>(u32, u16, u16);

bool video_start_layers(int count) {
    if (count < 1 || count > max_layers) {
        error_log_printf("ERROR: Unsupported number of layers: %d\n", count);
        return false;
    }
    video = {};
    start_state("cave_video", video, video.depth_base);
    video.layers = count;
    for (int n = 0; n < count; ++n) {
        video.tilemaps[n] =
            tilemap_new(layer_tiles[n], tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64);
        if (!video.tilemaps[n]) return false;
        tilemap_set_clear_pen(video.tilemaps[n], 0);
        video.pictures[size_t(n)].start();
    }
    const size_t width = size_t(Machine->mdesc->screen_width);
    const size_t height = size_t(Machine->mdesc->screen_height);
    for (std::vector<LayerLine>& lines : video.lines) lines.resize(height);
    video.group.assign(16 * width, 0);
    video.line_keys.assign(width, 0);
    video.sprites.reserve(max_sprites);
    // The depth buffer lasts from frame to frame, so it goes into states as well.
    video.depth.assign(width * height, 0);
    state_save_add_items("cave_video", 0, "depth", video.depth.data(), video.depth.size());
    video.sprite_values.assign(width * height, 0);
    video.sprite_keys.assign(width * height, 0);
    video.words_per_line = (Machine->mdesc->screen_width + 63) / 64;
    video.open_bits.assign(size_t(video.words_per_line) * height, 0);
    video.open_in_line.assign(height, 0);
    ss_register_postload_func(after_state_load);
    return true;
}

bool video_start_1_layer() { return video_start_layers(1); }
bool video_start_2_layers() { return video_start_layers(2); }
bool video_start_3_layers() { return video_start_layers(3); }
bool video_start_4_layers() { return video_start_layers(4); }
bool sailormn_video_start() { return video_start_layers(3); }

void cave_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool redraw = vh_attribute_changed();
    for (int n = 0; n < video.layers; ++n) {
        const bool big = bit(vctrl[n][1], 13);
        if (big != video.big_tiles[n] || redraw) mark_layer(n);
        video.big_tiles[n] = big;
    }
    build_sprites();
    prepare_sprites(clip);
    settle_sprites(clip);
    compose(bitmap, *clip);
}

// --- Colours ------------------------------------------------------------------------------------

void palette_init_4bit(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 k = 0; k < 64; ++k) {
        for (u32 j = 0; j < 16; ++j) colortable[k * 256 + j] = u16(k * 16 + j);
    }
}

void ddonpach_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 k = 0; k < 64; ++k) {
        for (u32 j = 0; j < 16; ++j) colortable[0x8000 + k * 16 + j] = u16(0x4000 + k * 256 + j);
    }
}

void mazinger_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 k = 0; k < 64; ++k) {
        for (u32 j = 0; j < 256; ++j) colortable[k * 256 + j] = u16(k * 16 + j);
        for (u32 j = 0; j < 64; ++j)
            colortable[0x4400 + k * 64 + j] = u16(1024 + (k & 0x0f) * 64 + j);
    }
}

void sailormn_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 k = 0; k < 64; ++k) {
        for (u32 j = 0; j < 256; ++j) colortable[k * 256 + j] = u16(k * 16 + j);
        for (u32 j = 0; j < 64; ++j)
            colortable[0x4c00 + k * 64 + j] = u16(3072 + (k & 0x0f) * 64 + j);
    }
}

}  // namespace vesk::cave
