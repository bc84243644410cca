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

    struct Placement {
        Point place;
        Rectangle shown;
    };
    Placement placement(const Tile& tile, const Bitmap& bitmap, u32 orientation) const;
    void lay(const Bitmap& bitmap);
    bool settle(const Tile& tile, const Bitmap& bitmap, Point start, int length);
    void settle_rows(const Tile& tile, Point place, const Rectangle& shown, Point start, int length,
                     const PixelMask::Run& run);
    void settle_narrow(const Tile& tile, Point place, const Rectangle& shown, int first,
                       const PixelMask::Run& run);
    void take_softly(int row, const PixelMask::Run& run, u64 taken, bool softens);

    Rectangle clip_{};
    bool swap_xy_ = false;  // the monitor is on its side, and the elements are drawn turned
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

// Boards gather many thousands of tiles a frame this way, most of them to be hidden by others:
// taking one costs a test of its place and a store.
inline void ShownTiles::add(const GraphicsElement* gfx, u32 code, u32 color, bool flip_x,
                            bool flip_y, int sx, int sy, bool is_opaque, Claim claim) {
    if (!gfx || gfx->element_count == 0 || gfx->total_colors <= 0) return;
    // An element's own size is the bitmap's.
    const int width = swap_xy_ ? gfx->height : gfx->width;
    const int height = swap_xy_ ? gfx->width : gfx->height;
    if (clip_.intersect({sx, sx + width - 1, sy, sy + height - 1}).empty()) return;
    tiles_.push_back(
        {gfx, code % gfx->element_count, color, flip_x, flip_y, is_opaque, claim, sx, sy});
    any_soft_ |= claim == Claim::soft;
}

}  // namespace vesk
