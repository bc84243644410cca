// The sprite hardware of the System 16 family. There are no sprite tiles: an entry points at a
// byte of the sprite ROM and gives a row length, a height and a zoom, and the chip walks the ROM
// row by row, four bits a pixel, repeating or skipping rows and pixels to fit the height and
// width on screen. Pens 0 and 15 are clear. Each board lays its entries out its own way; a
// decoder turns one into the common record.
#include "drivers/sega/system16_video.h"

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

// One source row drawn across one screen line: the row's `width` pixels fill `dx` columns, each
// pixel repeated or skipped as the chip's accumulator has it. The k-th column drawn shows pixel
// ceil((k + 1) * width / dx) - 1, so only the columns inside the clip are visited.
struct RowWalk {
    std::span<const u8> rom;
    u32 width;
    u32 dx;
    Direction horizontal;
    Rectangle area;

    // Calls `plot(column, pen)` for each column in the clip, pens 0 and 15 included.
    template <typename Plot>
    void draw(u32 source, Plot&& plot) const {
        if (width == 0 || dx == 0) return;
        const int start = horizontal.start;
        const bool right = horizontal.step > 0;
        const i64 first = std::max<i64>(0, right ? area.min_x - start : start - area.max_x);
        const i64 last = std::min<i64>(dx - 1, right ? area.max_x - start : start - area.min_x);
        if (first > last) return;
        // Pixel of column k: floor(((k + 1) * width - 1) / dx), stepped without dividing.
        const u64 numerator = u64(first + 1) * width - 1;
        u32 pixel = u32(numerator / dx);
        u32 remainder = u32(numerator % dx);
        const u32 whole = width / dx;
        const u32 part = width % dx;
        const bool inside = source + width / 2 <= rom.size() && source + width / 2 >= source;
        int column = right ? start + int(first) : start - int(first);
        for (i64 k = first; k <= last; ++k) {
            const u32 byte_index = source + pixel / 2;
            const u8 pair = inside ? rom[byte_index] : wrapped(rom, byte_index);
            plot(column, u32(pair >> ((~pixel & 1) << 2)) & 15);
            column += horizontal.step;
            pixel += whole;
            remainder += part;
            if (remainder >= dx) {
                remainder -= dx;
                ++pixel;
            }
        }
    }
};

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

void draw_sprite(Bitmap* bitmap, const Rectangle* clip, const Sys16SpriteAttributes& sprite,
                 bool scaled_mode, bool sharrier_rows) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX2);
    if (rom.empty() || sprite.screen_height == 0) return;
    const Rectangle area = clip ? *clip : Machine->visible_area;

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
    if (rows == 0) return;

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
    // A sprite that lies wholly outside the clip draws nothing, whatever its rows hold.
    if (x > area.max_x || x + int(dx) - 1 < area.min_x || y > area.max_y ||
        y + int(lines) - 1 < area.min_y) {
        return;
    }
    const Direction vertical = upwards ? Direction{y + int(lines) - 1, -1} : Direction{y, 1};
    const Direction horizontal = flip ? Direction{x + int(dx) - 1, -1} : Direction{x, 1};
    const u32 priority_bit = sprite.priority < 8 ? 1u << sprite.priority : 0;
    std::array<u32, 16> colors{};
    const std::span<const u32> pens = Machine->pens;
    for (u32 pen = 0; pen < 16; ++pen) colors[pen] = pens[(sprite.color * 16 + pen) % pens.size()];
    const RowWalk walk{rom, width, dx, horizontal, area};
    // Unturned 16-bit screens take their rows directly; others go through the pixel access.
    const bool direct = Machine->orientation == 0 && bitmap->depth == 16 && priority_map &&
                        priority_map->depth == 8;

    int line = vertical.start;
    u32 line_accumulator = 0;
    for (u32 row = 0; row < rows; ++row, source += row_bytes) {
        line_accumulator += lines;
        while (line_accumulator >= rows) {
            line_accumulator -= rows;
            if (line >= area.min_y && line <= area.max_y) {
                if (direct) {
                    u16* const pixels = bitmap->row<u16>(line);
                    const u8* const priorities = priority_map->row<u8>(line);
                    walk.draw(source, [&](int column, u32 pen) {
                        const bool shown =
                            ((pen + 1) & 15) > 1 && !(priorities[column] & priority_bit);
                        pixels[column] = shown ? u16(colors[pen]) : pixels[column];
                    });
                } else {
                    walk.draw(source, [&](int column, u32 pen) {
                        if (pen == 0 || pen == 15) return;
                        if (!(priority_map->get_pixel(column, line) & priority_bit)) {
                            bitmap->put_pixel(column, line, colors[pen]);
                        }
                    });
                }
            }
            line += vertical.step;
        }
        if (vertical.step > 0 ? line > area.max_y : line < area.min_y) break;
    }
}

void sys16_draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool scaled_mode) {
    const Layers& layers = video.layers;
    if (!sys16_spriteram.base) return;
    Sys16SpriteAttributes sprite{};
    const u32 count = std::min(layers.sprite_count, sys16_spriteram.count() / 8);
    for (u32 entry = 0; entry < count; ++entry) {
        std::array<u16, 8> words;
        for (u32 i = 0; i < 8; ++i) words[i] = sys16_spriteram[entry * 8 + i];
        sprite.flags = 0;
        if (decode_sprite(layers.sprite_format, layers, sprite, words)) break;
        if (!(sprite.flags & SPRITE_VISIBLE)) continue;
        draw_sprite(bitmap, clip, sprite, scaled_mode,
                    layers.sprite_format == SpriteFormat::sharrier);
    }
}

}  // namespace vesk::system16
