// The windows through which one CPU of the SNK 8-bit boards sees another's memory, or its own
// memory again, from their first address to their last: each written through one CPU with a value
// of its own and read back through the other at the place the map gives, the first address past
// each window reaching nothing of it.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/ram_windows.h"
#include "video/palette.h"

namespace vesk {
namespace {

const CpuWindowCase cases[] = {
    // ASO: CPU B's 0xc800-0xe7ff is CPU A's 0xd800-0xf7ff, its 0xe800-0xf7ff its own RAM, and its
    // 0xf800-0xffff CPU A's text RAM.
    {"aso",
     {{1, 0xc800, 0x11},
      {1, 0xe7ff, 0x12},
      {1, 0xe800, 0x13},
      {1, 0xf7ff, 0x14},
      {1, 0xf800, 0x15},
      {1, 0xffff, 0x16},
      {0, 0xd7ff, 0x17}},
     {{0, 0xd800, 0x11},
      {0, 0xf7ff, 0x12},
      {0, 0xf800, 0x15},
      {0, 0xffff, 0x16},
      {1, 0xc800, 0x11},
      {1, 0xe7ff, 0x12},
      {1, 0xe800, 0x13},
      {1, 0xf7ff, 0x14},
      {0, 0xd7ff, 0x17}}},
    // HAL21: CPU B's 0xc000-0xcfff is CPU A's sprite RAM 0xe000-0xefff, its 0xd000-0xdfff the
    // background codes, and its 0xe000-0xefff CPU A's text RAM 0xf000-0xffff.
    {"hal21",
     {{1, 0xc000, 0x21},
      {1, 0xcfff, 0x22},
      {1, 0xd000, 0x23},
      {1, 0xdfff, 0x24},
      {1, 0xe000, 0x25},
      {1, 0xefff, 0x26},
      {1, 0xf000, 0x27}},
     {{0, 0xe000, 0x21},
      {0, 0xefff, 0x22},
      {0, 0xf000, 0x25},
      {0, 0xffff, 0x26},
      {1, 0xd000, 0x23},
      {1, 0xdfff, 0x24},
      {1, 0xc000, 0x21},
      {1, 0xefff, 0x26}}},
    // Gladiator 1984: CPU B's 0xc000-0xcfff is CPU A's 0xd800-0xe7ff (the sprites, then the
    // background codes), its 0xd800-0xdfff CPU A's 0xd000-0xd7ff, and its 0xe000-0xe7ff CPU A's
    // text RAM 0xf000-0xf7ff.
    {"sgladiat",
     {{1, 0xc000, 0x31},
      {1, 0xcfff, 0x32},
      {1, 0xd800, 0x33},
      {1, 0xdfff, 0x34},
      {1, 0xe000, 0x35},
      {1, 0xe7ff, 0x36},
      {1, 0xe800, 0x37},
      {1, 0xd000, 0x38}},
     {{0, 0xd800, 0x31},
      {0, 0xe7ff, 0x32},
      {0, 0xd000, 0x33},
      {0, 0xd7ff, 0x34},
      {0, 0xf000, 0x35},
      {0, 0xf7ff, 0x36},
      {1, 0xdfff, 0x34},
      {1, 0xe7ff, 0x36}}},
    // Marvin's Maze: CPU B's 0xc000-0xffff is CPU A's at the same addresses (sprites, front,
    // back, text); Mad Crasher's places them otherwise: back at 0xc000, text at 0xd000, sprites
    // at 0xe000, front at 0xf000.
    {"marvins",
     {{1, 0xc000, 0x61},
      {1, 0xcfff, 0x62},
      {1, 0xd000, 0x63},
      {1, 0xdfff, 0x64},
      {1, 0xe000, 0x65},
      {1, 0xffff, 0x66}},
     {{0, 0xc000, 0x61},
      {0, 0xcfff, 0x62},
      {0, 0xd000, 0x63},
      {0, 0xdfff, 0x64},
      {0, 0xe000, 0x65},
      {0, 0xffff, 0x66}}},
    {"madcrash",
     {{1, 0xc000, 0x71},
      {1, 0xcfff, 0x72},
      {1, 0xd000, 0x73},
      {1, 0xdfff, 0x74},
      {1, 0xe000, 0x75},
      {1, 0xefff, 0x76},
      {1, 0xf000, 0x77},
      {1, 0xffff, 0x78}},
     {{0, 0xe000, 0x71},
      {0, 0xefff, 0x72},
      {0, 0xf000, 0x73},
      {0, 0xffff, 0x74},
      {0, 0xc000, 0x75},
      {0, 0xcfff, 0x76},
      {0, 0xd000, 0x77},
      {0, 0xdfff, 0x78}}},
    // Lasso: the main CPU's 0x1000-0x17ff is the bitmap CPU's 0x0000-0x07ff.
    {"lasso",
     {{0, 0x1000, 0x51}, {0, 0x17ff, 0x52}, {1, 0x0001, 0x53}, {1, 0x0800, 0x54}},
     {{1, 0x0000, 0x51}, {1, 0x07ff, 0x52}, {0, 0x1001, 0x53}, {0, 0x1000, 0x51}}},
    // Munch Mobile: each sprite table again 0x400 higher, and the 256 block numbers at 0xb800
    // and again at 0xb900 (written through either, read back through both).
    {"joyfulr",
     {{0, 0xa000, 0x41},
      {0, 0xa7ff, 0x42},
      {0, 0xa800, 0x43},
      {0, 0xafff, 0x44},
      {0, 0xb000, 0x45},
      {0, 0xb7ff, 0x46},
      {0, 0xb800, 0x47},
      {0, 0xb9ff, 0x48},
      {0, 0xba00, 0x49},
      {0, 0xbc00, 0x4a},
      {0, 0xbc7f, 0x4b}},
     {{0, 0xa400, 0x41},
      {0, 0xa3ff, 0x42},
      {0, 0xac00, 0x43},
      {0, 0xabff, 0x44},
      {0, 0xb400, 0x45},
      {0, 0xb3ff, 0x46},
      {0, 0xb900, 0x47},
      {0, 0xb8ff, 0x48},
      {0, 0xb800, 0x47},
      {0, 0xb9ff, 0x48},
      {0, 0xbc00, 0x4a},
      {0, 0xbc7f, 0x4b}}},
};

TEST(SnkWindowsProbe, EachWindowReachesItsMemoryFromItsFirstAddressToItsLast) {
    expect_cpu_windows(cases);
}

// Wai Wai Jockey's last four colours: a byte written at 0x1c00 + o (o = 0-3) sets colour 63 - o
// (red 33, 71, 151 from bits 0-2, green from bits 3-5, blue 79, 168 from bits 6-7); 0x1c04, the
// first byte past, is the track's scroll and sets no colour.
TEST(SnkWindowsProbe, WaiWaiJockeysLastColoursTakeTheirOffsets) {
    BoardRig board("wwjgtin");
    const Rgb before = palette_get_color(59);
    board.write(0x1c00, 0x07);
    board.write(0x1c03, 0x38);
    board.write(0x1c01, 0xc0);
    board.write(0x1c04, 0xff);
    EXPECT_EQ(palette_get_color(63), (Rgb{255, 0, 0}));
    EXPECT_EQ(palette_get_color(62), (Rgb{0, 0, 247}));
    EXPECT_EQ(palette_get_color(60), (Rgb{0, 255, 0}));
    EXPECT_EQ(palette_get_color(59), before);
}

// Wai Wai Jockey's track scroll: four bytes at 0x1c04-0x1c07, x from the first two and y from the
// last two, each pair low byte first. Tile (18, 18) of the 128 x 64 track map (the map's byte
// 18 x 128 + 18, its colour 0x2000 bytes on) lies at (288, 288); with x 0x0108 and y 0x0104 it is
// at (24, 28). The track is on by bit 3 of 0x1802.
TEST(SnkWindowsProbe, WaiWaiJockeysTrackScrollIsTwoLowByteFirstWords) {
    constexpr u32 tile = 18 * 128 + 18;
    BoardRig board("wwjgtin", graphics_with({{REGION_TYPE_GFX3, tile, {5}},
                                             {REGION_TYPE_GFX3, 0x2000 + tile, {3}}}));
    board.write(0x1802, 0x08);
    board.write_bytes(0x1c04, {0x08, 0x01, 0x04, 0x01});
    EXPECT_EQ(corner_of({.set = 2, .code = 5, .color = 3}), pixel(24, 28));
}

}  // namespace
}  // namespace vesk
