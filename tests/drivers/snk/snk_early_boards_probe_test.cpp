// SNK's boards before and beside the triple-Z80 ones (Marvin's Maze, Mad Crasher and Vanguard II,
// ASO and HAL21, Gladiator 1984) against the values their description gives: each layer and
// sprite where its registers put it, with the screen flipped and not, the sprites' three planes
// pixel by pixel in each board's order, and the colours of the split PROMs with Marvin's Maze's
// and Mad Crasher's banked windows.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

struct Write {
    u32 address;
    u8 data;
    int cpu = 0;
};

struct Landing {
    const char* what;
    const char* game;
    std::vector<Write> writes;
    ElementUse use;
    Rectangle corner;
};

// Every layer clear (pen 15 of the tiles, 7 of the sprites), so that only the probed element shows.
void expect_landings(std::span<const Landing> cases) {
    for (const Landing& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << ": " << c.what);
        BoardRig board(c.game, graphics_of(0xff));
        for (const Write& w : c.writes) board.write(w.address, w.data, w.cpu);
        EXPECT_EQ(corner_of(c.use), c.corner);
    }
}

constexpr u8 flip = 0x80;

// Marvin's Maze: the text (dx 16) at (16 + 8 col, 8 row), the front (dx 0x10f, x scroll +256
// while bit 2 of 0xff00 is clear) and back (dx 0x0f, +256 with bit 1) at (15 + 8 col, 8 row);
// flipped (bit 7 of 0x8600), x = 287 - (flipped dx - scroll) - X and y = 223 - (flipped dy -
// scroll)
// - Y with dy -40 for the front and back. Mad Crasher: front dx (-16, -10), back (16, 22), the
// registers moved; Vanguard II's 0xf1 higher. A sprite at ((256 - x) & 0x1ff, y), x = X - (x
// scroll + 30), y = (Y - (y scroll + 16)) & 0xff (Mad Crasher 29 and 17), flipped at base - x
// and 246 - y, turned both ways.
TEST(SnkEarlyBoardsProbe, MarvinsMazeAndMadCrashersLayersWithTheScreenFlippedAndNot) {
    const Landing cases[] = {
        {"text", "marvins", {{0xf000 + 70, 0x65}}, {0, 0x65, 3}, pixel(32, 48)},
        {"text flipped",
         "marvins",
         {{0x8600, flip}, {0xf000 + 70, 0x65}},
         {0, 0x65, 3},
         pixel(255, 175)},
        {"front", "marvins", {{0xd000 + 70, 0x12}}, {2, 0x12, 0}, pixel(31, 48)},
        {"front flipped",
         "marvins",
         {{0x8600, flip}, {0xd000 + 70, 0x12}},
         {2, 0x12, 0},
         pixel(240, 215)},
        {"front scrolled by 0x20 + 256",
         "marvins",
         {{0xfb00, 0x20}, {0xd000 + 166, 0x12}},
         {2, 0x12, 0},
         pixel(23, 48)},
        {"front scrolled by 0x20",
         "marvins",
         {{0xff00, 0x04}, {0xfb00, 0x20}, {0xd000 + 70, 0x12}},
         {2, 0x12, 0},
         pixel(255, 48)},
        {"front scrolled up 8",
         "marvins",
         {{0xfa00, 8}, {0xd000 + 70, 0x12}},
         {2, 0x12, 0},
         pixel(31, 40)},
        {"back", "marvins", {{0xe000 + 70, 0x12}}, {1, 0x12, 0}, pixel(31, 48)},
        {"back flipped",
         "marvins",
         {{0x8600, flip}, {0xe000 + 70, 0x12}},
         {1, 0x12, 0},
         pixel(240, 215)},
        {"back scrolled by 0x10 + 256",
         "marvins",
         {{0xff00, 0x02}, {0xfd00, 0x10}, {0xe000 + 70, 0x12}},
         {1, 0x12, 0},
         pixel(271, 48)},
        {"left side column", "marvins", {{0xf7e0 + 3, 0x65}}, {0, 0x65, 3}, pixel(8, 24)},
        {"right side column", "marvins", {{0xf400 + 5, 0x46}}, {0, 0x46, 2}, pixel(272, 40)},
        {"sprite",
         "marvins",
         {{0xc000, 76}, {0xc001, 5}, {0xc002, 230}, {0xc003, 0x03}},
         {3, 5, 3},
         pixel(56, 60)},
        {"sprite flipped",
         "marvins",
         {{0x8600, flip}, {0xc000, 76}, {0xc001, 5}, {0xc002, 230}, {0xc003, 0x03}},
         {3, 5, 3},
         pixel(32, 201)},
        {"sprite scrolled",
         "marvins",
         {{0xff00, 0x01},
          {0xf900, 0x10},
          {0xf800, 4},
          {0xc000, 76},
          {0xc001, 5},
          {0xc002, 230},
          {0xc003, 0x83}},
         {3, 5, 3},
         pixel(72, 56)},
        {"sprite turned",
         "marvins",
         {{0xc000, 76}, {0xc001, 5}, {0xc002, 230}, {0xc003, 0x23}},
         {3, 5, 3},
         pixel(56, 75)},

        {"text", "madcrash", {{0xf000 + 70, 0x65}}, {0, 0x65, 3}, pixel(32, 48)},
        {"front", "madcrash", {{0xfb00, 0x04}, {0xd000 + 134, 0x12}}, {2, 0x12, 0}, pixel(16, 48)},
        {"front + 256", "madcrash", {{0xd000 + 70, 0x12}}, {2, 0x12, 0}, pixel(256, 48)},
        {"front flipped",
         "madcrash",
         {{0x8600, flip}, {0xfb00, 0x04}, {0xd000 + 134, 0x12}},
         {2, 0x12, 0},
         pixel(265, 215)},
        {"back", "madcrash", {{0xe000 + 70, 0x12}}, {1, 0x12, 0}, pixel(32, 48)},
        {"sprite",
         "madcrash",
         {{0xc000, 77}, {0xc001, 5}, {0xc002, 229}, {0xc003, 0x03}},
         {3, 5, 3},
         pixel(56, 60)},
        {"sprite flipped",
         "madcrash",
         {{0x8600, flip}, {0xc000, 77}, {0xc001, 5}, {0xc002, 229}, {0xc003, 0x03}},
         {3, 5, 3},
         pixel(33, 201)},
        {"back scrolled by 8",
         "vangrd2",
         {{0xfff1, 8}, {0xe000 + 70, 0x12}},
         {1, 0x12, 0},
         pixel(24, 48)},
        {"text flipped",
         "vangrd2",
         {{0x86f1, flip}, {0xf000 + 70, 0x65}},
         {0, 0x65, 3},
         pixel(255, 175)},
    };
    expect_landings(cases);
}

