// The graphics layouts of the later Atari Games boards (Tetris to Relief Pitcher), pixel by pixel,
// against the bit offsets that each board's description gives: a fraction of a region is a bit
// offset into it, the first plane listed the pen's top bit.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"
#include "support/layout_probe.h"

namespace vesk {
namespace {

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3;

// Four bits a pixel in a nibble, the left pixel high, 8 x 8 of 32 bytes.
Layout nibbles(int set, int region, u32 bytes, int first_color, int colors) {
    return {set,          region,        bytes, 0,           bytes * 8 / 256, {0, 1, 2, 3},
            run(0, 8, 4), run(0, 8, 32), 256,   first_color, colors};
}

// Two planes at bits 0 and 4 of each byte, two bytes a row: the characters of most of these boards.
Layout characters(int set, int region, u32 bytes, int first_color, int colors) {
    return {
        set,           region, bytes,       0,     bytes * 8 / 128, {0, 4}, run(0, 4) + run(8, 4),
        run(0, 8, 16), 128,    first_color, colors};
}

// Four planes a quarter of the region apart, a bit a pixel, in the order the board lists them.
Layout quarters(int set, int region, u32 bytes, bool top_quarter_first, int first_color, int colors,
                u32 row_bits = 8, u32 start = 0) {
    const u32 q = bytes / 4 * 8;
    return {set,
            region,
            bytes,
            start,
            bytes / 4 * 8 / (8 * row_bits),
            top_quarter_first ? std::vector<u32>{3 * q, 2 * q, q, 0}
                              : std::vector<u32>{0, q, 2 * q, 3 * q},
            run(0, 8),
            run(0, 8, row_bits),
            8 * row_bits,
            first_color,
            colors};
}

// 8 x 8 from the region's two halves: planes at half + 0, half + 4, 0 and 4 (or 0, 4, half and
// half + 4), two bytes a row, four pixels from each byte.
Layout halves(int set, int region, u32 bytes, bool upper_half_first, int first_color, int colors) {
    const u32 h = bytes / 2 * 8;
    return {set,
            region,
            bytes,
            0,
            h / 128,
            upper_half_first ? std::vector<u32>{h, h + 4, 0, 4} : std::vector<u32>{0, 4, h, h + 4},
            run(0, 4) + run(8, 4),
            run(0, 8, 16),
            128,
            first_color,
            colors};
}

// 16 x 8, each nibble's pixel drawn twice: x offsets 0, 0, 4, 4, ... 28, 28.
std::vector<u32> doubled_nibbles() {
    std::vector<u32> x;
    for (u32 i = 0; i < 8; ++i) x = x + std::vector<u32>{4 * i, 4 * i};
    return x;
}

// 16 x 8 whose pixel pairs come from the upper half and then the lower, each pixel doubled.
std::vector<u32> doubled_halves(u32 h) {
    std::vector<u32> x;
    for (const u32 base : {0u, 8u}) {
        x = x + std::vector<u32>{h + base, h + base, h + base + 4, h + base + 4,
                                 base,     base,     base + 4,     base + 4};
    }
    return x;
}

struct Board {
    const char* game;
    std::vector<Layout> layouts;
};

std::vector<Board> boards() {
    // Toobin's objects: 16 x 16, the halves' scheme, four pixels from each of four bytes a row.
    constexpr u32 toobin_half = 0x100000 * 8;
    const Layout toobin_objects{1,
                                gfx2,
                                0x200000,
                                0,
                                toobin_half / 512,
                                {toobin_half, toobin_half + 4, 0, 4},
                                run(0, 4) + run(8, 4) + run(16, 4) + run(24, 4),
                                run(0, 16, 32),
                                512,
                                256,
                                16};
    // Klax: 8 x 8, nibbles, the pixel pairs alternately from the two halves.
    const auto klax = [](int set, int region, u32 bytes, int first_color) {
        const u32 h = bytes / 2 * 8;
        return Layout{set,
                      region,
                      bytes,
                      0,
                      h / 128,
                      {0, 1, 2, 3},
                      {0, 4, h, h + 4, 8, 12, h + 8, h + 12},
                      run(0, 8, 16),
                      128,
                      first_color,
                      16};
    };
    // Blasteroids: the playfield's nibbles doubled; the objects' pairs from the halves.
    const Layout blstroid_playfield{
        0,   gfx1, 0x40000, 0, 0x40000 * 8 / 256, {0, 1, 2, 3}, doubled_nibbles(), run(0, 8, 32),
        256, 256,  16};
    constexpr u32 bh = 0x80000 * 8;
    const Layout blstroid_objects{1,
                                  gfx2,
                                  0x100000,
                                  0,
                                  bh / 256,
                                  {0, 1, 2, 3},
                                  {bh, bh + 4, 0, 4, bh + 8, bh + 12, 8, 12, bh + 16, bh + 20, 16,
                                   20, bh + 24, bh + 28, 24, 28},
                                  run(0, 8, 32),
                                  256,
                                  0,
                                  16};
    // Skull & Crossbones: five planes a fifth apart, the last fifth first; a doubled playfield; a
    // two-bit text doubled.
    constexpr u32 fifth = 0x50000 * 8;
    const Layout skull_objects{0,           gfx1,
                               0x190000,    0,
                               fifth / 128, {4 * fifth, 3 * fifth, 2 * fifth, fifth, 0},
                               run(0, 16),  run(0, 8, 16),
                               128,         0,
                               32};
    const Layout skull_playfield{1,
                                 gfx2,
                                 0xa0000,
                                 0,
                                 0x50000 * 8 / 128,
                                 {0, 1, 2, 3},
                                 doubled_halves(0x50000 * 8),
                                 run(0, 8, 16),
                                 128,
                                 512,
                                 16};
    std::vector<u32> two_bit_doubled;
    for (u32 i = 0; i < 8; ++i) two_bit_doubled = two_bit_doubled + std::vector<u32>{2 * i, 2 * i};
    const Layout skull_text{
        2, gfx3, 0x8000, 0, 0x8000 * 8 / 128, {0, 1}, two_bit_doubled, run(0, 8, 16), 128, 768, 16};
    // Bad Lands' objects: 16 x 8 nibbles, 64 bits a row.
    const Layout badlands_objects{
        1,   gfx2, 0x30000, 0, 0x30000 * 8 / 512, {0, 1, 2, 3}, run(0, 16, 4), run(0, 8, 64),
        512, 128,  8};
    // Cyberball: the playfield's doubled halves; the objects' pixel pairs from the four quarters,
    // the last first.
    const auto cyber_playfield = [](int set, int region, u32 bytes, int first_color, int colors) {
        const u32 h = bytes / 2 * 8;
        return Layout{
            set,           region, bytes,       0,     h / 128, {0, 1, 2, 3}, doubled_halves(h),
            run(0, 8, 16), 128,    first_color, colors};
    };
    constexpr u32 cq = 0x50000 * 8;
    const Layout cyber_objects{
        1,
        gfx1,
        0x140000,
        0,
        cq / 128,
        {0, 1, 2, 3},
        {3 * cq, 3 * cq + 4, 2 * cq, 2 * cq + 4, cq, cq + 4, 0, 4, 3 * cq + 8, 3 * cq + 12,
         2 * cq + 8, 2 * cq + 12, cq + 8, cq + 12, 8, 12},
        run(0, 8, 16),
        128,
        1536,
        16};
    const auto cyber2p_tiles = [](int set, int region, u32 bytes, int first_color, int colors) {
        return Layout{set,
                      region,
                      bytes,
                      0,
                      bytes * 8 / 256,
                      {0, 1, 2, 3},
                      doubled_nibbles(),
                      run(0, 8, 32),
                      256,
                      first_color,
                      colors};
    };
    // The G1 board: five planes at 0, 0, 1, 2, 3 of the first two fifths (the fifth is blended in
    // later), and the fifth plane's set, every plane at four fifths.
    constexpr u32 g1_two_fifths = 0x40000 * 8;
    const Layout g1_playfield{
        0,
        gfx1,
        0xa0000,
        0,
        g1_two_fifths / 128,
        {0, 0, 1, 2, 3},
        {g1_two_fifths, g1_two_fifths + 4, 0, 4, g1_two_fifths + 8, g1_two_fifths + 12, 8, 12},
        run(0, 8, 16),
        128,
        768,
        8};
    constexpr u32 g1_four_fifths = 0x80000 * 8;
    const Layout g1_fifth_plane{2,
                                gfx1,
                                0xa0000,
                                0,
                                0x20000 * 8 / 64,
                                std::vector<u32>(5, g1_four_fifths),
                                run(0, 8),
                                run(0, 8, 8),
                                64,
                                768,
                                8};
    // Relief Pitcher: quarters, 16 bits a row, the playfield from byte 0 and the objects from byte
    // 1; the fifth plane all at offset 0.
    const Layout relief_fifth{
        2,  gfx2, 0x40000, 0, 0x40000 * 8 / 64, std::vector<u32>(5, 0u), run(0, 8), run(0, 8, 8),
        64, 256,  16};
    return {
        {"atetris", {nibbles(0, gfx1, 0x10000, 0, 16)}},
        {"toobin",
         {halves(0, gfx1, 0x80000, true, 0, 16), toobin_objects,
          characters(2, gfx3, 0x4000, 512, 64)}},
        {"vindictr",
         {quarters(0, gfx1, 0x100000, false, 256, 32), characters(1, gfx2, 0x4000, 0, 64)}},
        {"klax", {klax(0, gfx1, 0x40000, 256), klax(1, gfx2, 0x20000, 0)}},
        {"blstroid", {blstroid_playfield, blstroid_objects}},
        {"xybots",
         {nibbles(0, gfx1, 0x40000, 512, 16), nibbles(1, gfx2, 0x80000, 256, 48),
          characters(2, gfx3, 0x2000, 0, 64)}},
        {"eprom",
         {quarters(0, gfx1, 0x100000, false, 256, 32), characters(1, gfx2, 0x4000, 0, 64)}},
        {"skullxbo", {skull_objects, skull_playfield, skull_text}},
        {"badlands", {nibbles(0, gfx1, 0x60000, 0, 8), badlands_objects}},
        {"cyberbal",
         {cyber_playfield(0, gfx2, 0x40000, 0, 128), cyber_objects,
          cyber_playfield(2, gfx3, 0x20000, 1920, 8)}},
        {"cyberb2p",
         {cyber2p_tiles(0, gfx2, 0x40000, 0, 128), cyber_objects,
          cyber2p_tiles(2, gfx3, 0x20000, 1920, 8)}},
        {"rampart", {nibbles(0, gfx1, 0x20000, 256, 16)}},
        {"arcadecl", {nibbles(0, gfx1, 0x80000, 256, 16)}},
        {"shuuz",
         {halves(0, gfx1, 0x80000, false, 256, 16), halves(1, gfx2, 0x100000, false, 0, 16)}},
        {"offtwall", {halves(0, gfx1, 0xc0000, true, 256, 32)}},
        {"hydra", {g1_playfield, nibbles(1, gfx2, 0x20000, 256, 16), g1_fifth_plane}},
        {"thunderj",
         {quarters(0, gfx1, 0x100000, true, 512, 96), quarters(1, gfx2, 0x100000, true, 256, 112),
          characters(2, gfx3, 0x10000, 0, 512)}},
        {"batman",
         {quarters(0, gfx3, 0x100000, false, 512, 64), quarters(1, gfx2, 0x100000, false, 256, 64),
          characters(2, gfx1, 0x20000, 0, 64)}},
        {"relief",
         {quarters(0, gfx1, 0x200000, true, 0, 64, 16),
          quarters(1, gfx1, 0x200000, true, 256, 16, 16, 1), relief_fifth}},
    };
}

TEST(AtariBoardsLayoutsProbe, EverySetDecodesAsItsBoardGivesIt) {
    for (const Board& board : boards()) {
        SCOPED_TRACE(board.game);
        const BoardRig rig(board.game);
        for (const Layout& layout : board.layouts) expect_layout(layout);
    }
}

}  // namespace
}  // namespace vesk
