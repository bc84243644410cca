// The Ambush board against the values its description gives: both graphics sets pixel by pixel,
// a character and both sizes of sprite where their cells, column scrolls and flips put them, the
// sprites' order, the colours from the PROM, and the controls through each AY-8910's port A.
#include <gtest/gtest.h>

#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/layout_probe.h"
#include "support/place_probe.h"
#include "support/port_reads.h"
#include "support/prom_colors.h"
#include "support/reset_probe.h"

namespace vesk {
namespace {

TEST(AmbushProbe, BothSetsDecodeFromTheirBitOffsets) {
    BoardRig board("ambush");
    expect_layout(byte_rows(0, REGION_TYPE_GFX1, 0x4000, 1024, {0, 0x10000}, 8, 0, 64));
    expect_layout({1,
                   REGION_TYPE_GFX1,
                   0x4000,
                   0,
                   256,
                   {0, 0x10000},
                   run(0, 8) + run(64, 8),
                   run(0, 8, 8) + run(128, 8, 8),
                   256,
                   0,
                   64});
}

// Column 5, row 10: its attribute is byte 32 x 2 + 5, colour 3 with code bits 8-9 = 1, the column
// scrolled by 0x20; colour bank 1 adds 16 to every colour. Upright the cell's top is 80 - 32 - 1;
// flipped it stands at x 8 x 26 and y 8 x 21 + 32 - 1, turned, so its first pixel is its last.
// A 16x16 sprite (code 5 | 0x40, colour 7, x 96, y byte 100) stands at (96, 240 - 100), flipped at
// (240 - 96, 100); an 8x8 one with n = 5 draws element 20, x 128 and y byte 50, mirrored in x.
// The top code bits: column 9, row 20 with attribute 0x44 (block 5) is code 0x233 in colour 4 at
// (72, 159), flipped at (176, 87); a 16x16 sprite with byte 2 0xc1 is code 0x86 in colour 1 at
// (30, 240 - 60), flipped at (240 - 30, 60).
TEST(AmbushProbe, EachLayerLandsWhereItsFlipPutsIt) {
    expect_places(
        {"ambush",
         writes({writes_at(0xc400 + 10 * 32 + 5, {0x21}), writes_at(0xc100 + 64 + 5, {0x23}),
                 writes_at(0xc085, {0x20}), writes_at(0xcc05, {0x01}),
                 writes_at(0xc20c, {100, 0x05, 0xa7, 96}), writes_at(0xc210, {50, 0x45, 0x02, 128}),
                 writes_at(0xc400 + 20 * 32 + 9, {0x33}), writes_at(0xc100 + 160 + 9, {0x44}),
                 writes_at(0xc214, {60, 0x06, 0xc1, 30})}),
         [](BoardRig& b, bool flipped) { b.write(0xcc04, flipped); },
         {{"character",
           {.set = 0, .code = 0x121, .color = 19},
           pixel(40, 47),
           pixel(208 + 7, 199 + 7)},
          {"16x16 sprite",
           {.set = 1, .code = 0x45, .color = 23},
           pixel(96, 140),
           pixel(144 + 15, 100 + 15)},
          {"8x8 sprite",
           {.set = 0, .code = 20, .color = 18},
           pixel(128 + 7, 198),
           pixel(120, 50 + 7)},
          {"character, code bit 9",
           {.set = 0, .code = 0x233, .color = 20},
           pixel(72, 159),
           pixel(176 + 7, 87 + 7)},
          {"16x16 sprite, code bit 7",
           {.set = 1, .code = 0x86, .color = 17},
           pixel(30, 180),
           pixel(210 + 15, 60 + 15)}}});
}

// The bank's second bit: 6 adds 32 (its bits 0-1 only) to a character's colour 3 and a 16x16
// sprite's colour 7. A sprite with the side flag at x < 0x40 is not drawn, nor one without it at
// x >= 0xc0, while the flag at 0x50 and at 0xd0 leaves it drawn.
TEST(AmbushProbe, TheBanksHighBitAndTheSpritesLeftOut) {
    expect_places(
        {"ambush",
         writes({writes_at(0xc400 + 10 * 32 + 5, {0x21}), writes_at(0xc100 + 64 + 5, {0x03}),
                 writes_at(0xcc05, {0x06}), writes_at(0xc200, {100, 0x05, 0x87, 96}),
                 writes_at(0xc204, {120, 0x06, 0x97, 0x30}),
                 writes_at(0xc208, {120, 0x07, 0x97, 0x50}),
                 writes_at(0xc20c, {60, 0x08, 0x87, 0xd0}),
                 writes_at(0xc210, {60, 0x09, 0x97, 0xd0})}),
         [](BoardRig& b, bool flipped) { b.write(0xcc04, flipped); },
         {{"character, bank 2",
           {.set = 0, .code = 0x21, .color = 35},
           pixel(40, 79),
           pixel(208 + 7, 167 + 7)},
          {"sprite, bank 2",
           {.set = 1, .code = 0x05, .color = 39},
           pixel(96, 140),
           pixel(144 + 15, 100 + 15)},
          {"side flag at x 0x30", {.set = 1, .code = 0x06, .color = 39}, nowhere, nowhere},
          {"side flag at x 0x50",
           {.set = 1, .code = 0x07, .color = 39},
           pixel(80, 120),
           pixel(160 + 15, 120 + 15)},
          {"no side flag at x 0xd0", {.set = 1, .code = 0x08, .color = 39}, nowhere, nowhere},
          {"side flag at x 0xd0",
           {.set = 1, .code = 0x09, .color = 39},
           pixel(208, 180),
           pixel(32 + 15, 60 + 15)}}});
}

// A sprite's x is a byte of the board's 256 columns. One without the side flag (coming in from
// the left) at x 0xfa stands at -6, its columns 6-15 at the left edge; flipped it stands at
// 240 + 6 = 246 turned, so that its column 6 is the last column of the screen. One with the flag
// at 0xfa stands at 250, its columns 0-5 at the right edge. An 8x8 one at 0xfc stands at -4, or
// flipped at 248 + 4 = 252. The y byte 100 puts a 16x16 sprite at 140 and an 8x8 one at 148, or
// flipped at 100 turned.
TEST(AmbushProbe, ASpritePartlyOffASideShowsItsPartThere) {
    const struct {
        const char* what;
        std::vector<u8> entry;
        bool flipped;
        ElementUse element;
        int x;  // the element's own column
        Rectangle at;
    } cases[] = {
        {"from the left", {100, 0x05, 0x87, 0xfa}, false, {1, 5, 7}, 6, pixel(0, 140)},
        {"from the left, its column 5", {100, 0x05, 0x87, 0xfa}, false, {1, 5, 7}, 5, nowhere},
        {"from the left, mirrored", {100, 0x45, 0x87, 0xfa}, false, {1, 5, 7}, 9, pixel(0, 140)},
        {"from the left, flipped", {100, 0x05, 0x87, 0xfa}, true, {1, 5, 7}, 6, pixel(255, 115)},
        {"from the left, flipped, column 5", {100, 0x05, 0x87, 0xfa}, true, {1, 5, 7}, 5, nowhere},
        {"from the right", {100, 0x05, 0x97, 0xfa}, false, {1, 5, 7}, 5, pixel(255, 140)},
        {"from the right, its column 6", {100, 0x05, 0x97, 0xfa}, false, {1, 5, 7}, 6, nowhere},
        {"from the right, flipped", {100, 0x05, 0x97, 0xfa}, true, {1, 5, 7}, 5, pixel(0, 115)},
        {"8x8 from the left", {100, 0x05, 0x07, 0xfc}, false, {0, 20, 7}, 4, pixel(0, 148)},
        {"8x8 from the left, flipped",
         {100, 0x05, 0x07, 0xfc},
         true,
         {0, 20, 7},
         4,
         pixel(255, 107)},
    };
    for (const auto& c : cases) {
        BoardRig board("ambush", graphics_of(0));
        for (u32 i = 0; i < 4; ++i) board.write(0xc200 + i, c.entry[i]);
        board.write(0xcc04, c.flipped);
        EXPECT_EQ(own_pixel_of(c.element, c.x, 0), c.at) << c.what;
    }
}

// Entry 0 lies over entry 1 whichever colour each has; a character of the front block lies over
// both, one of the back block under them.
TEST(AmbushProbe, TheFirstSpriteAndTheFrontBlockAreOnTop) {
    const Stack stacks[] = {
        {"entry 0 over entry 1",
         writes({writes_at(0xc200, {140, 1, 0x02, 0x60}), writes_at(0xc204, {140, 2, 0x05, 0x60})}),
         4 * 2 + 1},
        {"the colours swapped",
         writes({writes_at(0xc200, {140, 1, 0x05, 0x60}), writes_at(0xc204, {140, 2, 0x02, 0x60})}),
         4 * 5 + 1},
        {"a back character under the sprite",
         writes({writes_at(0xc200, {140, 1, 0x02, 0x60}), writes_at(0xc400 + 14 * 32 + 12, {3}),
                 writes_at(0xc100 + 96 + 12, {0x06})}),
         4 * 2 + 1},
        {"a front character over it",
         writes({writes_at(0xc200, {140, 1, 0x02, 0x60}), writes_at(0xc400 + 14 * 32 + 12, {3}),
                 writes_at(0xc100 + 96 + 12, {0x16})}),
         4 * 6 + 1},
    };
    // The sprites (y 248 - 140) and character 3 (row 14 at y 111 on) cover (100, 112).
    expect_stacks("ambush", stacks, 100, 112, {{0, 4}, {0, 8}, {0, 3}});
}

// One byte a pen: 33, 71 and 151 on red and green, 71 and 151 on blue; codes map straight to pens.
TEST(AmbushProbe, PensComeStraightFromThePromBytes) {
    BoardRig board("ambush", numbered_prom_bytes());
    expect_prom_colors(256);
}

// Port 0 on the first chip's port A, port 1 on the second's; the switches at 0xc800.
TEST(AmbushProbe, EachPortIsReadWhereItsChipReturnsIt) {
    BoardRig board("ambush");
    for (int port = 0; port < 3; ++port) set_port(port, port_probe_values[port]);
    struct Chip {
        u32 select, data;
        int port;
    } const chips[] = {{0x00, 0x00, 0}, {0x80, 0x80, 1}};
    for (const Chip& chip : chips) {
        board.out(chip.select, 14);
        const u16 named = named_bits(chip.port);
        EXPECT_EQ(board.in(chip.data) & named, port_probe_values[chip.port] & named)
            << "port " << chip.port;
    }
    EXPECT_EQ(board.read(0xc800), u8(port_probe_values[2]));
}

// The characters, their column scrolls and the sprites in noise, drawn upright and then flipped
// by 0xcc04. A flipped character row stands at 8 (31 - r) + scroll - 1 where the mirror of its
// upright 8r - scroll - 1 is 8 (31 - r) + scroll + 1: the program meets it by writing each column's
// scroll two more when flipped, and the flipped screen then shows the upright picture turned half
// round, the sprites of both sizes with it.
TEST(AmbushProbe, TheFlippedScreenTurnsTheWholePicture) {
    for (const u64 seed : {1, 2}) {
        expect_flip_sweep({"Ambush", "ambush", seed, {}, [](BoardRig& b, bool on) {
                               for (u32 c = 0xc080; c < 0xc0a0 && on; ++c) {
                                   b.write(c, u8(b.read(c) + 2));
                               }
                               b.write(0xcc04, on);
                           }});
    }
}

// After a machine reset over video RAM, scrolls and sprites in noise, the picture is the one the
// memory holds.
TEST(AmbushProbe, AfterAResetThePictureIsWhatTheMemoryHolds) {
    expect_reset_keeps_caches({"ambush", 1});
}

}  // namespace
}  // namespace vesk