// ASO and HAL21: a sprite at (256 - (X + 256 x attr bit 7 - (x + 30))) & 0x1ff, (Y + 256 x attr
// bit 4 - (y + 9)) & 0x1ff, code byte + 0x100 x bit 6 + 0x200 while bit 5 is clear; the text and
// side columns as TNK III's. Gladiator 1984: a sprite as TNK III's (y + 8); text at (8 x (i / 32) +
// 16, 8 x (i % 32) + 8).
TEST(SnkEarlyBoardsProbe, AsoHal21AndGladiatorsLayers) {
    const Landing cases[] = {
        {"sprite",
         "aso",
         {{0xe000, 69}, {0xe001, 5}, {0xe002, 186}, {0xe003, 0x23}},
         {2, 5, 3},
         pixel(100, 60)},
        {"sprite, code + 0x300",
         "aso",
         {{0xe000, 69}, {0xe001, 5}, {0xe002, 186}, {0xe003, 0x43}},
         {2, 0x305, 3},
         pixel(100, 60)},
        {"sprite scrolled",
         "hal21",
         {{0xd300, 0x09},
          {0xd500, 0x10},
          {0xd400, 0x20},
          {0xe000, 101},
          {0xe001, 5},
          {0xe002, 202},
          {0xe003, 0xb3}},
         {2, 5, 3},
         pixel(100, 60)},
        {"text", "aso", {{0xf800 + 70, 0x65}}, {0, 0x65, 3}, pixel(32, 56)},
        {"text", "hal21", {{0xf800 + 70, 0x65}}, {0, 0x65, 3}, pixel(32, 56)},
        {"side column", "aso", {{0xffc0 + 33, 0x65}}, {0, 0x65, 3}, pixel(8, 16)},
        {"side column", "hal21", {{0xfc00 + 2, 0x46}}, {0, 0x46, 2}, pixel(272, 24)},

        {"sprite",
         "sgladiat",
         {{0xd800, 68}, {0xd801, 5}, {0xd802, 186}, {0xd803, 0x03}},
         {2, 5, 3},
         pixel(100, 60)},
        {"text", "sgladiat", {{0xf000 + 70, 0x65}}, {0, 0x65, 3}, pixel(32, 56)},
    };
    expect_landings(cases);
}

