// The Nemesis family's video. The two layers are read as the hardware reads them, line by line
// from the tile RAM and the character RAM; the sprites are tiles of eight sizes decoded from the
// character RAM, each again only once its words have changed and a sprite that is not empty shows
// it.
#include "drivers/konami/nemesis_video.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "video/gfx.h"
#include "video/orientation.h"

namespace vesk {

MappedRam<u16> nemesis_characterram;
MappedRam<u16> nemesis_videoram1;
MappedRam<u16> nemesis_videoram2;
MappedRam<u16> nemesis_colorram1;
MappedRam<u16> nemesis_colorram2;
MappedRam<u16> nemesis_xscroll1;
MappedRam<u16> nemesis_xscroll2;
MappedRam<u16> nemesis_yscroll;
MappedRam<u16> nemesis_yscroll1;
MappedRam<u16> nemesis_yscroll2;
MappedRam<u16> nemesis_spriteram;
MappedRam<u16> nemesis_paletteram;

namespace {

constexpr u32 character_words = 0x8000;

// The eight sizes of sprite, in the order of their element sets. A tile of each takes
// 2 << `word_shift` bytes of the character RAM.
struct TileSize {
    u16 width;
    u16 height;
    int word_shift;
};

constexpr std::array<TileSize, 8> tile_sizes{{
    {8, 8, 4},
    {16, 16, 6},
    {32, 16, 7},
    {8, 16, 5},
    {32, 32, 8},
    {16, 32, 7},
    {16, 8, 5},
    {64, 64, 10},
}};

constexpr u32 tile_count(const TileSize& size) { return character_words >> size.word_shift; }

// Four bits a pixel, the leftmost in the high bits of the program's big-endian words. The RAM holds
// each word in the host's order, low byte first, so the two bytes of a word change places.
constexpr GraphicsLayout character_layout(const TileSize& size) {
    GraphicsLayout layout =
        with_total(nibble_layout(size.width, size.height, LeftNibble::high), tile_count(size));
    for (u16 x = 0; x < size.width; ++x) layout.x_offset[x] ^= 8;
    return layout;
}

constexpr std::array<GraphicsLayout, 8> character_layouts = [] {
    std::array<GraphicsLayout, 8> layouts{};
    for (size_t set = 0; set < layouts.size(); ++set) {
        layouts[set] = character_layout(tile_sizes[set]);
    }
    return layouts;
}();

// Bits 3-5 of a sprite's second word choose its size.
constexpr std::array<u8, 8> sprite_sets{4, 5, 2, 7, 0, 6, 3, 1};

struct {
    // Not saved: after a load every tile is decoded again.
    std::array<GraphicsElement*, 8> sets{};
    std::array<std::array<bool, 2048>, 8> dirty{};
    // The layers' tiles that cover the sprites, gathered apart as they are drawn.
    std::vector<u16> front;
} video;

std::span<const u8> character_bytes() {
    return {reinterpret_cast<const u8*>(nemesis_characterram.base), nemesis_characterram.size};
}

void mark_everything_dirty() {
    for (size_t set = 0; set < video.dirty.size(); ++set) {
        std::fill_n(video.dirty[set].begin(), tile_count(tile_sizes[set]), true);
    }
    tilemap_dirty_all(ALL_TILEMAPS);
}

// Decodes one tile again if its words have changed. The number wraps round the set.
void refresh_tile(size_t set, u32 code) {
    const u32 tile = code % tile_count(tile_sizes[set]);
    if (!video.dirty[set][tile]) return;
    video.dirty[set][tile] = false;
    gfx_decode_element(video.sets[set], tile, character_bytes(), character_layouts[set]);
}

// --- Sprites ------------------------------------------------------------------------------------

struct Sprite {
    size_t set;
    u32 code;
    bool empty;
};

// The code counts 64-byte steps of the character RAM.
Sprite sprite_of(const u16* entry) {
    const u32 high_code = u32(entry[4] & 0xc0) << 2;
    const bool long_code = (entry[2] & 0xff00) == 0 && entry[3] < 0xff00;
    const u32 steps = (long_code ? entry[3] : entry[3] & 0xffu) + high_code;
    const size_t set = sprite_sets[bits(entry[1], 3, 3)];
    const u32 code = (steps << 1) >> (tile_sizes[set].word_shift - 4);
    return {set, code, (entry[2] & 0xff) == 0xff && steps == 0};
}

constexpr u32 sprite_words = 8;

u32 sprite_count() { return std::min<u32>(nemesis_spriteram.count() / sprite_words, 256); }

const u16* sprite_entry(u32 n) { return &nemesis_spriteram.base[n * sprite_words]; }

// A sprite as it is drawn.
struct Placed {
    const GraphicsElement* gfx;
    u32 code;
    u32 color;
    bool flip_x;
    bool flip_y;
    int x;
    int y;
    int scale;
};

// The sprites that show, in the order the hardware draws them: in 256 passes, one for each
// priority, each in the order of the RAM. `mirrored`: the sprites count their lines from the
// bottom of the screen up.
u32 placed_sprites(std::array<Placed, 256>& placed, bool mirrored) {
    const u32 count = sprite_count();
    std::array<u32, 257> first{};
    for (u32 n = 0; n < count; ++n) ++first[(sprite_entry(n)[0] & 0xffu) + 1];
    for (u32 priority = 1; priority < first.size(); ++priority) {
        first[priority] += first[priority - 1];
    }
    std::array<u16, 256> order{};
    for (u32 n = 0; n < count; ++n) order[first[sprite_entry(n)[0] & 0xffu]++] = u16(n);

    u32 shown = 0;
    for (u32 i = 0; i < count; ++i) {
        const u16* const entry = sprite_entry(order[i]);
        const Sprite sprite = sprite_of(entry);
        const u32 zoom = (entry[2] & 0xffu) + (u32(entry[1] & 0xc0) << 2);
        if (sprite.empty || zoom == 0) continue;
        Placed& p = placed[shown++];
        p = {video.sets[sprite.set],  sprite.code,
             (entry[4] >> 1) & 0x0fu, bit(entry[1], 0),
             bit(entry[4], 5),        (entry[5] & 0xff) - (bit(entry[4], 0) ? 256 : 0),
             entry[6] & 0xff,         int(0x800000 / zoom)};  // 128 is full size
        if (mirrored) {
            const int height = int((i64{p.scale} * p.gfx->height + 0x7fff) >> 16);
            p.y = Machine->mdesc->screen_height - p.y - height;
            p.flip_y = !p.flip_y;
        }
    }
    return shown;
}

// A sprite's drawn size in the game's pixels; a turned screen's elements are stored turned.
i64 drawn_width(const Placed& sprite) {
    const bool turned = Machine->orientation & ORIENT_SWAP_XY;
    return (i64{sprite.scale} * (turned ? sprite.gfx->height : sprite.gfx->width) + 0x8000) >> 16;
}

i64 drawn_height(const Placed& sprite) {
    const bool turned = Machine->orientation & ORIENT_SWAP_XY;
    return (i64{sprite.scale} * (turned ? sprite.gfx->width : sprite.gfx->height) + 0x8000) >> 16;
}

// The part of the clip that a sprite covers.
Rectangle covered(const Placed& sprite, const Rectangle& clip) {
    const i64 width = drawn_width(sprite);
    const i64 height = drawn_height(sprite);
    const auto tame = [](i64 v) { return int(std::clamp<i64>(v, -0x8000, 0x8000)); };
    return clip.intersect(
        {tame(sprite.x), tame(sprite.x + width - 1), tame(sprite.y), tame(sprite.y + height - 1)});
}

// The code that pdrawgfxzoom leaves in the priority map under each pixel it draws.
constexpr u8 sprite_settled = 31;

// Whether every pixel of a physical row, from `min_x` to `max_x`, has taken a sprite's.
// Eight codes are looked at a word at a time.
bool row_settled(int y, int min_x, int max_x) {
    const u8* const row = priority_map->row<u8>(y);
    constexpr u64 eight_settled = 0x0101010101010101ull * sprite_settled;
    int x = min_x;
    for (; x + 8 <= max_x + 1; x += 8) {
        u64 eight;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight != eight_settled) return false;
    }
    return std::all_of(row + x, row + max_x + 1, [](u8 code) { return code == sprite_settled; });
}

bool all_settled(const Rectangle& physical) {
    for (int y = physical.min_y; y <= physical.max_y; ++y) {
        if (!row_settled(y, physical.min_x, physical.max_x)) return false;
    }
    return true;
}

// The game's rectangle that a physical one of the screen is.
Rectangle logical_area(const Bitmap& bitmap, const Rectangle& physical) {
    const u32 orientation = Machine->orientation;
    const auto back = [&](Point point) {
        if (orientation & ORIENT_FLIP_X) point.x = bitmap.width - 1 - point.x;
        if (orientation & ORIENT_FLIP_Y) point.y = bitmap.height - 1 - point.y;
        if (orientation & ORIENT_SWAP_XY) std::swap(point.x, point.y);
        return point;
    };
    const Point a = back({physical.min_x, physical.min_y});
    const Point b = back({physical.max_x, physical.max_y});
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// 256 sprites enlarged up to 128 times may cover the screen many times over. They are laid from
// the last, on top, to the first, each pixel taking the first sprite's that reaches it: the
// picture of drawing them all from the first. A sprite is drawn only over the runs of the
// bitmap's rows that still have a pixel open under it, and once another screen's worth of sprites
// has been drawn, the rest are passed over if the whole clip is settled.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool mirrored) {
    std::array<Placed, 256> placed;
    const u32 count = placed_sprites(placed, mirrored);
    if (clip->empty()) return;
    bitmap_fill(priority_map, 0, clip);
    const Rectangle physical_clip = bitmap_physical_area(*priority_map, clip);
    const u64 screen = u64(clip->width()) * u64(clip->height());
    u64 since_look = 0;
    const auto draw = [&](const Placed& s) -> u64 {
        const Rectangle area = covered(s, *clip);
        if (area.empty()) return 0;
        // Rounded as it is drawn, a sprite's edge may lie a pixel further out.
        const Rectangle around =
            clip->intersect({area.min_x - 1, area.max_x + 1, area.min_y - 1, area.max_y + 1});
        const Rectangle under = bitmap_physical_area(*priority_map, &around);
        for (int y = under.min_y; y <= under.max_y; ++y) {
            if (row_settled(y, under.min_x, under.max_x)) continue;
            const int first = y;
            while (y + 1 <= under.max_y && !row_settled(y + 1, under.min_x, under.max_x)) ++y;
            const Rectangle rows =
                logical_area(*priority_map, {physical_clip.min_x, physical_clip.max_x, first, y});
            pdrawgfxzoom(bitmap, s.gfx, s.code, s.color, s.flip_x, s.flip_y, s.x, s.y, &rows,
                         DRAW_PEN, 0, s.scale, s.scale, 0);
        }
        return u64(area.width()) * u64(area.height());
    };
    // The lines run round the 256 of the screen: a sprite that reaches past the last line goes on
    // from the first (past the first, on a screen that counts them from the bottom). One enlarged
    // past the screen's height covers every line already.
    const int lines = Machine->mdesc->screen_height;
    for (u32 i = count; i-- > 0;) {
        const Placed& s = placed[i];
        since_look += draw(s);
        const i64 height = drawn_height(s);
        Placed round = s;
        if (height <= lines && s.y + height > lines) {
            round.y -= lines;
            since_look += draw(round);
        } else if (height <= lines && s.y < 0) {
            round.y += lines;
            since_look += draw(round);
        }
        if (since_look < screen) continue;
        if (all_settled(physical_clip)) return;
        since_look = 0;
    }
}

// Only the tiles that a sprite shows are decoded.
void refresh_sprite_tiles() {
    const u32 count = sprite_count();
    for (u32 n = 0; n < count; ++n) {
        const Sprite sprite = sprite_of(sprite_entry(n));
        if (!sprite.empty) refresh_tile(sprite.set, sprite.code);
    }
}

// --- The layers ---------------------------------------------------------------------------------

constexpr int layer_width = 512, layer_height = 256;

Tilemap* tilemap_a = nullptr;  // the background
Tilemap* tilemap_b = nullptr;  // the foreground

// A tile of 8 x 8: its code (flip y in bit 11, bit 12 for a tile that covers the sprites) and its
// attribute (colour in bits 0-6, flip x in bit 7).
void layer_tile(const MappedRam<u16>& codes, const MappedRam<u16>& attributes, u32 index) {
    const u16 code = codes[index];
    const u16 attribute = attributes[index];
    tile_info_set(video.sets[0], code & 0x7ffu, attribute & 0x7fu,
                  tile_flips(bit(attribute, 7), bit(code, 11)));
}

void tile_a(u32 index) { layer_tile(nemesis_videoram2, nemesis_colorram2, index); }
void tile_b(u32 index) { layer_tile(nemesis_videoram1, nemesis_colorram1, index); }

// Redraws the tiles of a layer that show one of the characters that have changed.
void redraw_changed(Tilemap* layer, const MappedRam<u16>& codes,
                    const std::array<bool, 2048>& changed) {
    for (u32 tile = 0; tile < 64 * 32; ++tile) {
        if (changed[codes[tile] & 0x7ffu]) tilemap_dirty_tile(layer, tile);
    }
}

// The characters, decoded again where they have changed, as the layers show them.
void refresh_characters() {
    std::array<bool, 2048> changed{};
    bool any = false;
    for (u32 character = 0; character < changed.size(); ++character) {
        changed[character] = video.dirty[0][character];
        any |= changed[character];
        refresh_tile(0, character);
    }
    if (!any) return;
    redraw_changed(tilemap_a, nemesis_videoram2, changed);
    redraw_changed(tilemap_b, nemesis_videoram1, changed);
}

// How far each line of the screen moves a layer to the left, and each of its columns of 8 pixels
// up.
struct LayerScroll {
    std::array<int, 256> line_x{};
    std::array<int, 64> column_y{};
};

struct Layer {
    Tilemap* tilemap;
    const MappedRam<u16>& codes;
    LayerScroll scroll;
};

int line_scroll(const MappedRam<u16>& scroll, u32 line) {
    return (scroll[line] & 0xff) + ((scroll[0x100 + line] & 1) << 8);
}

// Where a bitmap keeps the pixel at a logical place, as a step along x and one along y.
struct Walk {
    std::ptrdiff_t origin;
    std::ptrdiff_t step_x;
    std::ptrdiff_t step_y;
};

Walk walk_of(const Bitmap& bitmap) {
    const auto at = [&](int x, int y) {
        const Point point = physical_point(bitmap, Machine->orientation, {x, y});
        return std::ptrdiff_t{point.y} * bitmap.row_pixels + point.x;
    };
    const std::ptrdiff_t origin = at(0, 0);
    return {origin, at(1, 0) - origin, at(0, 1) - origin};
}

// The pixels of one row of a tile from the layer's picture, whose colour numbers have 16 pens, the
// first of them clear. The length is a constant where it can be, so that the loop vectorises.
template <int Length = 0, typename Pixel, typename Ink>
void draw_run(Pixel* __restrict to, const u16* __restrict from, Ink ink, int length = Length) {
    for (int i = 0; i < (Length ? Length : length); ++i) {
        const Pixel under = to[i];
        to[i] = from[i] & 0x0f ? ink(from[i]) : under;
    }
}

// The same along a column of the bitmaps, for a screen on its side.
template <typename Pixel, typename Ink>
void draw_turned_run(Pixel* to, std::ptrdiff_t to_step, const u16* from, std::ptrdiff_t from_step,
                     Ink ink, int length) {
    // Chosen without a branch: the pens of noise or of shaded art leave no pattern to predict.
    for (int i = 0; i < length; ++i, to += to_step, from += from_step) {
        const Pixel under = *to;
        *to = *from & 0x0f ? ink(*from) : under;
    }
}

constexpr auto same_color = [](u16 color) { return color; };

template <typename Pixel, typename Ink>
void draw_run_to(Pixel* to, std::ptrdiff_t to_step, const u16* from, std::ptrdiff_t from_step,
                 Ink ink, int length) {
    if (to_step != 1 || from_step != 1)
        return draw_turned_run(to, to_step, from, from_step, ink, length);
    length == 8 ? draw_run<8>(to, from, ink) : draw_run(to, from, ink, length);
}

// Both categories of a layer, line by line, with every column scrolled apart: the tiles that cover
// the sprites go into the front, in the screen's own arrangement, to be laid over the sprites.
template <typename Pixel, typename Ink>
void draw_layer(Bitmap* bitmap, const Rectangle& area, const Layer& layer, Ink ink) {
    std::array<bool, 64 * 32> covers;
    for (u32 tile = 0; tile < covers.size(); ++tile) covers[tile] = bit(layer.codes[tile], 12);
    const Bitmap& picture = *tilemap_refresh(layer.tilemap);
    const Walk source = walk_of(picture), dest = walk_of(*bitmap);
    const u16* const pixels = static_cast<const u16*>(picture.pixels);
    Pixel* const screen = static_cast<Pixel*>(bitmap->pixels);
    for (int y = area.min_y; y <= area.max_y; ++y) {
        int layer_x = (area.min_x + layer.scroll.line_x[u32(y) & 0xff]) & (layer_width - 1);
        std::ptrdiff_t at = dest.origin + area.min_x * dest.step_x + y * dest.step_y;
        for (int x = area.min_x; x <= area.max_x;) {
            // A run of pixels within one tile.
            const int column = layer_x >> 3;
            const int run = std::min(8 - (layer_x & 7), area.max_x - x + 1);
            const int layer_y = (y + layer.scroll.column_y[u32(column)]) & (layer_height - 1);
            const u16* const from =
                pixels + source.origin + layer_x * source.step_x + layer_y * source.step_y;
            if (covers[u32(layer_y >> 3) * 64 + u32(column)]) {
                draw_run_to(&video.front[size_t(at)], dest.step_x, from, source.step_x, same_color,
                            run);
            } else {
                draw_run_to(screen + at, dest.step_x, from, source.step_x, ink, run);
            }
            at += run * dest.step_x;
            x += run;
            layer_x = (layer_x + run) & (layer_width - 1);
        }
    }
}

// The front over what is drawn, in the order of memory.
template <typename Pixel, typename Ink>
void lay_front(Bitmap* bitmap, const Rectangle& physical, Ink ink) {
    for (int y = physical.min_y; y <= physical.max_y; ++y) {
        Pixel* __restrict const to = bitmap->row<Pixel>(y);
        const u16* __restrict const from = &video.front[size_t(y) * size_t(bitmap->row_pixels)];
        for (int x = physical.min_x; x <= physical.max_x; ++x) {
            const Pixel under = to[x];
            to[x] = from[x] & 0x0f ? ink(from[x]) : under;
        }
    }
}

size_t front_size(const Bitmap& bitmap) {
    return size_t(bitmap.row_pixels) * size_t(bitmap.height);
}

// Calls `draw` with the screen's pixel type and the ink that turns a colour number into a pixel.
// A screen of 16 bits holds the colour numbers themselves.
template <typename Draw>
void with_ink(const Bitmap* bitmap, Draw draw) {
    const u32* const pens = Machine->pens.data();
    if (bitmap->depth == 16) {
        draw(u16{}, same_color);
    } else if (bitmap->depth == 15) {
        draw(u16{}, [pens](u16 color) { return u16(pens[color]); });
    } else {
        draw(u32{}, [pens](u16 color) { return pens[color]; });
    }
}

// The two layers, the lower first, with the sprites between their plain tiles and those that
// cover the sprites.
void draw_picture(Bitmap* bitmap, const Rectangle* clip, const Layer& lower, const Layer& upper,
                  bool mirrored_sprites) {
    const Rectangle area = clip->intersect({0, layer_height - 1, 0, layer_height - 1});
    const Rectangle physical = bitmap_physical_area(*bitmap, &area);
    if (!area.empty()) {
        video.front.resize(std::max(video.front.size(), front_size(*bitmap)));
        for (int y = physical.min_y; y <= physical.max_y; ++y) {
            const size_t row = size_t(y) * size_t(bitmap->row_pixels);
            std::fill_n(&video.front[row + size_t(physical.min_x)], physical.width(), u16{0});
        }
        with_ink(bitmap, [&]<typename Pixel>(Pixel, auto ink) {
            draw_layer<Pixel>(bitmap, area, lower, ink);
            draw_layer<Pixel>(bitmap, area, upper, ink);
        });
    }
    draw_sprites(bitmap, clip, mirrored_sprites);
    if (area.empty()) return;
    with_ink(bitmap,
             [&]<typename Pixel>(Pixel, auto ink) { lay_front<Pixel>(bitmap, physical, ink); });
}

// Layer A is nemesis_videoram2's, layer B nemesis_videoram1's.
Layer layer_a() { return {tilemap_a, nemesis_videoram2, {}}; }
Layer layer_b() { return {tilemap_b, nemesis_videoram1, {}}; }

// The Nemesis type scrolls each row of its layers apart, and the whole of layer A up. B lies over
// A.
void draw_nemesis_type(Bitmap* bitmap, const Rectangle* clip, bool mirrored_sprites) {
    Layer a = layer_a(), b = layer_b();
    const int up = nemesis_yscroll[0x180] & 0xff;
    a.scroll.column_y.fill(up);
    for (u32 line = 0; line < 256; ++line) {
        a.scroll.line_x[line] = line_scroll(nemesis_xscroll2, (line + u32(up)) & 0xff);
        b.scroll.line_x[line] = line_scroll(nemesis_xscroll1, line);
    }
    draw_picture(bitmap, clip, a, b, mirrored_sprites);
}

// Each line of the Salamander type's layers scrolls by itself, over columns that scroll apart.
void scroll_salamander_layer(Layer& layer, const MappedRam<u16>& x_scroll,
                             const MappedRam<u16>& y_scroll) {
    for (u32 line = 0; line < 256; ++line) layer.scroll.line_x[line] = line_scroll(x_scroll, line);
    for (u32 column = 0; column < 64; ++column) layer.scroll.column_y[column] = y_scroll[column];
}

void fill_background(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[nemesis_paletteram[0] & 0x7ffu], clip);
}

