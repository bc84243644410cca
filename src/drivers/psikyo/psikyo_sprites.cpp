// The sprites of Psikyo's 68EC020 boards: up to 8 x 8 tiles of 16 x 16 pixels each, shrunk in
// sixteen steps on each axis, in front of the front layer or behind it. A sprite's tiles are
// looked up one by one in a ROM of tile codes, and a shrunk sprite's tiles are drawn a little
// larger than their pitch, so that no gaps open between them.
#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "drivers/psikyo/psikyo_video_internal.h"
#include "video/blit.h"
#include "video/open_pixels.h"
#include "video/orientation.h"

namespace vesk {

namespace {

constexpr int PSIKYO_ZOOM_STEPS[16] = {0,  7,  14, 20, 25, 30, 34, 38,
                                       42, 46, 49, 52, 54, 57, 59, 61};

constexpr u32 sprite_entries = 768;
constexpr u32 list_words = 1024;
constexpr u32 sprites_off_long = 0x7fc / 4;  // in the sprite list

// How far a scaled tile can reach, in pixels: 16 x 136 / 128 at the largest scale, and one more;
// and as much again as its rounding may move it on a mirrored axis.
constexpr int scaled_tile_reach = 18;
constexpr int scaled_tile_margin = 2;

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
    // Four words, the more significant half of each of two longs first.
    const u32 first_long = 2 * (entry % sprite_entries);
    const u32 first = psikyo_sprite_attr[first_long], second = psikyo_sprite_attr[first_long + 1];
    const u16 w0 = u16(first >> 16), w1 = u16(first);
    const u16 w2 = u16(second >> 16), w3 = u16(second);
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
// The field is the bitmap's, in its own (physical) coordinates.
OpenPixels open_pixels;

// Where the sprites are drawn: the clip, in the game's coordinates, and a logical area's physical
// bounds within it.
struct SpriteClip {
    const Bitmap& bitmap;
    Rectangle logical;

