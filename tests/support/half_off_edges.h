// The places of a 16 x 16 sprite half off each edge of the visible area, midway along the edge,
// and the part of it that the screen shows there: upright, or on the flipped screen at the mirror
// of that part across the visible area; and the pen a sprite of one pen throughout shows.
#pragma once

#include <algorithm>
#include <array>

#include "base/rectangle.h"
#include "core/machine.h"
#include "video/gfx.h"

namespace vesk {

struct HalfOffEdge {
    const char* edge;
    int x, y;  // the sprite's top left pixel on the upright screen
};

inline std::array<HalfOffEdge, 4> half_off_edges(const Rectangle& shown) {
    const int across = (shown.min_x + shown.max_x) / 2, down = (shown.min_y + shown.max_y) / 2;
    return {{{"left", shown.min_x - 8, down},
             {"right", shown.max_x - 7, down},
             {"top", across, shown.min_y - 8},
             {"bottom", across, shown.max_y - 7}}};
}

// The pen that a graphics set's colour shows for one of its pens.
inline u32 pen_of_set(int set, u32 color, u32 pen = 1) {
    const GraphicsElement& gfx = *Machine->gfx[set];
    return gfx.colortable[color * gfx.pens_per_color + pen];
}

inline Rectangle part_shown(const HalfOffEdge& e, const Rectangle& shown, bool flipped) {
    const Rectangle part{std::max(e.x, shown.min_x), std::min(e.x + 15, shown.max_x),
                         std::max(e.y, shown.min_y), std::min(e.y + 15, shown.max_y)};
    if (!flipped) return part;
    const int mirror_x = shown.min_x + shown.max_x, mirror_y = shown.min_y + shown.max_y;
    return {mirror_x - part.max_x, mirror_x - part.min_x, mirror_y - part.max_y,
            mirror_y - part.min_y};
}

}  // namespace vesk
