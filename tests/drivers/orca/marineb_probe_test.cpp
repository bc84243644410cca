// Orca's Marine Boy board and its games against their hardware's description: where a character
// and each game's sprites land and which way they face with the screen flipped and not, the
// layouts pixel by pixel, the PROM colours, the ports and the sound chips' levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/regions.h"
#include "drivers/orca/orca_probe.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/layout_probe.h"
#include "support/port_reads.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr u32 videoram = 0x8800, spriteram = 0x8c00, colorram = 0x9000;
constexpr u32 flip_y_latch = 0xa001, flip_x_latch = 0xa002;

// Cell (5, 10) at (40, 80): code from the video byte and colour bits 6-7, colour bank << 4 | the
// low nibble, colour bits 5 and 4 its flips. Flipped in x the column is 31 - column and the cell
// mirrored; in y the row likewise. Marine Boy's 24 left columns (Changes' 26) move up by the
// scroll byte, and with the screen flipped in y its 24 right columns move down instead.
TEST(MarinebProbe, TheCharactersLandWhereTheirCellAndFlipsPutThem) {
    const u32 cell = 10 * 32 + 5, right_cell = 10 * 32 + 28;
    const std::vector<OrcaWrite> character{{videoram + cell, 0x23}, {colorram + cell, 0x47}};
    const auto with = [&](const std::vector<OrcaWrite>& more) { return character + more; };
    const OrcaCase cases[] = {
        {"marineb", "upright", character, {0, 0x123, 7}, pixel(40, 80)},
        {"marineb",
         "its own flips",
         {{videoram + cell, 0x23}, {colorram + cell, 0x77}},
         {0, 0x123, 7},
         pixel(47, 87)},
        {"marineb",
         "flipped in x alone",
         {{videoram + cell, 0x23}, {colorram + cell, 0x67}},
         {0, 0x123, 7},
         pixel(47, 80)},
        {"marineb",
         "flipped in y alone",
         {{videoram + cell, 0x23}, {colorram + cell, 0x57}},
         {0, 0x123, 7},
         pixel(40, 87)},
        {"marineb",
         "the palette bank",
         with({{0x9a00, 1}, {0x9c00, 1}}),
         {0, 0x123, 0x37},
         pixel(40, 80)},
        {"marineb",
         "screen flipped in x",
         with({{flip_x_latch, 1}}),
         {0, 0x123, 7},
         pixel(8 * 26 + 7, 80)},
        {"marineb",
         "screen flipped in y",
         with({{flip_y_latch, 1}}),
         {0, 0x123, 7},
         pixel(40, 8 * 21 + 7)},
        {"marineb", "a left column scrolled", with({{0x9800, 16}}), {0, 0x123, 7}, pixel(40, 64)},
        {"marineb",
         "a right column scrolled down with the screen flipped in y",
         {{videoram + right_cell, 0x23},
          {colorram + right_cell, 0x47},
          {0x9800, 16},
          {flip_y_latch, 1}},
         {0, 0x123, 7},
         pixel(8 * 28, 8 * 21 + 7 + 16)},
        {"marineb",
         "a right column unscrolled upright",
         {{videoram + right_cell, 0x23}, {colorram + right_cell, 0x47}, {0x9800, 16}},
         {0, 0x123, 7},
         pixel(8 * 28, 80)},
        {"changes",
         "column 25 scrolled",
         {{videoram + 10 * 32 + 25, 0x23}, {colorram + 10 * 32 + 25, 0x47}, {0x9800, 16}},
         {0, 0x123, 7},
         pixel(8 * 25, 64)},
        {"springer",
         "flipped by a 0",
         with({{flip_x_latch, 0}}),
         {0, 0x123, 7},
         pixel(8 * 26 + 7, 80)},
        {"springer", "upright on a 1", with({{flip_x_latch, 1}}), {0, 0x123, 7}, pixel(40, 80)},
    };
    expect_orca_cases(cases);
}