    Rectangle physical(const Rectangle& area) const {
        const Rectangle shown = area.intersect(logical);
        if (shown.empty()) return shown;
        const u32 orientation = Machine->orientation;
        const Point a = physical_point(bitmap, orientation, {shown.min_x, shown.min_y});
        const Point b = physical_point(bitmap, orientation, {shown.max_x, shown.max_y});
        return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    }
};

// Where the tiles of one of a sprite's columns or rows lie along one of the bitmap's axes: from
// `placed` on, cut by the field's area to `first` to `last` (nothing shows where first > last).
// Along x, also the word of the open pixels where the cut tiles begin and the bits they reach in it
// and in the next (none there where they lie within one word).
struct Reach {
    int placed, first, last;
    int word;
    u64 first_span, second_span;
};

// The field's area starts at 0 or after, so the cut tile does too, and its words and bits are
// worked out unsigned.
Reach reach_of(int placed, int length, int low, int high) {
    Reach reach{.placed = placed,
                .first = std::max(placed, low),
                .last = std::min(placed + length - 1, high),
                .word = 0,
                .first_span = 0,
                .second_span = 0};
    if (reach.first > reach.last) return reach;
    const u32 first = u32(reach.first), last = u32(reach.last);
    reach.word = int(first / 64);
    const u64 from_first = ~u64{0} << (first % 64);
    const u64 to_last = ~u64{0} >> (63 - last % 64);
    if (last / 64 == first / 64) {
        reach.first_span = from_first & to_last;
    } else {
        reach.first_span = from_first;
        reach.second_span = to_last;
    }
    return reach;
}

// The first row where a tile that reaches `across` and `down` finds a pixel open, or -1 where it
// finds none; neither is cut away. A tile is narrower than a word of the open pixels, so it lies
// across one word or two. Most tiles find none, so rows are looked at four at a time, and one by
// one only within four that find one.
template <bool TwoWords>
int first_open_row_across(const Reach& across, const Reach& down) {
    const u64* const words = open_pixels.row_words(0);
    const size_t pitch = size_t(open_pixels.words_per_row());
    const auto open_at = [&](size_t at) {
        return TwoWords ? (words[at] & across.first_span) | (words[at + 1] & across.second_span)
                        : words[at] & across.first_span;
    };
    int y = down.first;
    size_t at = size_t(y) * pitch + size_t(across.word);
    for (; y + 3 <= down.last; y += 4, at += 4 * pitch) {
        if (TwoWords
                ? open_at(at) | open_at(at + pitch) | open_at(at + 2 * pitch) |
                      open_at(at + 3 * pitch)
                : (words[at] | words[at + pitch] | words[at + 2 * pitch] | words[at + 3 * pitch]) &
                      across.first_span)
            break;
    }
    for (; y <= down.last; ++y, at += pitch) {
        if (open_at(at)) return y;
    }
    return -1;
}

int first_open_row(const Reach& across, const Reach& down) {
    return across.second_span ? first_open_row_across<true>(across, down)
                              : first_open_row_across<false>(across, down);
}

// A sprite tile's pixels of the clear pen, a bit each, sixteen to each of its lines along the
// bitmap's rows: bit x of line y is its pixel x along the bitmap's x and y along its y, as a walk
// reaches them. Made once at start, so that which open pixels a tile takes is worked out a line at
// a time, and its values are read only where it shows.
constexpr int sprite_tile_size = 16;
struct {
    std::vector<u16> lines;  // sixteen for each code
    int code_shift = -1;     // of a tile's place in the set, where its stride is a power of two
} clear_pixels;

bool make_clear_lines() {
    const GraphicsElement& gfx = *Machine->gfx[0];
    clear_pixels.lines.clear();
    if (gfx.width != sprite_tile_size || gfx.height != sprite_tile_size) {
        error_log_printf("psikyo: the sprite tiles are not 16 x 16\n");
        return false;
    }
    clear_pixels.lines.assign(size_t{gfx.element_count} * sprite_tile_size, 0);
    const u32 stride = u32(std::max(gfx.element_stride, 1));
    clear_pixels.code_shift = std::has_single_bit(stride) ? std::countr_zero(stride) : -1;
    for (u32 code = 0; code < gfx.element_count; ++code) {
        const std::span<const u8> stored = gfx.pixels_of(code);
        if (stored.empty()) continue;
        for (int y = 0; y < sprite_tile_size; ++y) {
            u16 clear = 0;
            for (int x = 0; x < sprite_tile_size; ++x) {
                const int stored_row = gfx.swapped() ? x : y;
                const int stored_column = gfx.swapped() ? y : x;
                const u8* const row = &stored[size_t(stored_row) * size_t(gfx.row_stride)];
                const u8 value =
                    gfx.packed() ? packed_pixel(row, stored_column) : row[stored_column];
                if (value == clear_pen) clear |= u16(1u << x);
            }
            clear_pixels.lines[code * sprite_tile_size + u32(y)] = clear;
        }
    }
    return true;
}

// The clear lines of the tile whose pixels a laid tile shows.
const u16* clear_lines_of(const LaidElement& tile) {
    const GraphicsElement& gfx = *Machine->gfx[0];
    const size_t at = size_t(tile.pixels - gfx.element_pixels.data());
    const size_t code = clear_pixels.code_shift >= 0 ? at >> clear_pixels.code_shift
                                                     : at / size_t(gfx.element_stride);
    return &clear_pixels.lines[code * sprite_tile_size];
}

// What a walk along x makes of a tile's columns: where each of the laid tile's columns finds its
// value, and for each eight of its stored columns, which of the laid columns the patterns of their
// bits reach. Only a few walks are used, one for each scale, mirror and cut, so each is
// worked out once and kept.
constexpr int laid_columns = 32;  // more than a scaled tile reaches
struct TileColumns {
    ElementWalk x{0, 0};  // a step of 0 marks a place not yet taken
    std::array<LaidElement::Step, laid_columns> steps;
    std::array<std::array<u32, 256>, sprite_tile_size / 8> spread;

