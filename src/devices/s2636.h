// Signetics 2636 programmable video interface: four sprites of 8 x 10 one-bit pixels, each
// zoomed by 1, 2, 4 or 8 and optionally repeated further down the screen, with a register that
// tells which of them touch.
//
// The chip draws into a byte map of its own, one byte a pixel, ORing 2 * colour + 1 where a
// sprite's pixel is set; a board composes the maps of its chips and finds collisions in them.
#pragma once

#include <array>
#include <span>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

class S2636 {
public:
    static constexpr int size = 256;  // of the byte map, square
    static constexpr u32 collision_register = 0xcb;

    struct Offset {
        int x = 0;
        int y = 0;
    };

    explicit S2636(Offset offset) : offset_(offset) {}

    u8 read(u32 offset) const { return registers_[offset & 0xff]; }
    void write(u32 offset, u8 data) { registers_[offset & 0xff] = data; }
    std::span<u8> registers() { return registers_; }

    // Clears the map, draws the sprites that are on, and sets the collision register.
    void update(const Rectangle& visible);

    u8 pixel(int x, int y) const { return map_[size_t(y & 0xff) * size + size_t(x & 0xff)]; }

    // Whether any sprite lies on that line of the map.
    bool row_used(int y) const { return rows_used_[size_t(y & 0xff)]; }

private:
    struct Sprite {
        u32 base = 0;
        int x = 0;
        int y = 0;
        int zoom = 1;
        bool on = false;
    };

    Sprite sprite(int n) const;
    bool image_bit(const Sprite& sprite, int x, int y) const;
    void draw(const Sprite& sprite, int x, int y, u8 value);
    bool collide(const Sprite& a, const Sprite& b, const Rectangle& visible) const;

    Offset offset_;
    std::array<u8, 256> registers_{};
    std::array<u8, size_t(size) * size> map_{};
    std::array<bool, size> rows_used_{};
};

}  // namespace vesk