// Each game's sprites from their table: code byte d (bit 0 flip y, bit 1 flip x), x, y and colour
// bytes. Unflipped in y a sprite stands at 256 - y - its height; flipped, at y and turned over.
// Small sprites are code d >> 2, big ones (d & 0x0c) << 2 | d >> 4.
TEST(MarinebProbe, EachGamesSpritesLandWhereItsTableSays) {
    // Marine Boy's sprite 4 (small) at 0x1c and 0x3c, sprite 3 (big) at 0x1b and 0x3b, sprite 9
    // at 0x3d9 and 0x3f9.
    const auto at = [](u32 p, u8 d, u8 x, u8 y, u8 color) {
        return std::vector<OrcaWrite>{{videoram + p, d},
                                      {videoram + p + 0x20, x},
                                      {colorram + p, y},
                                      {colorram + p + 0x20, color}};
    };
    const auto and_then = [](const std::vector<OrcaWrite>& a, const std::vector<OrcaWrite>& b) {
        return a + b;
    };
    const OrcaCase cases[] = {
        {"marineb", "small", at(0x1c, 0x14, 60, 100, 3), {1, 5, 3}, pixel(60, 140)},
        {"marineb", "small, flipped in x", at(0x1c, 0x16, 60, 100, 3), {1, 5, 3}, pixel(75, 140)},
        {"marineb", "small, flipped in y", at(0x1c, 0x15, 60, 100, 3), {1, 5, 3}, pixel(60, 155)},
        {"marineb", "sprite 9 from 0x3d9", at(0x3d9, 0x14, 60, 100, 3), {1, 5, 3}, pixel(60, 140)},
        {"marineb", "big", at(0x1b, 0x5c, 60, 100, 3), {2, 0x35, 3}, pixel(60, 124)},
        {"marineb",
         "the screen flipped in x",
         and_then(at(0x1c, 0x14, 60, 100, 3), {{flip_x_latch, 1}}),
         {1, 5, 3},
         pixel(61, 140)},
        {"marineb",
         "the screen flipped in y",
         and_then(at(0x1c, 0x14, 60, 100, 3), {{flip_y_latch, 1}}),
         {1, 5, 3},
         pixel(60, 115)},
        {"marineb",
         "the palette bank",
         and_then(at(0x1c, 0x14, 60, 100, 3), {{0x9c00, 1}}),
         {1, 5, 0x23},
         pixel(60, 140)},
        // Springer's from 0x10: small at 240 - x - 1, big at 224 - x - 1, both mirrored.
        {"springer", "small", at(0x15, 0x14, 60, 100, 3), {1, 5, 3}, pixel(179 + 15, 140)},
        {"springer", "big", at(0x11, 0x5c, 60, 100, 3), {2, 0x35, 3}, pixel(163 + 31, 124)},
        {"springer",
         "the screen flipped in x",
         and_then(at(0x15, 0x14, 60, 100, 3), {{flip_x_latch, 0}}),
         {1, 5, 3},
         pixel(180 + 15, 140)},
        // Hopper Robo's as Springer's, but at x - 1 and not mirrored.
        {"hopprobo", "small", at(0x15, 0x14, 60, 100, 3), {1, 5, 3}, pixel(59, 140)},
        {"hopprobo", "big", at(0x11, 0x5c, 60, 100, 3), {2, 0x35, 3}, pixel(59, 124)},
        {"hopprobo",
         "the screen flipped in x",
         and_then(at(0x15, 0x14, 60, 100, 3), {{flip_x_latch, 1}}),
         {1, 5, 3},
         pixel(60, 140)},
        // Changes' small sprite 2 at 0x1c and 0x3c; its big one at 0x3df and 0x3ff, code d >> 4
        // and the whole colour byte, also 256 to the left: at x 250 it shows at -6.
        {"changes", "small", at(0x1c, 0x14, 60, 100, 3), {1, 5, 3}, pixel(60, 140)},
        {"changes",
         "big, its copy 256 to the left",
         {{videoram + 0x3df, 0x52},
          {videoram + 0x3ff, 250},
          {colorram + 0x3df, 100},
          {colorram + 0x3ff, 0x23}},
         {2, 5, 0x23},
         pixel(-6 + 31, 124)},
        // Hoccer's from sprite RAM 0x18 and 0x38, their y and whole colour bytes from colour RAM;
        // flipped in x at 256 - x - 16 and mirrored.
        {"hoccer",
         "small",
         {{spriteram + 0x1b, 0x14},
          {spriteram + 0x3b, 60},
          {colorram + 0x1b, 100},
          {colorram + 0x3b, 13}},
         {1, 5, 13},
         pixel(60, 140)},
        {"hoccer",
         "the screen flipped in x",
         {{spriteram + 0x1b, 0x14},
          {spriteram + 0x3b, 60},
          {colorram + 0x1b, 100},
          {colorram + 0x3b, 13},
          {flip_x_latch, 1}},
         {1, 5, 13},
         pixel(180 + 15, 140)},
    };
    expect_orca_cases(cases);
}

