// Which blocks of the visible area have changed since the last frame that was shown.
#pragma once

#include <algorithm>
#include <vector>

#include "base/rectangle.h"
#include "base/types.h"

namespace vesk {

class DirtyMap {
public:
    static constexpr int BLOCK_SIZE = 16;

    DirtyMap() : DirtyMap(Rectangle{}) {}

    // A new area is dirty all over.
    explicit DirtyMap(const Rectangle& area)
        : area_(area),
          columns_(blocks_in(area.width())),
          cells_(size_t(columns_) * blocks_in(area.height()), true) {}

    void mark(const Rectangle& changed) {
        const Rectangle inside = changed.intersect(area_);
        if (inside.empty()) return;
        const int left = (inside.min_x - area_.min_x) / BLOCK_SIZE;
        const int right = (inside.max_x - area_.min_x) / BLOCK_SIZE;
        const int bottom = (inside.max_y - area_.min_y) / BLOCK_SIZE;
        for (int row = (inside.min_y - area_.min_y) / BLOCK_SIZE; row <= bottom; ++row) {
            std::fill_n(&cells_[size_t(row) * columns_ + left], right - left + 1, true);
        }
    }

    void clear() { std::fill(cells_.begin(), cells_.end(), false); }

    // The pixel is counted from the area's corner.
    bool dirty_at(int x, int y) const {
        return cells_[size_t(y / BLOCK_SIZE) * columns_ + x / BLOCK_SIZE];
    }

private:
    static int blocks_in(int pixels) { return (std::max(pixels, 0) + BLOCK_SIZE - 1) / BLOCK_SIZE; }

    Rectangle area_;
    int columns_;
    std::vector<u8> cells_;
};

}  // namespace vesk