// Zeros but for the bytes given.
std::vector<u8> bytes_at(size_t length, std::initializer_list<std::pair<size_t, u8>> set) {
    std::vector<u8> rom(length, 0);
    for (const auto& [at, value] : set) rom.at(at) = value;
    return rom;
}

// The backgrounds, kept whole in a bitmap: ASO's and HAL21's tile i at (8 x (i / 64), 8 x (i %
// 64)), code 256 x the attribute's high nibble + byte, in its low nibble's colour (at 128, 16 pens
// a colour), the whole copied at x -(bg x + offset + 256 while bit 1 of the flags is clear) (ASO's
// offset -16, HAL21's 240) and y -(bg y - 8 + 256 with bit 4), under the side columns; Gladiator's
// tile i at (8 x (i / 32), 8 x (i % 32)) in colour 0, copied at -(x - 16 + 256 x bit 1 of 0xd300)
// and -(y - 8). The tile's first byte 0xf5: pixel 0 in pen 5, pixel 1 in pen 15.
TEST(SnkEarlyBoardsProbe, EachBackgroundsTileLandsWithItsScroll) {
    constexpr int cpu_b = 1;
    struct Case {
        const char* what;
        const char* game;
        const char* rom;
        size_t size;
        u32 code;
        std::vector<Write> writes;
        u32 color;
        int x, y;
    } const cases[] = {
        {"ASO",
         "aso",
         "aso.10",
         0x8000,
         0x212,
         {{0xc800, 0x02}, {0xcf00, 0x23}, {0xe800 + 69, 0x12}},
         3,
         24,
         48},
        {"ASO + 256",
         "aso",
         "aso.10",
         0x8000,
         0x212,
         {{0xcf00, 0x23}, {0xe800 + 2053, 0x12}},
         3,
         16,
         48},
        {"ASO scrolled",
         "aso",
         "aso.10",
         0x8000,
         0x212,
         {{0xc800, 0x02}, {0xcc00, 4}, {0xcb00, 0x10}, {0xcf00, 0x23}, {0xe800 + 133, 0x12}},
         3,
         28,
         32},
        {"ASO scrolled, y + 256",
         "aso",
         "aso.10",
         0x8000,
         0x212,
         {{0xc800, 0x12}, {0xcc00, 4}, {0xcb00, 0x10}, {0xcf00, 0x23}, {0xe800 + 167, 0x12}},
         3,
         28,
         48},
        {"HAL21",
         "hal21",
         "hal21p11.bin",
         0x4000,
         0x112,
         {{0xd700, 0x10}, {0xc600, 0x14}, {0xd000 + 197, 0x12, cpu_b}},
         4,
         24,
         48},
        {"Gladiator", "sgladiat", "glad.012", 0x2000, 0x12, {{0xe000 + 69, 0x12}}, 0, 32, 48},
        {"Gladiator + 256",
         "sgladiat",
         "glad.012",
         0x2000,
         0x12,
         {{0xd300, 0x02}, {0xd700, 0x10}, {0xe000 + 37, 0x12}},
         0,
         264,
         48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(c.game,
                       patterned_rom_with({{c.rom, bytes_at(c.size, {{c.code * 32, 0xf5}})}}));
        fill_element(0, 0, 15);
        fill_element(2, 0, 7);
        for (const Write& w : c.writes) board.write(w.address, w.data, w.cpu);
        board.draw();
        EXPECT_EQ(board.color_at(c.x, c.y), 128 + 16 * c.color + 5);
        EXPECT_EQ(board.color_at(c.x + 1, c.y), 128 + 16 * c.color + 15);
    }
}

// The sprites' three planes: 16 bits a row, pixel 0 from each row's first byte's bit 0 up to pixel
// 7 from its bit 7, pixels 8-15 from the second byte. The first plane given holds the pen's high
// bit: Marvin's Maze's at 0 (its first ROM), ASO's at 0x80000 bits and Gladiator's at 0x20000
// (their last). Sprite 5, row 0: pixel 0 in pen 4, pixel 1 in 2, pixel 2 in 1, pixel 8 in 6.
TEST(SnkEarlyBoardsProbe, EachBoardsSpritePlanesPixelByPixel) {
    struct Case {
        const char* game;
        const char* high;  // the ROM of the pen's bit 2, then bit 1, then bit 0
        const char* middle;
        const char* low;
        size_t size;
        std::vector<Write> sprite;
        int set;
    } const cases[] = {
        {"marvins",
         "f3",
         "f2",
         "f1",
         0x2000,
         {{0xc000, 76}, {0xc001, 5}, {0xc002, 230 - 44}, {0xc003, 0x03}},
         3},
        {"aso",
         "aso.13",
         "aso.12",
         "aso.11",
         0x8000,
         {{0xe000, 69}, {0xe001, 5}, {0xe002, 186}, {0xe003, 0x23}},
         2},
        {"sgladiat",
         "glad.010",
         "glad.009",
         "glad.008",
         0x2000,
         {{0xd800, 68}, {0xd801, 5}, {0xd802, 186}, {0xd803, 0x03}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        constexpr size_t row0 = 5 * 32;
        BoardRig board(c.game, patterned_rom_with(
                                   {{c.high, bytes_at(c.size, {{row0, 0x01}, {row0 + 1, 0x01}})},
                                    {c.middle, bytes_at(c.size, {{row0, 0x02}, {row0 + 1, 0x01}})},
                                    {c.low, bytes_at(c.size, {{row0, 0x04}})}}));
        fill_element(0, 0, 15);
        fill_element(1, 0, 15);
        if (c.set == 3) fill_element(2, 0, 15);
        for (const Write& w : c.sprite) board.write(w.address, w.data, w.cpu);
        board.draw();
        const u32 base = 3 * 8;
        EXPECT_EQ(board.color_at(100, 60), base + 4);
        EXPECT_EQ(board.color_at(101, 60), base + 2);
        EXPECT_EQ(board.color_at(102, 60), base + 1);
        EXPECT_EQ(board.color_at(108, 60), base + 6);
    }
}

// The split PROMs: p0, p1, p2 the three PROMs' bytes at i, 0x400 + i and 0x800 + i; red from
// p2 bit 2 and p0 bits 1-3, green from p2 bit 1, p1 bits 2-3 and p0 bit 0, blue from p2 bits 0 and
// 3 and p1 bits 0-1, each bit weighing 14, 31, 67, 143 in that order.
Rgb split_color(std::span<const u8> prom, u32 i) {
    const u8 p0 = prom[i], p1 = prom[0x400 + i], p2 = prom[0x800 + i];
    const auto gun = [](std::array<int, 4> b) {
        return u8(14 * b[0] + 31 * b[1] + 67 * b[2] + 143 * b[3]);
    };
    const auto on = [](u8 v, int n) { return (v >> n) & 1; };
    return {gun({on(p2, 2), on(p0, 1), on(p0, 2), on(p0, 3)}),
            gun({on(p2, 1), on(p1, 2), on(p1, 3), on(p0, 0)}),
            gun({on(p2, 0), on(p2, 3), on(p1, 0), on(p1, 1)})};
}

std::vector<u8> prom_bytes(u32 seed) {
    std::vector<u8> bytes(0x400);
    for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8((i * 7 + seed * 13 + (i >> 4)) & 0x0f);
    return bytes;
}

// Colours 0-127 from PROM 0-0x7f and 128-255 from 0x180-0x1ff; Marvin's Maze's bank write at 0x6000
// loads colours 272-287 from (high nibble & 7) x 16 + 0x100 and 256-271 from (low & 7) x 16 +
// 0x80; Mad Crasher's banks come from 0xc800 (Vanguard II's 0xc8f1), high nibble to 256-271 and low
// to 272-287. The other boards: all 1024 colours.
TEST(SnkEarlyBoardsProbe, TheSplitPromColoursAndTheirBanks) {
    struct Case {
        const char* game;
        const char* proms[3];
        Write bank;
        u32 fg_window, bg_window;
    } const cases[] = {
        {"marvins", {"marvmaze.j1", "marvmaze.j2", "marvmaze.j3"}, {0x6000, 0x5b}, 272, 256},
        {"madcrash", {"m3-prom.j3", "m2-prom.j4", "m1-prom.j5"}, {0xc800, 0x5b}, 256, 272},
        {"vangrd2", {"mb7054.3j", "mb7054.4j", "mb7054.5j"}, {0xc8f1, 0x5b}, 256, 272},
        {"aso", {"up02_f12.rom", "up02_f13.rom", "up02_f14.rom"}, {}, 0, 0},
        {"sgladiat", {"82s137.001", "82s137.002", "82s137.003"}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        std::vector<u8> prom;
        for (u32 n = 0; n < 3; ++n) {
            const std::vector<u8> bytes = prom_bytes(n);
            prom.insert(prom.end(), bytes.begin(), bytes.end());
        }
        BoardRig board(c.game, patterned_rom_with({{c.proms[0], prom_bytes(0)},
                                                   {c.proms[1], prom_bytes(1)},
                                                   {c.proms[2], prom_bytes(2)}}));
        if (!c.fg_window) {
            for (const u32 i : {0u, 5u, 127u, 128u, 300u, 511u, 777u, 1023u}) {
                EXPECT_EQ(palette_get_color(i), split_color(prom, i)) << i;
            }
            continue;
        }
        for (const u32 i : {0u, 9u, 127u}) EXPECT_EQ(palette_get_color(i), split_color(prom, i));
        for (const u32 i : {128u, 200u, 255u}) {
            EXPECT_EQ(palette_get_color(i), split_color(prom, i - 128 + 0x180)) << i;
        }
        board.write(c.bank.address, c.bank.data);
        board.draw();
        for (u32 i = 0; i < 16; i += 5) {
            EXPECT_EQ(palette_get_color(c.fg_window + i), split_color(prom, 5 * 16 + 0x100 + i));
            EXPECT_EQ(palette_get_color(c.bg_window + i), split_color(prom, 3 * 16 + 0x80 + i));
        }
    }
}

// Each board's sound chips at the levels its machine gives them.
TEST(SnkEarlyBoardsProbe, EachSoundChipsLevel) {
    expect_games_channel_levels({
        {"marvins", {{"AY-8910 #0", 35}, {"AY-8910 #1", 35}, {"NAMCO", 8}}},
        {"aso", {{"YM3526", 50}}},
        {"hal21", {{"AY-8910 #0", 35}, {"AY-8910 #1", 35}}},
        {"sgladiat", {{"AY-8910 #0", 50}, {"AY-8910 #1", 50}}},
    });
}

}  // namespace
}  // namespace vesk