// A gun's five bits weigh 8, 17, 33, 67 and 130; the amplifier squares their sum.
constexpr std::array<u8, 32> squared_gun = [] {
    constexpr u32 weights[5] = {8, 17, 33, 67, 130};
    std::array<u8, 32> levels{};
    for (u32 value = 0; value < 32; ++value) {
        u32 sum = 0;
        for (u32 b = 0; b < 5; ++b) sum += bit(value, b) ? weights[b] : 0;
        levels[value] = u8(sum * sum / 255);
    }
    return levels;
}();

}  // namespace

// --- The program's writes -----------------------------------------------------------------------

void nemesis_videoram1_word_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nemesis_videoram1, tilemap_b>(offset, data, mem_mask);
}
void nemesis_videoram2_word_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nemesis_videoram2, tilemap_a>(offset, data, mem_mask);
}
void nemesis_colorram1_word_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nemesis_colorram1, tilemap_b>(offset, data, mem_mask);
}
void nemesis_colorram2_word_w(u32 offset, u16 data, u16 mem_mask) {
    wide_tile_ram_w<nemesis_colorram2, tilemap_a>(offset, data, mem_mask);
}

void nemesis_characterram_word_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 word = offset % nemesis_characterram.count();
    u16& stored = nemesis_characterram[word];
    const u16 before = stored;
    combine_data(stored, data, mem_mask);
    if (stored == before) return;
    for (size_t set = 0; set < video.dirty.size(); ++set) {
        video.dirty[set][(word >> tile_sizes[set].word_shift) % tile_count(tile_sizes[set])] = true;
    }
}