    // The laid columns that show a line's stored columns whose bits are set.
    u32 spread_of(u16 stored) const { return spread[0][stored & 255] | spread[1][stored >> 8]; }
};
struct {
    std::array<TileColumns, 64> known;
    // The place of the walk asked for last, which the next tile most often asks for.
    size_t last = 0;
} walks;

bool is_walk(const TileColumns& known, const LaidElement& tile) {
    return known.x.start == tile.x.start && known.x.step == tile.x.step;
}

// Finds or makes the columns of a walk other than the last one asked for.
[[gnu::noinline]] const TileColumns& other_columns(const LaidElement& tile) {
    const u64 key =
        u64(tile.x.start) * 0x9e3779b97f4a7c15u ^ u64(tile.x.step) * 0xc2b2ae3d27d4eb4fu;
    const size_t home = size_t(key >> 58);
    // Where the few places after its own are taken by others, a walk takes its own place.
    size_t slot = home;
    for (size_t probe = 0; probe < 8; ++probe) {
        const size_t at = (home + probe) % walks.known.size();
        if (is_walk(walks.known[at], tile)) {
            walks.last = at;
            return walks.known[at];
        }
        if (walks.known[at].x.step == 0) {
            slot = at;
            break;
        }
    }
    walks.last = slot;
    TileColumns& made = walks.known[slot];
    made.x = tile.x;
    std::array<u32, sprite_tile_size> shown_by{};
    for (int n = 0; n < laid_columns; ++n) {
        made.steps[size_t(n)] = tile.step_x(tile.area.min_x + n);
        const int stored = tile.x.at(n);
        if (stored >= 0 && stored < sprite_tile_size) shown_by[size_t(stored)] |= u32{1} << n;
    }
    // Each pattern is the one without its highest bit and that bit's columns.
    for (size_t group = 0; group < made.spread.size(); ++group) {
        std::array<u32, 256>& spread = made.spread[group];
        spread[0] = 0;
        for (size_t high = 0; high < 8; ++high) {
            for (size_t bits = size_t{1} << high; bits < size_t{2} << high; ++bits)
                spread[bits] = spread[bits - (size_t{1} << high)] | shown_by[group * 8 + high];
        }
    }
    return made;
}

// Most tiles are laid across as the tile before them was.
const TileColumns& columns_of(const LaidElement& tile) {
    const TileColumns& last = walks.known[walks.last];
    return is_walk(last, tile) ? last : other_columns(tile);
}

// The bits set of a tile's columns, fewer than 2 x 9 of them.
constexpr auto bits_in_nine = [] {
    std::array<u8, 512> counts{};
    for (size_t n = 0; n < counts.size(); ++n) counts[n] = u8(count_bits(n));
    return counts;
}();
static_assert(scaled_tile_reach <= 18);

// The open pixels of a laid tile take its pixels of every pen but the clear one. Where the front
// layer has a pixel, a sprite behind it shows the layer but takes the pixel all the same. Which
// pixels a line takes comes from the tile's clear lines; its values are read only for the pixels
// it draws. A tile is narrower than a word of the open pixels, so it lies across one word or two
// (`TwoWords`, so that the rows need not ask), and a line's pixels are taken from them as a bit for
// each of the tile's columns.
template <typename Pixel, bool Packed, bool Behind, bool TwoWords>
void settle_tile(Bitmap& bitmap, const LaidElement& tile, const u16* clear) {
    OpenPixels& open = open_pixels;
    const Rectangle area = tile.area;  // within the field, so from 0 on
    const u32 word = u32(area.min_x) / 64;
    const u32 from = u32(area.min_x) % 64;  // the first column's bit in the word
    const u64 to_last = ~u64{0} >> (63 - u32(area.max_x) % 64);
    const u64 first_span = ~u64{0} << from & (TwoWords ? ~u64{0} : to_last);
    const u64 second_span = TwoWords ? to_last : 0;
    // A line's bits of the two words as bits of the tile's columns, from its first on.
    const auto columns = [&](u64 first, u64 second) {
        return u32(first >> from | second << 1 << (63 - from));
    };
    const u32* const pens = tile.pens;
    Pixel* pixels = bitmap.row<Pixel>(area.min_y) + area.min_x;
    const std::ptrdiff_t pixel_pitch = bitmap.row_pixels;
    const TileColumns& walk = columns_of(tile);
    // The walk down the tile's lines, and where the front layer's bits of the row are.
    i64 line = tile.y.start;
    const u64* const front_bits = front_layer.bits.data();
    const size_t front_words = size_t(front_layer.words);
    size_t front = size_t(area.min_y) * front_words + word;
    for (int y = area.min_y; y <= area.max_y;
         ++y, pixels += pixel_pitch, line += tile.y.step, front += front_words) {
        const u64 first = open.word(y, int(word)) & first_span;
        const u64 second = TwoWords ? open.word(y, int(word) + 1) & second_span : 0;
        if (!(first | second)) continue;
        const u32 taken = columns(first, second) & ~walk.spread_of(clear[line >> 16]);
        if (!taken) continue;
        u32 drawn = taken;
        if (Behind) {
            drawn &= ~columns(front_bits[front], TwoWords ? front_bits[front + 1] : 0);
        }
        if (drawn) {
            const LaidElement::Step along_y = tile.step_y(y);
            const u8* const values = tile.pixels + along_y.offset;
            for (; drawn; drawn &= drawn - 1) {
                const int at = std::countr_zero(drawn);
                const LaidElement::Step along_x = walk.steps[size_t(at)];
                const u8 value =
                    Packed ? values[along_x.offset] >> (along_x.shift + along_y.shift) & 0x0f
                           : values[along_x.offset];
                pixels[at] = Pixel(pens[value]);
            }
        }
        // The count of both words goes with the first that is settled.
        const int count = bits_in_nine[taken & 511] + bits_in_nine[taken >> 9 & 511];
        const u64 first_taken = u64{taken} << from;
        const u64 second_taken = TwoWords ? u64{taken} >> 1 >> (63 - from) : 0;
        if (first_taken) open.settle(y, int(word), first_taken, count);
        if (second_taken) open.settle(y, int(word) + 1, second_taken, first_taken ? 0 : count);
    }
}

// A tile laid whole, in the middle of the clip, for each way in which a sprite's tiles can be
// flipped and shrunk: laying it costs more than all else that a sprite needs before its tiles, and
// it lies the same for every sprite of those flips and zooms while the screen, the clip and the
// set stay as they are. Only its pens are the sprite's own, those of its colour, kept for each
// colour whose pens lie in the set's colour table (elsewhere they hold only until the next draw).
struct WholeTiles {
    struct Setting {
        const Bitmap* bitmap = nullptr;
        int width = 0, height = 0;
        u32 orientation = 0;
        const GraphicsElement* gfx = nullptr;
        Rectangle clip, priority;
        bool operator==(const Setting&) const = default;
    };
    static constexpr size_t ways = 2 * 2 * 16 * 16;
    static constexpr size_t colors = 256;

