// Atari's black-and-white boards from Ultra Tank to Basketball against their description: each
// DAC heard at the output (unsigned: 0 is silence and the swing goes up from there), each layout
// pixel by pixel through the board's colour table, each layer and sprite where it lands, and the
// switches where the handlers read them; every value worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bits.h"
#include "core/input_port.h"
#include "core/machine.h"
#include "drivers/atari/atari_probe.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/control_probe.h"
#include "support/element_probe.h"
#include "video/gfx.h"

namespace vesk {
namespace {

// --- Sound ------------------------------------------------------------------------------------

struct Heard {
    std::vector<Write> writes;
    double lowest, highest;
    double hertz;  // 0 where the wave has no pitch of its own (noise) or none is heard
};

struct DacBoard {
    const char* game;
    std::vector<ChannelLevel> levels;
    std::vector<Heard> steps;
    int held_cpus = 1;
};

// Avalanche's tones are its 32 interrupts a frame halved (aud0) and divided by 8 (aud1), the
// noise at the noise latch's level (0x3f at most) unless the sound is switched off, and nothing
// but the noise's last level while the attract flag is on. Super Breakout's sound byte and tone
// counter (981.6 Hz) give 0xff on counter values 8-15 for 0x08. Atari Football's noise is
// (data AND 0x0f) << 4 on its third DAC. Basketball's note plays 256 - note steps at 47,250 Hz,
// its bounce 0x3f, its noise (data AND 0x0f) << 2.
const DacBoard dac_boards[] = {
    {"avalnche",
     {{"DAC #0", 100}, {"DAC #1", 100}},
     {{{{0x4006, 1}}, 0, dac_heard(0xff, 100), 60 * 32 / 2.0},
      {{{0x4006, 0}, {0x4005, 1}}, 0, dac_heard(0xff, 100), 60 * 32 / 8.0},
      {{{0x4005, 0}, {0x5000, 0xff}}, 0, dac_heard(0x3f, 100), 0},
      {{{0x4004, 1}}, 0, 0, 0},
      {{{0x5000, 0}, {0x4004, 0}, {0x4001, 1}, {0x4006, 1}}, 0, 0, 0},
      {{{0x4001, 0}}, 0, dac_heard(0xff, 100), 60 * 32 / 2.0}},
     0},
    {"sbrkout",
     {{"DAC #0", 100}},
     {{{}, 0, 0, 0},
      {{{0x0011, 0x08}}, 0, dac_heard(0xff, 100), 1e6 / 1018.75 / 16},
      {{{0x0011, 0x01}}, 0, dac_heard(0xff, 100), 1e6 / 1018.75 / 2},
      {{{0x0011, 0x00}}, 0, 0, 0}}},
    {"atarifb",
     {{"DAC #0", 50}, {"DAC #1", 50}, {"DAC #2", 50}},
     {{{}, 0, 0, 0}, {{{0x2002, 0xf7}}, 0, dac_heard(0x70, 50), 0}, {{{0x2002, 0x00}}, 0, 0, 0}}},
    {"soccer",
     {{"DAC #0", 50}, {"DAC #1", 50}, {"DAC #2", 50}},
     {{{{0x1002, 0x0f}}, 0, dac_heard(0xf0, 50), 0}}},
    {"bsktball",
     {{"DAC #0", 100}, {"DAC #1", 100}, {"DAC #2", 100}},
     {{{}, 0, 0, 0},
      {{{0x1010, 0x10}}, dac_heard(0x3f, 100), dac_heard(0x3f, 100), 0},
      {{{0x1010, 0x0f}}, 0, dac_heard(0x3c, 100), 0},
      {{{0x102c, 0}, {0x1010, 0}}, 0, 0, 0},
      {{{0x1030, 0x80}}, 0, dac_heard(0x3f, 100), 47250.0 / 128},
      {{{0x1030, 0xc0}}, 0, dac_heard(0x3f, 100), 47250.0 / 64}}},
};

TEST(AtariBwSoundProbe, EachDacThroughItsUnsignedLevels) {
    for (const DacBoard& b : dac_boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
        const Hearing hearing(b.held_cpus);
        for (const Heard& step : b.steps) {
            write_all(board, step.writes);
            const Waveform played = hearing.next(board, 6);
            SCOPED_TRACE(step.writes.empty() ? 0 : step.writes.back().address);
            EXPECT_NEAR(played.lowest(), step.lowest, 2 + step.lowest / 100);
            EXPECT_NEAR(played.highest(), step.highest, 2 + step.highest / 100);
            if (step.hertz > 0) {
                EXPECT_NEAR(played.pitch(), step.hertz, step.hertz * 0.03);
            }
        }
    }
}

// Avalanche's interrupt routine runs 32 times a frame and pulses the NMI at every fourth: a
// program whose NMI counts at 0x10 counts 8 a frame. Its bytes are nibbles at 0x8000 (the high)
// and 0xa000 (the low) that the board's start puts together at 0xe000.
TEST(AtariBwBoardProbe, AvalanchesInterruptGivesEightNmisAFrame) {
    std::vector<u8> program(0x2000, 0);
    const auto put = [&](u32 address, std::initializer_list<u8> bytes) {
        for (const u8 byte : bytes) program[address++ - 0xe000] = byte;
    };
    put(0xf800, {0x4c, 0x00, 0xf8});  // JMP 0xf800
    put(0xf810, {0xe6, 0x10, 0x40});  // INC 0x10; RTI
    put(0xfffa, {0x10, 0xf8, 0x00, 0xf8, 0x00, 0xf8});
    const auto nibbles = [&](u32 from, bool high) {
        std::vector<u8> rom(0x800);
        for (u32 i = 0; i < rom.size(); ++i) {
            const u8 byte = program[from - 0xe000 + i];
            rom[i] = high ? byte >> 4 : byte & 0x0f;
        }
        return rom;
    };
    BoardRig board("avalnche", patterned_rom_with({{"30611.c2", nibbles(0xf800, true)},
                                                   {"30614.c3", nibbles(0xf800, false)}}));
    board.run_frames(2);
    const u8 before = board.read(0x10);
    board.run_frames(5);
    EXPECT_EQ(u8(board.read(0x10) - before), 40);
}

// --- Pictures ---------------------------------------------------------------------------------

std::vector<VideoBoard> video_boards() {
    return {
        // Characters: bits 3-0 of a byte in the first half for pixels 0-3, of the byte 0x200 on
        // for 4-7; colour = byte >> 6 through {2, 1}, {2, 0}, {2, 0}, {2, 1}. Tanks: bits 0-3 of
        // each quarter's byte for four pixels, from 16 less the zero-page bytes.
        {"ultratnk",
         graphics_with({{REGION_TYPE_GFX1, 0x008, {0xfa, 0x04}},
                        {REGION_TYPE_GFX1, 0x208, {0x01}},
                        {REGION_TYPE_GFX2, 0x020, {0xf5}},
                        {REGION_TYPE_GFX2, 0x420, {0x08}},
                        {REGION_TYPE_GFX2, 0xc21, {0x02}},
                        {REGION_TYPE_GFX2, 0x220, {0x01}}}),
         {{"characters",
           {{0x0800 + 33, 0x01}, {0x0800 + 34, 0x41}, {0x0800 + 35, 0xc1}, {0x0800 + 36, 0x81}},
           {{8, 8, 1},
            {9, 8, 2},
            {10, 8, 1},
            {11, 8, 2},
            {14, 8, 2},
            {15, 8, 1},
            {9, 9, 1},
            {8, 9, 2},
            {16, 8, 0},
            {17, 8, 2},
            {24, 8, 1},
            {32, 8, 0}}},
          {"tanks and a shell",
           {{0x99, 0x10},
            {0x90, 16 + 40},
            {0x98, 16 + 100},
            {0x9b, 0x10},
            {0x92, 16 + 80},
            {0x9a, 16 + 100},
            {0x9f, 0x10},
            {0x96, 16 + 120},
            {0x9e, 16 + 100}},
           {{40, 100, 1},
            {41, 100, 2},
            {42, 100, 1},
            {46, 100, 2},
            {47, 100, 1},
            {53, 101, 1},
            {52, 101, 2},
            {80, 100, 0},
            {81, 100, 2},
            {120, 100, 1},
            {121, 100, 2}}}}},
        // Characters: bits 0-3 of byte 2y for pixels 0-3, of byte 2y + 1 for 4-7; colours {2, 1},
        // {2, 0}, {1, 2}, {0, 2}. Sprites: bits 3-0 of byte 2y, the byte 0x400 on, byte 2y + 1
        // and its partner, at (0xe8 - x, 0xf0 - y), colour = the sprite's number AND 1.
        {"skydiver",
         graphics_with({{REGION_TYPE_GFX1, 0x10, {0xf5, 0x08, 0x02}},
                        {REGION_TYPE_GFX2, 0x020, {0xfa, 0x04, 0x04}},
                        {REGION_TYPE_GFX2, 0x420, {0x01, 0x01}}}),
         {{"characters",
           {{0x0400 + 33, 0x01}, {0x0400 + 34, 0x81}, {0x0400 + 35, 0xc1}, {0x0400 + 36, 0x41}},
           {{8, 8, 1},
            {9, 8, 2},
            {10, 8, 1},
            {11, 8, 2},
            {15, 8, 1},
            {14, 8, 2},
            {9, 9, 1},
            {16, 8, 2},
            {17, 8, 1},
            {24, 8, 2},
            {25, 8, 0},
            {32, 8, 0},
            {33, 8, 2}}},
          {"sprites",
           {{0x10, 0xe8 - 40},
            {0x18, 0xf0 - 100},
            {0x19, 0x01},
            {0x11, 0xe8 - 100},
            {0x1a, 0xf0 - 100},
            {0x1b, 0x19}},
           {{40, 100, 1},
            {41, 100, 2},
            {42, 100, 1},
            {47, 100, 1},
            {46, 100, 2},
            {49, 100, 1},
            {48, 100, 2},
            {55, 100, 1},
            {41, 101, 1},
            {115, 115, 0},
            {108, 115, 0},
            {106, 115, 0},
            {114, 114, 0},
            {113, 115, 0}}}}},
        // Characters as Ultra Tank's, colour = bit 7 (white on black); balls of 3 x 3, bit 7 of
        // each byte leftmost, picture 1 from bit 7 of the vertical byte, at (0xf8 - x, 0xf0 - y).
        {"sbrkout",
         graphics_with({{REGION_TYPE_GFX1, 0x008, {0xfa, 0x04}},
                        {REGION_TYPE_GFX1, 0x208, {0x01}},
                        {REGION_TYPE_GFX2, 3, {0xa0, 0x40, 0x20}}}),
         {{"characters",
           {{0x0400 + 33, 0x81}, {0x0400 + 34, 0x01}},
           {{8, 8, 1}, {9, 8, 0}, {10, 8, 1}, {15, 8, 1}, {9, 9, 1}, {16, 8, 0}, {18, 8, 0}}},
          {"a ball",
           {{0x10, 0xf8 - 60}, {0x18, 0xf0 - 100}, {0x19, 0x80}},
           {{60, 100, 1}, {61, 100, 0}, {62, 100, 1}, {61, 101, 1}, {62, 102, 1}, {60, 102, 0}}}}},
        // Panel characters: bits 0-3 of byte 2y + 1 for pixels 0-3, of byte 2y for 4-7, through
        // {2, 0}, at (280 + 8 (i / 32), 8 + 8 (i mod 32)) on the right and x = 8 (i / 32) on the
        // left, bit 6 turning both ways. Playfield and sprites: bit 7 leftmost, the high nibble
        // from the high ROM, through {3, 2}; the playfield at (8 (i mod 32) - scroll + 24,
        // 8 (i / 32) + 8), sprites at (x + 24, 255 - y).
        {"atarifb",
         patterned_rom_with({{"033029.n7", std::vector<u8>{0, 0, 0, 0, 0, 0, 0,    0,    0, 0,
                                                           0, 0, 0, 0, 0, 0, 0x01, 0x05, 0, 0x02}},
                             {"033030.c5", std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x04}},
                             {"033031.d5", std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0x0a}}}),
         {{"panels",
           {{0x0200 + 33, 0x01}, {0x0200 + 34, 0x41}, {0x03a0 + 1, 0x01}, {0x0200 + 35, 0x81}},
           {{288, 16, 0},
            {289, 16, 2},
            {290, 16, 0},
            {291, 16, 2},
            {292, 16, 0},
            {289, 17, 0},
            {295, 31, 0},
            {294, 31, 2},
            {291, 31, 0},
            {294, 30, 0},
            {0, 16, 0},
            {4, 16, 0},
            {1, 16, 2},
            {289, 32, 0}}},
          {"playfield",
           {{0x2000, 8}, {0x1000 + 33, 0x01}, {0x1000 + 34, 0xc1}},
           {{32, 16, 2},
            {33, 16, 3},
            {34, 16, 2},
            {39, 16, 2},
            {37, 17, 2},
            {36, 17, 3},
            {47, 23, 2},
            {46, 23, 3},
            {40, 23, 2},
            {42, 22, 2}}},
          {"scrolled by 16", {{0x2000, 24}, {0x1000 + 35, 0x01}}, {{32, 16, 2}, {34, 16, 2}}},
          {"a sprite",
           {{0x13c0, 0x01}, {0x13c1, 255 - 100}, {0x13e0, 36}},
           {{60, 100, 2}, {61, 100, 3}, {62, 100, 2}, {67, 100, 2}, {65, 101, 2}}}}},
        // Baseball's playfield 8 pixels further left: column 2 lands where Football's column 1
        // does.
        {"abaseb",
         patterned_rom_with({{"034708.n7", std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0x01}},
                             {"034709.c5", std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0x0a}}}),
         {{"playfield",
           {{0x2000, 8}, {0x1000 + 34, 0x01}},
           {{32, 16, 2}, {33, 16, 3}, {34, 16, 2}, {39, 16, 2}}}}},
        // Soccer's playfield from the first half of each 16-byte record at 0x400 of the third
        // ROM, through {3, 1}, 16 lines lower; its sprites 8 x 16, each over its mask: the mask
        // (the third ROM from 0) in colour c AND 7 of {3, 1}, {3, 0}, {3, 2}, the sprite in
        // colour bit 3 of {3, 2}, {3, 0}.
        {"soccer",
         patterned_rom_with({{"035246.r6",
                              [] {
                                  std::vector<u8> rom(0x800, 0);
                                  rom[0x20] = 0xc0;
                                  rom[0x410] = 0xa1;
                                  rom[0x411] = 0x40;
                                  rom[0x418] = 0xff;
                                  return rom;
                              }()},
                             {"035247.n7",
                              [] {
                                  std::vector<u8> rom(0x800, 0);
                                  rom[0x21] = 0x01;
                                  return rom;
                              }()},
                             {"035248.m7",
                              [] {
                                  std::vector<u8> rom(0x800, 0);
                                  rom[0x20] = 0x09;
                                  return rom;
                              }()}}),
         {{"playfield",
           {{0x1000, 8}, {0x0800 + 33, 0x01}},
           {{32, 24, 1}, {33, 24, 3}, {34, 24, 1}, {39, 24, 1}, {33, 25, 1}, {32, 25, 3}}},
          {"sprites over their masks",
           {{0x0bc0, 0x02},
            {0x0bc1, 155},
            {0x0be0, 36},
            {0x0be1, 0x0a},
            {0x0bc2, 0x02},
            {0x0bc3, 155},
            {0x0be2, 76},
            {0x0be3, 0x01}},
           {{60, 100, 0},
            {61, 100, 2},
            {62, 100, 3},
            {63, 100, 0},
            {67, 101, 0},
            {100, 100, 2},
            {101, 100, 0},
            {102, 100, 3},
            {103, 100, 2}}}}},
        // Characters as Ultra Tank's through {0, 1}, row r = i / 32 and column c = i mod 32 at
        // (8r + 256 + 32, 8c + 36) for 8r < 128, else (8r - 128 + 32, 8c + 36); bit 6 turns y.
        {"videopin",
         graphics_with(
             {{REGION_TYPE_GFX1, 0x008, {0xfa, 0x04}}, {REGION_TYPE_GFX1, 0x208, {0x01}}}),
         {{"characters",
           {{0x0200 + 34, 0x01}, {0x0200 + 643, 0x41}},
           {{296, 52, 1},
            {297, 52, 0},
            {298, 52, 1},
            {303, 52, 1},
            {297, 53, 1},
            {64, 67, 1},
            {65, 67, 0},
            {65, 66, 1},
            {64, 60, 0}}}}},
        // Characters bit 7 leftmost: the left monitor's in colour 1 (pens 2 and 3) where bit 7 is
        // set, the right's in colour 0 at x + 256 where bit 6 is; in the sonar window the whole
        // byte is the code. Sprites: bits 4-7 then 0-3 of the second half's byte, then the
        // first's, at (x - 16, y - 16) and (x + 240, y - 16).
        {"subs",
         graphics_with({{REGION_TYPE_GFX1, 40, {0xa1, 0x40}},
                        {REGION_TYPE_GFX1, 0x428, {0x80}},
                        {REGION_TYPE_GFX2, 0x410, {0x11, 0x20}},
                        {REGION_TYPE_GFX2, 0x010, {0x80}}}),
         {{"characters",
           {{0x0800 + 33, 0xc5}, {0x0800 + 769, 0x85}},
           {{8, 8, 3},
            {9, 8, 2},
            {10, 8, 3},
            {15, 8, 3},
            {9, 9, 3},
            {264, 8, 1},
            {265, 8, 0},
            {266, 8, 1},
            {271, 8, 1},
            {8, 192, 3},
            {10, 192, 2},
            {264, 192, 0}}},
          {"a sprite on both monitors",
           {{0x90, 56}, {0x91, 1}, {0x98, 116}, {0x99, 0x08}},
           {{40, 100, 1},
            {41, 100, 2},
            {44, 100, 1},
            {51, 100, 1},
            {50, 100, 2},
            {41, 101, 1},
            {296, 100, 1},
            {297, 100, 0},
            {300, 100, 1},
            {307, 100, 1}}}}},
        // Characters from byte 0x600, the high plane first and the low 2 KB on: code ((b AND
        // 0x0f) << 2) OR ((b AND 0x30) >> 4), colour bit 6 ({1, 3, 3, 3}), bit 7 turning x.
        // Objects from byte 0, pens through {1, (c >> 2) AND 3, c AND 3, c >> 4}, at (x, 224 - y).
        {"bsktball",
         graphics_with({{REGION_TYPE_GFX1, 0x628, {0xc0}},
                        {REGION_TYPE_GFX1, 0xe28, {0xa0}},
                        {REGION_TYPE_GFX1, 0x040, {0xc0, 0x01}},
                        {REGION_TYPE_GFX1, 0x840, {0xa0}}}),
         {{"characters",
           {{0x1800 + 33, 0x51}, {0x1800 + 34, 0xd1}},
           {{8, 8, 3}, {9, 8, 3}, {10, 8, 3}, {11, 8, 1}, {23, 8, 3}, {20, 8, 1}}},
          {"motion objects",
           {{0x1bc0, 0x02},
            {0x1bc1, 124},
            {0x1bc2, 60},
            {0x1bc3, 0x32},
            {0x1bc4, 0x82},
            {0x1bc5, 124},
            {0x1bc6, 100},
            {0x1bc7, 0x32}},
           {{60, 100, 3},
            {61, 100, 2},
            {62, 100, 0},
            {63, 100, 1},
            {67, 101, 2},
            {107, 100, 3},
            {106, 100, 2},
            {100, 101, 2}}}}},
    };
}

