// A picture made of many overlapping tiles, laid from the last to the first. A board whose list
// or layers cover each pixel of the screen several times over gathers its tiles in the order the
// hardware draws them; each pixel then takes the first colour that reaches it from the top, and a
// tile wholly hidden by those above it is never read.
//
//     shown.clear(*clip);
//     shown.add(Machine->gfx[1], code, color, flip_x, flip_y, sx, sy, ShownTiles::opaque);
//     ...                                            // every tile, bottom first
//     shown.draw(bitmap, palette_black_pen());       // over a ground of that pen
//     shown.draw_over(bitmap);                       // or over a layer drawn before
//     shown.draw_over(bitmap, draw_layer);           // or one drawn only where it shows
//
// The picture is the one drawgfx would draw, tile after tile, in pen mode with pen 15 clear or
// opaque.
//
// Where a board lets a sprite stand behind a layer only where that layer has a pixel, yet keeps
// it in front of the sprites after it, the sprite's tiles take their pixels as `Claim::soft`, and
// the layer's as `Claim::overrule`: a soft pixel holds against every tile below it but those.
#pragma once

#include <vector>

#include "base/rectangle.h"
#include "drivers/common/pixel_mask.h"
#include "video/bitmap.h"
#include "video/gfx.h"
#include "video/orientation.h"

namespace vesk {

class ShownTiles {
public:
    static constexpr bool opaque = true;

    enum class Claim : u8 { hard, soft, overrule };

    void clear(const Rectangle& clip);

    const Rectangle& clip() const { return clip_; }

    // A tile at its place on the screen, already turned with the screen's flip.
    void add(const GraphicsElement* gfx, u32 code, u32 color, bool flip_x, bool flip_y, int sx,
             int sy, bool is_opaque = false, Claim claim = Claim::hard);

    void draw(Bitmap* bitmap, u32 fill_pen);

    // Over what the bitmap already holds, which shows wherever no tile has a pixel; or, where
    // `under` is given, over what it draws within the rectangles it is handed, which cover every
    // row where a pixel stays open.
    using DrawUnder = void (*)(Bitmap* bitmap, const Rectangle* clip);
    void draw_over(Bitmap* bitmap, DrawUnder under = nullptr);

private:
    struct Tile {
        const GraphicsElement* gfx;
        u32 code;  // within the set
        u32 color;
        bool flip_x, flip_y, opaque;
        Claim claim;
        int sx, sy;
    };

    void lay(const Tile& tile, const Bitmap& bitmap);
    void settle_rows(const Tile& tile, Point place, const Rectangle& shown, Point start, int length,
                     const PixelMask::Run& run);

    Rectangle clip_{};
    std::vector<Tile> tiles_;
    // The picture is settled in the bitmap's own rows, which on a monitor on its side are the
    // game's columns: the clip as the bitmap holds it, and of each of its pixels the colour as it
    // is settled, whether it is still open, and whether a soft tile took it.
    Rectangle area_{};
    std::vector<u16> canvas_;
    PixelMask open_;
    PixelMask soft_;
    bool any_soft_ = false;
};

}  // namespace vesk
