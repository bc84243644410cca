// The Pass board against the values its description gives: each layer's tile pixel by pixel (a
// byte a pixel, through the ROM pairs' even and odd bytes) where its cell puts it, with the cell's
// two flip bits; the foreground's clear pen; the colour word; the ports and the sound latch.
#include <gtest/gtest.h>

#include <vector>

#include "support/element_probe.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/reset_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A tile whose row r, pixel x holds 16 r + x + 1: no two pixels alike, and never the clear pen.
std::vector<u8> numbered_tile(int size) {
    std::vector<u8> tile;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) tile.push_back(u8(16 * y + x + 1));
    }
    return tile;
}

// The background's cell at column 10, row 4 lies at (80, 32), 8 pixels a side, pens 0-255; the
// foreground's at column 30, row 10 at (120, 40), 4 a side, pens 256-511. Bit 14 mirrors, bit 15
// turns upside down. Bit 13 is ignored on the background (tile 0x1105 lies in the second pair of
// files) but picks the upper half of the foreground's.
TEST(PassProbe, EachLayersTileLandsPixelByPixelWithItsFlips) {
    struct Case {
        const char* what;
        u32 address;
        u16 word;
        int region;
        u32 tile;  // the tile shown
        int size;
        int x, y;
        u32 base;
    } const cases[] = {
        {"background", 0x200000 + 2 * (4 * 64 + 10), 0x0105, REGION_TYPE_GFX2, 0x105, 8, 80, 32, 0},
        {"background, bit 13 ignored", 0x200000 + 2 * (4 * 64 + 10), 0x3105, REGION_TYPE_GFX2,
         0x1105, 8, 80, 32, 0},
        {"foreground", 0x210000 + 2 * (10 * 128 + 30), 0x0105, REGION_TYPE_GFX1, 0x105, 4, 120, 40,
         256},
        {"foreground, bit 13 its upper half", 0x210000 + 2 * (10 * 128 + 30), 0x2105,
         REGION_TYPE_GFX1, 0x2105, 4, 120, 40, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 bytes = u32(c.size * c.size);
        // Foreground tile 0 clear all over, so that the background shows.
        BoardRig board("pass", interleaved_graphics_with(
                                   2, {{c.region, c.tile * bytes, numbered_tile(c.size)},
                                       {REGION_TYPE_GFX1, 0, std::vector<u8>(16, 0xff)}}));
        for (const u16 flips : {0x0000, 0x4000, 0x8000, 0xc000}) {
            SCOPED_TRACE(flips);
            board.write<u16>(c.address, u16(c.word | flips));
            board.draw();
            for (int y = 0; y < c.size; ++y) {
                for (int x = 0; x < c.size; ++x) {
                    const int at_x = flips & 0x4000 ? c.x + c.size - 1 - x : c.x + x;
                    const int at_y = flips & 0x8000 ? c.y + c.size - 1 - y : c.y + y;
                    EXPECT_EQ(board.color_at(at_x, at_y), c.base + 16 * y + x + 1)
                        << x << ", " << y;
                }
            }
        }
    }
}

// Over a background of pen 7, foreground pen 255 is clear and pen 0 is drawn.
TEST(PassProbe, OnlyPen255OfTheForegroundIsClear) {
    std::vector<u8> background(64, 7);
    std::vector<u8> foreground(16, 0xff);
    foreground[1] = 0;
    BoardRig board("pass", interleaved_graphics_with(2, {{REGION_TYPE_GFX2, 64, background},
                                                         {REGION_TYPE_GFX1, 16, foreground}}));
    board.write<u16>(0x200000 + 2 * (4 * 64 + 10), 1);
    board.write<u16>(0x210000 + 2 * (8 * 128 + 20), 1);  // (80, 32)
    board.draw();
    EXPECT_EQ(board.color_at(80, 32), 7u);
    EXPECT_EQ(board.color_at(81, 32), 256u);
}

// Colour n in word n: bits 14-10 red, 9-5 green, 4-0 blue, each 5 bits widened to 8.
TEST(PassProbe, ThePaletteWordsGunsAndTheirPlaces) {
    BoardRig board("pass");
    board.write<u16>(0x220000 + 2 * 300, 0x4000 | 0x0020 | 0x0011);  // red 16, green 1, blue 17
    EXPECT_EQ(palette_get_color(300), (Rgb{132, 8, 140}));
}

// The switches at 0x230100 and the controls at 0x230200; a word written at 0x230000 reaches the
// Z80's port 0 as its low byte.
TEST(PassProbe, ThePortsAndTheSoundLatch) {
    expect_port_reads("pass", {{0x230100, 0}, {0x230200, 1}}, 16);
    BoardRig board("pass");
    board.write<u16>(0x230000, 0x12a5);
    board.run_frames(1);  // the latch takes the byte at the next turn of the CPUs
    EXPECT_EQ(board.in(0x00, 1), 0xa5);
    // The Z80's YM2203 at ports 0x70 and 0x71: writes to 0x72, 0x80 and 0xc0 reach none of its
    // registers.
    board.out(0x70, 2, 1);
    board.out(0x71, 0x5a, 1);
    for (const u32 port : {0x72u, 0x80u, 0xc0u}) board.out(port, 0x07, 1);
    EXPECT_EQ(board.in(0x71, 1), 0x5a);
}

// After a machine reset over the board's video RAM, registers and sprites in noise, the picture is
// the one its memory holds.
TEST(PassProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"pass", 1});
}

// Each RAM's first and last words, and a word past it that leaves them. Both layers lie fixed over
// the 512 x 256 bitmap, of which x 64-383 and y 16-239 show, so a layer's first and last cells
// never show; its first and last cells in sight show their tile, one layer at a time: the
// background's 136 at (64, 16) and 1903 at (376, 232) under a clear foreground, the foreground's
// 528 at (64, 16) and 7647 at (380, 236), 4 pixels a side, over the background's pen 0.
TEST(PassProbe, EachRamAndEachLayersCellsInSightAtTheirEdges) {
    const RamWindowCase rams[] = {
        {"pass",
         {{0x080000, 0x083ffe}, {0x200000, 0x200ffe}, {0x210000, 0x213ffe}, {0x220000, 0x2203fe}}}};
    expect_ram_windows(rams);
    struct Cell {
        const char* what;
        u32 address;
        int x, y, size;
        u32 shown;
    } const cells[] = {
        {"background cell 136", 0x200000 + 2 * 136, 64, 16, 8, 7},
        {"background cell 1903", 0x200000 + 2 * 1903, 376, 232, 8, 7},
        {"foreground cell 528", 0x210000 + 2 * 528, 64, 16, 4, 256 + 9},
        {"foreground cell 7647", 0x210000 + 2 * 7647, 380, 236, 4, 256 + 9},
    };
    BoardRig board("pass",
                   interleaved_graphics_with(2, {{REGION_TYPE_GFX2, 64, std::vector<u8>(64, 7)},
                                                 {REGION_TYPE_GFX1, 0, std::vector<u8>(16, 0xff)},
                                                 {REGION_TYPE_GFX1, 16, std::vector<u8>(16, 9)}}));
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        board.write<u16>(c.address, 1);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), c.shown);
        EXPECT_EQ(board.color_at(c.x + c.size - 1, c.y + c.size - 1), c.shown);
        EXPECT_EQ(board.color_at(c.x == 64 ? 64 + c.size : c.x - 1, c.y), 0u)
            << "the cell beside it";
        board.write<u16>(c.address, 0);
    }
}

}  // namespace
}  // namespace vesk
