// Where a 16 x 16 sprite's drawn corner lies to stand partly off each edge of a visible area of
// columns and lines 8-247 (the Burger Time family's and the cassette system's), the pixel of the
// drawn tile that shows at that edge, and the one before it, which shows nowhere. The last two
// places need the sprite's copy 256 lines away: upright a sprite placed above the top shows its
// rows at the bottom (the copy 256 lines lower), flipped one placed below the bottom shows them at
// the top (256 higher).
#pragma once

#include "base/rectangle.h"
#include "support/element_probe.h"

namespace vesk {

struct EdgeOf8To247 {
    const char* what;
    int x, y;  // of the drawn tile's corner
    int column, row, past_column, past_row;
    Rectangle seen;
};

inline constexpr EdgeOf8To247 edges_of_8_to_247[] = {
    {"left edge", 0, 100, 8, 0, 7, 0, pixel(8, 100)},
    {"right edge", 240, 100, 7, 0, 8, 0, pixel(247, 100)},
    {"top edge", 100, 0, 0, 8, 0, 7, pixel(100, 8)},
    {"bottom edge", 100, 240, 0, 7, 0, 8, pixel(100, 247)},
    {"bottom edge, its rows from the top", 100, 241, 0, 6, 0, 7, pixel(100, 247)},
    {"top edge, its rows from the bottom", 100, -7, 0, 15, 0, 14, pixel(100, 8)},
};

}  // namespace vesk
