// From the game's coordinates to a bitmap's: the axes are exchanged first, and the flips then act
// on the bitmap's own axes.
#pragma once

#include <algorithm>
#include <utility>

#include "core/game_record.h"
#include "video/bitmap.h"

namespace vesk {

struct Point {
    int x;
    int y;
};

constexpr Rectangle logical_bounds(const Bitmap& bitmap, u32 orientation) {
    if (orientation & ORIENT_SWAP_XY) return {0, bitmap.height - 1, 0, bitmap.width - 1};
    return {0, bitmap.width - 1, 0, bitmap.height - 1};
}

constexpr Point physical_point(const Bitmap& bitmap, u32 orientation, Point point) {
    if (orientation & ORIENT_SWAP_XY) std::swap(point.x, point.y);
    if (orientation & ORIENT_FLIP_X) point.x = bitmap.width - 1 - point.x;
    if (orientation & ORIENT_FLIP_Y) point.y = bitmap.height - 1 - point.y;
    return point;
}

// Where a picture goes. Games compute positions and zoom factors, so the numbers may be anything.
struct Placement {
    i64 x;
    i64 y;
    i64 width;
    i64 height;

    // What lies inside `area`, which is itself inside a bitmap.
    constexpr Rectangle within(const Rectangle& area) const {
        const auto tame = [](i64 edge) { return int(std::clamp<i64>(edge, -1, MAX_BITMAP_SIZE)); };
        return area.intersect({tame(x), tame(x + width - 1), tame(y), tame(y + height - 1)});
    }
};

// Places a picture that is already stored in the bitmap's orientation at a logical position.
constexpr Placement place(const Bitmap& bitmap, u32 orientation, Point corner, i64 width,
                          i64 height) {
    Placement placed{corner.x, corner.y, width, height};
    if (orientation & ORIENT_SWAP_XY) std::swap(placed.x, placed.y);
    if (orientation & ORIENT_FLIP_X) placed.x = bitmap.width - width - placed.x;
    if (orientation & ORIENT_FLIP_Y) placed.y = bitmap.height - height - placed.y;
    return placed;
}

}  // namespace vesk
