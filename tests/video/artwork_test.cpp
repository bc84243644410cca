/*
 * Lays artwork over or behind a small 8 x 6 game screen and checks the mixed colours on screens of
 * 15, 16 and 32 bits. Colour checks go through Cabinet::seen, which plots a game pixel, redraws
 * the composition and reads the result back as 5-5-5, so one expected value can serve several
 * depths. The artwork is global, and the tests build or load it after the Cabinet has opened its
 * screen.
 */
#include "video/artwork.h"

#include <gtest/gtest.h>

#include "core/run_options.h"
#include "support/png_builder.h"
#include "support/scratch_directory.h"
#include "support/screen_machine.h"
#include "video/png.h"
#include "video/rgb.h"

namespace vesk {
namespace {

constexpr u32 FIRST_PEN = 8;

// Pen 0 is black, and 1 to 7 are the full colours.
class Cabinet : public ScreenMachine {
public:
    explicit Cabinet(int depth, u32 orientation = ORIENT_ROT0)
        : ScreenMachine(8, 6, depth, orientation) {
        // Beyond the game's 8 pens this leaves room for all 32768 colours of 5-5-5; the count is
        // set before the screen opens with it.
        md.total_colors = FIRST_PEN + 0x8000;
        open_screen();
    }

    // As 5-5-5, with the game showing that colour there.
    u16 seen(int x, int y, u32 color) {
        screen()->put_pixel(x, y, Machine->pens[color]);
        artwork_draw(artwork_composition, screen());
        const u32 pen = artwork_composition->get_pixel(x, y);
        // A 15-bit pixel already is the colour, a 16-bit one is a pen to look up in the palette,
        // and a 32-bit one holds 8-8-8.
        if (Machine->screen_depth == 15) return u16(pen);
        return to_555(Machine->screen_depth == 16 ? palette_get_color(pen) : from_888(pen));
    }
};

constexpr u32 BLACK = 0, RED = 1, GREEN = 2, WHITE = 7;

TEST(Artwork, FilmsTintTheGameAtEveryDepth) {
    constexpr OverlayPiece films[] = {
        {-50, 2, -50, 50, 255, 0, 0, 128},
        {2, 3, 0, 0, 0, 255, 0, 0},
        {7, 100, 5, 100, 255, 120, 0},
    };
    for (const int depth : {15, 16, 32}) {
        SCOPED_TRACE(depth);
        Cabinet cabinet(depth, ORIENT_ROT90);
        artwork_build_overlay(films, FIRST_PEN);
        EXPECT_EQ(cabinet.seen(0, 5, WHITE), pack_555(31, 0, 0));
        // Half opacity lets the film glow over black: 31 * 128 / 255 = 15.6, cut to 15.
        EXPECT_EQ(cabinet.seen(0, 5, BLACK), pack_555(15, 0, 0));
        EXPECT_EQ(cabinet.seen(2, 0, BLACK), pack_555(8, 8, 0));
        EXPECT_EQ(cabinet.seen(7, 5, WHITE), pack_555(31, 15, 0));
        EXPECT_EQ(cabinet.seen(7, 5, BLACK), pack_555(2, 1, 0));
        // No film covers this pixel, and the green comes out grey: 0x421 is one step in each 5-bit
        // field.
        EXPECT_EQ(cabinet.seen(5, 2, GREEN), depth == 15 ? 21 * 0x421 : 22 * 0x421);
    }
}

TEST(Artwork, DiscsReplaceOrDarkenTheFilmBelow) {
    Cabinet cabinet(15);
    // A disc is given by centre, radius and marker, with the centre on pixel edges: (3, 3) and
    // radius 3 cover columns and rows 0 to 5.
    constexpr OverlayPiece films[] = {
        {0, 7, 0, 5, 255, 0, 0},
        {3, 3, 3, OVERLAY_DISC_REPLACING, 0, 0, 255},
        {8, 1, 0, OVERLAY_DISC, 0, 255, 0},
    };
    artwork_build_overlay(films, 0);
    std::string map;
    for (int i = 0; i < 48; ++i) {
        const u32 color = artwork_overlay->picture->get_pixel(i % 8, i / 8);
        map += color == 0x001f ? 'o' : color == 0x7c00 ? '.' : color == 0x4200 ? '+' : '?';
    }
    EXPECT_EQ(map,
              "..oo...+"
              ".oooo..."
              "oooooo.."
              "oooooo.."
              ".oooo..."
              "..oo....");
}

TEST(Artwork, ScalesATableToTheScreen) {
    Cabinet cabinet(15);
    OverlayPiece table[] = {{0, 399, 0, 299}, {200, 10, 100, OVERLAY_DISC}};
    artwork_scale_overlay(table, 640, 960);
    // The table is 300 lines high, so 299 * 960 / 300 = 956.8 is cut to 956; a disc's marker must
    // not be scaled.
    EXPECT_EQ(table[0].bottom, 956);
    EXPECT_EQ(table[1].left, 319);
    EXPECT_EQ(table[1].bottom, OVERLAY_DISC);
}

TEST(Artwork, TheGameAddsItsLightToAStretchedBackdrop) {
    ScratchDirectory scratch;
    write_file("artwork/test/back.png",
               PngBuilder(2, 1, 8, PNG_RGB).rows({0, 80, 0, 0, 0, 0, 160}).finish());
    for (const int depth : {15, 16, 32}) {
        Cabinet cabinet(depth, ORIENT_ROT270);
        artwork_load_backdrop("back", FIRST_PEN);
        ASSERT_TRUE(artwork_active());
        EXPECT_EQ(cabinet.seen(3, 0, BLACK), pack_555(10, 0, 0));
        // The backdrop's 80 is 10 in five bits, and the game's 31 added to it stops at 31.
        EXPECT_EQ(cabinet.seen(3, 0, RED), pack_555(31, 0, 0));
        EXPECT_EQ(cabinet.seen(4, 5, GREEN), pack_555(0, 31, 20));
    }
}

TEST(Artwork, AnIndexedOverlayTakesItsOpacityFromTheFile) {
    ScratchDirectory scratch;
    PngBuilder png(2, 1, 1, PNG_INDEXED);
    // tRNS covers entry 0 alone and makes it clear; entry 1 is opaque by default. The leading bits
    // of 0x40 are 0 and 1, so the clear entry fills the left half.
    png.chunk("PLTE", {0, 255, 0, 0, 0, 128}).chunk("tRNS", {0});
    write_file("artwork/test/film.png", png.rows({0, 0x40}).finish());
    Cabinet cabinet(16);
    artwork_load_overlay_file("film.png", 2);
    palette_set_color(1, 9, 9, 9);
    EXPECT_EQ(cabinet.seen(0, 0, BLACK), 0);
    EXPECT_EQ(cabinet.seen(7, 0, BLACK), pack_555(0, 0, 16));
    EXPECT_EQ(cabinet.seen(7, 0, 1), pack_555(0, 0, 31));
}

TEST(Artwork, TheGameGoesOnWithoutWhatCannotBeLoaded) {
    ScratchDirectory scratch;
    write_file("artwork/test/grey.png", PngBuilder(1, 1, 8, PNG_GREY).rows({0, 1}).finish());
    write_file("artwork/test/rgb.png", PngBuilder(1, 1, 8, PNG_RGB).rows({0, 1, 2, 3}).finish());
    Cabinet cabinet(16);
    EXPECT_EQ(artwork_load_screen("missing", 0), nullptr);
    EXPECT_EQ(artwork_load_screen("grey", 0), nullptr);
    // One pen further on, 32767 are left, one short of the 32768 colours.
    EXPECT_EQ(artwork_load_screen("rgb", FIRST_PEN + 1), nullptr);

    Artwork* loaded = artwork_backdrop = artwork_load_screen("rgb", FIRST_PEN);
    ASSERT_NE(loaded, nullptr);
    artwork_free(loaded);
    run_options.artwork = false;
    artwork_load_overlay_file("rgb", 0);
    EXPECT_FALSE(artwork_active());
}

}  // namespace
}  // namespace vesk
