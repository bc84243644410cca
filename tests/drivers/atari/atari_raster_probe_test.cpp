// Atari's 6502 and 68000 raster boards from Centipede to Return of the Jedi against their
// description: each POKEY as the board wires it (its address, clock, level and side, and what its
// paddle inputs read), each layout pixel by pixel where it lands, the colours the program writes,
// and the switches where the handlers read them; every value worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/speech/tms5220.h"
#include "base/bits.h"
#include "core/cabinet.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "drivers/atari/atari_probe.h"
#include "drivers/atari/program_pair.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// --- Sound ------------------------------------------------------------------------------------

// A POKEY's registers: the tone's divider and control, the clock control, the paddles' scan.
enum : u32 { AUDF1 = 0, AUDC1 = 1, AUDCTL = 8, POTGO = 11, SKCTL = 15 };
constexpr u32 ALLPOT = 8;

struct Chip {
    u32 base;  // its first register
    u32 step;  // between registers: 2 where a 68000 reaches them in the low bytes
    double clock;
    int level;
    bool left = true, right = true;
};

struct PokeyBoard {
    const char* game;
    int cpu;  // that reaches the chips
    int cpus;
    std::vector<Chip> chips;
    std::vector<ChannelLevel> levels;
};

const PokeyBoard pokey_boards[] = {
    {"centiped", 0, 1, {{0x1000, 1, 1'512'000, 100}}, {{"Pokey #0", 100}}},
    {"warlord", 0, 1, {{0x1000, 1, 1'512'000, 100}}, {{"Pokey #0", 100}}},
    {"milliped",
     0,
     1,
     {{0x0400, 1, 1'500'000, 50}, {0x0800, 1, 1'500'000, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"qwakprot",
     0,
     1,
     {{0x6000, 1, 1'500'000, 50}, {0x7000, 1, 1'500'000, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"missile", 0, 1, {{0x4000, 1, 1'250'000, 100}}, {{"Pokey #0", 100}}},
    {"foodf",
     0,
     1,
     {{0xa80000, 2, 600'000, 33}, {0xa40000, 2, 600'000, 33}, {0xac0000, 2, 600'000, 33}},
     {{"Pokey #0", 33}, {"Pokey #1", 33}, {"Pokey #2", 33}}},
    {"tunhunt",
     0,
     1,
     {{0x3000, 1, 1'209'600, 50}, {0x4000, 1, 1'209'600, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"liberatr",
     0,
     1,
     {{0x7800, 1, 1'789'790, 50}, {0x7000, 1, 1'789'790, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"liberat2",
     0,
     1,
     {{0x5800, 1, 1'789'790, 50}, {0x5000, 1, 1'789'790, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"ccastles",
     0,
     1,
     {{0x9800, 1, 1'250'000, 50}, {0x9a00, 1, 1'250'000, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"cloak",
     0,
     2,
     {{0x1000, 1, 1'500'000, 50}, {0x1800, 1, 1'500'000, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"cloud9",
     0,
     1,
     {{0x5a00, 1, 1'500'000, 50}, {0x5b00, 1, 1'500'000, 50}},
     {{"Pokey #0", 50}, {"Pokey #1", 50}}},
    {"jedi",
     1,
     2,
     {{0x0800, 1, 1'512'000, 30},
      {0x0810, 1, 1'512'000, 30},
      {0x0820, 1, 1'512'000, 30, true, false},
      {0x0830, 1, 1'512'000, 30, false, true}},
     {{"Pokey #0", 30}, {"Pokey #1", 30}, {"Pokey #2", 30}, {"Pokey #3", 30}, {"TMS5220", 100}}},
};

void pokey_w(BoardRig& board, const PokeyBoard& b, const Chip& chip, u32 reg, u8 data) {
    const u32 address = chip.base + reg * chip.step;
    if (chip.step == 2) {
        board.write<u16>(address, data, b.cpu);
    } else {
        board.write(address, data, b.cpu);
    }
}

// Channel 1 at volume 15 on the 64 kHz clock (the chip's clock / 28), divider 0x1f: a square wave
// of clock / (2 x 32 x 28), swinging 11160 at level 100; then silent again.
TEST(AtariRasterSoundProbe, EachPokeyAtItsAddressClockLevelAndSide) {
    for (const PokeyBoard& b : pokey_boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
        const Hearing hearing(b.cpus);
        for (const Chip& chip : b.chips) {
            SCOPED_TRACE(chip.base);
            pokey_w(board, b, chip, SKCTL, 0x03);
            pokey_w(board, b, chip, AUDCTL, 0x00);
            pokey_w(board, b, chip, AUDF1, 0x1f);
            pokey_w(board, b, chip, AUDC1, 0xaf);
            const Recording played = hearing.record(board, 12);
            const double swing = 11160.0 * chip.level / 100;
            for (const auto& [side, on] :
                 {std::pair{&played.left, chip.left}, std::pair{&played.right, chip.right}}) {
                if (side->samples.empty()) continue;
                if (!on) {
                    EXPECT_LT(side->swing(), 2);
                    continue;
                }
                EXPECT_NEAR(side->swing(), swing, 2 + swing / 100);
                EXPECT_NEAR(side->pitch(), chip.clock / (2 * 32 * 28),
                            chip.clock / (2 * 32 * 28) * 0.01);
            }
            pokey_w(board, b, chip, AUDC1, 0x00);
            EXPECT_LT(hearing.record(board, 2).left.swing(), 2) << "silent again";
        }
    }
}

// The bootlegs' AY-3-8910 in the POKEY's place, at 1,512,000 Hz and level 50: the first reached
// at 0x1000 + register, the second through its select at 0x1001 and data at 0x1000. Tone A of
// period 0x100 alone, at full volume: clock / (16 x 0x100).
TEST(AtariRasterSoundProbe, TheBootlegsAyInThePokeysPlace) {
    struct Case {
        const char* game;
        bool latched;  // the register chosen at 0x1001 first
    } const cases[] = {{"centipdb", false}, {"centipb2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        expect_channel_levels({{{"AY-8910 #0", 50}}});
        const Hearing hearing;
        const auto ay_w = [&](u8 reg, u8 data) {
            if (c.latched) {
                board.write(0x1001, reg);
                board.write(0x1000, data);
            } else {
                board.write(0x1000 + reg, data);
            }
        };
        ay_w(0, 0x00);
        ay_w(1, 0x01);
        ay_w(7, 0x3e);
        ay_w(8, 0x0f);
        const Waveform played = hearing.next(board, 12);
        EXPECT_NEAR(played.pitch(), 1'512'000.0 / 16 / 0x100, 1'512'000.0 / 16 / 0x100 * 0.01);
        EXPECT_GT(played.swing(), 1000);
        ay_w(8, 0x00);
        EXPECT_LT(hearing.next(board, 2).swing(), 2) << "silent again";
    }
}

// --- Pictures ---------------------------------------------------------------------------------

std::vector<VideoBoard> video_boards() {
    return {
        // Characters: code (byte AND 0x3f) + 0x40, the high plane 2 KB on, colour (row + 1) / 8,
        // bit 6 turning x and bit 7 y. Sprites: code ((b >> 1) AND 0x1f) OR (b AND 1) << 6, at
        // (X, 240 - Y), pens 16 + each pair of the colour byte's bits.
        {"centiped",
         graphics_with({{REGION_TYPE_GFX1, 0x208, {0xa0, 0x01}},
                        {REGION_TYPE_GFX1, 0xa08, {0xc0}},
                        {REGION_TYPE_GFX1, 0x020, {0xa0, 0x01}},
                        {REGION_TYPE_GFX1, 0x820, {0xc0}}}),
         {{"characters",
           {{0x0400 + 33, 0x01}, {0x0400 + 34, 0x41}, {0x0400 + 35, 0x81}, {0x0400 + 224, 0x01}},
           {{8, 8, 3},
            {9, 8, 2},
            {10, 8, 1},
            {11, 8, 0},
            {15, 9, 1},
            {23, 8, 3},
            {22, 8, 2},
            {24, 15, 3},
            {31, 14, 1},
            {0, 56, 7},
            {2, 56, 5}}},
          {"sprites",
           {{0x07c0, 0x04},
            {0x07d0, 140},
            {0x07e0, 100},
            {0x07f0, 0x39},
            {0x07c1, 0x84},
            {0x07d1, 140},
            {0x07e1, 140},
            {0x07f1, 0x39}},
           {{100, 100, 19},
            {101, 100, 18},
            {102, 100, 17},
            {103, 100, 4},
            {107, 101, 17},
            {140, 115, 19},
            {141, 115, 18},
            {147, 114, 17}}},
          {"flipped: characters two rows down and turned, sprites at 256 - Y and turned in x",
           {{0x1c07, 1}},
           {{15, 31, 3},
            {14, 31, 2},
            {8, 30, 1},
            {107, 116, 19},
            {106, 116, 18},
            {105, 116, 17},
            {100, 117, 17}}}}},
        // Characters: bit 0 leftmost, the high plane 1 KB on, bit 6 clear turning x; colours k x
        // 16 + pen by quadrant; upright, the columns mirrored and the grey half. Sprites from
        // 0x200: at (X, 248 - Y), pens k x 16 + 4 x pen by the quadrant of their place.
        {"warlord",
         graphics_with({{REGION_TYPE_GFX1, 0x008, {0x05, 0x80}},
                        {REGION_TYPE_GFX1, 0x408, {0x03}},
                        {REGION_TYPE_GFX1, 0x210, {0x05}},
                        {REGION_TYPE_GFX1, 0x610, {0x03}}}),
         {{"characters",
           {{0x0400 + 33, 0x41}, {0x0400 + 34, 0x01}, {0x0400 + 529, 0x41}},
           {{8, 8, 3},
            {9, 8, 2},
            {10, 8, 1},
            {11, 8, 0},
            {15, 9, 1},
            {23, 8, 3},
            {22, 8, 2},
            {136, 128, 51},
            {137, 128, 50}}},
          {"sprites",
           {{0x07c0, 0x42},
            {0x07d0, 148},
            {0x07e0, 100},
            {0x07c1, 0x42},
            {0x07d1, 98},
            {0x07e1, 200},
            {0x07c2, 0x02},
            {0x07d2, 148},
            {0x07e2, 40}},
           {{100, 100, 12},
            {101, 100, 8},
            {102, 100, 4},
            {103, 100, 0},
            {200, 150, 60},
            {201, 150, 56},
            {47, 100, 12},
            {46, 100, 8}}},
          {"upright", {}, {{247, 8, 83}, {246, 8, 82}, {245, 8, 81}, {240, 9, 81}}, 0, 0x80}}},
        // Characters: the high plane first, code (byte AND 0x3f) OR 0x40 (0xc0 with bit 6), colour
        // byte >> 6; sprites as Centipede's, pens from the colour byte's bits.
        {"milliped",
         graphics_with({{REGION_TYPE_GFX1, 0x208, {0xc0}},
                        {REGION_TYPE_GFX1, 0xa08, {0xa0, 0x01}},
                        {REGION_TYPE_GFX1, 0x608, {0x80}},
                        {REGION_TYPE_GFX1, 0x020, {0xc0}},
                        {REGION_TYPE_GFX1, 0x820, {0xa0}}}),
         {{"characters",
           {{0x1000 + 33, 0x01}, {0x1000 + 34, 0x81}, {0x1000 + 35, 0x41}},
           {{8, 8, 3}, {9, 8, 2}, {10, 8, 1}, {11, 8, 0}, {15, 9, 1}, {16, 8, 11}, {24, 8, 6}}},
          {"sprites",
           {{0x13c0, 0x04},
            {0x13d0, 140},
            {0x13e0, 100},
            {0x13f0, 0xb6},
            {0x13c1, 0x84},
            {0x13d1, 140},
            {0x13e1, 140},
            {0x13f1, 0xb6}},
           {{100, 100, 27},
            {101, 100, 25},
            {102, 100, 26},
            {103, 100, 0},
            {140, 115, 27},
            {141, 115, 25}}}}},
        // Four planes 4 KB apart, the highest last; the cell's bit 7 picks the set at 0x808.
        {"qwakprot",
         graphics_with({{REGION_TYPE_GFX1, 0x3810, {0xc0}},
                        {REGION_TYPE_GFX1, 0x2810, {0xa0}},
                        {REGION_TYPE_GFX1, 0x1810, {0x90}},
                        {REGION_TYPE_GFX1, 0x0810, {0x88}},
                        {REGION_TYPE_GFX1, 0x0818, {0x40}},
                        {REGION_TYPE_GFX1, 0x3020, {0x80}},
                        {REGION_TYPE_GFX1, 0x0020, {0x40}}}),
         {{"characters",
           {{0x0400 + 33, 0x01}, {0x0400 + 34, 0x81}},
           {{8, 8, 15}, {9, 8, 8}, {10, 8, 4}, {11, 8, 2}, {12, 8, 1}, {16, 8, 0}, {17, 8, 1}}},
          {"a sprite",
           {{0x07c0, 0x02}, {0x07d0, 140}, {0x07e0, 100}},
           {{100, 100, 8}, {101, 100, 1}, {102, 100, 0}}}}},
        // An ordinary store to A paints pixels 4A to 4A + 3, each with two colour bits: pixel j
        // from the byte's bits 7 - j and 3 - j (the pen's bits 2 and 1), plus the third bit from
        // pixel 0xf800 on; lines above 199 show even pens only. The flip turns the lines over.
        {"missile",
         patterned_rom,
         {{"four pixels a byte",
           {{0x2000, 0x88}, {0x2001, 0x21}, {0x3e00, 0x44}},
           {{0, 103, 6},
            {1, 103, 0},
            {2, 103, 0},
            {3, 103, 0},
            {4, 103, 0},
            {5, 103, 0},
            {6, 103, 4},
            {7, 103, 2},
            {0, 223, 1},
            {1, 223, 7},
            {2, 223, 1}}},
          {"flipped", {{0x4800, 0x00}}, {{0, 127, 6}, {1, 127, 0}, {6, 127, 4}, {1, 7, 7}}}}},
        // Tiles: pixels 0-3 from byte 8 of a row pair and 4-7 from byte 0, the high plane in the
        // high nibble; column-major from one column in, colour (w >> 8) AND 0x3f, code bit 8
        // from bit 15, both flips from the latch. Objects: pixels 0-7 from byte 16 and 8-15 from
        // byte 0, the high plane 8 KB on, at (b >> 8, (239 - b) AND 0xff).
        {"foodf",
         graphics_with({{REGION_TYPE_GFX1, 0x0018, {0xc5}},
                        {REGION_TYPE_GFX1, 0x0010, {0x01}},
                        {REGION_TYPE_GFX1, 0x1018, {0x80}},
                        {REGION_TYPE_GFX2, 0x0050, {0xa0}},
                        {REGION_TYPE_GFX2, 0x2050, {0xc0}},
                        {REGION_TYPE_GFX2, 0x0040, {0x01}}}),
         {{"tiles",
           {{0x800000 + 2 * 1, 0x0501}, {0x800000 + 2 * 34, 0x8001}},
           {{8, 8, 22}, {9, 8, 23}, {10, 8, 20}, {11, 8, 21}, {15, 8, 21}, {16, 16, 2}}},
          {"an object",
           {{0x01c000, 0x0302}, {0x01c002, 0x648b}},
           {{100, 100, 15}, {101, 100, 14}, {102, 100, 13}, {103, 100, 0}, {115, 100, 13}}},
          {"flipped", {{0x948000, 0x0001}}, {{15, 15, 22}, {14, 15, 23}, {8, 15, 21}}}},
         true},
        // Characters: bits 3-0 of two bytes a row, colour c >> 6 through {0, 4}, {5, 4}, {6, 4},
        // {15, 4}, colour 0 clear where pen 0, at ((i / 32) x 8 + 192, (i mod 32) x 8). The
        // shell: bits 3-0 of four bytes a row, at (239 - x, y - 32), over a band of colour 7.
        {"tunhunt",
         graphics_with({{REGION_TYPE_GFX1, 0x10, {0xfa, 0x01, 0x04}},
                        {REGION_TYPE_GFX2, 0x240, {0x0a, 0, 0, 0x01, 0x04}}}),
         {{"characters and a shell",
           {{0x1483, 0},
            {0x1403, 255},
            {0x1083, 0},
            {0x1283, 7},
            {0x1e00 + 1, 0x41},
            {0x1e00 + 2, 0x01},
            {0x1280, 1},
            {0x1800, 139},
            {0x1400, 132}},
           {{192, 8, 4},
            {193, 8, 5},
            {194, 8, 4},
            {199, 8, 4},
            {193, 9, 4},
            {192, 16, 4},
            {193, 16, 7},
            {100, 100, 4},
            {101, 100, 7},
            {102, 100, 4},
            {115, 100, 4},
            {101, 101, 4}}},
          {"the shell over the whole screen",
           {{0x2800, 0x08}},
           {{32, 32, 4}, {33, 32, 7}, {47, 32, 4}, {100, 100, 7}}},
          {"bands: the greatest left edge over a line wins, the later band on a tie, and a band "
           "whose top is below its bottom colours nothing",
           {{0x2800, 0x00},
            {0x1280, 0},
            {0x1483, 100},
            {0x1403, 110},
            {0x1083, 50},
            {0x1283, 5},
            {0x1484, 100},
            {0x1404, 105},
            {0x1084, 80},
            {0x1284, 6},
            {0x1485, 100},
            {0x1405, 105},
            {0x1085, 80},
            {0x1285, 9},
            {0x1486, 120},
            {0x1406, 110},
            {0x1086, 0},
            {0x1286, 12}},
           {{40, 255 - 102, 0},
            {60, 255 - 102, 5},
            {90, 255 - 102, 9},
            {90, 255 - 108, 5},
            {10, 255 - 115, 0},
            {60, 255 - 112, 0}}},
          {"the object: runs of (b AND 0x1f) + 1 pixels of pen (b >> 6) XOR 3 from 255 less its "
           "registers, at half scale two lines a line",
           {{0x1c00, 155},
            {0x1402, 195},
            {0x1202, 2},
            {0x2c00, 0x42},
            {0x2c01, 0x80},
            {0x2c02, 0xc0},
            {0x2c03, 0x01},
            {0x2c04, 0xff},
            {0x2c10, 0xff}},
           {{100, 60, 2},
            {102, 60, 2},
            {103, 60, 1},
            {104, 60, 0},
            {105, 60, 3},
            {106, 60, 3},
            {107, 60, 0},
            {99, 60, 0},
            {100, 61, 2},
            {103, 61, 1},
            {100, 62, 0},
            {100, 59, 0}}}}},
        // One line of the planet worked out by hand: line 64 (width 255, so half 192 and the
        // first x 80) at longitude 0x80, segments 0-7 visible (low bytes 0x80 + 8s) in colours 1
        // and 2, the rest hidden in colour 3: edges 21, 87 and 254 (cut to 192), so runs of 11, 33
        // and 52 pixels from x 80 on line 128; a bitmap pixel that is not 0 hides the planet. Line
        // 72
        // is the same with colour 0x0c for the hidden side.
        {"liberatr",
         graphics_with(
             {{REGION_TYPE_GFX1, 0x2800, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3,
                                          3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
              {REGION_TYPE_GFX1, 0x3800, {0x80, 0x88, 0x90, 0x98, 0xa0, 0xa8, 0xb0, 0xb8}},
              {REGION_TYPE_GFX1, 0x2900, {1,    1,    1,    1,    2,    2,    2,    2,
                                          0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c,
                                          0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c,
                                          0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c}},
              {REGION_TYPE_GFX1, 0x3900, {0x80, 0x88, 0x90, 0x98, 0xa0, 0xa8, 0xb0, 0xb8}}}),
         {{"a line of the planet",
           {{0x6800, 0x80}, {0x6c07, 0x00}, {128 * 64 + 25, 0x20}},
           {{79, 128, 16},
            {80, 128, 1},
            {90, 128, 1},
            {91, 128, 2},
            {99, 128, 2},
            {100, 128, 17},
            {103, 128, 17},
            {104, 128, 2},
            {123, 128, 2},
            {124, 128, 3},
            {175, 128, 3},
            {176, 128, 16}}},
          {"colours 0x0c-0x0f from the band's mask: line 72's in base RAM 9, XOR 0x0f",
           {{0x6009, 0x05}},
           {{91, 136, 2}, {124, 136, 0x0a}, {175, 136, 0x0a}, {176, 136, 16}}}}},
        // Sprites of four planes, bits 7-4 and 3-0 of two bytes a row and of those 8 KB on (the
        // high planes), at (x, 216 - y), pen 7 clear; the bitmap scrolled by 255 less the
        // registers.
        {"ccastles",
         graphics_with(
             {{REGION_TYPE_GFX1, 0x2020, {0xca}}, {REGION_TYPE_GFX1, 0x0020, {0x98, 0x08}}}),
         {{"a sprite",
           {{0x8e00, 1}, {0x8e01, 116}, {0x8e02, 0}, {0x8e03, 100}},
           {{100, 100, 15},
            {101, 100, 8},
            {102, 100, 4},
            {103, 100, 2},
            {104, 100, 1},
            {105, 100, 0}}},
          {"the bitmap scrolled",
           {{0x9c80, 245}, {0x9d00, 250}, {0x9f00, 0}, {0x0000, 40}, {0x0001, 84}, {0x0002, 0x90}},
           {{50, 65, 25}, {51, 65, 16}, {40, 60, 16}}},
          {"flipped: the bitmap's lines and columns turned, scrolled by 254 and 231 less, the "
           "sprites turned in place",
           {{0x9f04, 1}},
           {{203, 165, 25}, {202, 165, 16}, {107, 115, 15}, {106, 115, 8}, {103, 115, 1}}}}},
        // Characters and sprites of four planes in a nibble: pixels 0, 1 from the byte 4 KB on,
        // 2, 3 from the byte itself, then the next two bytes; characters in pens 0-15, sprites
        // 32 on at (x, 240 - y), bit 7 of the code turning x.
        {"cloak",
         graphics_with({{REGION_TYPE_GFX1, 0x1010, {0x9c, 0x70}},
                        {REGION_TYPE_GFX1, 0x0010, {0x35, 0x0e}},
                        {REGION_TYPE_GFX2, 0x1020, {0x9c}},
                        {REGION_TYPE_GFX2, 0x0020, {0x35}}}),
         {{"characters",
           {{0x0400 + 129, 0x01}},
           {{8, 32, 9},
            {9, 32, 12},
            {10, 32, 3},
            {11, 32, 5},
            {12, 32, 7},
            {13, 32, 0},
            {14, 32, 0},
            {15, 32, 14}}},
          {"sprites",
           {{0x3000, 140},
            {0x3040, 0x01},
            {0x30c0, 100},
            {0x3001, 140},
            {0x3041, 0x81},
            {0x30c1, 140}},
           {{100, 100, 41},
            {101, 100, 44},
            {102, 100, 35},
            {103, 100, 37},
            {147, 100, 41},
            {146, 100, 44}}}}},
        // Sprites of four planes 4 KB apart, the highest last, at (x, 240 - y) in pens 16-31, or
        // 48-63 with the colour bank's latch; flags bit 7 turns x.
        {"cloud9",
         graphics_with({{REGION_TYPE_GFX1, 0x3020, {0xc0, 0x01}},
                        {REGION_TYPE_GFX1, 0x2020, {0xa0}},
                        {REGION_TYPE_GFX1, 0x1020, {0x90}},
                        {REGION_TYPE_GFX1, 0x0020, {0x88}}}),
         {{"sprites",
           {{0x5000, 140},
            {0x5020, 1},
            {0x5060, 100},
            {0x5001, 140},
            {0x5021, 1},
            {0x5041, 0x80},
            {0x5061, 140}},
           {{100, 100, 31},
            {101, 100, 24},
            {102, 100, 20},
            {103, 100, 18},
            {104, 100, 17},
            {115, 100, 24},
            {155, 100, 31},
            {154, 100, 24},
            {140, 100, 24}}},
          {"the colour bank", {{0x5587, 0x80}}, {{100, 100, 63}, {101, 100, 56}}}}},
        // The three layers ORed into one colour: text (two planes in bit pairs) in bits 8-9,
        // sprites (four planes: nibbles of a byte and of the byte half the region on) in bits
        // 4-7 at (x - 2, 241 - y), the background (as the sprites) in bits 0-3, doubled through
        // PROMs that here pass the lower pixel on: source pixel x lands at 2x - 1 and 2x.
        {"jedi",
         graphics_with({{REGION_TYPE_GFX1, 0x0010, {0xe4, 0x01}},
                        {REGION_TYPE_GFX1, 0x1010, {0x40}},
                        {REGION_TYPE_GFX2, 0x0010, {0x84, 0x01}},
                        {REGION_TYPE_GFX2, 0x8010, {0x42}},
                        {REGION_TYPE_GFX2, 0x1010, {0x80}},
                        {REGION_TYPE_GFX2, 0x2010, {0x80}},
                        {REGION_TYPE_GFX2, 0x4010, {0x80}},
                        {REGION_TYPE_GFX3, 0x00040, {0x84}},
                        {REGION_TYPE_GFX3, 0x10040, {0x42}},
                        {REGION_TYPE_GFX3, 0x00060, {0x40}}}),
         {{"text",
           {{0x3000 + 65, 0x01}},
           {{8, 8, 0x300}, {9, 8, 0x200}, {10, 8, 0x100}, {11, 8, 0}, {15, 8, 0x100}, {15, 9, 0}}},
          {"the text's second bank", {{0x1e84, 0x80}}, {{8, 8, 0x100}, {9, 8, 0}}},
          {"background",
           {{0x2000 + 34, 1},
            {0x2000 + 36, 1},
            {0x2400 + 36, 0x04},
            {0x2000 + 38, 1},
            {0x2400 + 38, 0x01},
            {0x2000 + 40, 1},
            {0x2400 + 40, 0x08},
            {0x2000 + 42, 1},
            {0x2400 + 42, 0x02}},
           {{31, 16, 8},
            {32, 16, 8},
            {32, 17, 8},
            {33, 16, 6},
            {34, 16, 6},
            {35, 16, 1},
            {37, 16, 0},
            {45, 16, 4},
            {77, 16, 8},
            {78, 16, 8},
            {76, 16, 6},
            {95, 16, 8},
            {97, 16, 0},
            {127, 16, 8},
            {129, 16, 0},
            {159, 16, 8},
            {161, 16, 0}}},
          {"scrolled", {{0x3d00, 8}, {0x3c00, 4}}, {{23, 12, 8}, {24, 12, 8}, {25, 12, 6}}},
          {"sprites",
           {{0x3d00, 0},
            {0x3c00, 0},
            {0x37c0, 2},
            {0x3840, 141},
            {0x38c0, 102},
            {0x37c1, 2},
            {0x3801, 0x10},
            {0x3841, 141},
            {0x38c1, 142},
            {0x37c2, 2},
            {0x3802, 0x08},
            {0x3842, 141},
            {0x38c2, 182}},
           {{100, 100, 0x80},
            {101, 100, 0x60},
            {102, 100, 0x10},
            {103, 100, 0},
            {147, 100, 0x80},
            {146, 100, 0x60},
            {180, 84, 0x80},
            {181, 100, 0x80},
            {180, 100, 0}}},
          {"the video off", {{0x1e87, 1}}, {{100, 100, 1024}, {8, 8, 1024}}}}},
        // The smoothing PROMs read as the description gives them: here tables 0, 2 and 3 of
        // both give their first input (a) and table 1 its second (b). With a, each output pixel
        // pair 2k, 2k + 1 shows source pixel k of the line above's source; with b, 2k - 1 and 2k
        // show pixel k of the line's own, the first output x (-1) landing at 511. A write at 0x3d01
        // sets the scroll to 0x100 OR its byte.
        {"jedi",
         [](const RomFile& file, std::span<u8> bytes) {
             graphics_with({{REGION_TYPE_GFX2, 0x0010, {0x84}},
                            {REGION_TYPE_GFX2, 0x8010, {0x42}}})(file, bytes);
             if (file.region->region != REGION_TYPE_PROMS) return;
             for (u32 i = 0; i < bytes.size(); ++i) {
                 bytes[i] = u8((i >> 8 & 3) == 1 ? i & 0x0f : i >> 4 & 0x0f);
             }
         },
         {{"the first input of each blend",
           {{0x2000 + 34, 1}},
           {{32, 17, 8},
            {33, 17, 8},
            {32, 18, 8},
            {33, 18, 8},
            {31, 17, 0},
            {32, 16, 0},
            {32, 19, 0},
            {34, 17, 6},
            {35, 18, 6}}},
          {"the second, from table 1",
           {{0x3e00, 1}},
           {{31, 16, 8},
            {32, 16, 8},
            {31, 17, 8},
            {32, 17, 8},
            {33, 16, 6},
            {32, 18, 0},
            {30, 16, 0}}},
          {"column 0 from x = -1, scrolled by 511",
           {{0x2000 + 32, 1}, {0x3d01, 0xff}},
           {{0, 16, 8}, {1, 16, 8}, {2, 16, 6}, {0, 18, 0}}}}},
    };
}

TEST(AtariRasterVideoProbe, LayoutsPlacesAndPens) { expect_pictures(video_boards()); }

// --- Colours ------------------------------------------------------------------------------------

// Each board's colour from the program's byte (or the PROM): Centipede's four bits counted when
// 0, bit 3 halving blue or else green to 0xc0, a sprite colour at once; Warlords' PROM (here i mod
// 16) and its grey half of 77, 150 and 28; the weights 33, 71 and 151 of the bits counted when 0
// on Millipede, Qwak, Crystal Castles (7 less the field, red 4 more from the offset's bit 5),
// Cloak & Dagger (9 bits with the offset's bit 6) and Cloud 9 (the offset's bit 6 the lowest of
// blue), counted when 1 on Food Fight; Tunnel Hunt's base colours dimmed by the intensity
// nibble, 15 less it in fifteenths; Liberator's 36 a step plus 3 (0 for none), colour o XOR 15
// below 16; Return of the Jedi's 3 bits a gun times 5 x the intensity.
const ColourBoard colour_boards[] = {
    {"centiped",
     {{{{0x140c, 0x08}, {0x140d, 0x00}, {0x140e, 0x03}, {0x140f, 0x05}},
       {{16, grey(255)}, {17, {255, 255, 0xc0}}, {18, {0, 0, 0xc0}}, {19, {0, 0xc0, 0}}}},
      {{{0x140c, 0x0e}}, {{16, {255, 0, 0}}}}}},
    {"warlord",
     {{{}, {{5, {255, 0, 255}}, {64 + 5, grey(105)}, {3, {0, 255, 255}}, {64 + 3, grey(178)}}}}},
    {"milliped",
     {{{{0x2487, 0x00}, {0x2488, 0xff}, {0x2489, 0x1f}, {0x248a, 0xe7}, {0x248b, 0xfa}},
       {{7, {255, 222, 255}},
        {8, grey(0)},
        {9, {255, 0, 0}},
        {10, {0, 222, 0}},
        {11, {0, 0, 184}}}}}},
    {"qwakprot",
     {{{{0x1c03, 0x00}, {0x1c04, 0xe3}, {0x1c05, 0xfe}},
       {{3, {255, 255, 222}}, {4, {255, 0, 0}}, {5, {0, 0, 71}}}}}},
    {"foodf",
     {{{{0x950000 + 2 * 9, 0x0007},
        {0x950000 + 2 * 10, 0x0038},
        {0x950000 + 2 * 11, 0xffc0},
        {0x950000 + 2 * 12, 0x0041}},
       {{9, {255, 0, 0}}, {10, {0, 255, 0}}, {11, {0, 0, 222}}, {12, {33, 0, 71}}}}},
     true},
    {"tunhunt",
     {{{{0x1603, 0x06}, {0x1604, 0xf6}, {0x1605, 0x58}, {0x1606, 0x0e}},
       {{3, {255, 0, 0}}, {4, grey(0)}, {5, {170, 84, 0}}, {6, {255, 170, 170}}},
       true}}},
    {"liberatr",
     {{{{0x6202, 0x00}, {0x6203, 0xff}, {0x6204, 0xc7}, {0x6213, 0x00}, {0x6215, 0xf8}},
       {{13, {255, 255, 219}},
        {12, grey(0)},
        {11, {255, 0, 0}},
        {22, {255, 255, 219}},
        {19, {0, 255, 0}}}}}},
    {"ccastles",
     {{{{0x9f81, 0x00}, {0x9fa1, 0x00}, {0x9fa2, 0xc0}, {0x9f83, 0x3f}, {0x9f84, 0x05}},
       {{1, {104, 255, 255}}, {2, {0, 255, 255}}, {3, {255, 0, 0}}, {4, {255, 71, 255}}}}}},
    {"cloak",
     {{{{0x3205, 0x00}}, {{5, grey(255)}}},
      {{{0x3245, 0x00}}, {{5, {104, 255, 255}}}},
      {{{0x3206, 0xff}}, {{6, {151, 0, 0}}}}}},
    {"cloud9",
     {{{{0x5505, 0x00}}, {{5, grey(255)}}},
      {{{0x5545, 0x00}}, {{5, {255, 255, 222}}}},
      {{{0x5506, 0xff}}, {{6, {0, 0, 33}}}},
      {{{0x5547, 0xe3}}, {{7, {0, 255, 0}}}}}},
    {"jedi",
     {{{{0x2805, 0xff},
        {0x2c05, 0x0f},
        {0x2806, 0x07},
        {0x2c06, 0x0e},
        {0x2807, 0xc0},
        {0x2c07, 0x03},
        {0x2808, 0xc0},
        {0x2c08, 0x01}},
       {{5, grey(245)}, {6, {0, 0, 245}}, {7, {35, 0, 0}}, {8, grey(0)}, {1024, grey(0)}}}}},
};

TEST(AtariRasterVideoProbe, TheColoursTheProgramWrites) { expect_colours(colour_boards); }

// Food Fight's objects wrap round the screen's edges, top and bottom as left and right: an object
// at y (239 - b) AND 0xff of 250 stands 6 lines above the top, and its last 10 lines show there;
// one at x 250 shows its first 6 columns at the right and the rest at the left.
TEST(AtariRasterVideoProbe, FoodFightsObjectsWrapRoundEveryEdge) {
    struct Case {
        const char* what;
        u16 place;  // x in the high byte; 239 - y in the low one
        Rectangle shown;
    };
    const Case cases[] = {
        {"across the top", u16(100 << 8 | ((239 - 250) & 0xff)), {100, 115, 0, 9}},
        {"across the right edge", u16(250 << 8 | (239 - 100)), {0, 255, 100, 115}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board("foodf", graphics_of(0));
        fill_element(1, 0x02, 3);
        board.write<u16>(0x01c000, 0x0502);  // object 0: code 2 in colour 5
        board.write<u16>(0x01c002, c.place);
        for (u32 n = 1; n < 0x400; ++n) {  // the others clear, below the screen
            board.write<u16>(0x01c000 + 4 * n, 0);
            board.write<u16>(0x01c002 + 4 * n, 0x00ff);
        }
        board.draw();
        const GraphicsElement& gfx = *Machine->gfx[1];
        EXPECT_EQ(board.extent_of(gfx.colortable[5 * gfx.pens_per_color + 3]), c.shown);
    }
}

// --- Switches -----------------------------------------------------------------------------------

// Each DIP bank set to a value of its own, read where its handler reads it: at an address of
// its own, or through a POKEY's paddle inputs (the all-pots register, or a pot after a scan).
const SwitchBoard switch_boards[] = {
    {"centiped", 4, 0x5a, {}, {{0x0800, 0xff, 0x5a}}},
    {"centiped", 5, 0xa5, {}, {{0x0801, 0xff, 0xa5}}},
    {"centiped", 0, 0x10, {}, {{0x0c00, 0x10, 0x10}}},
    {"warlord", 2, 0x25, {}, {{0x0800, 0x37, 0x25}}},
    {"warlord", 3, 0x96, {}, {{0x0801, 0xff, 0x96}}},
    {"milliped", 4, 0x5a, {}, {{0x0408, 0xff, 0x5a}}},
    {"milliped", 5, 0xc7, {}, {{0x0808, 0xff, 0xc7}}},
    {"milliped", 0, 0x09, {{0x2505, 0}}, {{0x2000, 0x0f, 0x09}}},
    {"milliped", 1, 0x06, {{0x2505, 0}}, {{0x2001, 0x0f, 0x06}}},
    {"qwakprot", 8, 0x5a, {}, {{0x4000, 0xff, 0x5a}}},
    {"missile", 2, 0x5a, {}, {{0x4a00, 0xff, 0x5a}}},
    {"missile", 3, 0xa5, {}, {{0x4008, 0xff, 0xa5}}},
    {"suprmatk", 2, 0x80, {}, {{0x4a00, 0xc0, 0x80}}},
    {"foodf",
     5,
     0xa5,
     {{0xa80000 + 2 * POTGO, 0}},
     {{0xa80000, 0xff, 0x80},
      {0xa80002, 0xff, 0},
      {0xa80004, 0xff, 0x80},
      {0xa8000a, 0xff, 0x80},
      {0xa8000c, 0xff, 0},
      {0xa8000e, 0xff, 0x80}},
     3,
     true},
    {"tunhunt", 3, 0x155a, {}, {{0x3008, 0xff, 0x5a}}},
    {"tunhunt",
     3,
     0x155a,
     {{0x4000 + POTGO, 0}},
     {{0x4002, 0xff, 0x80},
      {0x4003, 0xff, 0},
      {0x4004, 0xff, 0x80},
      {0x4005, 0xff, 0},
      {0x4006, 0xff, 0x80}},
     3},
    {"liberatr", 3, 0x5a, {}, {{0x7808, 0xff, 0x5a}}},
    {"liberatr", 2, 0xa5, {}, {{0x7008, 0xff, 0xa5}}},
    {"liberatr", 0, 0x40, {{0x6c04, 0}}, {{0x5000, 0x40, 0x40}}},
    {"liberat2", 3, 0x5a, {}, {{0x5808, 0xff, 0x5a}}},
    {"liberat2", 2, 0xa5, {}, {{0x5008, 0xff, 0xa5}}},
    {"ccastles", 1, 0x20, {}, {{0x9a08, 0x20, 0x20}}},
    {"cloak", 4, 0x5a, {}, {{0x1808, 0xff, 0x5a}}},
    {"cloak", 2, 0x10, {}, {{0x2400, 0x12, 0x10}}},
    {"cloud9", 5, 0xd3, {}, {{0x5b08, 0xff, 0xd3}}},
};

TEST(AtariRasterPortsProbe, EachDipBankWhereItsHandlerReadsIt) { expect_switches(switch_boards); }

// The analog controls on a POKEY's paddle inputs, each on its own pot after a scan: Warlords'
// four paddles (ports 4-7 on pots 0-3), Tunnel Hunt's stick (ports 1 and 2 on the second chip's
// pots 0 and 1).
TEST(AtariRasterPortsProbe, EachPaddleOnItsOwnPot) {
    struct Pot {
        u32 address;
        int port;
        u8 position;
    };
    struct Case {
        const char* game;
        u32 potgo;
        std::vector<Pot> pots;
    } const cases[] = {
        {"warlord",
         0x100b,
         {{0x1000, 4, 0x30}, {0x1001, 5, 0x50}, {0x1002, 6, 0x90}, {0x1003, 7, 0xb0}}},
        {"tunhunt", 0x400b, {{0x4000, 1, 0x30}, {0x4001, 2, 0x90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        const Hearing held;
        for (const Pot& pot : c.pots) set_analog(pot.port, pot.position);
        board.write(c.potgo, 0);
        board.run_frames(3);
        for (const Pot& pot : c.pots) {
            EXPECT_EQ(board.read(pot.address), u8(input_port_read(pot.port))) << pot.port;
        }
        EXPECT_NE(board.read(c.pots[0].address), board.read(c.pots[1].address));
    }
}

// Food Fight's interrupts: the scanline interrupt at lines 32, 96, 160 and 224 (level 1) and the
// video interrupt once a frame (level 2; 3 with both), each taken until the digital latch's bit 2
// or 3 acknowledges it. A program whose handlers log their level and acknowledge it counts four
// of the one and one of the other a frame.
TEST(AtariRasterBoardProbe, FoodFightsInterruptsFourScanlinesAndOneVideoAFrame) {
    std::initializer_list<ProgramWords> program = {
        {0x000, {0x0001, 0xc000, 0x0000, 0x0400}},
        {0x064, {0x0000, 0x0510, 0x0000, 0x0520, 0x0000, 0x0530}},
        {0x400, {0x41f9, 0x0001, 0x4000, 0x46fc, 0x2000, 0x60fe}},  // lea log,a0; sr 0x2000; wait
        // move.w #level,(a0)+; move.w #acknowledgement,0x948000; rte
        {0x510, {0x30fc, 1, 0x33fc, 0x0008, 0x0094, 0x8000, 0x4e73}},
        {0x520, {0x30fc, 2, 0x33fc, 0x0004, 0x0094, 0x8000, 0x4e73}},
        {0x530, {0x30fc, 3, 0x33fc, 0x0000, 0x0094, 0x8000, 0x4e73}},
    };
    BoardRig board("foodf", patterned_rom_with({{"foodf.9c", program_chip(program, false)},
                                                {"foodf.8c", program_chip(program, true)}}));
    const auto counts = [&] {
        std::pair<int, int> seen{};
        for (u32 at = 0x014000; at < 0x01b000; at += 2) {
            const u16 level = board.read<u16>(at);
            seen.first += bit(level, 0);
            seen.second += bit(level, 1);
        }
        return seen;
    };
    board.run_frames(2);
    const auto [scanlines, videos] = counts();
    board.run_frames(5);
    const auto [more_scanlines, more_videos] = counts();
    EXPECT_EQ(more_scanlines - scanlines, 20);
    EXPECT_EQ(more_videos - videos, 5);
}

// --- A reset ------------------------------------------------------------------------------------

void reset_mid_run(BoardRig& board) {
    request_machine_reset();
    board.run_frames(1);
}

// Return of the Jedi's reset empties both latches' flags and takes the NVRAM's enable away, but
// chooses no bank: the one the program chose stays.
TEST(AtariRasterResetProbe, JedisResetClearsTheLatchesAndKeepsTheBank) {
    BoardRig board("jedi");
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    program[0x10000] = 0x10;
    program[0x18000] = 0x18;
    const Hearing held(2);
    board.write(0x1f80, 0x04);
    board.write(0x1c00, 0);  // the NVRAM enabled
    board.write(0x1f00, 0x55);
    board.write(0x1400, 0x66, 1);
    board.run_frames(1);
    ASSERT_EQ(board.read(0x0c01) & 0x60, 0x60) << "a command and a reply wait";
    reset_mid_run(board);
    EXPECT_EQ(board.read(0x0c01) & 0x60, 0x00);
    EXPECT_EQ(board.read(0x1c01, 1), 0x00) << "the status";
    EXPECT_EQ(board.read(0x4000), 0x18);
    board.write(0x0810, 0xaa);
    EXPECT_NE(board.read(0x0810), 0xaa) << "the NVRAM's enable went with the reset";
}

// Missile Command's reset clears the control flag, so that 0x4800 reads the switches again.
TEST(AtariRasterResetProbe, MissileCommandsResetGivesBackTheSwitches) {
    BoardRig board("missile");
    const Hearing held;
    set_switches(2, 0);
    board.write(0x4800, 0x41);  // the trackballs, the screen upright
    const u8 trackballs = board.read(0x4800);
    reset_mid_run(board);
    EXPECT_EQ(board.read(0x4800), u8(input_port_read(0)));
    EXPECT_NE(u8(input_port_read(0)), trackballs) << "the two reads differ";
}

// Return of the Jedi's speech: the byte latched at 0x1100 goes to the TMS5220 when the strobe
// rises, on a write to 0x1200-0x12ff after one to 0x1300-0x13ff, and at the first write there
// after the reset, where the strobe starts low. Speak External (0x60) sent, the chip's FIFO waits
// empty until a data byte comes.
TEST(AtariRasterSoundProbe, JedisSpeechByteGoesOutOnTheStrobesRise) {
    BoardRig board("jedi");
    const Hearing held(2);
    constexpr int sound = 1;
    const auto empty = [] { return (tms5220_status_r() & TMS5220_BUFFER_EMPTY) != 0; };
    board.write(0x1100, 0x60, sound);
    board.write(0x1200, 0, sound);
    board.write(0x1100, 0xaa, sound);
    board.write(0x1210, 0, sound);
    EXPECT_TRUE(empty()) << "the strobe was already high";
    board.write(0x1300, 0, sound);
    EXPECT_TRUE(empty()) << "the strobe falls";
    board.write(0x12ff, 0, sound);
    EXPECT_FALSE(empty()) << "it rises: the byte is sent";
}

// The interrupts a frame of each board's generator: four on most, two on Tunnel Hunt and on
// Cloak & Dagger's graphics processor. Return of the Jedi's scanline timer asserts both CPUs'
// interrupt at lines 64, 128, 192 and 256 and clears it at 32, 96, 160 and 224: four a frame
// each, acknowledged at 0x1e00 on the main CPU and 0x1000 on the sound CPU.
const InterruptCount interrupt_counts[] = {
    {"warlord", "037155.1d", 0x800, 0, 4},
    {"milliped", "milliped.101", 0x1000, 0, 4},
    {"qwakprot", "qwakb000.bin", 0x1000, 0, 4},
    {"missile", "035825.02", 0x800, 0, 4},
    {"tunhunt", "006.d1", 0x800, 0, 2},
    {"liberatr", "136012.200", 0x1000, 0, 4},
    {"ccastles", "022-405.bin", 0x2000, 0, 4},
    {"cloak", "136023.504", 0x4000, 0, 4},
    {"cloak", "136023.515", 0x2000, 1, 2},
    {"cloud9", "c9_e000.bin", 0x2000, 0, 4},
    {"jedi", "13f_222.bin", 0x4000, 0, 4, 0x1e00},
    {"jedi", "01a_134.bin", 0x4000, 1, 4, 0x1000},
};

TEST(AtariRasterBoardProbe, EachBoardsInterruptsAFrame) {
    expect_interrupt_counts(interrupt_counts);
}

// Centipede's and Warlords' output latches: a coin counter at each of 0x1c00-0x1c02 counting a
// byte that turns nonzero, and a lamp at each of Centipede's 0x1c03-0x1c04 and Warlords'
// 0x1c03-0x1c06, lit while data bit 7 is 0 and out while it is 1; the address past the lamps lights
// none.
TEST(AtariRasterBoardProbe, EachCoinCounterAndLampAtItsAddress) {
    struct Case {
        const char* game;
        u32 address;
        int counter;  // -1: none
        int lamp;     // -1: none
    };
    const Case cases[] = {
        {"centiped", 0x1c00, 0, -1}, {"centiped", 0x1c02, 2, -1},  {"centiped", 0x1c03, -1, 0},
        {"centiped", 0x1c04, -1, 1}, {"centiped", 0x1c05, -1, -1}, {"warlord", 0x1c01, 1, -1},
        {"warlord", 0x1c03, -1, 0},  {"warlord", 0x1c06, -1, 3},   {"warlord", 0x1c07, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        board.write(c.address, 0x00);
        const auto counts = coin_counts;
        board.write(c.address, 0x80);  // a counter on, a lamp out
        const u32 lamps = led_state;
        board.write(c.address, 0x7f);  // a lamp lit
        for (int slot = 0; slot < COIN_SLOTS; ++slot) {
            EXPECT_EQ(coin_counts[size_t(slot)] - counts[size_t(slot)], slot == c.counter ? 1u : 0u)
                << "counter " << slot;
        }
        const u32 lit = led_state & ~lamps;
        EXPECT_EQ(lit, c.lamp < 0 ? 0u : 1u << c.lamp);
        if (c.lamp >= 0) {
            board.write(c.address, 0x80);
            EXPECT_EQ(led_state >> c.lamp & 1, 0u) << "bit 7 set puts it out";
        }
    }
}

}  // namespace
}  // namespace vesk
