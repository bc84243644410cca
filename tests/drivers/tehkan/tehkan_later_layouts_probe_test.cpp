// The graphics layouts of Tehkan World Cup, World Cup '90 and Euro League, Solomon's Key, Pinball
// Action, Super Pinball Action and the Tecmo 16-bit board, pixel by pixel, against the bit
// offsets that each board's description gives (the first plane the pen's top bit).
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/layout_probe.h"

namespace vesk {
namespace {

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3,
              gfx4 = REGION_TYPE_GFX4;

const std::vector<u32> nibble_planes{0, 1, 2, 3};

// Planes `apart` bytes from each other, one bit a pixel, one byte a row: 8 x 8, 16 x 16 of four
// quarters (x + 8 bytes, y + 16) and 32 x 32 of four of those (x + 32 bytes, y + 64).
Layout planar(int set, int region, u32 bytes, u32 start, u32 count, int planes, u32 apart, int size,
              int first_color, int colors) {
    std::vector<u32> plane_offsets;
    for (int p = 0; p < planes; ++p) plane_offsets.push_back(u32(p) * apart * 8);
    std::vector<u32> x = run(0, 8), y = run(0, 8, 8);
    if (size >= 16) x = x + run(64, 8), y = y + run(128, 8, 8);
    if (size == 32) x = x + run(256, 8) + run(320, 8), y = y + run(512, 8, 8) + run(640, 8, 8);
    return {set, region,           bytes,       start, count, plane_offsets, x,
            y,   u32(size * size), first_color, colors};
}

// Four bits a pixel in a nibble, 8 x 8 of 32 bytes or quarters of them, the left pixel in the
// high nibble unless `x` says otherwise.
Layout nibbles(int set, int region, u32 bytes, int width, int height, int first_color, int colors,
               std::vector<u32> x8 = run(0, 8, 4)) {
    std::vector<u32> x = x8, y = run(0, 8, 32);
    if (width == 16) {
        for (const u32 offset : x8) x.push_back(offset + 256);
    }
    if (height == 16) y = y + run(512, 8, 32);
    const u32 bits = u32(width * height * 4);
    return {set, region, bytes,       0,     bytes * 8 / bits, nibble_planes, x,
            y,   bits,   first_color, colors};
}

// Pixel pairs from the region's two halves in turn; `planes` and the first eight x offsets as
// given, the next eight 128 bits on.
Layout halves(int set, int region, u32 bytes, int width, int height, std::vector<u32> planes,
              std::vector<u32> x8, int first_color) {
    std::vector<u32> x = x8, y = run(0, 8, 16);
    if (width == 16) {
        for (const u32 offset : x8) x.push_back(offset + 128);
    }
    if (height == 16) y = y + run(256, 8, 16);
    const u32 bits = u32(width * height * 2);
    return {set, region, bytes, 0, bytes / 2 * 8 / bits, planes, x, y, bits, first_color, 16};
}

struct Board {
    const char* game;
    std::vector<Layout> layouts;
};

std::vector<Board> boards() {
    // Two pixels a byte, the right one first.
    const std::vector<u32> right_first{4, 0, 12, 8, 20, 16, 28, 24};
    const auto split = [](u32 bytes) {
        const u32 h = bytes / 2 * 8;
        return std::vector<u32>{0, 4, h, h + 4, 8, 12, h + 8, h + 12};
    };
    const u32 spbactn_half = 0x80000 / 2 * 8;
    std::vector<Layout> wc90b{planar(0, gfx1, 0x10000, 0, 2048, 4, 0x4000, 8, 256, 16)};
    for (u32 k = 0; k < 16; ++k) {
        // 256 tiles of a set: quarters at 0 (top left), 0x1000 (top right), 0x800 (bottom left).
        wc90b.push_back({int(1 + k),
                         gfx2,
                         0x80000,
                         0x2000 * k,
                         256,
                         {0, 0x20000 * 8, 0x40000 * 8, 0x60000 * 8},
                         run(0, 8) + run(0x1000 * 8, 8),
                         run(0, 8, 8) + run(0x800 * 8, 8, 8),
                         64,
                         k < 8 ? 512 : 768,
                         16});
    }
    // Planes 3, 2, 1, 0 at 0, 0x20000, 0x40000, 0x60000: the pen's top bit, plane 0, is the last.
    wc90b.push_back({17,
                     gfx3,
                     0x80000,
                     0,
                     4096,
                     {0x60000 * 8, 0x40000 * 8, 0x20000 * 8, 0},
                     run(0, 8) + run(128, 8),
                     run(0, 16, 8),
                     256,
                     0,
                     16});
    return {
        {"tehkanwc",
         {nibbles(0, gfx1, 0x4000, 8, 8, 0, 16, right_first),
          nibbles(1, gfx2, 0x10000, 16, 16, 256, 8, right_first),
          nibbles(2, gfx3, 0x10000, 16, 8, 512, 16, right_first)}},
        // Each set declares 256 colour codes, of which the layers and sprites reach only 16: the
        // board declares those.
        {"wc90",
         {nibbles(0, gfx1, 0x10000, 8, 8, 256, 16), nibbles(1, gfx2, 0x40000, 16, 16, 512, 16),
          nibbles(2, gfx3, 0x40000, 16, 16, 768, 16),
          halves(3, gfx4, 0x80000, 16, 16, nibble_planes, split(0x80000), 0)}},
        {"wc90b", wc90b},
        {"solomon",
         {nibbles(0, gfx1, 0x10000, 8, 8, 0, 8), nibbles(1, gfx2, 0x10000, 8, 8, 128, 8),
          planar(2, gfx3, 0x10000, 0, 512, 4, 0x4000, 16, 0, 8)}},
        {"pbaction",
         {planar(0, gfx1, 0x6000, 0, 1024, 3, 0x2000, 8, 0, 16),
          planar(1, gfx2, 0x10000, 0, 2048, 4, 0x4000, 8, 128, 8),
          planar(2, gfx3, 0x6000, 0, 128, 3, 0x2000, 16, 0, 16),
          planar(3, gfx3, 0x6000, 0x1000, 32, 3, 0x2000, 32, 0, 16)}},
        {"spbactn",
         {halves(0, gfx1, 0x80000, 16, 8, nibble_planes, split(0x80000), 2560),
          halves(1, gfx2, 0x80000, 16, 8, {3, 2, 1, 0},
                 {spbactn_half + 4, spbactn_half, 4, 0, spbactn_half + 12, spbactn_half + 8, 12, 8},
                 2816),
          halves(2, gfx3, 0x80000, 8, 8, nibble_planes, split(0x80000), 2048)}},
        {"fstarfrc",
         {nibbles(0, gfx1, 0x20000, 8, 8, 256, 16), nibbles(1, gfx2, 0x100000, 16, 16, 512, 32),
          nibbles(2, gfx3, 0x100000, 8, 8, 0, 16)}},
    };
}

TEST(TehkanLaterLayouts, EverySetDecodesAsItsBoardGivesIt) {
    for (const Board& board : boards()) {
        SCOPED_TRACE(board.game);
        const BoardRig rig(board.game);
        for (const Layout& layout : board.layouts) expect_layout(layout);
    }
}

}  // namespace
}  // namespace vesk