TEST(AtariBwVideoProbe, LayoutsPlacesAndPens) { expect_pictures(video_boards()); }

// --- Colours ------------------------------------------------------------------------------------

// The fixed pens from the start, and the writes that turn the picture's two over: Avalanche's
// polarity bit (0 gives pen 0 white and pen 1 black), Subs' invert latches for each monitor.
const ColourBoard colour_boards[] = {
    {"ultratnk", {{{}, {{0, grey(0)}, {1, grey(0xff)}, {2, grey(0x80)}, {3, grey(0x55)}}}}},
    {"skydiver", {{{}, {{0, grey(0)}, {1, {0xbf, 0xbf, 0xff}}, {2, {0x7f, 0x7f, 0xff}}}}}},
    {"atarifb", {{{}, {{0, grey(0)}, {1, grey(0x80)}, {2, grey(0xff)}, {3, grey(0x40)}}}}},
    {"bsktball", {{{}, {{0, grey(0)}, {1, grey(0x80)}, {2, grey(0x50)}, {3, grey(0xff)}}}}},
    {"videopin", {{{}, {{0, grey(0)}, {1, grey(0xff)}}}}},
    {"sbrkout", {{{}, {{0, grey(0)}, {1, grey(0xff)}}}}},
    {"avalnche",
     {{{}, {{0, grey(0)}, {1, grey(0xff)}}},
      {{{0x4002, 0}}, {{0, grey(0xff)}, {1, grey(0)}}},
      {{{0x4002, 1}}, {{0, grey(0)}, {1, grey(0xff)}}}}},
    {"subs",
     {{{}, {{0, grey(0)}, {1, grey(0xff)}, {2, grey(0)}, {3, grey(0xff)}}},
      {{{0x006c, 0}}, {{0, grey(0xff)}, {1, grey(0)}, {2, grey(0)}, {3, grey(0xff)}}},
      {{{0x006e, 0}}, {{2, grey(0xff)}, {3, grey(0)}}},
      {{{0x006d, 0}, {0x006f, 0}},
       {{0, grey(0)}, {1, grey(0xff)}, {2, grey(0)}, {3, grey(0xff)}}}}},
};

