// A picture made of many overlapping tiles, laid from the last to the first. A board whose list
// or layers cover each pixel of the screen several times over gathers its tiles in the order the
// hardware draws them; each pixel then takes the first colour that reaches it from the top, and a
// tile wholly hidden by those above it is never read.
//
//     shown.clear(*clip);
//     shown.add(Machine->gfx[1], code, color, flip_x, flip_y, sx, sy, ShownTiles::opaque);
//     ...                                            // every tile, bottom first
//     shown.draw(bitmap, palette_black_pen());       // over a ground of that pen
//
// The picture is the one drawgfx would draw, tile after tile, in pen mode with pen 15 clear or
// opaque.
#pragma once

#include <vector>

#include "base/rectangle.h"
#include "video/bitmap.h"
#include "video/gfx.h"

namespace vesk {

class ShownTiles {
public:
    static constexpr bool opaque = true;

    void clear(const Rectangle& clip);

    const Rectangle& clip() const { return clip_; }

    // A tile at its place on the screen, already turned with the screen's flip.
    void add(const GraphicsElement* gfx, u32 code, u32 color, bool flip_x, bool flip_y, int sx,
             int sy, bool is_opaque = false);

    void draw(Bitmap* bitmap, u32 fill_pen);

private:
    struct Tile {
        const GraphicsElement* gfx;
        u32 code;
        u32 color;
        bool flip_x, flip_y, opaque;
        int sx, sy;
    };

    void lay(const Tile& tile);

    Rectangle clip_{};
    std::vector<Tile> tiles_;
    std::vector<u16> canvas_;  // the colour of each pixel of the clip, as it is settled
};

}  // namespace vesk
