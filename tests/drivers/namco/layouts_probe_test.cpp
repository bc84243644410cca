// The graphics layouts of Namco's early boards, pixel by pixel: each element drawn on the screen
// against the pens its layout's bit offsets give, worked out here from the same ROM bytes.
#include <gtest/gtest.h>

#include <vector>

#include "core/machine.h"
#include "core/scheduler.h"
#include "drivers/namco/layout_probe.h"

namespace vesk {
namespace {

// --- Galaxian: two planes in the halves of the region, a sprite four characters ---------------

TEST(LayoutsProbe, GalaxianCharactersAndSprites) {
    constexpr u32 half = 0x800 * 8;  // in bits, of Galaxian's 4 KB
    const Words chars{{0, half}, run(0, 8), run(0, 8, 8), 64};
    const Words sprites{{0, half}, run(0, 8) + run(64, 8), run(0, 8, 8) + run(128, 8, 8), 256};
    BoardRig board("galaxian", scrambled_graphics());
    board.write(0x5000 + 32 * 10 + 4, 0x9b);
    board.write(0x5800 + 2 * 4 + 1, 3);
    board.draw();
    expect_drawn(board, 0, 0x9b, 3, 32, 80, chars, 0);
    board.write_bytes(0x5840 + 12, {100, 0x2d, 6, 50});
    board.draw();
    expect_drawn(board, 1, 0x2d, 6, 51, 140, sprites, 0);
}

// Streaking's list: the planes 2 KB apart, 256 characters from the start and 64 sprites from 4 KB.
TEST(LayoutsProbe, StreakingsSplitCharactersAndSprites) {
    const Words chars{{0, 16384}, run(0, 8), run(0, 8, 8), 64};
    Words sprites{{0, 16384}, run(0, 8) + run(64, 8), run(0, 8, 8) + run(128, 8, 8), 256};
    sprites.region_from = 0x1000;
    BoardRig board("streakng", scrambled_graphics());
    board.write(0x5000 + 32 * 10 + 4, 0x9b);
    board.write(0x5800 + 2 * 4 + 1, 3);
    board.draw();
    expect_drawn(board, 0, 0x9b, 3, 32, 80, chars, 0);
    board.write_bytes(0x5840 + 12, {100, 0x2d, 6, 50});
    board.draw();
    expect_drawn(board, 1, 0x2d, 6, 51, 140, sprites, 0);
}

// Zig Zag's two graphics files load in 2 KB halves 4 KB apart: the region holds the first half of
// file 1, of file 2, then the second half of file 1, of file 2. Each file's bytes here tell the
// file and the place in it.
u8 zigzag_file_byte(u32 file, u32 at) { return scrambled(file * 0x10000 + at); }
u8 zigzag_region_byte(u32 at) {
    return zigzag_file_byte(at / 0x800 % 2, at / 0x1000 * 0x800 + at % 0x800);
}

TEST(LayoutsProbe, ZigZagsGraphicsLoadInHalves) {
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_GFX1) return;
        for (u32 i = 0; i < bytes.size(); ++i) {
            bytes[i] = zigzag_file_byte(file.entry->offset / 0x800, i);
        }
    };
    Words chars{{0, 16384}, run(0, 8), run(0, 8, 8), 64};
    chars.region_byte = zigzag_region_byte;
    Words sprites{{0, 16384}, run(0, 8) + run(64, 8), run(0, 8, 8) + run(128, 8, 8), 256};
    sprites.region_from = 0x1000;
    sprites.region_byte = zigzag_region_byte;
    BoardRig board("zigzag", fill);
    board.write(0x5000 + 32 * 10 + 4, 0x9b);
    board.write(0x5800 + 2 * 4 + 1, 3);
    board.draw();
    expect_drawn(board, 0, 0x9b, 3, 32, 80, chars);  // opaque: no stars, no background
    board.write_bytes(0x5840 + 12, {100, 0x2d, 6, 50});
    board.draw();
    expect_drawn(board, 1, 0x2d, 6, 51, 140, sprites, 0);
}

// --- Rally X: two planes four bits apart in a byte, the right half of a row first -------------

TEST(LayoutsProbe, RallyXTilesSpritesAndDots) {
    const Words tiles{{0, 4}, run(64, 4) + run(0, 4), run(0, 8, 8), 128};
    const Words sprites{{0, 4},
                        run(64, 4) + run(128, 4) + run(192, 4) + run(0, 4),
                        run(0, 8, 8) + run(256, 8, 8),
                        512};
    const Words dots{{6, 7}, {24, 16, 8, 0}, {96, 64, 32, 0}, 128};
    BoardRig board("rallyx", scrambled_graphics());
    board.write(0xa130, 3);
    board.write(0xa140, 240);
    board.write(0x8400 + 5 * 32 + 5, 0xa7);
    board.write(0x8c00 + 5 * 32 + 5, 0x40 | 9);  // not flipped, colour 9
    board.draw();
    expect_drawn(board, 0, 0xa7, 9, 40, 40, tiles);
    board.write_bytes(0x8014, {0x2b << 2, 101});
    board.write_bytes(0x8814, {224 - 60, 12});
    board.write(0xa004, 0x0f);  // dot 0: code 0
    board.write(0x8034, 150);
    board.write(0x8834, 100);
    board.draw();
    expect_drawn(board, 1, 0x2b, 12, 100, 60, sprites, 0, true);
    expect_drawn(board, 2, 0, 0, 148, 135, dots, 3);
}