TEST(AtariBwVideoProbe, TheColoursFromTheStartAndTheirLatches) { expect_colours(colour_boards); }

// --- Switches -----------------------------------------------------------------------------------

// Each DIP bank set to a value of its own, read where the board's handler gives it: Ultra Tank's
// and Subs' pairs in bits 1-0 from the top pair down, Sky Diver's in bits 7-6 from the bottom
// pair up, the others whole at their addresses (the trackball multiplexers set to the switches).
const SwitchBoard switch_boards[] = {
    {"ultratnk",
     0,
     0x1b,
     {},
     {{0x2060, 0xff, 0}, {0x2061, 0xff, 1}, {0x2062, 0xff, 2}, {0x2063, 0xff, 3}}},
    {"avalnche", 0, 0x28, {}, {{0x2000, 0x3c, 0x28}}},
    {"avalnche", 1, 0x08, {}, {{0x2001, 0x0c, 0x08}}},
    {"skydiver",
     2,
     0x1b,
     {},
     {{0x1808, 0xff, 0xc0}, {0x1809, 0xff, 0x80}, {0x180a, 0xff, 0x40}, {0x180b, 0xff, 0}}},
    {"atarifb", 1, 0x09, {{0x2001, 0}}, {{0x4002, 0x0f, 0x09}}},
    {"abaseb", 1, 0x0e, {{0x2001, 0}}, {{0x4002, 0x0f, 0x0e}}},
    {"atarifb4", 2, 0x0a, {{0x2001, 0}}, {{0x4002, 0x0f, 0x0a}}},
    {"soccer", 2, 0x0b, {{0x1001, 0}}, {{0x1802, 0x0f, 0x0b}}},
    {"soccer", 11, 0x5d, {}, {{0x1803, 0x7f, 0x5d}}},
    {"videopin", 1, 0x5a, {}, {{0x1800, 0xff, 0x5a}}},
    {"subs",
     0,
     0x1b,
     {},
     {{0x0060, 0x03, 0}, {0x0061, 0x03, 1}, {0x0062, 0x03, 2}, {0x0063, 0x03, 3}}},
    {"bsktball", 6, 0xa5, {}, {{0x0803, 0xff, 0xa5}}},
};

