// Tiles settled from the top down make the picture that drawing each in turn from the bottom up
// makes.
#include "drivers/common/shown_tiles.h"

#include <gtest/gtest.h>

#include "core/machine.h"
#include "support/board_rig.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

// Graphics of noise, so that clear pixels lie anywhere in a tile.
void noise_graphics(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_GFX1 && file.region->region != REGION_TYPE_GFX2) return;
    Noise(bytes.size()).fill(bytes);
}

// Upright with 8 x 8 tiles, and on a monitor on its side with 8 x 8 and 16 x 16 ones, each also
// mirrored either way or both, as the user may turn the screen. The tiles overlap, lie across the
// clip's edges, are flipped either way, and some are opaque.
TEST(ShownTiles, LaysThePictureThatDrawingEachTileInTurnMakes) {
    for (const char* game : {"bssoccer", "pollux"}) {
        for (const u32 mirror : {0u, ORIENT_FLIP_X, ORIENT_FLIP_Y, ORIENT_FLIP_X | ORIENT_FLIP_Y}) {
            SCOPED_TRACE(testing::Message() << game << " mirrored " << mirror);
            BoardRig board(game, noise_graphics);
            // The elements are decoded for the axes alone, so the mirrors can be turned on after,
            // for bitmaps made then.
            Machine->orientation ^= mirror;
            const Rectangle clip{8, 239, 20, 211};
            const BitmapPtr drawn =
                bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
            Bitmap* const screen = drawn.get();
            const BitmapPtr expected =
                bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
            ASSERT_NE(expected, nullptr);
            bitmap_fill(screen, 1);
            bitmap_fill(expected.get(), 1);
            ShownTiles shown;
            shown.clear(clip);
            Noise noise(7);
            for (int n = 0; n < 600; ++n) {
                const GraphicsElement* const gfx = Machine->gfx[noise.below(2)];
                if (!gfx) continue;
                const u32 code = u32(noise.next()), color = u32(noise.next());
                const bool flip_x = noise.next() & 1, flip_y = noise.next() & 1;
                const bool opaque = noise.below(8) == 0;
                const int sx = int(noise.below(280)) - 20, sy = int(noise.below(260)) - 20;
                shown.add(gfx, code, color, flip_x, flip_y, sx, sy, opaque);
                drawgfx(expected.get(), gfx, code, color, flip_x, flip_y, sx, sy, &clip,
                        opaque ? DRAW_OPAQUE : DRAW_PEN, 15);
            }
            shown.draw_over(screen);
            int differing = 0;
            for (int y = 0; y < Machine->mdesc->screen_height; ++y) {
                for (int x = 0; x < Machine->mdesc->screen_width; ++x) {
                    differing += screen->get_pixel(x, y) != expected->get_pixel(x, y);
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
}  // namespace vesk
