/*
 * Paints the bitmap red behind the back of the dirty marks, then draws red over red, so a pixel
 * lit on the display after the next frame proves that its block was marked. The draws land in
 * separate places, which lets each check speak for one call.
 */
#include "platform/platform_fixture.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

using DirtyMarks = PlatformTest;

// The whole bitmap turns red unannounced, and the display then shows only the blocks marked since.
TEST_F(DirtyMarks, ElementsFillsAndPixelsMarkWhereTheyLandButCopiesDoNot) {
    machine.md.video_flags = VIDEO_MARKS_DIRTY;
    Machine->orientation = ORIENT_SWAP_XY;
    open(256, 224, 16, VIDEO_MARKS_DIRTY);
    run_frames(1);
    for (int y = 0; y < screen->height; ++y)
        std::fill_n(screen->row<u16>(y), screen->width, red_pen);

    u32 pens[] = {red_pen, red_pen};
    const GfxPtr gfx = gfx_element_create({}, {32, 32, 1, 1});
    gfx->colortable = pens;
    gfx->total_colors = 1;
    const Rectangle top_left{0, 15, 32, 47};
    const Rectangle box{64, 65, 32, 33};
    const Rectangle copied{192, 199, 32, 39};
    Bitmap* const bitmap = screen.get();
    drawgfx(bitmap, gfx.get(), 0, 0, false, false, 0, 32, &top_left, DRAW_OPAQUE);
    // Pen 0 is transparent here and pen 1 in the zoomed draw below, so the same blank element
    // vanishes here and shows there, at a quarter of its size.
    drawgfx(bitmap, gfx.get(), 0, 0, false, false, 0, 128, nullptr, DRAW_PEN, 0);
    drawgfxzoom(bitmap, gfx.get(), 0, 0, false, false, 160, 32, nullptr, DRAW_PEN, 1, 0x4000,
                0x4000);
    bitmap_fill(bitmap, red_pen, &box);
    bitmap->put_pixel(96, 32, red_pen);
    bitmap->put_box(128, 32, 2, 2, red_pen);
    copybitmap(bitmap, bitmap, false, false, 0, 0, &copied, DRAW_OPAQUE);
    run_frames(1);

    // The axes are swapped, so bitmap pixel (x, y) is asked for as (y, x).
    const auto shown = [](int x, int y) { return shown_pixel(y, x) != 0; };
    for (const int x : {0, 64, 96, 128, 160}) EXPECT_TRUE(shown(x, 32)) << x;
    EXPECT_FALSE(shown(16, 48)) << "clipped away";
    EXPECT_FALSE(shown(0, 128)) << "wholly transparent";
    EXPECT_FALSE(shown(192, 32)) << "copied";
}

}  // namespace
}  // namespace vesk