// Two bits a pixel throughout; bit offsets as the layouts give them, the first plane the top bit.
TEST(MarinebProbe, EveryLayoutPixelByPixel) {
    const auto char_x = run(0, 4) + run(64, 4);
    const auto rows8 = run(0, 8, 8);
    const auto small_x = run(0, 8) + run(64, 8), small_y = run(0, 8, 8) + run(128, 8, 8);
    const auto big_x = small_x + run(256, 8) + run(320, 8);
    const auto big_y = small_y + run(512, 8, 8) + run(640, 8, 8);
    const auto changes_x = run(0, 4) + run(64, 4) + run(128, 4) + run(192, 4);
    {
        BoardRig board("marineb");
        expect_layout({0, REGION_TYPE_GFX1, 0x2000, 0, 512, {0, 4}, char_x, rows8, 128, 0, 64});
        expect_layout(
            {1, REGION_TYPE_GFX2, 0x4000, 0, 64, {0, 65536}, small_x, small_y, 256, 0, 64});
        expect_layout({2, REGION_TYPE_GFX2, 0x4000, 0, 64, {0, 65536}, big_x, big_y, 1024, 0, 64});
    }
    {
        BoardRig board("changes");
        expect_layout({1,
                       REGION_TYPE_GFX2,
                       0x2000,
                       0,
                       64,
                       {0, 4},
                       changes_x,
                       run(0, 8, 8) + run(256, 8, 8),
                       512,
                       0,
                       64});
        expect_layout({2,
                       REGION_TYPE_GFX2,
                       0x2000,
                       0x1000,
                       16,
                       {0, 4},
                       changes_x + run(512, 4) + run(576, 4) + run(640, 4) + run(704, 4),
                       run(0, 8, 8) + run(256, 8, 8) + run(1024, 8, 8) + run(1280, 8, 8),
                       2048,
                       0,
                       64});
    }
    {
        BoardRig board("hoccer");
        expect_layout({0, REGION_TYPE_GFX1, 0x2000, 0, 512, {0, 4}, char_x, rows8, 128, 0, 16});
    }
    {
        BoardRig board("wanted");
        expect_layout({0, REGION_TYPE_GFX1, 0x4000, 0, 1024, {4, 0}, char_x, rows8, 128, 0, 64});
    }
    {
        BoardRig board("hopprobo");
        expect_layout({0, REGION_TYPE_GFX1, 0x4000, 0, 1024, {0, 4}, char_x, rows8, 128, 0, 64});
    }
}

// Colour i from a = PROM byte i and b = byte i + 256: red 33, 71, 151 on a's bits 0-2; green 33 on
// a's bit 3 and 71, 151 on b's bits 0-1; blue 71, 151 on b's bits 2-3.
TEST(MarinebProbe, TheColoursComeFromTheTwoProms) {
    BoardRig board("marineb", region_with(REGION_TYPE_PROMS,
                                          {{0, {0x05, 0x0a, 0xf8}}, {0x100, {0x0a, 0x05, 0xf0}}}));
    EXPECT_EQ(palette_get_color(0), (Rgb{33 + 151, 151, 151}));
    EXPECT_EQ(palette_get_color(1), (Rgb{71, 33 + 71, 71}));
    EXPECT_EQ(palette_get_color(2), (Rgb{0, 33, 0}));  // only the low nibbles count
}

TEST(MarinebProbe, EachPortIsReadWhereItsMapSays) {
    for (const char* game : {"marineb", "changes", "hoccer", "wanted", "bcruzm12"})
        expect_port_reads(game, {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}, {0xb800, 3}});
}

TEST(MarinebProbe, EachChipPlaysAtItsLevel) {
    {
        BoardRig board("marineb");
        expect_channel_levels({{{"AY-8910 #0", 50}}});
    }
    {
        BoardRig board("wanted");
        expect_channel_levels({{{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}});
    }
}

}  // namespace
}  // namespace vesk
