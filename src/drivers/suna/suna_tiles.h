// What SunA's 8-bit and 16-bit boards share: 8 x 8 tiles of four planes, two in each half of the
// region, with the pixels of each byte pair stored right to left; and a picture that is nothing
// but a list of blocks of such tiles, many thousands of them in a frame.
#pragma once

#include <vector>

#include "base/rectangle.h"
#include "drivers/common/layouts.h"
#include "video/bitmap.h"

namespace vesk {

inline constexpr GraphicsLayout suna_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 4, 0, 4},
    .x_offset = steps(3, 4, -1) + steps(11, 4, -1),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// The tiles of a frame from the first graphics set, in the order they are drawn, pen 15 clear.
// A noisy list draws each pixel of the screen many times over: the tiles are gathered first, and
// then laid from the last to the first, so that those wholly hidden cost nothing.
class ShownTiles {
public:
    void clear(const Rectangle& clip);

    // A tile at its place on the screen before the screen's flip, which this applies.
    void add(u32 code, u32 color, bool flip_x, bool flip_y, int sx, int sy);

    // Whether any of the columns from x on, so many pixels wide, shows: the tiles of a block that
    // lies wholly beside the screen need not be looked at.
    bool shows_columns(int x, int width) const;

    // The tiles over a ground of that pen.
    void draw(Bitmap* bitmap, u32 fill_pen);

private:
    struct Tile {
        u32 code;
        u32 color;
        bool flip_x, flip_y;
        int sx, sy;
    };

    Rectangle clip_{};
    std::vector<Tile> tiles_;
    std::vector<u16> canvas_;  // the colour of each pixel of the clip, as it is settled
};

}  // namespace vesk
