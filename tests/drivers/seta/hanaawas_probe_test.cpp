// Hana Awase against its description: where a cell's character lands with the screen flipped and
// not, with its code's bit 8 and set taken from the cell before it, the redraw a colour byte asks
// of the cell after it, the flip through the AY-8910's port B, the layouts pixel by pixel, the
// PROM colours and their table, the switches and the sound chip's level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/gfx.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0x8000, colorram = 0x8400;

// Through the AY-8910: port B an output, then bit 7 clear flips the screen.
void flip(BoardRig& board, bool on) {
    board.out(0x10, 7);
    board.out(0x11, 0x80);
    board.out(0x10, 15);
    board.out(0x11, on ? 0x00 : 0x80);
}

// Cell i = row x 32 + column at (8 column, 8 row): its code the video byte, plus 0x100 from bit 5
// and its set from bit 6 of the colour byte of cell i - 1; its colour its own byte's bits 0-4.
// Flipped: at (8 (31 - column), 8 (31 - row)), turned round, the bits from cell i + 1.
TEST(HanaawasProbe, ACellsCodeAndSetComeFromTheCellBefore) {
    struct Case {
        const char* what;
        bool flipped;
        u32 attribute_cell;
        u8 attribute;
        ElementUse element;
        Rectangle corner;
    };
    const u32 cell = 10 * 32 + 5;
    for (const Case& c : {
             Case{"upright", false, cell - 1, 0x00, {0, 0x23, 0x15}, pixel(40, 80)},
             Case{"bit 8 and set 1", false, cell - 1, 0x60, {1, 0x123, 0x15}, pixel(40, 80)},
             Case{"the next cell's bits do not count",
                  false,
                  cell + 1,
                  0x60,
                  {0, 0x23, 0x15},
                  pixel(40, 80)},
             Case{"flipped", true, cell + 1, 0x00, {0, 0x23, 0x15}, pixel(215, 175)},
             Case{"flipped, bit 8 and set 1 from the next cell",
                  true,
                  cell + 1,
                  0x60,
                  {1, 0x123, 0x15},
                  pixel(215, 175)},
         }) {
        SCOPED_TRACE(c.what);
        BoardRig board("hanaawas", graphics_of(0));
        if (c.flipped) flip(board, true);
        board.write(videoram + cell, 0x23);
        board.write(colorram + cell, 0x15);
        board.write(colorram + c.attribute_cell, c.attribute);
        EXPECT_EQ(corner_of(c.element), c.corner);
    }
}

// A colour byte written after the cell after it was drawn redraws that cell with its new code bit:
// the cell at i + 1 upright, at i - 1 flipped, whose bits come from cell i + 1. The characters
// 0x23 and 0x123 are made solid in pens of their own, so that the screen shows which was drawn.
TEST(HanaawasProbe, AColourByteRedrawsTheCellAfterIt) {
    const u32 cell = 10 * 32 + 5;
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        BoardRig board("hanaawas", graphics_of(0));
        if (flipped) flip(board, true);
        fill_element(0, 0x23, 1);
        fill_element(0, 0x123, 6);
        const GraphicsElement& gfx = *Machine->gfx[0];
        const u32 first = gfx.colortable[8 * 0x15 + 1], second = gfx.colortable[8 * 0x15 + 6];
        ASSERT_NE(first, second);
        const int x = flipped ? 213 : 42, y = flipped ? 173 : 82;
        board.write(videoram + cell, 0x23);
        board.write(colorram + cell, 0x15);
        board.draw();
        EXPECT_EQ(board.color_at(x, y), first);
        board.write(colorram + (flipped ? cell + 1 : cell - 1), 0x20);
        board.draw();
        EXPECT_EQ(board.color_at(x, y), second);
    }
}

// 512 characters of 16 bytes, x offsets 64-67 then 0-3, a byte a row; set 0 one plane (bit
// 0x10004) on all three, set 1 planes 0x10000, 0 and 4.
TEST(HanaawasProbe, BothLayoutsPixelByPixel) {
    BoardRig board("hanaawas");
    const auto x = run(64, 4) + run(0, 4);
    expect_layout({0,
                   REGION_TYPE_GFX1,
                   0x4000,
                   0,
                   512,
                   {0x10004, 0x10004, 0x10004},
                   x,
                   run(0, 8, 8),
                   128,
                   0,
                   32});
    expect_layout(
        {1, REGION_TYPE_GFX1, 0x4000, 0, 512, {0x10000, 0, 4}, x, run(0, 8, 8), 128, 0, 32});
}

// Colours 0-15 from PROM bytes 0-15 (red 33, 71, 151 on bits 0-2, green 3-5, blue 71, 151 on
// 6-7); colour code c's pens 0-3 from PROM 0x20 + 4c + p, pens 4-7 from 0xa0 + 4c + p - 4, the low
// nibbles.
TEST(HanaawasProbe, TheColoursAndTheirTable) {
    BoardRig board("hanaawas",
                   region_with(REGION_TYPE_PROMS, {{0, {0x05, 0x28, 0xc0, 0x02, 0x10, 0x40}},
                                                   {0x20 + 4 * 3, {0x12, 0x03}},
                                                   {0xa0 + 4 * 3 + 1, {0xf9}}}));
    EXPECT_EQ(palette_get_color(0), (Rgb{33 + 151, 0, 0}));
    EXPECT_EQ(palette_get_color(1), (Rgb{0, 33 + 151, 0}));
    EXPECT_EQ(palette_get_color(2), (Rgb{0, 0, 71 + 151}));
    EXPECT_EQ(palette_get_color(3), (Rgb{71, 0, 0}));
    EXPECT_EQ(palette_get_color(4), (Rgb{0, 71, 0}));
    EXPECT_EQ(palette_get_color(5), (Rgb{0, 0, 71}));
    const GraphicsElement& gfx = *Machine->gfx[1];
    EXPECT_EQ(gfx.colortable[8 * 3 + 0], Machine->pens[2]);
    EXPECT_EQ(gfx.colortable[8 * 3 + 1], Machine->pens[3]);
    EXPECT_EQ(gfx.colortable[8 * 3 + 5], Machine->pens[9]);
}

// The switches through the AY-8910's port A; the keys' port is the board test's.
TEST(HanaawasProbe, TheSwitchesReadThroughTheAy8910) {
    BoardRig board("hanaawas");
    set_port(1, port_probe_values[1]);
    board.out(0x10, 14);
    EXPECT_EQ(board.in(0x10) & named_bits(1), port_probe_values[1] & named_bits(1));
    expect_channel_levels({{{"AY-8910 #0", 50}}});
}

}  // namespace
}  // namespace vesk