    Setting setting;
    std::array<LaidElement, ways> whole;
    std::bitset<ways> known;
    std::array<const u32*, colors> pens;
    std::bitset<colors> pens_known;

    void forget() {
        known.reset();
        pens_known.reset();
    }

    void use(const Setting& now) {
        if (now == setting) return;
        setting = now;
        forget();
    }

    template <typename Lay>
    LaidElement laid(const Sprite& sprite, Lay lay) {
        const size_t way = size_t(sprite.flip_x) | size_t(sprite.flip_y) << 1 |
                           size_t(sprite.zoom_x) << 2 | size_t(sprite.zoom_y) << 6;
        const size_t color = sprite.color % colors;
        if (known[way] && pens_known[color]) {
            LaidElement tile = whole[way];
            tile.pens = pens[color];
            return tile;
        }
        const LaidElement tile = lay();
        whole[way] = tile;
        known.set(way);
        if (!tile.pens) return tile;
        const std::span<const u32> table = setting.gfx->colortable;
        const size_t pen_limit = size_t(std::max(setting.gfx->pen_limit, 0));
        if (std::less_equal<>{}(table.data(), tile.pens) &&
            std::less_equal<>{}(tile.pens + pen_limit, table.data() + table.size())) {
            pens[color] = tile.pens;
            pens_known.set(color);
        }
        return tile;
    }
};

WholeTiles whole_tiles;

void draw_sprite(Bitmap* bitmap, const SpriteClip& clip, Sprite sprite,
                 std::span<const u8> lookup) {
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
    const GraphicsElement* const gfx = Machine->gfx[0];

    // Where each tile lies, and a square round all that it can draw.
    // (A column or row times its pitch is never negative, so its eighths are taken unsigned.)
    const auto place = [&](int column, int row) {
        return unscaled ? std::pair{sprite.x + 16 * column, sprite.y + 16 * row}
                        : std::pair{sprite.x + int(u32(column * pitch_x) / 8),
                                    sprite.y + int(u32(row * pitch_y) / 8)};
    };
    const int reach = unscaled ? 16 : scaled_tile_reach;
    const int margin = unscaled ? 0 : scaled_tile_margin;
    // Whether a square round all that tiles from (left, top) to (right, bottom) can draw finds
    // a pixel still open: most find none, long before they are laid.
    const auto finds_open = [&](int left, int top, int right, int bottom) {
        return open_pixels.any(clip.physical({left - margin, right + reach - 1 + margin,
                                              top - margin, bottom + reach - 1 + margin}));
    };
    const auto [last_x, last_y] = place(sprite.width - 1, sprite.height - 1);
    if (!finds_open(sprite.x, sprite.y, last_x, last_y)) return;

    // The tiles of a sprite differ only in where they lie and which tile they show: each is laid
    // as one that lies wholly inside the clip is, moved as far as it lies from that one, and cut
    // where the clip cuts it. That is where a draw would place it, and what it would show there.
    const Rectangle& bounds = open_pixels.area();
    const int middle_x = (clip.logical.min_x + clip.logical.max_x - reach) / 2;
    const int middle_y = (clip.logical.min_y + clip.logical.max_y - reach) / 2;
    const LaidElement whole = whole_tiles.laid(sprite, [&] {
        return lay_element(bitmap, gfx, 0, sprite.color, sprite.flip_x, sprite.flip_y, middle_x,
                           middle_y, &clip.logical, scale_x, scale_y);
    });
    const bool inside = !whole.area.empty() && whole.area.min_x > bounds.min_x &&
                        whole.area.max_x < bounds.max_x && whole.area.min_y > bounds.min_y &&
                        whole.area.max_y < bounds.max_y;
    // A tile's column moves it along one of the bitmap's axes and its row along the other, so
    // where the tiles lie along each axis is worked out once for each column and each row, here
    // in the order in which they are visited: each lies as far from the whole one as its place
    // from the whole one's, turned and mirrored as the monitor is.
    const u32 orientation = Machine->orientation;
    const bool swapped = orientation & ORIENT_SWAP_XY;
    const auto row_at = [&](int v) { return sprite.flip_y ? sprite.height - 1 - v : v; };
    const auto column_at = [&](int u) { return sprite.flip_x ? sprite.width - 1 - u : u; };
    struct Axis {
        int start, length, low, high;
        bool mirrored;
        Reach moved_by(int shift) const {
            return reach_of(start + (mirrored ? -shift : shift), length, low, high);
        }
    };
    std::array<Reach, 8> column_reach, row_reach;
    if (inside) {
        const Rectangle& w = whole.area;
        const Axis along_x{w.min_x, w.width(), bounds.min_x, bounds.max_x,
                           bool(orientation & ORIENT_FLIP_X)};
        const Axis along_y{w.min_y, w.height(), bounds.min_y, bounds.max_y,
                           bool(orientation & ORIENT_FLIP_Y)};
        const Axis& across_columns = swapped ? along_y : along_x;
        const Axis& across_rows = swapped ? along_x : along_y;
        for (int u = 0; u < sprite.width; ++u) {
            column_reach[size_t(u)] =
                across_columns.moved_by(place(column_at(u), 0).first - middle_x);
        }
        for (int v = 0; v < sprite.height; ++v) {
            row_reach[size_t(v)] = across_rows.moved_by(place(0, row_at(v)).second - middle_y);
        }
    }
    const auto cut_away = [](const Reach& reach) { return reach.first > reach.last; };
    // A tile whose top left corner is placed at `corner`, cut to `area`; empty where its code
    // has no pixels.
    const auto move_whole = [&](LaidElement& tile, u32 code, Point corner, const Rectangle& area) {
        const std::span<const u8> pixels = gfx->pixels_of(code_within(*gfx, code));
        tile = whole;
        tile.area = pixels.empty() ? Rectangle{0, -1, 0, -1} : area;
        tile.pixels = pixels.data();
        tile.size = pixels.size();
        tile.x.start += (area.min_x - corner.x) * whole.x.step;
        tile.y.start += (area.min_y - corner.y) * whole.y.step;
    };

    // The tiles that may show are laid first, and their pixels asked for from memory all at
    // once, before they are settled in the order the hardware draws them.
    static std::array<LaidElement, 64> laid;
    size_t count = 0;
    for (int v = 0; v < sprite.height; ++v) {
        // A row or a column of tiles that the clip cuts away whole shows nothing.
        if (inside && cut_away(row_reach[size_t(v)])) continue;
        for (int u = 0; u < sprite.width; ++u) {
            if (inside && cut_away(column_reach[size_t(u)])) continue;
            const u32 index = sprite.first_index + u32(v * sprite.width + u);
            LaidElement& tile = laid[count];
            if (inside) {
                const Reach& across = swapped ? row_reach[size_t(v)] : column_reach[size_t(u)];
                const Reach& down = swapped ? column_reach[size_t(u)] : row_reach[size_t(v)];
                // The rows above the first open one hold nothing to settle: the tile is cut
                // there, as the clip would cut it.
                const int top = first_open_row(across, down);
                if (top < 0) continue;
                move_whole(tile, looked_up_code(lookup, index), {across.placed, down.placed},
                           {across.first, across.last, top, down.last});
            } else {
                const auto [x, y] = place(column_at(u), row_at(v));
                tile = lay_element(bitmap, gfx, looked_up_code(lookup, index), sprite.color,
                                   sprite.flip_x, sprite.flip_y, x, y, &clip.logical, scale_x,
                                   scale_y);
                if (!open_pixels.any(tile.area)) continue;
            }
            if (tile.area.empty()) continue;
            // Settling reads a tile's clear lines, and its values where it draws: most tiles
            // draw somewhere, even behind the front layer.
            __builtin_prefetch(clear_lines_of(tile));
            for (size_t line = 0; line < tile.size; line += 64) {
                __builtin_prefetch(tile.pixels + line);
            }
            ++count;
        }
    }
    if (count == 0) return;
    const auto settle = [&]<typename Pixel, bool Packed, bool Behind> {
        for (size_t n = 0; n < count && open_pixels.count() > 0; ++n) {
            const LaidElement& tile = laid[n];
            if (u32(tile.area.min_x) / 64 != u32(tile.area.max_x) / 64)
                settle_tile<Pixel, Packed, Behind, true>(*bitmap, tile, clear_lines_of(tile));
            else
                settle_tile<Pixel, Packed, Behind, false>(*bitmap, tile, clear_lines_of(tile));
        }
    };
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        const bool packed = laid[0].packed;
        if (packed && sprite.behind) settle.template operator()<Pixel, true, true>();
        if (packed && !sprite.behind) settle.template operator()<Pixel, true, false>();
        if (!packed && sprite.behind) settle.template operator()<Pixel, false, true>();
        if (!packed && !sprite.behind) settle.template operator()<Pixel, false, false>();
    });
}

}  // namespace