TEST(LayoutsProbe, LocoMotionTiles) {
    const Words tiles{{4, 0}, run(64, 4) + run(0, 4), run(0, 8, 8), 128};
    BoardRig board("locomotn", scrambled_graphics());
    board.write(0xa140, 240);                    // sx0 = 0, sy0 = -(240 + 16)
    board.write(0x8400 + 5 * 32 + 5, 0xa7);      // code 0x27 + 2 * 0x40 + 2 * 0x80 = 0x1a7
    board.write(0x8c00 + 5 * 32 + 5, 0x40 | 9);  // colour 9
    board.draw();
    expect_drawn(board, 0, 0x1a7, 9, 40, 40, tiles);
}

// --- Pole Position ------------------------------------------------------------------------------

// The text and view characters: planes at 0 and 4, x 0-3 then 64-67. Sprites: four planes at 0,
// 4 and half the region on (0x10000 bits of the small ones' 16 KB, 0x40000 of the large ones'
// 64 KB), each row of a small one shown twice.
TEST(LayoutsProbe, PolePositionTextViewAndSprites) {
    const Words chars{{0, 4}, run(0, 4) + run(64, 4), run(0, 8, 8), 128};
    std::vector<u32> doubled;
    for (u32 row = 0; row < 16; ++row) doubled.insert(doubled.end(), {32 * row, 32 * row});
    const Words small{
        {0, 4, 0x10000, 0x10004}, run(0, 4) + run(8, 4) + run(16, 4) + run(24, 4), doubled, 512};
    std::vector<u32> big_x;
    for (u32 x = 0; x < 32; ++x) big_x.push_back(x / 4 * 8 + x % 4);
    const Words big{{0, 4, 0x40000, 0x40004}, big_x, run(0, 32, 64), 2048};

    // Text colour code 63 all clear, so that the layers beneath show.
    const RomFiller fill =
        scrambled_graphics(~0u, {{0x3fc, 15}, {0x3fd, 15}, {0x3fe, 15}, {0x3ff, 15}});
    BoardRig board("polepos", fill);
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    const auto text = [&](u32 n, u16 word) { board.write<u16>(0x9800 + 2 * n, word, 1); };
    const auto sprite = [&](u32 n, u16 a, u16 b, u16 p, u16 q) {
        board.write<u16>(0x8000 + 2 * (0x780 + 2 * n), a, 1);
        board.write<u16>(0x8000 + 2 * (0x781 + 2 * n), b, 1);
        board.write<u16>(0x8000 + 2 * (0x380 + 2 * n), p, 1);
        board.write<u16>(0x8000 + 2 * (0x381 + 2 * n), q, 1);
    };
    for (u32 n = 0; n < 0x400; ++n) text(n, 0x3f00);
    text(10 * 32 + 4, 0x4100 | 0x9d);                               // code 0x19d, colour 1
    board.write<u16>(0xa000 + 2 * (16 * 5 + 3), 0x4200 | 0x36, 1);  // view code 0x136, colour 2
    board.draw();
    expect_drawn(board, 0, 0x19d, 1, 32, 80, chars, 0, true);
    expect_drawn(board, 1, 0x136, 2, 40, 24, chars);

    // Zoom 31 + 1 thirty-seconds: full size. y = (~p & 0x1ff) + 4, x = (q & 0x3ff) - 64.
    text(10 * 32 + 4, 0x3f00);
    sprite(0, 0x1f00 | 0x35, 0x1f00 | 5, 0x1ff - 36, 100 + 64);
    board.draw();
    expect_drawn(board, 2, 0x35, 5, 100, 40, small, 0, true);
    sprite(0, 0x9f00 | 0x4a, 0x1f00 | 7, 0x1ff - 36, 100 + 64);
    board.draw();
    expect_drawn(board, 3, 0x4a, 7, 100, 40, big, 0, true);
}

// --- Tank Battalion and Warp & Warp: one plane, a byte a row -----------------------------------

TEST(LayoutsProbe, TankBattalionAndWarpAndWarpCharacters) {
    const Words one_bit{{0}, run(0, 8), run(0, 8, 8), 64};
    {
        BoardRig board("tankbatt", scrambled_graphics());
        board.write(0x0800 + 10 * 32 + 4, 0x6e);
        board.draw();
        expect_drawn(board, 0, 0x6e, 0x6e >> 2, 32, 80, one_bit);
    }
    Words from_program = one_bit;
    from_program.region_from = 0x4800;
    BoardRig board("warpwarp", scrambled_graphics(0x4800));
    board.write(0x4000 + 10 * 32 + 4, 0xc3);
    board.write(0x4400 + 10 * 32 + 4, 0x5a);
    board.draw();
    expect_drawn(board, 0, 0xc3, 0x5a, 40, 80, from_program);
}

}  // namespace
}  // namespace vesk
