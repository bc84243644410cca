// The flipped screen of Data East's boards: every playfield, in each of its shapes and scroll
// modes, and the sprites over them, drawn upright and then flipped. Flipped, the monitor shows the
// upright picture turned half round, whole: each layer at the mirror of its place across the
// visible area, facing the other way, in its own colours, the sprites over the same places of the
// playfields as before.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/board_rig.h"
#include "support/flip_sweep.h"
#include "support/half_turn.h"
#include "video/generic.h"

namespace vesk {
namespace {

void fill_words(BoardRig& b, u32 address, u32 count, const std::function<u16(u32)>& word) {
    for (u32 i = 0; i < count; ++i) b.write<u16>(address + 2 * i, word(i));
}

// Tile words whose code and colour change from one cell to the next, so that a layer shifted by a
// whole tile shows.
u16 tile_word(u32 i) { return u16((i * 7 + 3) & 0xfff) | u16((i * 5 % 16) << 12); }

// A sprite entry of the first generation's list: enabled, its height code, flips, 9-bit places.
struct Dec0Sprite {
    u16 y9, x9;
    int height;
    bool flip_x, flip_y;
    u16 code, colour;
};

void dec0_sprites(BoardRig& b, u32 list, const std::vector<Dec0Sprite>& sprites) {
    for (u32 i = 0; i < sprites.size(); ++i) {
        const Dec0Sprite& s = sprites[i];
        const u32 at = list + 8 * i;
        b.write<u16>(at, u16(0x8000 | s.flip_y << 14 | s.flip_x << 13 | s.height << 11 | s.y9));
        b.write<u16>(at + 2, s.code);
        b.write<u16>(at + 4, u16(s.colour << 12 | s.x9));
    }
}

// Sprites over the middle of the screen and at each of its edges, some partly off: x9 = 240 - x
// and y9 = 240 - y for a sprite whose top left lies at (x, y).
const std::vector<Dec0Sprite> spread = {
    {240 - 100, 240 - 90, 1, false, false, 0x111, 3},  // 16 x 32 across the middle
    {240 - 120, 240 - 60, 0, true, false, 0x222, 5},
    {240 - 40, 240 - 0, 0, false, true, 0x333, 6},                // at the left edge
    {240 - 150, 0x1ff & (240 - 248), 0, true, true, 0x344, 7},    // partly off the right edge
    {240 - 8, 240 - 180, 0, false, false, 0x355, 9},              // at the top of the visible area
    {0x1ff & (240 - 244), 240 - 30, 2, false, false, 0x366, 10},  // partly off the bottom
};

// The map of Heavy Barrel, Bad Dudes, Birdie Try and Robocop's main board.
struct Dec0Map {
    u32 pf1, pf2, pf3;  // each playfield's control_0; control_1 follows at + 0x10
    u32 pf1_data, pf2_data, pf3_data;
    u32 pf1_rows, pf2_rows, pf3_rows;
    u32 pf1_columns, pf2_columns, pf3_columns;
    u32 sprites;
};

constexpr Dec0Map hbarrel_map{0x240000, 0x246000, 0x24c000, 0x244000, 0x24a000, 0x24d000, 0x242400,
                              0x248400, 0x24cc00, 0x242000, 0x248000, 0x24c800, 0xffc000};
constexpr Dec0Map midres_map{0x300000, 0x200000, 0x280000, 0x320000, 0x220000, 0x2a0000, 0x340400,
                             0x240400, 0x2c0400, 0x340000, 0x240000, 0x2c0000, 0x120000};

enum class Scroll { whole, rows, columns };

struct Dec0Case {
    const char* what;
    const char* game;
    const Dec0Map* map;
    int shape;
    Scroll scroll;
    u32 dma = 0;  // the sprite DMA register, where the game draws from the copy
};

void write_dec0(BoardRig& b, const Dec0Case& c) {
    const Dec0Map& m = *c.map;
    const u32 controls[] = {m.pf1, m.pf2, m.pf3};
    const u32 rows[] = {m.pf1_rows, m.pf2_rows, m.pf3_rows};
    const u32 columns[] = {m.pf1_columns, m.pf2_columns, m.pf3_columns};
    for (int n = 0; n < 3; ++n) {
        const u16 mode = c.scroll == Scroll::rows ? 4 : c.scroll == Scroll::columns ? 8 : 0;
        b.write<u16>(controls[n], mode);
        b.write<u16>(controls[n] + 6, u16(c.shape));
        b.write<u16>(controls[n] + 0x10, u16(0x13 + 0x31 * n));  // x scroll
        b.write<u16>(controls[n] + 0x12, u16(0x27 + 0x15 * n));  // y scroll
        b.write<u16>(controls[n] + 0x14, 3);                     // 8 scroll columns
        b.write<u16>(controls[n] + 0x16, 4);                     // 16 scroll rows a 256 lines
        fill_words(b, rows[n], 512, [n](u32 i) { return u16((i * 11 + n * 3) % 61); });
        fill_words(b, columns[n], 64, [n](u32 i) { return u16(1 + (i * 13 + n) % 37); });
    }
    // The text layer in bands, so that the playfields and sprites behind it show between them.
    fill_words(b, m.pf1_data, 4096, [](u32 i) { return (i / 64) % 3 == 0 ? tile_word(i) : 0; });
    fill_words(b, m.pf2_data, 1024, [](u32 i) { return tile_word(i + 100); });
    fill_words(b, m.pf3_data, 1024, [](u32 i) { return tile_word(i + 200); });
    dec0_sprites(b, m.sprites, spread);
    if (c.dma) b.write<u16>(c.dma, 0);
}

void PrintTo(const Dec0Case& c, std::ostream* os) { *os << c.what; }

class Dec0Flip : public testing::TestWithParam<Dec0Case> {};

TEST_P(Dec0Flip, FlippedScreenIsTheUprightPictureTurnedHalfRound) {
    const Dec0Case& c = GetParam();
    BoardRig board(c.game);
    write_dec0(board, c);
    const Picture upright = picture_of(board);
    const u16 mode = c.scroll == Scroll::rows ? 4 : c.scroll == Scroll::columns ? 8 : 0;
    board.write<u16>(c.map->pf1, u16(0x80 | mode));
    expect_half_turn(upright, picture_of(board), c.what);
}

const Dec0Case dec0_cases[] = {
    {"Heavy Barrel, wide, whole scroll", "hbarrel", &hbarrel_map, 0, Scroll::whole, 0x30c012},
    {"Heavy Barrel, square, whole scroll", "hbarrel", &hbarrel_map, 1, Scroll::whole, 0x30c012},
    {"Heavy Barrel, tall, whole scroll", "hbarrel", &hbarrel_map, 2, Scroll::whole, 0x30c012},
    {"Heavy Barrel, wide, row scroll", "hbarrel", &hbarrel_map, 0, Scroll::rows, 0x30c012},
    {"Heavy Barrel, square, row scroll", "hbarrel", &hbarrel_map, 3, Scroll::rows, 0x30c012},
    {"Heavy Barrel, tall, column scroll", "hbarrel", &hbarrel_map, 2, Scroll::columns, 0x30c012},
    {"Heavy Barrel, wide, column scroll", "hbarrel", &hbarrel_map, 0, Scroll::columns, 0x30c012},
    {"Bad Dudes, square, row scroll", "baddudes", &hbarrel_map, 1, Scroll::rows, 0x30c012},
    {"Birdie Try, wide, column scroll", "birdtry", &hbarrel_map, 0, Scroll::columns, 0x30c012},
    {"Midnight Resistance, wide, whole scroll", "midres", &midres_map, 0, Scroll::whole},
    {"Midnight Resistance, square, row scroll", "midres", &midres_map, 1, Scroll::rows},
    {"Midnight Resistance, tall, column scroll", "midres", &midres_map, 2, Scroll::columns},
};

INSTANTIATE_TEST_SUITE_P(Boards, Dec0Flip, testing::ValuesIn(dec0_cases));

// Every board with its registers, tile RAMs, scroll tables and sprite list full of noise: the
// noise picks the shapes, the scroll modes and counts, the priorities and each sprite's size, flips
// and place, partly off each edge among them. Only the flip bit is the probe's. The sprite list is
// copied to its buffer, as the frame's end or the program's DMA write would.
void copy_sprites(BoardRig&) { spriteram16_buffer_w(); }

// The first generation: bit 7 of playfield 1's control word 0 flips, beside its scroll enables.
FlipSweep dec0_noise(const char* what, const char* game, u32 control, u32 dma, u64 seed) {
    return {what, game, seed,
            [=](BoardRig& b) {
                if (dma) b.write<u16>(dma, 0);
            },
            flip_word(control, 0x80, u16(4 + 8 * (seed & 1)))};
}

// The second generation: bit 7 of word 0 of the block that carries it, set or clear flipping.
FlipSweep deco16_noise(const char* what, const char* game, u32 block, bool set_flips, u64 seed) {
    return {what, game, seed, copy_sprites, flip_word(block, 0x80, 0, set_flips)};
}

// China Town and Tumble Pop give their layers' x scroll an offset of their own, one pixel to the
// left upright and one to the right flipped: a program that writes its x scrolls two pixels less
// when it flips the screen keeps the layers where the sprites expect them. Those scrolls are
// written here, each layer's `x_words` at 0x13 upright and 0x11 flipped.
FlipSweep offset_noise(const char* what, const char* game, std::vector<u32> x_words, u64 seed) {
    return {what, game, seed, copy_sprites, [=](BoardRig& b, bool flipped) {
                b.write<u16>(0x300000, flipped ? 0x80 : 0);
                for (const u32 word : x_words)
                    b.write<u16>(0x300000 + 2 * word, flipped ? 0x11 : 0x13);
            }};
}

// Captain America's blocks of up to 15 x 15 tiles, each mirrored whole on the flipped screen.
FlipSweep captaven_noise(u64 seed) {
    return {"Captain America", "captaven", seed, [](BoardRig&) { spriteram32_buffer_w(); },
            [](BoardRig& b, bool flipped) { b.write<u32>(0x180000, flipped ? 0x80 : 0); }};
}

const FlipSweep noise_sweeps[] = {
    dec0_noise("Heavy Barrel", "hbarrel", 0x240000, 0x30c012, 1),
    dec0_noise("Heavy Barrel", "hbarrel", 0x240000, 0x30c012, 2),
    dec0_noise("Bad Dudes", "baddudes", 0x240000, 0x30c012, 3),
    dec0_noise("Birdie Try", "birdtry", 0x240000, 0x30c012, 4),
    dec0_noise("Robocop", "robocop", 0x240000, 0x30c012, 5),
    dec0_noise("Hippodrome", "hippodrm", 0x240000, 0x30c012, 6),
    dec0_noise("Midnight Resistance", "midres", 0x300000, 0, 7),
    dec0_noise("Midnight Resistance", "midres", 0x300000, 0, 8),
    deco16_noise("Vapor Trail", "vaportra", 0x2c0000, false, 1),
    deco16_noise("Vapor Trail", "vaportra", 0x2c0000, false, 2),
    deco16_noise("Crude Buster", "cbuster", 0x0b5000, false, 3),
    deco16_noise("Crude Buster", "cbuster", 0x0b5000, false, 4),
    deco16_noise("Dark Seal", "darkseal", 0x240000, false, 5),
    deco16_noise("Dark Seal", "darkseal", 0x240000, false, 6),
    deco16_noise("Super Burger Time", "supbtime", 0x300000, true, 7),
    offset_noise("China Town", "chinatwn", {3}, 8),
    offset_noise("Tumble Pop", "tumblep", {1, 3}, 9),
    offset_noise("Tumble Pop", "tumblep", {1, 3}, 19),
    offset_noise("Tumble Pop (bootleg)", "tumblepb", {1, 3}, 10),
    deco16_noise("Caveman Ninja", "cninja", 0x140000, true, 11),
    deco16_noise("Caveman Ninja", "cninja", 0x140000, true, 12),
    deco16_noise("Edward Randy", "edrandy", 0x140000, true, 13),
    deco16_noise("Robocop 2", "robocop2", 0x140000, false, 14),
    deco16_noise("Robocop 2", "robocop2", 0x140000, false, 15),
    deco16_noise("Stoneage", "stoneage", 0x140000, true, 16),
    deco16_noise("Funky Jet", "funkyjet", 0x300000, true, 17),
    captaven_noise(18),
    captaven_noise(19),
    captaven_noise(20),
};

class DecoNoiseFlip : public testing::TestWithParam<FlipSweep> {};

TEST_P(DecoNoiseFlip, FlippedScreenIsTheUprightPictureTurnedHalfRound) {
    expect_flip_sweep(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Boards, DecoNoiseFlip, testing::ValuesIn(noise_sweeps));

}  // namespace
}  // namespace vesk
