// A rectangle of pixels. All four bounds are inclusive.
#pragma once

namespace vesk {

// Holds the bounds of an area and answers questions of size, membership and overlap; a default one
// is the single pixel at 0, 0 and not an empty area.
struct Rectangle {
    int min_x = 0;
    int max_x = 0;
    int min_y = 0;
    int max_y = 0;

    constexpr int width() const { return max_x - min_x + 1; }
    constexpr int height() const { return max_y - min_y + 1; }
    constexpr bool empty() const { return min_x > max_x || min_y > max_y; }

    constexpr bool contains(int x, int y) const {
        return x >= min_x && x <= max_x && y >= min_y && y <= max_y;
    }

    // Rectangles that do not meet give an empty one: x from 0 to 9 with x from 20 to 29 becomes 20
    // to 9.
    constexpr Rectangle intersect(const Rectangle& other) const {
        return {
            min_x > other.min_x ? min_x : other.min_x, max_x < other.max_x ? max_x : other.max_x,
            min_y > other.min_y ? min_y : other.min_y, max_y < other.max_y ? max_y : other.max_y};
    }

    constexpr bool operator==(const Rectangle&) const = default;
};

}  // namespace vesk
