// The sprite hardware of the System 16 family. There are no sprite tiles: an entry points at a
// byte of the sprite ROM and gives a row length, a height and a zoom, and the chip walks the ROM
// row by row, four bits a pixel, repeating or skipping rows and pixels to fit the height and
// width on screen. Pens 0 and 15 are clear. Each board lays its entries out its own way; a
// decoder turns one into the common record.
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "drivers/sega/system16_video.h"
#include "video/orientation.h"

namespace vesk::system16 {

namespace {

constexpr u8 top_of(u16 w0) { return u8(w0 & 0xff); }
constexpr u8 bottom_of(u16 w0) { return u8(w0 >> 8); }

// A 15-bit address with all of its upper bits set lies in the bank below, and runs the other way.
struct BankedAddress {
    u32 bank;
    u16 w3;
};

BankedAddress wrap_full_address(u32 bank, u16 w3, u32 bank_mask) {
    if ((w3 & 0x7f80) == 0x7f80) return {(bank - 1) & bank_mask, u16(w3 ^ 0x8000)};
    return {bank, w3};
}

// Height and visibility as the first word of most boards gives them.
bool visible_span(Sys16SpriteAttributes& s, u16 w0, int first_line) {
    const u8 top = top_of(w0);
    const u8 bottom = bottom_of(w0);
    if (bottom == 0 || top >= bottom) return false;
    s.y = top + first_line;
    s.screen_height = u32(bottom - top);
    return true;
}

int wrapped_x(int x, int limit) { return x > limit ? x - 512 : x; }

bool sprite_decode_system16a(const Layers& l, Sys16SpriteAttributes& s,
                             const std::array<u16, 8>& w) {
    if (bottom_of(w[0]) == 0xff) return true;
    if (!visible_span(s, w[0], 1)) return false;
    const auto [bank, w3] = wrap_full_address(bits(w[4], 4, 4), w[3], 15);
    s.x = wrapped_x(int(w[1]) + l.sprite_xoffset, 320);
    s.pitch = w[2] & 0xff;
    if (bit(w3, 15)) s.flags |= SPRITE_FLIPX;
    const u32 color = bits(w[4], 8, 6);
    s.color = (color == 0x3f ? bank * 2 : color) + 0x40;
    s.priority = w[4] & 15;
    s.gfx = l.obj_bank[bank] * 0x10000u + (w3 & 0x7fffu) * 2;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

// System 16B and its relatives Aurail, Bay Route and Riot City.
bool decode_16b(const Layers& l, Sys16SpriteAttributes& s, const std::array<u16, 8>& w,
                bool aurail) {
    if ((!aurail && bottom_of(w[0]) == 0xff) || w[2] == l.sprite_list_end) return true;
    if (aurail && (w[4] & 0x3f) == 0x3f) return false;
    if (!visible_span(s, w[0], 0)) return false;
    s.x = int(w[1]) + l.sprite_xoffset;
    s.pitch = w[2] & 0xff;
    if (bit(w[2], 8)) s.flags |= SPRITE_FLIPX;
    s.color = (w[4] & 0x3fu) + 0x40;
    s.priority = bits(w[4], 6, 2);
    s.zoomx = w[5] & 0x3ff;
    s.zoomy = w[6] & 0x3ff;
    if (s.zoomy == 0 || (!aurail && w[6] == 0xffff)) s.zoomy = s.zoomx;
    s.gfx = (w[3] + l.obj_bank[bits(w[4], 8, 4)] * 0x10000u) * 2;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

bool sprite_decode_fantzone(const Layers& l, Sys16SpriteAttributes& s,
                            const std::array<u16, 8>& w) {
    if (bottom_of(w[0]) == 0xff) return true;
    if (bits(w[4], 8, 6) == 0x3f || !visible_span(s, w[0], 1)) return false;
    const auto [bank, w3] = wrap_full_address(bits(w[4], 4, 2), w[3], 3);
    s.x = wrapped_x(int(w[1]) + l.sprite_xoffset, 320);
    s.pitch = w[2] & 0xff;
    if (bit(w3, 15)) s.flags |= SPRITE_FLIPX;
    s.color = bits(w[4], 8, 6) + 0x40;
    s.priority = w[4] & 3;
    s.gfx = bank * 0x10000 + (w3 & 0x7fffu) * 2;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

bool sprite_decode_passshot(const Layers& l, Sys16SpriteAttributes& s,
                            const std::array<u16, 8>& w) {
    const u8 top = top_of(w[1]);
    const u8 bottom = bottom_of(w[1]);
    if (top >= bottom || w[1] == 0xffff) return false;
    s.y = top + 2;
    s.screen_height = u32(bottom - top);
    s.x = int(w[0]) + l.sprite_xoffset;
    s.pitch = w[3] & 0xff;
    const bool flip = bit(w[2], 15);
    if (flip) s.flags |= SPRITE_FLIPX;
    s.color = bits(w[5], 8, 6) + 0x40;
    s.priority = w[5] >> 14;
    s.zoomx = s.zoomy = w[4] & 0x3ff;
    const u32 bank = (bits(w[5], 4, 4) - (flip ? 1 : 0)) & 15;
    s.gfx = l.obj_bank[bank] * 0x10000u + w[2] * 2u;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

bool sprite_decode_hangon(const Layers& l, Sys16SpriteAttributes& s, const std::array<u16, 8>& w) {
    if (bottom_of(w[0]) == 0xff) return true;
    if (!visible_span(s, w[0], 0)) return false;
    const auto [bank, w3] = wrap_full_address(w[1] >> 12, w[3], 15);
    s.x = wrapped_x(int(w[1] & 0x3ff) + l.sprite_xoffset, 511);
    s.pitch = w[2] & 0xff;
    if (bit(w3, 15)) s.flags |= SPRITE_FLIPX;
    s.color = bits(w[4], 8, 6) + 0x40;
    s.priority = 0;
    const u32 z = bits(w[4], 2, 6);
    s.zoomx = z * 16;
    s.zoomy = z * 16960 / (2048 - 16 * z);
    s.gfx = l.obj_bank[bank] * 0x10000u + (w3 & 0x7fffu) * 2;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

bool sprite_decode_sharrier(const Layers& l, Sys16SpriteAttributes& s,
                            const std::array<u16, 8>& w) {
    if (bottom_of(w[0]) == 0xff) return true;
    if (!visible_span(s, w[0], 1)) return false;
    s.x = wrapped_x(int(w[1] & 0x3ff) + l.sprite_xoffset, 511);
    s.pitch = (w[2] * 2u) & 0xff;
    if (bit(w[3], 15)) s.flags |= SPRITE_FLIPX;
    s.color = bits(w[2], 8, 6) + 0x40;
    s.priority = 0;
    const u32 z = w[4] & 0x3f;
    s.zoomx = z * 16;
    s.zoomy = z * 16384 / (2048 - 16 * z);
    s.gfx = ((w[1] >> 12) * 0x8000u + (w[3] & 0x7fffu)) * 4;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

// Out Run and After Burner place a sprite by any corner, for the scaled mode.
bool decode_outrun(const Layers& l, Sys16SpriteAttributes& s, const std::array<u16, 8>& w,
                   bool aburner) {
    if (bit(w[0], 15)) return true;
    if (bit(w[0], 14)) return false;
    s.y = w[0] & 0xff;
    s.screen_height = (aburner ? (w[5] & 0xffu) : u32(w[5] >> 8)) + 1;
    s.x = int(w[2] & 0x1ff) + l.sprite_xoffset;
    s.pitch = bits(w[2], 8, 8) & 0xfe;
    if (!bit(w[4], 14)) s.flags |= SPRITE_FLIPX;
    if (!bit(w[4], 13)) s.flags |= SPRITE_RIGHT_EDGE;
    if (!bit(w[4], 15)) s.flags |= SPRITE_BOTTOM_EDGE;
    s.color = aburner ? (w[6] & 0xffu) : (w[5] & 0x7fu) + 0x80;
    s.priority = aburner ? 0 : 3;
    s.zoomx = w[3] & 0x3ff;
    s.zoomy = w[4] & 0x3ff;
    if (s.zoomy == 0) s.zoomy = 1;
    s.gfx = (w[1] + bits(w[0], 9, 3) * 0x10000u) * 4;
    s.flags |= SPRITE_VISIBLE;
    return false;
}

bool sprite_decode_system16b(const Layers& l, Sys16SpriteAttributes& s,
                             const std::array<u16, 8>& w) {
    return decode_16b(l, s, w, false);
}

bool sprite_decode_aurail(const Layers& l, Sys16SpriteAttributes& s, const std::array<u16, 8>& w) {
    return decode_16b(l, s, w, true);
}

bool sprite_decode_outrun(const Layers& l, Sys16SpriteAttributes& s, const std::array<u16, 8>& w) {
    return decode_outrun(l, s, w, false);
}

bool sprite_decode_aburner(const Layers& l, Sys16SpriteAttributes& s, const std::array<u16, 8>& w) {
    return decode_outrun(l, s, w, true);
}

struct Direction {
    int start;
    int step;
};

// Where a sprite's rows land: `rows` rows of `width` source pixels, `row_bytes` apart from
// `source` on, stretched or squeezed to `lines` screen lines and `dx` columns.
struct Placement {
    u32 width;
    u32 dx;
    u32 row_bytes;
    u32 rows;
    u32 lines;
    u32 source;
    Direction vertical;
    Direction horizontal;
};

std::optional<Placement> place_sprite(const Sys16SpriteAttributes& sprite, bool scaled_mode,
                                      bool sharrier_rows, const Rectangle& area) {
    if (sprite.screen_height == 0) return std::nullopt;
    u32 m = sprite.pitch & 0x7f;
    const bool backwards = bit(sprite.pitch, 7);
    if (backwards) m = 128 - m;
    const u32 width = 4 * m;  // source pixels a row
    const u32 row_bytes = 2 * m;
    const u32 lines = sprite.screen_height;

    u32 rows;
    if (sharrier_rows) {
        rows = ((lines << 4) | 15) * (sprite.zoomy + 1024) >> 14;
    } else if (scaled_mode) {
        rows = ((lines << 4) | 15) * sprite.zoomy >> 13;
    } else {
        rows = (sprite.zoomy + 1024) * lines >> 10;
    }
    if (rows == 0) return std::nullopt;

    bool flip = bit(sprite.flags, 0);
    u32 source = sprite.gfx + (flip ? 2 : row_bytes);
    if (backwards) source -= rows * row_bytes;

    const u32 span = width == 0 ? 512 : width;
    int x = sprite.x;
    int y = sprite.y;
    bool upwards = backwards;
    u32 dx;
    if (scaled_mode) {
        // A zoom of 0 would widen the sprite without end; the chip's smallest step stands in.
        dx = span * 512 / std::max(sprite.zoomx, 1u);
        if (sprite.flags & SPRITE_BOTTOM_EDGE) {
            y -= int(lines);
            upwards = !upwards;
        }
        if (sprite.flags & SPRITE_RIGHT_EDGE) {
            x -= int(dx);
            flip = !flip;
        }
    } else {
        dx = (2048 - std::min(sprite.zoomx, 2048u)) * span >> 11;
    }
    // A row without pixels draws nothing, nor does a sprite wholly outside the clip.
    if (width == 0 || dx == 0 || x > area.max_x || x + int(dx) - 1 < area.min_x || y > area.max_y ||
        y + int(lines) - 1 < area.min_y) {
        return std::nullopt;
    }
    return Placement{
        .width = width,
        .dx = dx,
        .row_bytes = row_bytes,
        .rows = rows,
        .lines = lines,
        .source = source,
        .vertical = upwards ? Direction{y + int(lines) - 1, -1} : Direction{y, 1},
        .horizontal = flip ? Direction{x + int(dx) - 1, -1} : Direction{x, 1},
    };
}

// Calls `draw(line, source)` for each screen line inside the clip with the row it shows: the
// chip repeats or skips rows as its accumulator has it, and gives each line one row.
template <typename Draw>
void walk_lines(const Placement& p, const Rectangle& area, Draw&& draw) {
    int line = p.vertical.start;
    u32 source = p.source;
    u32 line_accumulator = 0;
    for (u32 row = 0; row < p.rows; ++row, source += p.row_bytes) {
        line_accumulator += p.lines;
        while (line_accumulator >= p.rows) {
            line_accumulator -= p.rows;
            if (line >= area.min_y && line <= area.max_y) draw(line, source);
            line += p.vertical.step;
        }
        if (p.vertical.step > 0 ? line > area.max_y : line < area.min_y) break;
    }
}

// The first and last columns of a row that lie in the clip.
std::pair<int, int> columns_in(const Placement& p, const Rectangle& area) {
    const int start = p.horizontal.start;
    const int end = start + (int(p.dx) - 1) * p.horizontal.step;
    return {std::max(area.min_x, std::min(start, end)), std::min(area.max_x, std::max(start, end))};
}

// The source pixel that column k of a row shows: floor(((k + 1) * width - 1) / dx), as the chip's
// accumulator steps it. The dividend is below 2^27, a row being at most 508 pixels and 262,144
// columns wide; the division is a multiplication by dx's reciprocal rounded up, with enough bits
// that the result is exact for every such dividend.
class ColumnPixels {
public:
    explicit ColumnPixels(const Placement& p)
        : width_(p.width),
          shift_(27 + u32(std::bit_width(p.dx - 1))),
          reciprocal_(((u64{1} << shift_) + p.dx - 1) / p.dx) {}

    u32 operator()(u32 k) const { return u32((u64{(k + 1) * width_ - 1} * reciprocal_) >> shift_); }

private:
    u32 width_;
    u32 shift_;
    u64 reciprocal_;
};

// Reads pixel `pixel` of the row at `source`; `inside` says that the whole row lies in the ROM.
u32 sprite_pen(std::span<const u8> rom, u32 source, u32 pixel, bool inside) {
    const u32 byte_index = source + pixel / 2;
    const u8 pair = inside ? rom[byte_index] : wrapped(rom, byte_index);
    return u32(pair >> ((~pixel & 1) << 2)) & 15;
}

bool row_inside(std::span<const u8> rom, const Placement& p, u32 source) {
    return source + p.width / 2 <= rom.size() && source + p.width / 2 >= source;
}

std::array<u32, 16> sprite_colors(const Sys16SpriteAttributes& sprite) {
    std::array<u32, 16> colors{};
    const std::span<const u32> pens = Machine->pens;
    for (u32 pen = 0; pen < 16; ++pen) colors[pen] = pens[(sprite.color * 16 + pen) % pens.size()];
    return colors;
}

// The pixels of the clip that no sprite has settled yet, a bit each, line by line. A sprite of
// priority p below 8 is hidden where the planes' priority has bit p, one of priority 8 or more
// nowhere: each class of sprite has the bits of where it is hidden. Sprites are settled from the
// last of the list back: a pixel takes the first whose pen shows there, which is the one that
// would have been drawn over all others.
// Eight bytes turned round as a matrix of bits: bit j of byte i becomes bit i of byte j.
constexpr u64 transpose_bits(u64 x) {
    u64 t = (x ^ (x >> 7)) & 0x00aa00aa00aa00aa;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000cccc0000cccc;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000f0f0f0f0;
    return x ^ t ^ (t << 28);
}

// Eight words turned round as a matrix of bytes: byte j of word i becomes byte i of word j.
constexpr void transpose_bytes(std::array<u64, 8>& words) {
    constexpr std::array<u64, 3> low{0x00ff00ff00ff00ff, 0x0000ffff0000ffff, 0x00000000ffffffff};
    for (u32 stage = 0; stage < 3; ++stage) {
        const u32 distance = 1u << stage;  // in words, and bytes times 8 bits
        const u32 shift = 8 * distance;
        for (u32 i = 0; i < 8; ++i) {
            if (i & distance) continue;
            u64& a = words[i];
            u64& b = words[i + distance];
            const u64 a_next = (a & low[stage]) | ((b << shift) & ~low[stage]);
            b = ((a >> shift) & low[stage]) | (b & ~low[stage]);
            a = a_next;
        }
    }
}

// The eight bytes from `bytes` on, the first in the low byte.
inline u64 eight_bytes(const u8* bytes) {
    u64 word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        for (u32 k = 0; k < 8; ++k) word |= u64{bytes[k]} << (8 * k);
    }
    return word;
}

class OpenPixels {
public:
    static constexpr u32 classes = 9;
    static constexpr u32 never_hidden = classes - 1;

    static constexpr u32 class_of(const Sys16SpriteAttributes& sprite) {
        return std::min(sprite.priority, never_hidden);
    }

    // Opens the pixels where a sprite of a class in `present` could show.
    template <typename Screen>
    void open(const Screen& screen, const Rectangle& area, u32 present) {
        min_x_ = area.min_x;
        min_y_ = area.min_y;
        const int width = area.max_x - area.min_x + 1;
        words_ = size_t(width + 63) / 64;
        const size_t lines = size_t(area.max_y - area.min_y + 1);
        for (u32 c = 0; c < never_hidden; ++c) {
            if (bit(present, c)) hidden_[c].assign(words_ * lines, 0);
        }
        unsettled_.assign(words_ * lines, 0);
        open_.assign(lines, 0);
        total_ = 0;
        // The priorities of a line, padded with zeros to whole words; each eight of them turned
        // round give the bits of where each class is hidden.
        std::vector<u8>& priorities = priority_scratch_;
        priorities.assign(words_ * 64, 0);
        for (size_t line = 0; line < lines; ++line) {
            screen.read_priorities(min_y_ + int(line), min_x_,
                                   std::span(priorities).first(size_t(width)));
            for (size_t word = 0; word < words_; ++word) {
                std::array<u64, never_hidden> hidden;
                for (u32 group = 0; group < 8; ++group) {
                    hidden[group] = transpose_bits(eight_bytes(&priorities[word * 64 + group * 8]));
                }
                transpose_bytes(hidden);
                const int count = std::min(64, width - int(word) * 64);
                const u64 inside = count == 64 ? ~u64{0} : (u64{1} << count) - 1;
                u64 shown = bit(present, never_hidden) ? inside : 0;
                for (u32 c = 0; c < never_hidden; ++c) {
                    if (!bit(present, c)) continue;
                    hidden_[c][line * words_ + word] = hidden[c];
                    shown |= inside & ~hidden[c];
                }
                unsettled_[line * words_ + word] = shown;
                open_[line] += std::popcount(shown);
            }
            total_ += open_[line];
        }
    }

    bool none() const { return total_ == 0; }
    bool any_on(int line) const { return open_[size_t(line - min_y_)] != 0; }

    // Offers `settle(column)` each open column from `low` to `high` where class `c` shows; those
    // that it settles close.
    template <typename Settle>
    void offer(u32 c, int line, int low, int high, Settle&& settle) {
        const size_t row = size_t(line - min_y_) * words_;
        const int first = low - min_x_;
        const int last = high - min_x_;
        int closed = 0;
        for (int word = first / 64; word <= last / 64; ++word) {
            u64& unsettled = unsettled_[row + size_t(word)];
            u64 open = c == never_hidden ? unsettled : unsettled & ~hidden_[c][row + size_t(word)];
            if (word == first / 64) open &= ~u64{0} << (first % 64);
            if (word == last / 64) open &= ~u64{0} >> (63 - last % 64);
            // The word closes together all that it offered less those left open, which are few.
            const u64 offered = open;
            u64 left_open = 0;
            for (; open != 0; open &= open - 1) {
                if (settle(min_x_ + word * 64 + std::countr_zero(open))) {
                    ++closed;
                } else {
                    left_open |= open & -open;
                }
            }
            unsettled &= ~(offered & ~left_open);
        }
        open_[size_t(line - min_y_)] -= closed;
        total_ -= closed;
    }

private:
    int min_x_ = 0;
    int min_y_ = 0;
    size_t words_ = 0;
    std::vector<u64> unsettled_;
    std::array<std::vector<u64>, never_hidden> hidden_;
    std::vector<int> open_;
    i64 total_ = 0;
    std::vector<u8> priority_scratch_;
};

// How the settling reads the planes' priority and draws: along each logical line's run of
// physical memory, whatever the screen's orientation and depth; or pixel by pixel where there
// is no priority map, or the display wants to hear of each pixel drawn. On a screen neither
// turned nor mirrored, `Upright`, a run's pixels lie side by side.
template <typename Pixel, bool Upright>
struct ScreenLines {
    Bitmap* bitmap;
    int min_x;  // where each line's run starts

    template <typename T>
    struct Run {
        T* first;
        std::ptrdiff_t step;
        T& operator[](int x) const { return first[Upright ? x : std::ptrdiff_t{x} * step]; }
    };

    template <typename T>
    static Run<T> run_of(Bitmap& surface, int x, int y) {
        const Point first = physical_point(surface, Machine->orientation, {x, y});
        const Point next = physical_point(surface, Machine->orientation, {x + 1, y});
        return {surface.row<T>(first.y) + first.x,
                (next.x - first.x) + std::ptrdiff_t{next.y - first.y} * surface.row_pixels};
    }

    struct Line {
        Run<Pixel> pixels;
        Run<u8> priorities;
        int min_x;
        u32 priority(int x) const { return priorities[x - min_x]; }
        void plot(int x, u32 color) const { pixels[x - min_x] = Pixel(color); }
    };

    Line line(int y) const {
        return {run_of<Pixel>(*bitmap, min_x, y), run_of<u8>(*priority_map, min_x, y), min_x};
    }
    void read_priorities(int y, int x, std::span<u8> into) const {
        const Line on_line = line(y);
        if (on_line.priorities.step == 1) {
            std::copy_n(&on_line.priorities[x - min_x], into.size(), into.begin());
            return;
        }
        for (size_t i = 0; i < into.size(); ++i) into[i] = u8(on_line.priority(x + int(i)));
    }
};

struct ScreenPixels {
    Bitmap* bitmap;

    struct Line {
        Bitmap* bitmap;
        int y;
        u32 priority(int x) const { return priority_map ? priority_map->get_pixel(x, y) : 0; }
        void plot(int x, u32 color) const { bitmap->put_pixel(x, y, color); }
    };
    Line line(int y) const { return {bitmap, y}; }
    void read_priorities(int y, int x, std::span<u8> into) const {
        for (size_t i = 0; i < into.size(); ++i) into[i] = u8(line(y).priority(x + int(i)));
    }
};

// Each open pixel of the sprite's rows whose pen shows, and which the planes' priority does not
// hide, is drawn and settled.
template <typename Screen>
void settle_sprite(const Screen& screen, const Rectangle& area, const Sys16SpriteAttributes& sprite,
                   bool scaled_mode, bool sharrier_rows, OpenPixels& open) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    const std::optional<Placement> placed = place_sprite(sprite, scaled_mode, sharrier_rows, area);
    if (!placed) return;
    const Placement& p = *placed;
    const std::pair<int, int> columns = columns_in(p, area);
    if (columns.first > columns.second) return;
    const std::array<u32, 16> colors = sprite_colors(sprite);
    const u32 c = OpenPixels::class_of(sprite);
    const int start = p.horizontal.start;
    const int step = p.horizontal.step;  // 1 or -1
    const ColumnPixels pixel_of(p);
    // A row as wide on the screen as in the ROM shows source pixel k in its column k.
    const bool unstretched = p.dx == p.width;
    walk_lines(p, area, [&](int line, u32 source) {
        if (!open.any_on(line)) return;
        const auto on_line = screen.line(line);
        // A row that lies wholly in the ROM, as most do, is read without wrapping.
        const auto settle_row = [&](auto inside, auto same_width) {
            open.offer(c, line, columns.first, columns.second, [&](int column) {
                const u32 k = u32((column - start) * step);
                const u32 pen = sprite_pen(rom, source, same_width ? k : pixel_of(k), inside);
                if (((pen + 1) & 15) <= 1) return false;
                on_line.plot(column, colors[pen]);
                return true;
            });
        };
        const bool inside = row_inside(rom, p, source);
        if (inside && unstretched) {
            settle_row(std::true_type{}, std::true_type{});
        } else if (inside) {
            settle_row(std::true_type{}, std::false_type{});
        } else {
            settle_row(std::false_type{}, std::false_type{});
        }
    });
}

template <typename Screen>
void settle_sprites(const Screen& screen, const Rectangle& area,
                    std::span<const Sys16SpriteAttributes> sprites, bool scaled_mode,
                    bool sharrier_rows) {
    if (sprites.empty()) return;
    u32 present = 0;
    for (const Sys16SpriteAttributes& sprite : sprites)
        present |= 1u << OpenPixels::class_of(sprite);
    static OpenPixels open;
    open.open(screen, area, present);
    for (size_t i = sprites.size(); i-- > 0 && !open.none();) {
        settle_sprite(screen, area, sprites[i], scaled_mode, sharrier_rows, open);
    }
}

// What the list draws, entry by entry: each entry keeps what the one before it left in the
// fields that its format does not set.
std::vector<Sys16SpriteAttributes>& decode_list(std::vector<Sys16SpriteAttributes>& sprites) {
    const Layers& layers = video.layers;
    sprites.clear();
    Sys16SpriteAttributes sprite{};
    const u32 count = std::min(layers.sprite_count, sys16_spriteram.count() / 8);
    for (u32 entry = 0; entry < count; ++entry) {
        std::array<u16, 8> words;
        for (u32 i = 0; i < 8; ++i) words[i] = sys16_spriteram[entry * 8 + i];
        sprite.flags = 0;
        if (decode_sprite(layers.sprite_format, layers, sprite, words)) break;
        if (sprite.flags & SPRITE_VISIBLE) sprites.push_back(sprite);
    }
    return sprites;
}

}  // namespace

bool decode_sprite(SpriteFormat format, const Layers& layers, Sys16SpriteAttributes& sprite,
                   const std::array<u16, 8>& w) {
    switch (format) {
    case SpriteFormat::system16a: return sprite_decode_system16a(layers, sprite, w);
    case SpriteFormat::system16b: return sprite_decode_system16b(layers, sprite, w);
    case SpriteFormat::aurail: return sprite_decode_aurail(layers, sprite, w);
    case SpriteFormat::fantzone: return sprite_decode_fantzone(layers, sprite, w);
    case SpriteFormat::passshot: return sprite_decode_passshot(layers, sprite, w);
    case SpriteFormat::hangon: return sprite_decode_hangon(layers, sprite, w);
    case SpriteFormat::sharrier: return sprite_decode_sharrier(layers, sprite, w);
    case SpriteFormat::outrun: return sprite_decode_outrun(layers, sprite, w);
    case SpriteFormat::aburner: return sprite_decode_aburner(layers, sprite, w);
    }
    return true;
}

void sys16_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool scaled_mode) {
    if (!sys16_spriteram.base || region_bytes(REGION_TYPE_GFX2).empty()) return;
    static std::vector<Sys16SpriteAttributes> sprites;
    decode_list(sprites);
    const bool sharrier_rows = video.layers.sprite_format == SpriteFormat::sharrier;
    const Rectangle asked = clip ? *clip : Machine->visible_area;
    if (!priority_map || priority_map->depth != 8 ||
        (Machine->mdesc->video_flags & VIDEO_MARKS_DIRTY)) {
        if (asked.empty()) return;
        settle_sprites(ScreenPixels{bitmap}, asked, sprites, scaled_mode, sharrier_rows);
        return;
    }
    // Nothing is drawn outside the bitmaps, so the lines need not reach there.
    const u32 orientation = Machine->orientation;
    const Rectangle area = asked.intersect(logical_bounds(*bitmap, orientation))
                               .intersect(logical_bounds(*priority_map, orientation));
    if (area.empty()) return;
    const bool upright = (orientation & (ORIENT_SWAP_XY | ORIENT_FLIP_X)) == 0;
    with_pixel_type(bitmap->depth, [&]<typename Pixel>(Pixel) {
        if (upright) {
            settle_sprites(ScreenLines<Pixel, true>{bitmap, area.min_x}, area, sprites, scaled_mode,
                           sharrier_rows);
        } else {
            settle_sprites(ScreenLines<Pixel, false>{bitmap, area.min_x}, area, sprites,
                           scaled_mode, sharrier_rows);
        }
    });
}

}  // namespace vesk::system16