bool psikyo_sprites_start() {
    whole_tiles.forget();
    walks = {};
    return make_clear_lines();
}

void psikyo_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    if (bit(psikyo_sprite_list[sprites_off_long], 0)) return;
    u32 count = 0;
    while (count < list_words - 1 && word_of(psikyo_sprite_list, count) != 0xffff) ++count;
    const std::span<const u8> lookup = region_bytes(REGION_TYPE_USER1);
    const Rectangle area =
        (clip ? *clip : Machine->visible_area).intersect(bitmap_logical_bounds(*bitmap));
    const SpriteClip sprite_clip{*bitmap, area};
    whole_tiles.use({.bitmap = bitmap,
                     .width = bitmap->width,
                     .height = bitmap->height,
                     .orientation = Machine->orientation,
                     .gfx = Machine->gfx[0],
                     .clip = area,
                     .priority = priority_map->bounds()});
    open_pixels.open(bitmap->width, bitmap->height,
                     bitmap_physical_area(*bitmap, &area).intersect(priority_map->bounds()));
    for (u32 i = count; i-- > 0 && open_pixels.count() > 0;) {
        draw_sprite(bitmap, sprite_clip, read_sprite(word_of(psikyo_sprite_list, i)), lookup);
    }
}

}  // namespace vesk