TEST(AtariBwPortsProbe, EachDipBankWhereItsHandlerReadsIt) { expect_switches(switch_boards); }

// --- The trackballs' multiplexers ---------------------------------------------------------------

// Puts a trackball's port at a position, and gives what the handlers then read of it.
u8 set_axis(int port, u8 position) {
    set_analog(port, position);
    return u8(input_port_read(port));
}

// An axis as the multiplexers keep it: the last position read, and the sign of the last move.
struct AxisModel {
    u8 last = 0;
    bool back = false;

    u8 read(u8 value) {
        if (value != last) back = bit(u8(value - last), 7);
        last = value;
        return value;
    }
};

constexpr u8 pair(u8 x, u8 y) { return u8(y << 4 | (x & 0x0f)); }

// Atari Football's two: control bit 5 set, 0x4000 reads player 1's pair (x from port 3, y from
// port 2) and 0x4002 player 2's (ports 5 and 4), y in the high nibble; clear, 0x4000 reads port 0
// with the signs of the last moves in bits 3-0 (player 1 x, y, player 2 x, y).
TEST(AtariBwPortsProbe, FootballsTrackballsThroughTheMultiplexer) {
    BoardRig board("atarifb");
    AxisModel p1x, p1y, p2x, p2y;
    const u8 moves[][4] = {
        {0x25, 0x13, 0x47, 0x36}, {0x22, 0x19, 0x40, 0x3a}, {0x04, 0xfa, 0x30, 0x3a}};
    for (const auto& move : moves) {
        SCOPED_TRACE(int(move[0]));
        const u8 x1 = set_axis(3, move[0]), y1 = set_axis(2, move[1]);
        const u8 x2 = set_axis(5, move[2]), y2 = set_axis(4, move[3]);
        board.write(0x2001, 0x20);
        EXPECT_EQ(board.read(0x4000), pair(p1x.read(x1), p1y.read(y1)));
        EXPECT_EQ(board.read(0x4002), pair(p2x.read(x2), p2y.read(y2)));
        board.write(0x2001, 0x00);
        const u8 signs = u8(p1x.back << 3 | p1y.back << 2 | p2x.back << 1 | p2y.back);
        EXPECT_EQ(board.read(0x4000), u8(input_port_read(0) | signs));
        EXPECT_EQ(board.read(0x4002), u8(input_port_read(1)));
    }
}

