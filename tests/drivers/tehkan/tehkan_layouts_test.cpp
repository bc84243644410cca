// The graphics layouts of the Tecmo 8-bit and 68000 boards, Bomb Jack and Senjyo, pixel by pixel,
// against the bit offsets that each board's description gives.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/layout_probe.h"

namespace vesk {
namespace {

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3,
              gfx4 = REGION_TYPE_GFX4, gfx5 = REGION_TYPE_GFX5;

// Four bits a pixel in a nibble, the left pixel high: 8 x 8 of 32 bytes, or 16 x 16 of four such
// quarters.
Layout nibbles(int set, int region, u32 bytes, int size, int first_color) {
    const u32 element_bits = size == 8 ? 256 : 1024;
    return {set,
            region,
            bytes,
            0,
            bytes * 8 / element_bits,
            {0, 1, 2, 3},
            size == 8 ? run(0, 8, 4) : run(0, 8, 4) + run(256, 8, 4),
            size == 8 ? run(0, 8, 32) : run(0, 8, 32) + run(512, 8, 32),
            element_bits,
            first_color,
            16};
}

// Three planes a third of the region apart, a bit a pixel: 8 x 8, 16 x 16 of four quarters (x
// + 8 bytes, y + 16) and 32 x 32 of four of those (x + 32 bytes, y + 64).
Layout thirds(int set, int region, u32 bytes, u32 start, u32 count, int size, int first_color,
              int colors) {
    const u32 third = bytes * 8 / 3;
    std::vector<u32> x = run(0, 8), y = run(0, 8, 8);
    if (size >= 16) x = x + run(64, 8), y = y + run(128, 8, 8);
    if (size == 32) x = x + run(256, 8) + run(320, 8), y = y + run(512, 8, 8) + run(640, 8, 8);
    return {set, region,           bytes,       start, count, {0, third, 2 * third}, x,
            y,   u32(size * size), first_color, colors};
}

struct Board {
    const char* game;
    std::vector<Layout> layouts;
};

std::vector<Board> boards() {
    const auto tecmo = [](u32 bytes) {
        return std::vector<Layout>{nibbles(0, gfx1, 0x8000, 8, 256),
                                   nibbles(1, gfx3, bytes, 16, 512),
                                   nibbles(2, gfx4, bytes, 16, 768), nibbles(3, gfx2, bytes, 8, 0)};
    };
    // Gaiden's sprite tiles: pixel pairs alternately from the region's two halves.
    constexpr u32 half = 0x100000 * 4;
    const Layout gaiden_sprites{3,
                                gfx4,
                                0x100000,
                                0,
                                0x80000 / 16,
                                {0, 1, 2, 3},
                                {0, 4, half, half + 4, 8, 12, half + 8, half + 12},
                                run(0, 8, 16),
                                128,
                                0,
                                16};
    return {
        {"rygar", tecmo(0x20000)},
        {"gemini", tecmo(0x40000)},
        {"gaiden",
         {nibbles(0, gfx1, 0x10000, 8, 256), nibbles(1, gfx2, 0x80000, 16, 768),
          nibbles(2, gfx3, 0x80000, 16, 512), gaiden_sprites}},
        {"bombjack",
         {thirds(0, gfx1, 0x3000, 0, 512, 8, 0, 16), thirds(1, gfx2, 0x6000, 0, 256, 16, 0, 16),
          thirds(2, gfx3, 0x6000, 0, 128, 16, 0, 16),
          thirds(3, gfx3, 0x6000, 0x1000, 32, 32, 0, 16)}},
        {"starforc",
         {thirds(0, gfx1, 0x3000, 0, 512, 8, 0, 8), thirds(1, gfx2, 0x6000, 0, 256, 16, 64, 8),
          thirds(2, gfx3, 0x6000, 0, 256, 16, 128, 8), thirds(3, gfx4, 0x3000, 0, 128, 16, 192, 8),
          thirds(4, gfx5, 0xc000, 0, 512, 16, 320, 8),
          thirds(5, gfx5, 0xc000, 0, 128, 32, 320, 8)}},
    };
}

TEST(TehkanLayouts, EverySetDecodesAsItsBoardGivesIt) {
    for (const Board& board : boards()) {
        SCOPED_TRACE(board.game);
        const BoardRig rig(board.game);
        for (const Layout& layout : board.layouts) expect_layout(layout);
    }
}

}  // namespace
}  // namespace vesk
