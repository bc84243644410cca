// Looping: the tiles' and the sprites' pens pixel by pixel where they land, with each flip, the
// columns' colours and scrolls, the sprites' order, the PROM's colours, the DAC's bits, the sound
// command behind the PSG, the ports, the levels and the columns after a state load, worked out from
// the board's own description.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/element_probe.h"
#include "support/flip_sweep.h"
#include "support/hashed_rom.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "support/reset_probe.h"
#include "support/state_probe.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr u32 half = 0x1000 / 2;

// A byte a row, the leftmost pixel in bit 7; the pen's high bit from the region's first half. Tile
// 0x45: row 0 pens 3, 1 at pixels 0-1 and 2 at pixel 7, row 1's pixel 0 pen 1. Sprite 5 (32
// bytes: pixels 8-15 8 bytes on, rows 8-15 16 bytes on): pens 3, 1 at (0, 0), (1, 0), 2 at
// (8, 0), 1 at (0, 8).
RomFiller marked_elements() {
    return graphics_with({
        {REGION_TYPE_GFX1, 0x45 * 8, {0x81}},
        {REGION_TYPE_GFX1, half + 0x45 * 8, {0xc0, 0x80}},
        {REGION_TYPE_GFX1, 5 * 32, {0x80, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {REGION_TYPE_GFX1, half + 5 * 32, {0x40 | 0x80}},
        {REGION_TYPE_GFX1, half + 5 * 32 + 16, {0x80}},
    });
}

// Tile 163 (row 5, column 3) at (24, 40), its colour column 3's byte 7, its y scroll byte 6; a
// sprite at (byte 3, (240 - byte 0) & 0xff), its colour byte 2. A write of 0 to 0xb006 or 0xb007
// flips the screen in x or y: tiles turn round, sprites go to 240 - x or y = byte 0 with their
// flip turned.
TEST(LoopingProbe, TilesAndSpritesLandWithTheirPens) {
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<Dot> dots;
    } const cases[] = {
        {"a tile in colour 2",
         {{0x9000 + 163, 0x45}, {0x9807, 2}},
         {{24, 40, 11}, {25, 40, 9}, {26, 40, 8}, {31, 40, 10}, {24, 41, 9}}},
        {"its column scrolled up 4, the next column not",
         {{0x9000 + 163, 0x45}, {0x9000 + 164, 0x45}, {0x9807, 2}, {0x9809, 2}, {0x9806, 4}},
         {{24, 36, 11}, {24, 40, 8}, {32, 40, 11}, {32, 36, 8}}},
        {"the screen flipped in x",
         {{0x9000 + 163, 0x45}, {0x9807, 2}, {0xb006, 0}},
         {{231, 40, 11}, {230, 40, 9}, {224, 40, 10}}},
        {"the screen flipped in y",
         {{0x9000 + 163, 0x45}, {0x9807, 2}, {0xb007, 0}},
         {{24, 215, 11}, {24, 214, 9}}},
        {"a sprite in colour 3",
         {{0x9840, 180}, {0x9841, 0x05}, {0x9842, 3}, {0x9843, 100}},
         {{100, 60, 15}, {101, 60, 13}, {108, 60, 14}, {100, 68, 13}, {102, 60, 0}}},
        {"flipped in x",
         {{0x9840, 180}, {0x9841, 0x45}, {0x9842, 3}, {0x9843, 100}},
         {{115, 60, 15}, {114, 60, 13}}},
        {"flipped in y",
         {{0x9840, 180}, {0x9841, 0x85}, {0x9842, 3}, {0x9843, 100}},
         {{100, 75, 15}, {100, 67, 13}}},
        {"with the screen flipped in x",
         {{0x9840, 180}, {0x9841, 0x05}, {0x9842, 3}, {0x9843, 100}, {0xb006, 0}},
         {{155, 60, 15}, {154, 60, 13}}},
        {"with the screen flipped in x, 240 - 250 at -10: its first columns at the left edge",
         {{0x9840, 180}, {0x9841, 0x05}, {0x9842, 3}, {0x9843, 250}, {0xb006, 0}},
         {{5, 60, 15}, {4, 60, 13}, {253, 60, 0}}},
        {"with the screen flipped in y",
         {{0x9840, 180}, {0x9841, 0x05}, {0x9842, 3}, {0x9843, 100}, {0xb007, 0}},
         {{100, 195, 15}, {100, 187, 13}}},
        {"the later entry on top",
         {{0x9840, 180},
          {0x9841, 0x05},
          {0x9842, 3},
          {0x9843, 100},
          {0x9844, 180},
          {0x9845, 0x05},
          {0x9846, 4},
          {0x9847, 100}},
         {{100, 60, 19}}},
        {"the later entry on top, swapped",
         {{0x9840, 180},
          {0x9841, 0x05},
          {0x9842, 4},
          {0x9843, 100},
          {0x9844, 180},
          {0x9845, 0x05},
          {0x9846, 3},
          {0x9847, 100}},
         {{100, 60, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("looping", marked_elements());
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// Sprites at each edge, in each of their own flips: x bytes 250 (its first six columns at the
// right edge), 0, 240 and 245, and y bytes 230 (its last ten lines at the top of the shown lines
// 16-239) and 10 (its first ten at the bottom). Flipped in both axes, each shows at the mirror of
// its upright place: the one at the right edge as its first six columns turned at the left edge.
TEST(LoopingProbe, ASpriteAtEachEdgeShowsItsPartAtTheMirroredEdge) {
    const u8 entries[][4] = {
        {180, 0x05, 3, 250}, {120, 0x46, 4, 250}, {100, 0x07, 5, 0},  {60, 0x88, 6, 240},
        {150, 0xc9, 7, 245}, {230, 0x0a, 1, 100}, {10, 0x8b, 2, 140},
    };
    const auto draw = [&](bool flipped) {
        BoardRig board("looping", distinct_graphics());
        for (u32 n = 0; n < std::size(entries); ++n) {
            for (u32 k = 0; k < 4; ++k) board.write(0x9840 + 4 * n + k, entries[n][k]);
        }
        board.write(0xb006, !flipped);
        board.write(0xb007, !flipped);
        return picture_of(board);
    };
    expect_half_turn(draw(false), draw(true), "sprites at the edges");
}

// A column's colour byte redraws its tiles; after a state load the columns show as saved.
TEST(LoopingProbe, AColumnsColourRedrawsItAndALoadShowsIt) {
    BoardRig board("looping", marked_elements());
    board.write(0x9000 + 163, 0x45);
    board.draw();
    board.write(0x9807, 6);
    board.draw();
    EXPECT_EQ(board.color_at(24, 40), 27u);
    expect_a_load_to_show_the_saved_writes(
        board, [&] { board.write(0x9807, 2); }, [&] { board.write(0x9807, 5); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(24, 40), board.color_at(25, 40)};
        });
}

// Red 0x21, 0x47, 0x97 from bits 0-2, green the same from bits 3-5, blue 0x4f and 0xa8 from 6-7.
TEST(LoopingProbe, ThePromsColours) {
    constexpr u8 prom[] = {0x00, 0x29, 0xcd, 0x1f, 0xc0, 0x07};
    BoardRig board("looping", numbered_regions({REGION_TYPE_PROMS}, [&](u32 offset) {
                       return offset < std::size(prom) ? prom[offset] : u8(0);
                   }));
    const Rgb expected[] = {{0, 0, 0},       {0x21, 0xb8, 0}, {0xb8, 0x21, 0xf7},
                            {0xff, 0x68, 0}, {0, 0, 0xf7},    {0xff, 0, 0}};
    for (u32 color = 0; color < std::size(expected); ++color) {
        EXPECT_EQ(palette_get_color(color), expected[color]) << color;
    }
}

// The DAC's level is (bit 2 x 128 + bit 3 x 64) x bit 7, each bit the CRU output written
// inverted.
TEST(LoopingProbe, TheDacsBitsAndTheSoundCommand) {
    BoardRig board("looping");
    for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    const auto level_of = [&](u8 two, u8 three, u8 seven) {
        board.out(0x002, two, sound_cpu);
        board.out(0x003, three, sound_cpu);
        board.out(0x001, 0, sound_cpu);  // latched, but no part of the level
        board.out(0x007, seven, sound_cpu);
        return level_heard(board);
    };
    const double silent = level_of(1, 1, 0);
    const double quarter = level_of(1, 0, 0) - silent;
    EXPECT_NE(quarter, 0.0);
    EXPECT_NEAR(level_of(0, 1, 0) - silent, 2 * quarter, std::abs(quarter) / 8) << "128";
    EXPECT_NEAR(level_of(0, 0, 0) - silent, 3 * quarter, std::abs(quarter) / 8) << "192";
    EXPECT_NEAR(level_of(0, 0, 1) - silent, 0, std::abs(quarter) / 8) << "output 7 silences it";
    fake_host.keep_samples = false;
    for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, false, SUSPEND_REASON_DISABLE);

    board.write(0xf801, 0x5a);
    board.run_frames(1);
    board.write(0x3c00, 14, sound_cpu);
    EXPECT_EQ(board.read(0x3c00, sound_cpu), 0x5a) << "the PSG's port A reads the command";
    expect_channel_levels({{{"AY-8910 #0", 20}, {"TMS5220", 50}, {"DAC #0", 30}}});
}

TEST(LoopingProbe, EachPortReadsWhereTheProgramLooks) {
    for (const char* game : {"looping", "skybump"}) {
        expect_port_reads(game, {{0xf800, 0}, {0xf801, 1}, {0xf802, 2}});
    }
}

// A program's words as a big-endian CPU reads them.
std::vector<u8> big_endian(std::initializer_list<u16> words) {
    std::vector<u8> bytes;
    for (const u16 word : words) {
        bytes.push_back(u8(word >> 8));
        bytes.push_back(u8(word));
    }
    return bytes;
}

// A sound command raises the sound CPU's interrupt with code 4 on its pins, level 2 of the
// TMS9980A (vector 0x0008), held until CRU output 0x000 is written 0. The sound program opens
// levels 1-4; its level 2 handler counts at 0x3900 and writes output 0x000 (SBZ to clear it, or
// SBO to leave it held), its level 4 handler counts at 0x3902.
TEST(LoopingProbe, ASoundCommandInterruptsTheSoundCpuUntilAcknowledged) {
    for (const bool acknowledged : {true, false}) {
        SCOPED_TRACE(acknowledged ? "acknowledged" : "left held");
        const u16 write_0 = acknowledged ? 0x1e00 : 0x1d00;
        BoardRig board(
            "looping",
            program_of(REGION_TYPE_CPU2,
                       {{0x0000, big_endian({0x3800, 0x0100})},
                        {0x0008, big_endian({0x3820, 0x0200})},
                        {0x0010, big_endian({0x3840, 0x0220})},
                        {0x0100, big_endian({0x0300, 0x0004, 0x10ff})},  // LIMI 4; JMP $
                        // INC @>3900; LI R12,0; SBZ/SBO 0; RTWP
                        {0x0200, big_endian({0x05a0, 0x3900, 0x020c, 0x0000, write_0, 0x0380})},
                        {0x0220, big_endian({0x05a0, 0x3902, 0x0380})}}));  // INC; RTWP
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const auto count_at = [&](u32 at) {
            return board.read(at, sound_cpu) << 8 | board.read(at + 1, sound_cpu);
        };
        board.run_frames(2);
        EXPECT_EQ(count_at(0x3900), 0) << "no command yet";
        for (const u8 command : {0x11, 0x22, 0x33}) {
            board.write(0xf801, command);
            board.run_frames(1);
        }
        if (acknowledged) {
            EXPECT_EQ(count_at(0x3900), 3) << "one a command";
        } else {
            EXPECT_GT(count_at(0x3900), 30) << "held, taken again and again";
        }
        EXPECT_EQ(count_at(0x3902), 0) << "nothing at level 4";
    }
}

// The main program's bytes as the ROMs hold them: each byte's bits in the opposite order.
std::vector<u8> as_stored(std::initializer_list<u16> words) {
    std::vector<u8> bytes;
    for (const u16 word : words) {
        for (const u8 byte : {u8(word >> 8), u8(word)}) {
            u8 reversed = 0;
            for (int b = 0; b < 8; ++b) reversed |= u8(bit(byte, b) << (7 - b));
            bytes.push_back(reversed);
        }
    }
    return bytes;
}

// The frame's level 4 interrupt is held until CRU output 0x406 is written 0. The program here
// opens level 4 and, in its handler, counts at 0xe100 and writes output 0x406 (SBZ to clear it,
// or SBO to leave it held).
TEST(LoopingProbe, TheFramesLevel4InterruptIsHeldUntilAcknowledged) {
    for (const bool acknowledged : {true, false}) {
        const u16 write_406 = acknowledged ? 0x1e00 : 0x1d00;
        BoardRig board(
            "looping",
            program_of(REGION_TYPE_CPU1,
                       {{0x0000, as_stored({0xe000, 0x0100})},
                        {0x0010, as_stored({0xe020, 0x0200})},
                        {0x0100, as_stored({0x0300, 0x0004, 0x10ff})},  // LIMI 4; JMP $
                        // INC @>E100; LI R12,>080C; SBZ/SBO 0; RTWP
                        {0x0200, as_stored({0x05a0, 0xe100, 0x020c, 0x080c, write_406, 0x0380})}}));
        const auto taken = [&] { return board.read(0xe100) << 8 | board.read(0xe101); };
        board.run_frames(1);
        const int before = taken();
        board.run_frames(3);
        if (acknowledged) {
            EXPECT_EQ(taken() - before, 3) << "one a frame";
        } else {
            EXPECT_GT(taken() - before, 30) << "held, taken again and again";
        }
    }
}

// Looping and Space Force with their video RAM, scrolls and sprites in noise: drawn upright and
// then flipped by the flip latches, each flipping when its bit 0 is clear, the flipped screen shows
// the upright picture turned half round; after a machine reset the picture is what the memory
// holds.
TEST(LoopingProbe, TheFlippedScreenTurnsTheWholePictureAndAResetKeepsItsMemory) {
    const FlipSweep sweeps[] = {
        {"Looping",
         "looping",
         1,
         {},
         [](BoardRig& b, bool on) {
             b.write(0xb006, !on);
             b.write(0xb007, !on);
         }},
        {"Space Force", "spcforce", 2, {}, flip_byte(0x700b, 0x01, 0, false)},
    };
    for (const FlipSweep& sweep : sweeps) expect_flip_sweep(sweep);
    expect_reset_keeps_caches({"looping", 1});
    expect_reset_keeps_caches({"spcforce", 2});
}

}  // namespace
}  // namespace vesk