// The four-player boards (Football, Soccer): control bits 6-5 of 11 give players 1 and 3, 10
// players 2 and 4 (each x from the port after its y), 00 the eight signs at the first address
// (player 4 x, y, 2 x, y, 3 x, y, 1 x, y from bit 0) and port 2 at the second, 01 nothing first.
TEST(AtariBwPortsProbe, TheFourPlayerTrackballsThroughTheMultiplexer) {
    struct Board {
        const char* game;
        u32 control, first, second;
    } const boards[] = {{"atarifb4", 0x2001, 0x4000, 0x4002}, {"soccer", 0x1001, 0x1800, 0x1802}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        AxisModel axes[8];  // player 1 y, x, player 2 y, x, ...: ports 3 to 10
        u8 at[8];
        for (int n = 0; n < 8; ++n) at[n] = u8(0x20 + 16 * n);
        // Each axis moves down where its bit of the step's pattern is set, else up.
        for (const u8 downs : {u8(0x00), u8(0x5a), u8(0xa6)}) {
            SCOPED_TRACE(int(downs));
            for (int n = 0; n < 8; ++n) {
                at[n] = set_axis(3 + n, u8(at[n] + (bit(downs, unsigned(n)) ? -3 : 3)));
            }
            const auto player = [&](int p) {
                return pair(axes[2 * p + 1].read(at[2 * p + 1]), axes[2 * p].read(at[2 * p]));
            };
            board.write(b.control, 0x60);
            EXPECT_EQ(board.read(b.first), player(0));
            EXPECT_EQ(board.read(b.second), player(2));
            board.write(b.control, 0x40);
            EXPECT_EQ(board.read(b.first), player(1));
            EXPECT_EQ(board.read(b.second), player(3));
            board.write(b.control, 0x00);
            const int order[8] = {7, 6, 3, 2, 5, 4, 1, 0};  // the axes of bits 0-7
            u8 signs = 0;
            for (int n = 0; n < 8; ++n) signs |= u8(axes[order[n]].back << n);
            EXPECT_EQ(board.read(b.first), signs);
            EXPECT_EQ(board.read(b.second), u8(input_port_read(2)));
            board.write(b.control, 0x20);
            EXPECT_EQ(board.read(b.first), 0);
        }
    }
}

