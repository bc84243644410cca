#include "devices/s2636.h"

#include <algorithm>

#include "base/bits.h"

namespace vesk {
namespace {

constexpr u32 sprite_bases[4] = {0x00, 0x10, 0x20, 0x40};
constexpr int image_width = 8;
constexpr int image_height = 10;

// Byte offsets within a sprite's sixteen.
constexpr u32 x_byte = 10;
constexpr u32 duplicate_x_byte = 11;
constexpr u32 y_byte = 12;
constexpr u32 spacing_byte = 13;

// The pairs in the order of the collision register's bits, from bit 5 down.
constexpr int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};

}  // namespace

S2636::Sprite S2636::sprite(int n) const {
    const u32 base = sprite_bases[n];
    Sprite s{.base = base};
    s.on = registers_[base + x_byte] != 0xff;
    s.x = registers_[base + x_byte] + offset_.x;
    s.y = registers_[base + y_byte] + offset_.y;
    s.zoom = 1 << bits(registers_[0xc0], 2 * n, 2);
    return s;
}

// Row r of the image is byte r, bit 7 leftmost; (x, y) counts unzoomed pixels.
bool S2636::image_bit(const Sprite& s, int x, int y) const {
    if (x < 0 || x >= image_width || y < 0 || y >= image_height) return false;
    return bit(registers_[s.base + u32(y)], 7 - x);
}

void S2636::draw(const Sprite& s, int left, int top, u8 value) {
    for (int y = 0; y < image_height * s.zoom; ++y) {
        const int row = top + y;
        if (row < 0 || row >= size) continue;
        rows_used_[size_t(row)] = true;
        for (int x = 0; x < image_width * s.zoom; ++x) {
            const int column = left + x;
            if (column < 0 || column >= size || !image_bit(s, x / s.zoom, y / s.zoom)) continue;
            map_[size_t(row) * size + size_t(column)] |= value;
        }
    }
}

bool S2636::collide(const Sprite& a, const Sprite& b, const Rectangle& visible) const {
    if (!a.on || !b.on || a.x < 0 || a.y < 0 || b.x < 0 || b.y < 0) return false;
    for (int y = std::max(a.y, visible.min_y); y <= std::min(a.y + image_height - 1, visible.max_y);
         ++y) {
        for (int x = std::max(a.x, visible.min_x);
             x <= std::min(a.x + image_width - 1, visible.max_x); ++x) {
            const bool in_a = image_bit(a, (x - a.x) / a.zoom, (y - a.y) / a.zoom);
            const bool in_b =
                x >= b.x && y >= b.y && image_bit(b, (x - b.x) / b.zoom, (y - b.y) / b.zoom);
            if (in_a && in_b) return true;
        }
    }
    return false;
}

void S2636::update(const Rectangle& visible) {
    map_.fill(0);
    rows_used_.fill(false);
    Sprite sprites[4];
    for (int n = 0; n < 4; ++n) {
        const Sprite s = sprites[n] = sprite(n);
        // A sprite that starts left of the screen shows the part of it that lies on the screen.
        if (!s.on) continue;
        // Sprites 0 and 1 take their colours from 0xc1, 2 and 3 from 0xc2, the even one higher.
        const u8 colors = registers_[0xc1 + u32(n / 2)];
        const int color = (n % 2 == 0 ? bits(colors, 3, 3) : bits(colors, 0, 3)) + 7;
        const u8 value = u8(2 * color + 1);
        draw(s, s.x, s.y, value);

        const u8 duplicate_x = registers_[s.base + duplicate_x_byte];
        const u8 spacing = registers_[s.base + spacing_byte];
        const int x2 = duplicate_x + offset_.x;
        if (duplicate_x == 0xff || spacing == 0xfe) continue;
        // Each copy lies at least ten lines below the one before, so this ends.
        for (int y = s.y; y < 255;) {
            y += image_height + spacing;
            draw(s, x2, y, value);
        }
    }
    u8 collisions = 0;
    for (int pair = 0; pair < 6; ++pair) {
        if (collide(sprites[pairs[pair][0]], sprites[pairs[pair][1]], visible)) {
            collisions |= u8(0x20 >> pair);
        }
    }
    registers_[collision_register] = collisions;
}

}  // namespace vesk