void nemesis_palette_word_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = nemesis_paletteram[offset];
    combine_data(word, data, mem_mask);
    palette_set_color(offset % nemesis_paletteram.count(),
                      Rgb{squared_gun[bits(word, 0, 5)], squared_gun[bits(word, 5, 5)],
                          squared_gun[bits(word, 10, 5)]});
}

void salamand_palette_word_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 first = (offset % nemesis_paletteram.count()) & ~1u;
    combine_data(nemesis_paletteram[offset], data, mem_mask);
    const u32 value =
        (nemesis_paletteram[first] & 0xffu) << 8 | (nemesis_paletteram[first + 1] & 0xffu);
    palette_set_packed(first / 2, value, "xBBBBBGGGGGRRRRR");
}

// --- Start and update ---------------------------------------------------------------------------

// The sets are decoded from the cleared RAM as they are made, so no tile is dirty yet.
bool video_start_nemesis() {
    video = {};
    std::ranges::fill(nemesis_characterram.span(), u16{0});
    for (size_t set = 0; set < video.sets.size(); ++set) {
        const int slot = gfx_first_free_slot();
        GfxPtr element = gfx_element_create(character_bytes(), character_layouts[set]);
        if (slot < 0 || !element) return false;
        gfx_set_colors(*element, 0, 128);
        video.sets[set] = gfx_install(slot, std::move(element));
        if (!video.sets[set]) return false;
    }
    if (Machine->screen_bitmap) video.front.resize(front_size(*Machine->screen_bitmap));
    tilemap_a = tilemap_new(tile_a, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    tilemap_b = tilemap_new(tile_b, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!tilemap_a || !tilemap_b) return false;
    ss_register_postload_func(mark_everything_dirty);
    return true;
}

void video_update_nemesis(Bitmap* bitmap, const Rectangle* clip) {
    refresh_characters();
    refresh_sprite_tiles();
    fill_background(bitmap, clip);
    draw_nemesis_type(bitmap, clip, false);
}

// TwinBee's sprites are drawn upside down against its layers, which its screen shows on its side.
// Its picture starts at pen 0, not at the colour of the palette's first word: where both layers
// are clear and no sprite lies, what an earlier frame left there would show.
void video_update_twinbee(Bitmap* bitmap, const Rectangle* clip) {
    refresh_characters();
    refresh_sprite_tiles();
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_nemesis_type(bitmap, clip, true);
}

void video_update_salamand(Bitmap* bitmap, const Rectangle* clip) {
    refresh_characters();
    refresh_sprite_tiles();
    fill_background(bitmap, clip);
    Layer a = layer_a(), b = layer_b();
    scroll_salamander_layer(a, nemesis_xscroll2, nemesis_yscroll2);
    scroll_salamander_layer(b, nemesis_xscroll1, nemesis_yscroll1);
    draw_picture(bitmap, clip, b, a, false);  // A lies over B
}

}  // namespace vesk