// Basketball's: every read of 0x0800 reads all four axes (ports 0-3: player 1 x, y, player 2 x,
// y); an x axis's sign bit is set by a move down, a y axis's by a move up (0x40, 0x80, 0x10,
// 0x20). LD1 and LD2 high give player 1's pair, LD2 low the starts ANDed with the buttons and the
// signs, LD1 low player 2's pair.
TEST(AtariBwPortsProbe, BasketballsTrackballsThroughTheMultiplexer) {
    BoardRig board("bsktball");
    u8 last[4] = {};
    bool sign[4] = {};
    const auto read_all = [&](const u8(&at)[4]) {
        for (int n = 0; n < 4; ++n) {
            if (at[n] == last[n]) continue;
            const bool down = at[n] < last[n] ? last[n] - at[n] <= 128 : at[n] - last[n] > 128;
            sign[n] = n % 2 == 0 ? down : !down;
            last[n] = at[n];
        }
    };
    const u8 moves[][4] = {
        {0x35, 0x46, 0x57, 0x68}, {0x30, 0x49, 0x5a, 0x60}, {0xf0, 0x10, 0x20, 0xe0}};
    for (const auto& move : moves) {
        SCOPED_TRACE(int(move[0]));
        u8 at[4];
        for (int n = 0; n < 4; ++n) at[n] = set_axis(n, move[n]);
        board.write(0x1029, 0);
        board.write(0x102b, 0);
        EXPECT_EQ(board.read(0x0800), pair(at[0], at[1]));
        read_all(at);
        board.write(0x1028, 0);
        EXPECT_EQ(board.read(0x0800), pair(at[2], at[3]));
        board.write(0x102a, 0);
        const u8 t = input_port_read(4) & 0x0f;
        const u8 signs = u8(sign[0] << 6 | sign[1] << 7 | sign[2] << 4 | sign[3] << 5);
        EXPECT_EQ(board.read(0x0800), u8((t & (t >> 2)) | signs));
    }
}

// Subs' reset clears each player's steering count and direction: a dial turned by 40 owes ten
// steps of 0xc0, and after a reset in mid-count the steering reads 0 again.
TEST(AtariBwBoardProbe, SubsResetClearsTheSteering) {
    BoardRig board("subs");
    const Hearing held;
    set_axis(3, 40);
    EXPECT_EQ(board.read(0x0004), 0x80);
    EXPECT_EQ(board.read(0x0005), 0x80);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0x0004), 0x00);
    EXPECT_EQ(board.read(0x0005), 0x00);
}

// The interrupts a frame: Subs' NMI four times while its self-test switch is off, Super
// Breakout's IRQ once, Atari Football's four.
const InterruptCount interrupt_counts[] = {
    {"subs", "34192.n2", 0x800, 0, 4},
    {"sbrkout", "033455.e1", 0x800, 0, 1},
    {"atarifb", "03302702.n1", 0x800, 0, 4},
};

TEST(AtariBwBoardProbe, EachBoardsInterruptsAFrame) { expect_interrupt_counts(interrupt_counts); }

// Atari Football's play names: a write at 0x2003 in the quarter before the vertical blank (the
// count of the frame's interrupts at 0) chooses name A, drawn at x 192 on, one in the quarter
// counting 2 name B at x 0, each 20 characters of the interface's font 6 pixels apart on the top
// line, blank past the name. A program whose interrupt writes 1, 2, 4, 8 in turn from the first
// of a frame writes 1 in the quarter after it (counting 2) and 4 after the third (counting 0):
// B is SWEEP and A is BOMB.
TEST(AtariBwVideoProbe, FootballsPlayNamesFromTheQuartersWrites) {
    std::vector<u8> program(0x800, 0xea);
    const auto put = [&](u32 address, std::initializer_list<u8> bytes) {
        std::ranges::copy(bytes, program.begin() + (address - 0xf800));
    };
    put(0xf800, {0xa2, 0x00, 0x58, 0x8d, 0x00, 0x50, 0x4c, 0x03, 0xf8});  // LDX #0; CLI; kick
    // LDA 0xf840,X; STA 0x2003; INX; TXA; AND #3; TAX; RTI
    put(0xf810, {0xbd, 0x40, 0xf8, 0x8d, 0x03, 0x20, 0xe8, 0x8a, 0x29, 0x03, 0xaa, 0x40});
    put(0xf840, {0x01, 0x02, 0x04, 0x08});
    put(0xfffa, {0x10, 0xf8, 0x00, 0xf8, 0x10, 0xf8});
    BoardRig board("atarifb", patterned_rom_with({{"03302702.n1", program}}));
    board.run_frames(3);
    board.draw();

    const GraphicsElement& font = *Machine->ui_font;
    const auto shows = [&](const std::string& name, int left) {
        for (int i = 0; i < 20; ++i) {
            const u8 c = i < int(name.size()) ? u8(name[size_t(i)]) : u8(' ');
            const std::span<const u8> glyph = font.pixels_of(c);
            for (int y = 0; y < font.height; ++y) {
                for (int x = 0; x < std::min(font.width, 6); ++x) {
                    const u8* const row = glyph.data() + y * font.row_stride;
                    const u8 pen = font.packed() ? packed_pixel(row, x) : row[x];
                    const int at = left + 6 * i + x;
                    if (at > Machine->visible_area.max_x) continue;
                    if (board.color_at(at, y) != font.colortable[pen]) return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(shows("BOMB", 192));
    EXPECT_TRUE(shows("SWEEP", 0));
    EXPECT_FALSE(shows("KEEPER", 0)) << "the check tells names apart";
}

}  // namespace
}  // namespace vesk
