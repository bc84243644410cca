// The FM chips' arithmetic at its edges: an envelope at both ends of its attenuation, a total level
// with key scaling or amplitude modulation past the last audible step, a negative detune on the
// lowest notes, the channels of the second register bank, the channels' sum at the edges of sixteen
// bits, the vibrato's step at the ends of the LFO, the YM2413's drums at the ends of their levels
// and noise, the OPL's drums at their weights, and the sample units of the YM2608, the YM2610 and
// the Y8950 summed with the FM channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/fm/ym2413.h"
#include "audio/fm/ym2608.h"
#include "audio/fm/ym2610.h"
#include "audio/fm/ym2612.h"
#include "audio/fm/ym3812.h"
#include "audio/sound_system.h"
#include "core/state_image.h"
#include "support/fm_notes.h"
#include "support/sound_machine.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

constexpr int ntsc = 3579545;
constexpr int rom = REGION_TYPE_SOUND1;
constexpr int both_sides = stereo_levels(100, 100);

constexpr YM2151Interface ym2151{1, ntsc, {both_sides}, {}};
constexpr YM2203Interface ym2203{.baseclock = 4000000, .mixing_level = {level_pair(50, 100)}};
constexpr YM3812Interface ym3812{.baseclock = ntsc, .mixing_level = {100}};
constexpr Y8950Interface y8950{.baseclock = ntsc, .mixing_level = {100}, .delta_t_region = {rom}};
constexpr YM2413Interface ym2413{1, ntsc, {100}};
constexpr YM2612Interface ym2612{1, 8000000, {100}};
constexpr YM2608Interface ym2608{.baseclock = 8000000,
                                 .mixing_level = {50},
                                 .adpcm_region = {rom},
                                 .fm_mixing_level = {both_sides}};
template <typename Interface>
constexpr Interface opnb{.baseclock = 8000000,
                         .mixing_level = {50},
                         .delta_t_region = {rom},
                         .adpcm_a_region = {rom},
                         .fm_mixing_level = {both_sides}};

struct Write {
    u32 reg;
    u8 data;
};

void write_all(FmWrite write, const std::vector<Write>& writes) {
    for (const Write& one : writes) fm_register(write, one.reg, one.data);
}

// A fresh chip, its registers written at the start, and what it plays on its left.
template <typename Interface>
Waveform play(const Interface& interface, FmWrite write, const std::vector<Write>& writes,
              double seconds) {
    SoundMachine machine(interface);
    machine.add_region(rom, 0x1000);
    machine.make_stereo();
    machine.start();
    write_all(write, writes);
    return machine.record(seconds).left;
}

std::vector<Write> joined(std::vector<Write> first, const std::vector<Write>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The sizes of the first `count` samples from the first one heard on.
std::vector<int> first_heard(const Waveform& wave, size_t count) {
    std::vector<int> sizes;
    for (const i16 sample : wave.samples) {
        if (sample == 0 && sizes.empty()) continue;
        if (sizes.size() == count) break;
        sizes.push_back(std::abs(sample));
    }
    return sizes;
}

// The YM2151's noise takes the place of channel 8's last operator at a size of 2 x (1023 - level),
// its sign from the noise, so that each sample shows the operator's level itself: the envelope's
// attenuation, plus the total level and the amplitude modulation. The attack is the chip's step of
// a sixteenth of the attenuation plus one per whole step of the rate's increment: at rate 60 (AR
// 30 without key scaling, 3,579,545 / 44,100 / 12 x 2^15 = 221,644 a sample, 3.38 whole steps),
// 1023 -> 842 -> 692 -> 533 -> 437 -> 359 -> 275 -> 224 -> 170.
TEST(Ym2151Edges, TheLastOperatorsLevelStopsAtEachEndOfItsAttenuation) {
    const std::vector<Write> base = {{0x0f, 0x9f},  // noise on
                                     {0x27, 0xc7},  // both sides, every operator to the output
                                     {0x2f, 0x00},  // key code 0
                                     {0x7f, 0x00}, {0x9f, 31}, {0xbf, 0}, {0xdf, 0}, {0xff, 0x0f}};
    const struct {
        const char* name;
        std::vector<Write> writes;
        std::vector<int> first;
        int steady;  // every sample, once the envelope has settled
    } rows[] = {
        {"AR 31: at the loudest from the first sample", {}, {2046, 2046}, 2046},
        {"AR 30 at key code 0 without key scaling: the attack's steps down to 0",
         {{0x9f, 30}},
         {362, 662, 980, 1172, 1328, 1496, 1598, 1706},
         2046},
        {"AR 30 with key scaling 3 at key code 0x4a (30 x 2 + 32 + 18 >= 94): at once",
         {{0x9f, 0xc0 | 30}, {0x2f, 0x4a}},
         {2046, 2046},
         2046},
        {"AR 0: never heard", {{0x9f, 0}}, {}, 0},
        {"TL 64: 512 down", {{0x7f, 64}}, {1022}, 1022},
        {"TL 127: 1016 down, the last steps but one", {{0x7f, 127}}, {14}, 14},
        {"D1R 31 to D1L 15: held at 992", {{0xbf, 31}, {0xff, 0xff}}, {2046}, 62},
        {"D1L 15 under TL 127: 2008 down, silent and not wrapped",
         {{0xbf, 31}, {0xff, 0xff}, {0x7f, 127}},
         {14},
         0},
        {"D2R 31 from D1L 0: to the silent end, and no further", {{0xdf, 31}}, {2046}, 0},
        {"AMS 3 at AMD 127 on the square's top (253 x 4) under TL 5: past the top, silent",
         {{0x01, 0x02}, {0x1b, 0x01}, {0x19, 0x7f}, {0x3f, 0x03}, {0xbf, 0x80}, {0x7f, 5}},
         {1966, 0},
         0},
        {"AMS 2 at AMD 127 (253 x 2) under TL 5: 546 down",
         {{0x01, 0x02}, {0x1b, 0x01}, {0x19, 0x7f}, {0x3f, 0x02}, {0xbf, 0x80}, {0x7f, 5}},
         {1966, 954},
         954},
    };
    for (const auto& row : rows) {
        const Waveform heard =
            play(ym2151, YM2151_write, joined(joined(base, row.writes), {{0x08, 0x47}}), 0.1);
        EXPECT_EQ(first_heard(heard, row.first.size()), row.first) << row.name;
        const Waveform settled = heard.between(0.05, 0.1);
        EXPECT_EQ(settled.highest(), row.steady) << row.name;
        EXPECT_EQ(settled.lowest(), -row.steady) << row.name;
    }
}

// The LFO's counter and its position's wrap, seen sample by sample through channel 8's noise: with
// AMS 1 the level is the LFO's amplitude value itself, AMD 127 x (255 - position) / 128 on the saw,
// taking effect a sample after each LFO step. The chip's LFO, worked on its own: the clock goes up
// by 3,579,545 x 16 / 44,100 = 1,298 a sample and, past its period (1024 << (18 - rate / 16)),
// drops by one period and moves the position on by whole sixteenths (16 + rate % 16 each), modulo
// 256.
std::vector<int> saw_lfo_heard(u8 rate, size_t samples) {
    const u32 period = 1024u << (18 - rate / 16);
    u32 clock = 0, position = 0, fraction = 0, level = 0;
    std::vector<int> heard;
    for (size_t n = 0; n < samples; ++n) {
        heard.push_back(2 * (1023 - int(level)));
        if ((clock += 1298) >= period) {
            clock -= period;
            position = (position + ((fraction + 16 + rate % 16) >> 4)) & 255;
            fraction = (fraction + 16 + rate % 16) & 15;
        }
        level = 127 * (255 - position) / 128;
    }
    return heard;
}

TEST(Ym2151Edges, TheLfosPositionWrapsAtItsEighthBitAtTheRateItsRegisterGives) {
    const std::vector<Write> base = {{0x0f, 0x9f}, {0x27, 0xc7}, {0x2f, 0x00}, {0x7f, 0x00},
                                     {0x9f, 31},   {0xbf, 0x80}, {0xdf, 0},    {0xff, 0x0f},
                                     {0x3f, 0x01}, {0x19, 0x7f}, {0x1b, 0x00}};
    for (const u8 rate : {0xc0, 0xe7, 0xff}) {
        const Waveform heard =
            play(ym2151, YM2151_write, joined(base, {{0x18, rate}, {0x08, 0x47}}), 0.7);
        const std::vector<int> expected = saw_lfo_heard(rate, heard.samples.size());
        size_t first_other = 0;
        while (first_other < expected.size() &&
               std::abs(heard.samples[first_other]) == expected[first_other]) {
            ++first_other;
        }
        EXPECT_EQ(first_other, expected.size()) << "rate " << int(rate) << ": the first sample "
                                                << "that differs, of " << expected.size();
    }
}

// The deepest vibrato with the LFO held at the square's top (p = 128, PMD 127: 127): the key
// index 768 + 64 x (0x4a - 18) = 4352 moves by 127 >> 1 = 63 at PMS 5, 127 << 1 = 254 at PMS 6 and
// 127 << 2 = 508 at PMS 7, and the note sounds at the phase step of the table's entry there,
// (trunc(step x 3,579,545 / 64 / 44,100 x 64) with its low six bits cleared) << (octave - 2),
// times 44,100 / 2^26: entry 512 of octave 4 (2062) 439.9 Hz, entry 575 (2181) 465.3 Hz, entry
// 766 (2590) 552.5 Hz, entry 252 of octave 5 (1630) 695.5 Hz.
TEST(Ym2151Edges, TheDeepestVibratoMovesTheKeyIndexByItsSensitivitysShift) {
    const struct {
        u8 sensitivity;
        double pitch;
    } rows[] = {{0, 439.9}, {5, 465.3}, {6, 552.5}, {7, 695.5}};
    for (const auto& row : rows) {
        SoundMachine machine(ym2151);
        machine.make_stereo();
        machine.start();
        opm_note(YM2151_write, 0, 3);
        for (const Write& one : std::vector<Write>{
                 {0x01, 0x02}, {0x1b, 0x01}, {0x19, 0xff}, {0x38, u8(row.sensitivity << 4)}}) {
            fm_register(YM2151_write, one.reg, one.data);
        }
        EXPECT_NEAR(machine.record(0.5).left.between(0.1, 0.5).pitch(), row.pitch, 1)
            << "PMS " << int(row.sensitivity);
    }
}

// One sine operator, the last of channel 1, at 424 Hz (F-number 1000 at block 4), at its loudest
// from the first sample, not yet keyed.
const std::vector<Write> opn_sine = {{0xb0, 0x07},        {0xa4, 4 << 3 | 1000 >> 8},
                                     {0xa0, 1000 & 0xff}, {0x3c, 0x01},
                                     {0x4c, 0},           {0x5c, 31},
                                     {0x6c, 0},           {0x7c, 0},
                                     {0x8c, 0x0f}};

// One sine operator, the last of channel 1, sounding 424 Hz: its loudest sample is the level
// table's entry for its attenuation a (in 256ths of 6 dB), 8,168 x 2^-(a mod 64) / 64 rounded as
// the table rounds, an octave less for each 64 whole: 8168 at 0, 31 at 512, 1 at 824, 63 at 448;
// from 832 on nothing. The SSG-type envelope runs at once (AR 31) and fast (D1R and D2R 31, each
// whole step counted four times) down to the silent end: with the hold bit it stays there, and
// with the alternate bit it is turned over there first, so that it holds at the loudest end of its
// envelope; the attack bit turns it over from the start. Turned over or not, the total level is
// added after: held turned over at TL 32 the operator sounds 256 down (8168 >> 4 = 510), at TL
// 103 824 down (1), and from TL 104 not at all.
std::vector<Write> ssg_cycle(u8 total_level, u8 ssg) {
    return {{0x4c, total_level}, {0x6c, 31}, {0x7c, 31}, {0x8c, 0xff}, {0x9c, ssg}};
}

TEST(OpnEdges, TheLastOperatorsLevelStopsAtEachEndOfItsAttenuation) {
    const struct {
        const char* name;
        std::vector<Write> writes;
        int loudest;
    } rows[] = {
        {"TL 0", {}, 8168},
        {"TL 64: 512 down", {{0x4c, 64}}, 31},
        {"TL 103: 824 down, the last audible step", {{0x4c, 103}}, 1},
        {"TL 104: 832 down, silent", {{0x4c, 104}}, 0},
        {"D1R 31 to SL 14: held at 448", {{0x6c, 31}, {0x8c, 0xef}}, 63},
        {"D1R 31 to SL 15: held at 992, silent", {{0x6c, 31}, {0x8c, 0xff}}, 0},
        {"D1R 31 to SL 15, D2R 31: to the silent end", {{0x6c, 31}, {0x7c, 31}, {0x8c, 0xff}}, 0},
        {"AR 0: never heard", {{0x5c, 0}}, 0},
        {"SSG hold: held at the silent end", ssg_cycle(0, 0x09), 0},
        {"SSG hold and alternate: held turned over, at the loudest", ssg_cycle(0, 0x0b), 8168},
        {"SSG hold and alternate under TL 32: held turned over, 256 down", ssg_cycle(32, 0x0b),
         510},
        {"SSG attack and hold under TL 32: turned over from the start, held so",
         ssg_cycle(32, 0x0d), 510},
        {"SSG attack, alternate and hold under TL 32: turned back at the hold, silent",
         ssg_cycle(32, 0x0f), 0},
        {"SSG hold and alternate under TL 103: 824 down", ssg_cycle(103, 0x0b), 1},
        {"SSG hold and alternate under TL 104: 832 down, silent", ssg_cycle(104, 0x0b), 0},
    };
    for (const auto& row : rows) {
        const Waveform heard =
            play(ym2203, YM2203_write, joined(joined(opn_sine, row.writes), {{0x28, 0x80}}), 0.1);
        const Waveform settled = heard.between(0.05, 0.1);
        EXPECT_EQ(settled.highest(), row.loudest) << row.name;
        EXPECT_EQ(settled.lowest(), -row.loudest) << row.name;
    }
}

// F-number 1626 at block 7 with multiple 2 steps the phase 256.05 table places a sample, so that
// samples 1, 5, 9 ... land on the sine's top, where the level table gives the attenuation itself:
// 4 at 692, 415 at 275, 2402 at 113, 5240 at 41, 7096 at 13, 8168 at 0. Its note code is 31
// (block 7, F-number bits 10-7 of 12): without key scaling the rate key is 3, with key scaling 1
// it is 7. Rate 90 + 3 = 93 steps by 4 MHz / 72 / 44,100 x 2^15 / 12,288 x 65,536 = 220,159 a
// sample, the attack's sixteenth and one for each whole step: 1023 -> 842 -> 692 -> 533 -> 437 ->
// 359 -> 275 ... 0 at sample 21. From 94 on the attack is done at the first sample.
TEST(OpnEdges, TheAttackIsAtOnceFromItsRatePlusKeyScalingOf94) {
    const struct {
        const char* name;
        u8 attack;              // register 0x5c
        std::vector<int> tops;  // samples 1, 5, 9, 13, 17 and 21
    } rows[] = {
        {"AR 29 without key scaling: 93, the attack's steps", 29, {4, 415, 2402, 5240, 7096, 8168}},
        {"AR 29 with key scaling 1: 97, at once", 0x40 | 29, {8168, 8168, 8168, 8168, 8168, 8168}},
        {"AR 30 without key scaling: 95, at once", 30, {8168, 8168, 8168, 8168, 8168, 8168}},
    };
    for (const auto& row : rows) {
        const Waveform heard = play(ym2203, YM2203_write,
                                    {{0xb0, 0x07},
                                     {0xa4, 7 << 3 | 1626 >> 8},
                                     {0xa0, 1626 & 0xff},
                                     {0x3c, 0x02},
                                     {0x5c, row.attack},
                                     {0x8c, 0x0f},
                                     {0x28, 0x80}},
                                    0.02);
        std::vector<int> tops;
        for (const size_t n : {1, 5, 9, 13, 17, 21}) tops.push_back(heard.samples.at(n));
        EXPECT_EQ(tops, row.tops) << row.name;
    }
}

// The slowest LFO (3.98 Hz: 307,691.46 x 1.26 = 387,618 a sample, the triangle's index the top
// nine bits) under the deepest vibrato: F-number 1000 at block 6 steps 2,579,994 a sample, 1695.4
// Hz, and each sample adds q x step / 1024 more, q = (triangle - 32,768) x depth / 65,536. The
// counter starts at 0, the triangle's foot (q = -51 at depth 102, -25 at 51), and the top comes
// half a period, 5,540 samples, on: over the first 10 ms the chip's steps average 1618.1 Hz at PMS
// 7 and 1657.2 at PMS 6, over the 10 ms about the top 1775.8 and 1735.1.
TEST(OpnEdges, TheDeepestVibratoSwingsThePitchByItsDepth) {
    const struct {
        u8 sensitivity;
        double at_the_foot, at_the_top;
    } rows[] = {{0, 1695.4, 1695.4}, {6, 1657.2, 1735.1}, {7, 1618.1, 1775.8}};
    const double top = 5540.0 / 44100;
    for (const auto& row : rows) {
        const Waveform heard = play(ym2608, YM2608_write,
                                    {{0x22, 0x08},
                                     {0xb4, u8(0xc0 | row.sensitivity)},
                                     {0xb0, 0x07},
                                     {0xa4, 6 << 3 | 1000 >> 8},
                                     {0xa0, 1000 & 0xff},
                                     {0x3c, 0x01},
                                     {0x5c, 31},
                                     {0x8c, 0x0f},
                                     {0x28, 0x80}},
                                    0.2);
        EXPECT_NEAR(heard.between(0, 0.01).pitch(), row.at_the_foot, 8)
            << "PMS " << int(row.sensitivity);
        EXPECT_NEAR(heard.between(top - 0.005, top + 0.005).pitch(), row.at_the_top, 8)
            << "PMS " << int(row.sensitivity);
    }
}

// F-number 1 at block 0 steps 40 a sample (4 MHz / 72 / 44,100 x 4,096 = 5,159, >> 7), and detune
// 3 at key code 0 adds 2 x 1.26 x 64 = 161: with multiple 15, detune 3 moves the phase on by
// (40 + 161) x 15 = 3,015 a sample, detune 4 (the negative of 0) by 600, and detune 7 by
// (40 - 161) x 15 = -1,815, the phase running backwards through the sine's lower half first: a
// period of 2^26 / 1,815 samples, 0.84 s, its first half below zero.
TEST(OpnEdges, ANegativeDetuneOnTheLowestNoteRunsThePhaseBackwards) {
    const struct {
        const char* name;
        u8 detune;
        int sign;     // of every sample from 10 ms to 0.24 s, within the first half period
        int loudest;  // reached there, or 0 where the top comes later
    } rows[] = {
        {"detune 3: forwards, the upper half first", 3, 1, 8168},
        {"detune 4: the step alone, forwards", 4, 1, 0},
        {"detune 7: backwards, the lower half first", 7, -1, -8168},
    };
    for (const auto& row : rows) {
        const Waveform heard = play(ym2203, YM2203_write,
                                    {{0xb0, 0x07},
                                     {0xa4, 0},
                                     {0xa0, 1},
                                     {0x3c, u8(row.detune << 4 | 15)},
                                     {0x5c, 31},
                                     {0x8c, 0x0f},
                                     {0x28, 0x80}},
                                    0.25);
        const Waveform first_half = heard.between(0.01, 0.24);
        const bool one_sign = std::ranges::all_of(
            first_half.samples, [&](int sample) { return sample * row.sign > 0; });
        EXPECT_TRUE(one_sign) << row.name;
        if (row.loudest > 0) {
            EXPECT_EQ(first_half.highest(), row.loudest) << row.name;
        }
        if (row.loudest < 0) {
            EXPECT_EQ(first_half.lowest(), row.loudest) << row.name;
        }
    }
}

// One carrier of channel 1 at 440 Hz, with its modulator added (an attack rate of 0 leaves it at
// the attack curve's start, 4088, and its total level of 63 puts it past the last audible step):
// the carrier's loudest sample is 67,108,863 / 10^(a x 0.0234375 / 20) >> 13 for its attenuation a
// (in 4,096ths of 96 dB): 8191 at 0, 4105 at 256, 2057 at 512, 516 at 1024. The key level of
// F-number 960 at block 4 is 1792 less three blocks' 256, 1024, shifted right by 3 - KSL; from
// 4,095 on nothing.
TEST(OplEdges, TheCarriersLevelStopsAtEachEndOfItsAttenuation) {
    const struct {
        const char* name;
        std::vector<Write> writes;
        u32 fnum;
        u8 block;
        int loudest;
    } rows[] = {
        {"TL 0", {}, 580, 4, 8191},
        {"TL 32: 1024 down", {{0x43, 32}}, 580, 4, 516},
        {"KSL 3 at F-number 960, block 4: 1024 down", {{0x43, 0xc0}}, 960, 4, 516},
        {"KSL 2 there: 512 down", {{0x43, 0x80}}, 960, 4, 2057},
        {"KSL 1 there: 256 down", {{0x43, 0x40}}, 960, 4, 4105},
        {"KSL 3 at block 0: no key level", {{0x43, 0xc0}}, 960, 0, 8191},
        {"TL 63 and KSL 3 at F-number 1023, block 7, decayed to SL 3: 4192 down, silent",
         {{0x43, 0xff}, {0x63, 0xff}, {0x83, 0x3f}},
         1023,
         7,
         0},
        {"DR 15 to SL 4: held at 512", {{0x63, 0xff}, {0x83, 0x4f}}, 580, 4, 2057},
        {"AR 0: never heard", {{0x63, 0x00}}, 580, 4, 0},
    };
    const std::vector<Write> base = {{0x20, 0x01}, {0x23, 0x21}, {0x40, 0x3f}, {0x43, 0},
                                     {0x63, 0xf0}, {0x83, 0x0f}, {0xc0, 0x01}, {0x60, 0x00}};
    for (const auto& row : rows) {
        const std::vector<Write> note = {{0xa0, u8(row.fnum)},
                                         {0xb0, u8(0x20 | row.block << 2 | row.fnum >> 8)}};
        const Waveform heard =
            play(ym3812, YM3812_write, joined(joined(base, row.writes), note), 0.1);
        const Waveform settled = heard.between(0.05, 0.1);
        EXPECT_EQ(settled.highest(), row.loudest) << row.name;
    }
}

// F-number 908 at block 7 with multiple 2 (4 in halves) steps the phase 511.8 table places a
// sample, and the carrier's phase moves before it is heard, so that samples 0, 4, 8 ... land on
// the sine's top, where the linear table gives the attenuation itself: 13 at 2383, 125 at 1548,
// 5150 at 172, 8104 at 4, 8125 at 3, 8191 at 0. The note code is 15 (block 7, F-number bit 9). AR
// 14 without key-rate scaling is rate index 56 + 15 / 4 = 59, 1.13 x 1.75 x 2^13 x 2^28 / 141,280
// = 30,707,462 a sample up the attack curve ((4095 - counter) / 4096)^8 x 4096: 1548 at sample
// 0, 4 at sample 4, 0 from sample 8 on. With the scaling it is index 56 + 15 = 71, which like
// every index from 60 on steps 0xfffffff: the curve's top at once. A key-on in the write that sets
// the block keys the slot before the new note's rates are worked out, and the attack keeps the
// step it was keyed with, that of the note code of the F-number's low byte alone (0): index 56,
// 17,547,121 a sample.
TEST(OplEdges, TheAttackIsAtOnceFromARateIndexOf60) {
    const struct {
        const char* name;
        u8 carrier;             // register 0x23
        bool block_first;       // the block written before the key
        std::vector<int> tops;  // samples 0, 4, 8 and 12
    } rows[] = {
        {"AR 14 without key-rate scaling: index 59", 0x22, true, {125, 8104, 8191, 8191}},
        {"AR 14 with key-rate scaling: index 71, at once", 0x32, true, {8191, 8191, 8191, 8191}},
        {"AR 14 with key-rate scaling, keyed in the block's write: index 56",
         0x32,
         false,
         {13, 5150, 8125, 8191}},
    };
    for (const auto& row : rows) {
        std::vector<Write> writes = {{0x20, 0x01}, {0x23, row.carrier}, {0x40, 0x3f},
                                     {0x43, 0},    {0x63, 0xe0},        {0x83, 0x0f},
                                     {0xc0, 0x01}, {0x60, 0x00},        {0xa0, 908 & 0xff}};
        if (row.block_first) writes.push_back({0xb0, 7 << 2 | 908 >> 8});
        writes.push_back({0xb0, 0x20 | 7 << 2 | 908 >> 8});
        const Waveform heard = play(ym3812, YM3812_write, writes, 0.02);
        std::vector<int> tops;
        for (const size_t n : {0, 4, 8, 12}) tops.push_back(heard.samples.at(n));
        EXPECT_EQ(tops, row.tops) << row.name;
    }
}

// A release rate of 0 takes the release table's entry at the rate key alone: with key-rate scaling
// the rate key is the note code, block x 2 + F-number bit 9. At block 2 (4) that is 4 x 1.13 x
// 2^28 / 1,956,000 / 4 = 154 a sample, 93 to 103 of the 4,096 steps down from 0.9 s to 1 s after
// the key-off (8191 down to 6373 and 6202); at block 1 (2) it is 0, and the note holds. The
// modulator, keyed off at the start of its curve, jumps to the loudest and sounds at its total
// level of 63: it only moves the carrier's phase.
TEST(OplEdges, AReleaseRateOf0ReleasesFromARateKeyOf4) {
    const struct {
        const char* name;
        u8 block;
        int loudest_at_least, loudest_at_most;
    } rows[] = {
        {"block 2: rate key 4, releasing", 2, 6202, 6373},
        {"block 1: rate key 2, held", 1, 8191, 8191},
    };
    for (const auto& row : rows) {
        SoundMachine machine(ym3812);
        machine.start();
        for (const Write& one : std::vector<Write>{{0x20, 0x01},
                                                   {0x23, 0x31},
                                                   {0x40, 0x3f},
                                                   {0x43, 0},
                                                   {0x63, 0xf0},
                                                   {0x83, 0x00},
                                                   {0xc0, 0x00},
                                                   {0x60, 0x00},
                                                   {0xa0, 500 & 0xff},
                                                   {0xb0, u8(0x20 | row.block << 2 | 500 >> 8)}}) {
            fm_register(YM3812_write, one.reg, one.data);
        }
        machine.record(0.1);
        fm_register(YM3812_write, 0xb0, u8(row.block << 2 | 500 >> 8));
        const int loudest = machine.record(1).left.between(0.9, 1).highest();
        EXPECT_GE(loudest, row.loudest_at_least) << row.name;
        EXPECT_LE(loudest, row.loudest_at_most) << row.name;
    }
}

// One carrier of channel 1 on the user's instrument, its modulator never attacking, at 440 Hz: its
// loudest sample is (512 x 10^(-0.009375 g) >> 1) x 16 for its level g = 2 x envelope + 1 + 4 x
// the carrier's volume x 4 + the key scaling, at most 255: 4000 at 1, 2000 at 33, 992 at 65, 240
// at 129. The key level of F-number 480 at block 4 is 42 less 6 x 3, shifted right by 3 - KSL,
// times 5.33: 128, 64, 32; at block 0 it is 42 - 42, none.
TEST(Ym2413Edges, TheCarriersLevelStopsAtEachEndOfItsAttenuation) {
    const struct {
        const char* name;
        u8 key_scaling;  // in register 3
        u8 volume;
        u8 rates;    // the carrier's attack and decay, register 5
        u8 sustain;  // register 7's high nibble
        u32 fnum;
        u8 block;
        int loudest;
    } rows[] = {
        {"volume 0", 0x00, 0, 0xf0, 0, 290, 4, 4000},
        {"volume 8: 128 down", 0x00, 8, 0xf0, 0, 290, 4, 240},
        {"KSL 3 at F-number 480, block 4: 128 down", 0xc0, 0, 0xf0, 0, 480, 4, 240},
        {"KSL 2 there: 64 down", 0x80, 0, 0xf0, 0, 480, 4, 992},
        {"KSL 1 there: 32 down", 0x40, 0, 0xf0, 0, 480, 4, 2000},
        {"KSL 3 at block 0: no key level", 0xc0, 0, 0xf0, 0, 480, 0, 4000},
        {"volume 15 and KSL 3 at F-number 480, block 7: 464 down, silent", 0xc0, 15, 0xf0, 0, 480,
         7, 0},
        {"DR 15 to SL 1: held at 16", 0x00, 0, 0xff, 1, 290, 4, 2832},
        {"DR 15 to SL 15: at the silent end", 0x00, 0, 0xff, 15, 290, 4, 0},
        {"AR 0: never heard", 0x00, 0, 0x00, 0, 290, 4, 0},
    };
    for (const auto& row : rows) {
        const Waveform heard = play(ym2413, YM2413_write,
                                    {{0x00, 0x21},
                                     {0x01, 0x21},
                                     {0x02, 0x3f},
                                     {0x03, row.key_scaling},
                                     {0x04, 0x00},
                                     {0x05, row.rates},
                                     {0x06, 0x0f},
                                     {0x07, u8(row.sustain << 4 | 0x0f)},
                                     {0x30, row.volume},
                                     {0x10, u8(row.fnum)},
                                     {0x20, u8(0x10 | row.block << 1 | row.fnum >> 8)}},
                                    0.1);
        const Waveform settled = heard.between(0.05, 0.1);
        EXPECT_EQ(settled.highest(), row.loudest) << row.name;
    }
}

// F-number 454 at block 7 with multiple 4 (8 in halves) steps the phase 65,512 a sample (of 2^18,
// N((454 x 8 << 7 >> 2) x 1,789,772 / 72 / 44,100)), and the phase moves before it is heard, so
// that samples 0, 4, 8 ... land on the sine's top, where the output is (512 x 10^(-0.009375 (2e +
// 1)) >> 1) x 16 for the envelope e: 256 at 63, 592 at 44, 1760 at 19, 3520 at 3, 3824 at 1, 4000
// at 0. Only attack rate 15 is at once; 14 with the key rate of block 7 and F-number bit 8 (15)
// steps N((3 x 7 << 16) x 0.5637) = 775,757 a sample up the attack curve, without the key-rate
// scaling (7 >> 1 = 3) N((3 x 7 << 15) x 0.5637) = 387,879: e = 127 - 128 x ln(phase >> 15) / ln
// 128.
TEST(Ym2413Edges, OnlyAnAttackRateOf15IsAtOnce) {
    const struct {
        const char* name;
        u8 carrier;             // register 1
        u8 rates;               // register 5
        std::vector<int> tops;  // samples 0, 4, 8 and 12
    } rows[] = {
        {"AR 15: at once", 0x24, 0xf0, {4000, 4000, 4000, 4000}},
        {"AR 14 with the key-rate scaling: rate 15 of the table",
         0x34,
         0xe0,
         {592, 3824, 4000, 4000}},
        {"AR 14 without: rate 14", 0x24, 0xe0, {256, 1760, 3520, 4000}},
    };
    for (const auto& row : rows) {
        const Waveform heard = play(ym2413, YM2413_write,
                                    {{0x00, 0x21},
                                     {0x01, row.carrier},
                                     {0x02, 0x3f},
                                     {0x04, 0x00},
                                     {0x05, row.rates},
                                     {0x06, 0x0f},
                                     {0x07, 0x0f},
                                     {0x30, 0x00},
                                     {0x10, 454 & 0xff},
                                     {0x20, 0x10 | 7 << 1 | 454 >> 8}},
                                    0.02);
        std::vector<int> tops;
        for (const size_t n : {0, 4, 8, 12}) tops.push_back(heard.samples.at(n));
        EXPECT_EQ(tops, row.tops) << row.name;
    }
}

// The tom in rhythm mode, alone: channel 9's F-number 363 at block 7 under the tom's multiple of
// 10 steps its phase 65,476 a sample, so that samples 0, 4, 8 and 12 land on the sine's top (w =
// 1). It attacks at once (AR 15) and decays slowly from there (DR 7 at key rate 15: 2,020 a
// sample, e still 0 by sample 12); its level g = 2e + 1 + 4 x 4 x the high nibble of register
// 0x38, and it sounds 512 x 10^(-0.009375 (w + 3 + g)) twice over in the rhythm sum, times 16:
// 459 x 32 = 14688 at volume 0, 40 x 32 = 1280 at 7, 2 x 32 = 64 at 15.
TEST(Ym2413Edges, TheTomsLevelRunsFromItsVolumeToTheTop) {
    const struct {
        u8 volume;
        int top;
    } rows[] = {{0, 14688}, {7, 1280}, {15, 64}};
    for (const auto& row : rows) {
        const Waveform heard = play(ym2413, YM2413_write,
                                    {{0x18, 363 & 0xff},
                                     {0x28, 7 << 1 | 363 >> 8},
                                     {0x38, u8(row.volume << 4)},
                                     {0x0e, 0x24}},
                                    0.02);
        std::vector<int> tops;
        for (const size_t n : {0, 4, 8, 12}) tops.push_back(heard.samples.at(n));
        EXPECT_EQ(tops, std::vector<int>(4, row.top)) << "volume " << int(row.volume);
    }
}

// The lowest of the loudest samples of each stretch of `window` samples.
int quietest_top(const Waveform& wave, size_t window) {
    int quietest = 0x7fff;
    for (size_t from = 0; from + window <= wave.samples.size(); from += window) {
        const auto stretch = std::span(wave.samples).subspan(from, window);
        quietest = std::min<int>(quietest, *std::ranges::max_element(stretch));
    }
    return quietest;
}

// A sine operator at 424 or 440 Hz under the slowest amplitude LFO at its deepest: its loudest
// sample over the LFO's period is its level unmodulated, and the lowest of its tops lies at the
// LFO's depth and no further down. The OPN's depth 3 adds (127 x a triangle up to 65,536) >> 16,
// at most 127 (2064; 2180 at 122); the OPL's deep table (sin + 1) / 2 x 204.8, at most 204 (4724),
// its shallow one 42 (7314); the YM2413's tremolo (sin + 1) x 12.8, at most 25 (g = 26: 2336).
TEST(FmLfoEdges, TheDeepestTremoloTakesTheLevelDownByItsDepthAndNoFurther) {
    const std::vector<Write> opl_base = {{0x20, 0x01}, {0x23, 0xa1}, {0x40, 0x3f},
                                         {0x43, 0},    {0x63, 0xf0}, {0x83, 0x0f},
                                         {0xc0, 0x01}, {0x60, 0x00}, {0xa0, 580 & 0xff}};
    const struct {
        const char* name;
        Waveform heard;
        int loudest;
        int quietest_at_least, quietest_at_most;
    } rows[] = {
        {"YM2608, depth 3 of the LFO at 3.98 Hz",
         play(ym2608, YM2608_write,
              {{0x22, 0x08},
               {0xb4, 0xc0 | 3 << 4},
               {0xb0, 0x07},
               {0xa4, 4 << 3 | 1000 >> 8},
               {0xa0, 1000 & 0xff},
               {0x3c, 0x01},
               {0x5c, 31},
               {0x6c, 0x80},
               {0x8c, 0x0f},
               {0x28, 0x80}},
              2.5),
         8168, 2064, 2180},
        {"YM3812, the deep table",
         play(ym3812, YM3812_write,
              joined(opl_base, {{0xbd, 0x80}, {0xb0, 0x20 | 4 << 2 | 580 >> 8}}), 2.5),
         8191, 4724, 4724},
        {"YM3812, the shallow table",
         play(ym3812, YM3812_write,
              joined(opl_base, {{0xbd, 0x00}, {0xb0, 0x20 | 4 << 2 | 580 >> 8}}), 2.5),
         8191, 7314, 7314},
        {"YM2413, the tremolo",
         play(ym2413, YM2413_write,
              {{0x00, 0x21},
               {0x01, 0xa1},
               {0x02, 0x3f},
               {0x04, 0x00},
               {0x05, 0xf0},
               {0x06, 0x0f},
               {0x07, 0x0f},
               {0x30, 0x00},
               {0x10, 290 & 0xff},
               {0x20, 0x10 | 4 << 1 | 290 >> 8}},
              2.5),
         4000, 2336, 2336},
    };
    for (const auto& row : rows) {
        const Waveform heard = row.heard.between(0.05, 2.5);
        EXPECT_EQ(heard.highest(), row.loudest) << row.name;
        const int quietest = quietest_top(heard, 210);
        EXPECT_GE(quietest, row.quietest_at_least) << row.name;
        EXPECT_LE(quietest, row.quietest_at_most) << row.name;
    }
}

// All four operators of the first `channels` channels, keyed at once.
template <typename Interface>
Waveform opn_chord(const Interface& interface, FmWrite write, u32 channels) {
    SoundMachine machine(interface);
    machine.add_region(rom, 0x1000);
    machine.make_stereo();
    machine.start();
    for (u32 c = 0; c < channels; ++c) {
        opn_note(write, c, 3);
        fm_register(write, 0x28, u8(0xf0 | (c / 3 * 4 + c % 3)));
    }
    return machine.record(0.1).left;
}

// Every channel keyed at once on one note, in step: their sum runs past sixteen bits and is held
// at its ends, never wrapped to the other sign (a wrapped sample jumps by some 65,536 from its
// neighbour; the steepest of these sines, the YM2612's two outputs of 196,000 heard together,
// moves by 24,000 a sample through zero).
TEST(FmOutputEdges, TheChannelsSumIsHeldAtTheEndsOfSixteenBits) {
    const struct {
        const char* name;
        Waveform heard;
    } rows[] = {
        {"YM2151, eight channels of 8168",
         [&] {
             SoundMachine machine(ym2151);
             machine.make_stereo();
             machine.start();
             for (u32 c = 0; c < 8; ++c) opm_note(YM2151_write, c, 3);
             return machine.record(0.1).left;
         }()},
        {"YM2203, three channels of four operators of 8168", opn_chord(ym2203, YM2203_write, 3)},
        {"YM2610B, six channels of four operators of 8168, each halved",
         opn_chord(opnb<YM2610BInterface>, YM2610_write, 6)},
        {"YM2612, six channels of four operators of 8168", opn_chord(ym2612, YM2612_write, 6)},
        {"YM3812, nine channels of 8191",
         [&] {
             SoundMachine machine(ym3812);
             machine.start();
             for (u32 c = 0; c < 9; ++c) opl_note(YM3812_write, c);
             return machine.record(0.1).left;
         }()},
        {"YM2413, nine channels of 501 x 8",
         [&] {
             SoundMachine machine(ym2413);
             machine.start();
             for (u32 c = 0; c < 9; ++c) opll_note(YM2413_write, c);
             return machine.record(0.1).left;
         }()},
    };
    for (const auto& row : rows) {
        const Waveform heard = row.heard.between(0.02, 0.1);
        EXPECT_EQ(heard.highest(), 32767) << row.name;
        EXPECT_EQ(heard.lowest(), -32768) << row.name;
        int largest_jump = 0;
        for (size_t i = 1; i < heard.samples.size(); ++i) {
            largest_jump =
                std::max(largest_jump, std::abs(heard.samples[i] - heard.samples[i - 1]));
        }
        EXPECT_LT(largest_jump, 40000) << row.name;
    }
}

// The second bank's channels, keyed with bit 2 of register 0x28: each heard at its note (1000 at
// block 4, 8 MHz / 144 x 8,000 / 2^20 Hz = 424 Hz) when keyed so, and not when the key names the
// first bank's channel of that number (whose registers stand at their reset values). The YM2610
// hears no fourth channel.
template <typename Interface>
Waveform second_bank_note(const Interface& interface, FmWrite write, u32 channel, bool bank_bit) {
    SoundMachine machine(interface);
    machine.add_region(rom, 0x1000);
    machine.make_stereo();
    machine.start();
    opn_note(write, channel, 3);
    if (!bank_bit) {
        fm_register(write, 0x28, u8(4 | channel % 3));
        fm_register(write, 0x28, u8(0x80 | channel % 3));
    }
    return machine.record(0.2).left.between(0.05, 0.2);
}

TEST(OpnBankB, EachOfChannelsFourToSixPlaysThroughTheSecondBank) {
    const struct {
        const char* name;
        Waveform (*note)(u32 channel, bool bank_bit);
        bool hears_the_fourth;
    } chips[] = {
        {"YM2608", [](u32 c, bool b) { return second_bank_note(ym2608, YM2608_write, c, b); },
         true},
        {"YM2610B",
         [](u32 c, bool b) { return second_bank_note(opnb<YM2610BInterface>, YM2610_write, c, b); },
         true},
        {"YM2610",
         [](u32 c, bool b) { return second_bank_note(opnb<YM2610Interface>, YM2610_write, c, b); },
         false},
        {"YM2612", [](u32 c, bool b) { return second_bank_note(ym2612, YM2612_write, c, b); },
         true},
    };
    constexpr double pitch = 8000000.0 / 144 * 8000 / (1 << 20);
    for (const auto& chip : chips) {
        for (u32 channel = 3; channel < 6; ++channel) {
            const Waveform keyed = chip.note(channel, true);
            if (channel == 3 && !chip.hears_the_fourth) {
                EXPECT_TRUE(keyed.is_silent()) << chip.name;
                continue;
            }
            EXPECT_NEAR(keyed.pitch(), pitch, pitch / 100)
                << chip.name << " channel " << channel + 1;
            EXPECT_GT(keyed.swing(), 4000) << chip.name << " channel " << channel + 1;
            EXPECT_TRUE(chip.note(channel, false).is_silent())
                << chip.name << " channel " << channel + 1 << " keyed without bit 2";
        }
    }
}

// --- The vibrato --------------------------------------------------------------------------------

// How far a slot's phase moves over frame `frame` of 100 samples (441 frames a second at 44,100
// Hz), counted from the chip's start, read from the state saved before and after it.
template <typename Interface>
u32 phase_moved(const Interface& interface, FmWrite write, const std::vector<Write>& writes,
                int frame, const std::string& phase_entry) {
    SoundMachine machine(interface);
    machine.md.frame_rate = 441;
    machine.start();
    write_all(write, writes);
    machine.skip_frames(frame);
    const u32 before = state_entry<u32>(state_image_save(), phase_entry);
    EXPECT_EQ(machine.record_frames(1).left.samples.size(), 100u);
    return state_entry<u32>(state_image_save(), phase_entry) - before;
}

// The OPL's carrier of channel 0 at F-number 1023 of block 7 with multiple 1 (2 in halves) steps
// its phase trunc(3,579,545 / 44,100 / 72 x 1023 x 1024) x 2 = 2,361,904 a sample; under the
// vibrato (step x v) >> 8, v from the table of 512 that the LFO's top nine bits index,
// trunc(sin(2 pi i / 512) x 15.36 x d + 256): 258 at its top and 253 at its foot with the deep d
// of 0.14, 257 and 254 with the shallow 0.07, both over entries 98-158 and 354-414. The LFO steps
// trunc(3,579,545 x 1.7777777777777777e-06 x 2^32 / 44,100) = 619,764 a sample from 0, so that
// sample n reads entry ((n + 1) x 619,764 mod 2^32) >> 23: frame 17 (samples 1700-1799) entries
// 125-132, frame 52 entries 384-391. Each sample then moves the phase by 2,380,356 (deep, top),
// 2,334,225 (deep, foot), 2,371,130 and 2,343,451 (shallow), on the YM3526 and the Y8950 as on
// the YM3812.
//
// The YM2413's carrier of channel 0 at F-number 511 of block 7 with multiple 1 (2 in halves) steps
// N(((511 x 2 << 7) >> 2) x 1,789,772 / 72 / 44,100) = 18,434 a sample, in eighteen bits; with PM
// (v x step) >> 8, v = trunc(2^(sin(i x 0.02454369296875) x 0.011458333333333334) x 256) by the
// top eight bits of a sixteen-bit LFO that steps N(419,430.4 / 44,100) = 10 a sample from 0: 258
// over entries 56-72, 253 over 186-198; frame 16 reads entries 62-66 (18,578 a sample), frame 48
// 187-191 (18,217). The chip has no depth of its own to choose.
TEST(FmVibratoEdges, EachSampleStepsThePhaseByTheVibratosValueAtTheLfosEnds) {
    const auto opl = [](bool vibrato, bool deep) {
        return std::vector<Write>{{0x20, 0x21},
                                  {0x40, 0x3f},
                                  {0x60, 0x00},
                                  {0x23, u8(vibrato ? 0x61 : 0x21)},
                                  {0x43, 0x00},
                                  {0x63, 0xf0},
                                  {0x83, 0x0f},
                                  {0xc0, 0x01},
                                  {0xbd, u8(deep ? 0x40 : 0x00)},
                                  {0xa0, 1023 & 0xff},
                                  {0xb0, 0x20 | 7 << 2 | 1023 >> 8}};
    };
    const auto opll = [](bool vibrato) {
        return std::vector<Write>{{0x00, 0x21},       {0x01, u8(vibrato ? 0x61 : 0x21)},
                                  {0x02, 0x3f},       {0x04, 0x00},
                                  {0x05, 0xf0},       {0x06, 0x0f},
                                  {0x07, 0x0f},       {0x30, 0x00},
                                  {0x10, 511 & 0xff}, {0x20, 0x10 | 7 << 1 | 511 >> 8}};
    };
    constexpr YM3526Interface ym3526{.baseclock = ntsc, .mixing_level = {100}};
    const std::string opl_phase = "YM3812.CH0.SLOT2 0 phasecount";
    const std::string opll_phase = "YM2413 0 slot1.phase";
    const struct {
        const char* name;
        u32 moved;
        u32 per_sample;
        u32 mask;
    } rows[] = {
        {"YM3812 without vibrato",
         phase_moved(ym3812, YM3812_write, opl(false, true), 17, opl_phase), 2361904, ~0u},
        {"YM3812, deep, the LFO's top",
         phase_moved(ym3812, YM3812_write, opl(true, true), 17, opl_phase), 2380356, ~0u},
        {"YM3812, deep, the LFO's foot",
         phase_moved(ym3812, YM3812_write, opl(true, true), 52, opl_phase), 2334225, ~0u},
        {"YM3812, shallow, the LFO's top",
         phase_moved(ym3812, YM3812_write, opl(true, false), 17, opl_phase), 2371130, ~0u},
        {"YM3812, shallow, the LFO's foot",
         phase_moved(ym3812, YM3812_write, opl(true, false), 52, opl_phase), 2343451, ~0u},
        {"YM3526, deep, the LFO's top",
         phase_moved(ym3526, YM3812_write, opl(true, true), 17, "YM3526.CH0.SLOT2 0 phasecount"),
         2380356, ~0u},
        {"Y8950, shallow, the LFO's foot",
         phase_moved(y8950, YM3812_write, opl(true, false), 52, "Y8950.CH0.SLOT2 0 phasecount"),
         2343451, ~0u},
        {"YM2413 without PM", phase_moved(ym2413, YM2413_write, opll(false), 16, opll_phase), 18434,
         0x3ffff},
        {"YM2413, the LFO's top", phase_moved(ym2413, YM2413_write, opll(true), 16, opll_phase),
         18578, 0x3ffff},
        {"YM2413, the LFO's foot", phase_moved(ym2413, YM2413_write, opll(true), 48, opll_phase),
         18217, 0x3ffff},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.moved & row.mask, 100 * row.per_sample & row.mask) << row.name;
    }
}

// --- The YM2413's drums --------------------------------------------------------------------------

// The noise of the chip's register, which starts at 0xffff with the chip and steps once before each
// sample: n = ((n >> 15) ^ ((n >> 12) & 1)) | ((n << 1) & 0xffff), heard as its top five bits.
std::vector<int> ym2413_noise(size_t samples) {
    std::vector<int> heard;
    for (u32 n = 0xffff; heard.size() < samples;) {
        n = ((n >> 15) ^ ((n >> 12) & 1)) | ((n << 1) & 0xffff);
        heard.push_back(int(n >> 11));
    }
    return heard;
}

// The linear level of an attenuation of 0.1875 dB steps, 255 and above silent.
int ym2413_linear(int level) {
    return level >= 255 ? 0 : int(std::pow(10, -level * 0.009375) * 512);
}

// Each drum alone in rhythm mode, heard as 32 times the rhythm sum (x 2 x 64 >> 6, x 64 >> 2);
// channels are numbered from 0. The bass drum is channel 6 as a tone: at F-number 454 of block 1
// its carrier steps N(((454 x 2 << 1) >> 2) x 1,789,772 / 72 / 44,100) = 256 a sample, on the
// sine's top (w = 1) over samples 223-286; its modulator (TL 40, AR 13, DR 15 to SL 15 without
// EG) has finished by sample 152, and the carrier, at once at AR 15 and then DR 8 at key rate 0
// (289 a sample), is at e = 2 from sample 227: linear(w + g - 1), g = 2e + 1 + 16 x its volume.
// The snare on channel 7 at F-number 0 keeps its phase at 0, where the sine is 256: it sounds
// linear(2 x noise + (255 >> 2) + g), e 0 from its attack at once to sample 113. The high hat and
// the top cymbal take 4t from the tom's phase, t = sine[(phase >> 9 & 63) x 8] before the tom
// moves: channel 8's F-number 6 at block 0 steps the tom N(((6 x 10) >> 2) x 0.5637) = 8 a
// sample, so that over samples 320-383 its phase is 5 x 512 and more, t = sine[40] = 35, 4t = 140
// (at sample 319, 4 x 512 and more: t = sine[32] = 45). The high hat at F-number 0 then reads
// sine[140] = 1, the cymbal at 14 a sample sine[148 or 149] = 2; both attack at AR 10 (13,853 a
// sample) to sample 302 and sound linear(4g) + linear(k x noise + w + g + 31), k 4 for the high
// hat and 2 for the cymbal, while e is 0: to sample 415 for the high hat (DR 8), 358 for the
// cymbal (DR 9, 577 a sample). Over these stretches the noise runs from 0 to 31 (2 to 31 for the
// cymbal's): the snare from 4096 to 1056 at volume 0, the high hat from 23040 to 15552. The bass
// drum is 14688 at volume 0 and 64 at 15; at volume 15 (g = 241) the other three are held at the
// silent end. In the sine's lower half (w = -1) the snare sounds -linear(((1 - w) >> 2) + g + 2 x
// noise), at F-number 399 of block 3 (1,799 a sample, samples 104-112, e = 1 at DR 8 and key rate
// 1, 361 a sample), and the high hat linear(4g) - linear(1 - w + g + 32 + 4 x noise), with the tom
// at F-number 35 (49 a sample, 37 x 512 and more over samples 387-397: t = sine[296] = -35, 4t =
// 372 modulo 512).
TEST(Ym2413Drums, EachDrumSoundsItsLevelWithItsNoiseAndBorrowedPhase) {
    const struct {
        const char* name;
        std::vector<Write> writes;
        size_t from, to;  // samples
        int level;        // linear(4g), or 0
        int sign;         // the sine's half
        int noise_weight;
        int attenuation;  // beside the noise
    } rows[] = {
        {"bass drum, volume 0",
         {{0x16, 454 & 0xff}, {0x26, 1 << 1 | 454 >> 8}, {0x36, 0x00}, {0x0e, 0x30}},
         227,
         286,
         0,
         1,
         0,
         1 + 5 - 1},
        {"bass drum, volume 15",
         {{0x16, 454 & 0xff}, {0x26, 1 << 1 | 454 >> 8}, {0x36, 0x0f}, {0x0e, 0x30}},
         227,
         286,
         0,
         1,
         0,
         1 + 5 + 240 - 1},
        {"snare, volume 0", {{0x37, 0x00}, {0x0e, 0x28}}, 0, 112, 0, 1, 2, 63 + 1},
        {"snare, volume 7", {{0x37, 0x07}, {0x0e, 0x28}}, 0, 112, 0, 1, 2, 63 + 113},
        {"snare, volume 15", {{0x37, 0x0f}, {0x0e, 0x28}}, 0, 112, 0, 1, 2, 63 + 241},
        {"high hat, volume 0",
         {{0x18, 6}, {0x28, 0x00}, {0x37, 0x00}, {0x0e, 0x21}},
         320,
         383,
         469,
         1,
         4,
         1 + 1 + 31},
        {"high hat, volume 0, a sample earlier: the tom's phase 4 x 512, t = 45, sine[180] = 11",
         {{0x18, 6}, {0x28, 0x00}, {0x37, 0x00}, {0x0e, 0x21}},
         319,
         319,
         469,
         1,
         4,
         11 + 1 + 31},
        {"high hat, volume 15",
         {{0x18, 6}, {0x28, 0x00}, {0x37, 0xf0}, {0x0e, 0x21}},
         320,
         383,
         0,
         1,
         4,
         1 + 241 + 31},
        {"top cymbal, volume 0",
         {{0x18, 6}, {0x28, 0x00}, {0x38, 0x00}, {0x0e, 0x22}},
         320,
         358,
         469,
         1,
         2,
         2 + 1 + 31},
        {"top cymbal, volume 15",
         {{0x18, 6}, {0x28, 0x00}, {0x38, 0x0f}, {0x0e, 0x22}},
         320,
         358,
         0,
         1,
         2,
         2 + 241 + 31},
        {"snare in the sine's lower half: F-number 399 of block 3, w = -1, e = 1",
         {{0x17, 399 & 0xff}, {0x27, 3 << 1 | 399 >> 8}, {0x37, 0x00}, {0x0e, 0x28}},
         104,
         112,
         0,
         -1,
         2,
         ((1 + 1) >> 2) + 3},
        {"high hat under the tom's phase in its lower half: t = -35, w = -1",
         {{0x18, 35}, {0x28, 0x00}, {0x37, 0x00}, {0x0e, 0x21}},
         387,
         397,
         469,
         -1,
         4,
         1 + 1 + 1 + 32},
    };
    const std::vector<int> noise = ym2413_noise(400);
    for (const auto& row : rows) {
        SoundMachine machine(ym2413);
        machine.start();
        write_all(YM2413_write, row.writes);
        const Waveform heard = machine.record(0.02).left;
        std::vector<int> expected, samples;
        for (size_t k = row.from; k <= row.to; ++k) {
            expected.push_back(
                32 * (row.level +
                      row.sign * ym2413_linear(row.noise_weight * noise[k] + row.attenuation)));
            samples.push_back(heard.samples.at(k));
        }
        EXPECT_EQ(samples, expected) << row.name;
    }
}

// The chip's full sine, in 0.1875 dB steps plus 1, negated in its lower half.
std::vector<int> ym2413_sine() {
    std::vector<int> sine(512);
    for (int i = 0; i < 128; ++i) {
        const double s = std::sin(i * 0.012271846484375);
        sine[i] = (s == 0 ? 255 : int(-int(std::log10(s) * 1706.6666666666665) * 0.0625)) + 1;
        sine[255 - i] = sine[i];
    }
    for (int i = 0; i < 256; ++i) {
        sine[256 + i] = -sine[i];
    }
    return sine;
}

// A phase step at block 0, N(((f x twice the multiple) >> 2) x c / rate), c = (3,579,545 / 2) / 72.
int ym2413_step(int fnum, int twice_multiple) {
    return int(((fnum * twice_multiple) >> 2) * (double(ntsc / 2) / 72 / 44100) + 0.5);
}

int ym2413_attack_curve(int i) {
    return i == 0 ? 128 : int(127 - 128 * std::log(i) / std::log(128));
}

int ym2413_linear_held(int level) { return ym2413_linear(std::min(level, 255)); }

// The YM2413's top cymbal and snare drum, each alone, sample by sample through their attacks and
// decays over a frame, at F-number f of block 0 (bit 8 of f counts only under key-rate scaling, the
// cymbal's, and stays 0 there); c / rate = (3,579,545 / 2) / 72 / 44,100, each phase moves before
// its slot sounds, and g = 2e + 1 + 16 x volume, every attenuation held at 255, heard at 32 times.
// The cymbal (channel 8's carrier, multiple 8, 16 in halves: N(((f x 16) >> 2) x c / rate) a
// sample) reads w from the full sine at its phase + 4t, t taken from the tom's phase (multiple 5:
// N(((f x 10) >> 2) x c / rate)) before it moves; it attacks at AR 10 (13,853 a sample), e = attack
// curve[eg_phase >> 15] with the curve's entry i = trunc(127 - 128 x ln(i) / ln(128)) and entry 0 =
// 128, until eg_phase passes bit 22 at sample 302, then decays at DR 9 and key rate 0 (577 a sample
// from sample 303, e = eg_phase >> 15 rising to 7), far short of its sustain level (SL 5,
// 1,310,720); w > 0 sounds linear(4g) + linear(2 x noise + w + g + 31), w <= 0 linear(4g) -
// linear(1 - w + g + 32 + 2 x noise). The snare (channel 7's carrier, multiple 2, 4 in halves)
// attacks at once at AR 15 and decays at DR 8 and key rate 0 (N((4 << 7) x c / rate) = 289 a
// sample, e = (289 k) >> 15 at sample k, 0 to 6), w the full sine at its own phase: w > 0 sounds
// linear(2 x noise + ((w - 1) >> 2) + g), w <= 0 -linear(((1 - w) >> 2) + g + 2 x noise).
TEST(Ym2413Drums, TheCymbalAndSnareAttackAndDecayThroughBothHalvesOfTheSine) {
    const struct {
        const char* name;
        bool cymbal;
        int fnum, volume;
    } rows[] = {
        {"top cymbal, F-number 35, volume 0", true, 35, 0},
        {"top cymbal, F-number 35, volume 3", true, 35, 3},
        {"top cymbal, F-number 200, volume 0", true, 200, 0},
        {"top cymbal, F-number 255, volume 1", true, 255, 1},
        {"snare, F-number 511, volume 0", false, 511, 0},
        {"snare, F-number 400, volume 2", false, 400, 2},
    };
    const std::vector<int> sine = ym2413_sine();
    const size_t samples = 735;  // a frame's worth at 44,100 a second
    const std::vector<int> noise = ym2413_noise(samples);
    const auto held = ym2413_linear_held;
    for (const auto& row : rows) {
        SoundMachine machine(ym2413);
        machine.start();
        const u8 channel = row.cymbal ? 8 : 7;
        write_all(YM2413_write, {{u8(0x10 + channel), u8(row.fnum)},
                                 {u8(0x20 + channel), u8(row.fnum >> 8)},
                                 {u8(0x30 + channel), u8(row.volume)},
                                 {0x0e, u8(row.cymbal ? 0x22 : 0x28)}});
        const Waveform heard = machine.record(0.02).left;
        const int tom = ym2413_step(row.fnum, 10);
        const int own = ym2413_step(row.fnum, row.cymbal ? 16 : 4);
        std::vector<int> expected, got;
        int lower_half = 0;
        for (size_t k = 0; k < samples; ++k) {
            const int n = noise[k];
            int w, out;
            if (row.cymbal) {
                const int t = sine[((tom * int(k)) >> 9 & 63) * 8];
                w = sine[((own * int(k + 1) >> 9) + 4 * t) & 511];
                const int e = k < 302 ? ym2413_attack_curve((13853 * int(k + 1)) >> 15)
                                      : (577 * int(k - 302)) >> 15;
                const int g = 2 * e + 1 + 16 * row.volume;
                out = held(4 * g) +
                      (w > 0 ? held(2 * n + w + g + 31) : -held(1 - w + g + 32 + 2 * n));
            } else {
                w = sine[(own * int(k + 1) >> 9) & 511];
                const int g = 2 * ((289 * int(k)) >> 15) + 1 + 16 * row.volume;
                out = w > 0 ? held(2 * n + ((w - 1) >> 2) + g) : -held(((1 - w) >> 2) + g + 2 * n);
            }
            expected.push_back(32 * out);
            got.push_back(heard.samples.at(k));
            lower_half += w <= 0;
        }
        EXPECT_GT(lower_half, 50) << row.name;
        EXPECT_EQ(got, expected) << row.name;
    }
}

// The OPL's bass drum and tom-tom in rhythm mode, each alone, at F-number 908 of block 7 and
// multiple 2 (4 in halves): trunc(3,579,545 / 44,100 / 72 x 908 x 1024) x 4 = 4,192,784 a sample,
// 511.8 table places, so that samples 0, 4, 8 and 12 land on the sine's top; at AR 15 the first
// sample is already at the loudest (the counter at 0x0fffffff, the attack curve's end). Each adds
// twice its slot's output, 2 x trunc(67,108,863 / 10^(a x 0.0234375 / 20)), before >> 13: 16383 at
// TL 0, 1033 at TL 32 (1024 steps), 71 at TL 63 (2016). The bass drum is channel 6's carrier, its
// modulator silent (TL 63 at AR 0); the tom-tom channel 8's modulator (offset 0x12).
TEST(OplDrums, TheBassDrumAndTheTomTomSoundAtTwiceTheirLevel) {
    const auto drum = [](u32 slot, u32 channel, u8 total_level, u8 key) {
        return std::vector<Write>{{0x30, 0x21},
                                  {0x50, 0x3f},
                                  {0x70, 0x00},
                                  {0x20 + slot, 0x22},
                                  {0x40 + slot, total_level},
                                  {0x60 + slot, 0xf0},
                                  {0x80 + slot, 0x0f},
                                  {0xa0 + channel, 908 & 0xff},
                                  {0xb0 + channel, 7 << 2 | 908 >> 8},
                                  {0xbd, u8(0x20 | key)}};
    };
    const struct {
        const char* name;
        std::vector<Write> writes;
        int top;
    } rows[] = {
        {"bass drum, TL 0", drum(0x13, 6, 0, 0x10), 16383},
        {"bass drum, TL 63", drum(0x13, 6, 63, 0x10), 71},
        {"tom-tom, TL 0", drum(0x12, 8, 0, 0x04), 16383},
        {"tom-tom, TL 32", drum(0x12, 8, 32, 0x04), 1033},
        {"tom-tom, TL 63", drum(0x12, 8, 63, 0x04), 71},
    };
    for (const auto& row : rows) {
        const Waveform heard = play(ym3812, YM3812_write, row.writes, 0.02);
        std::vector<int> tops;
        for (const size_t n : {0, 4, 8, 12}) tops.push_back(heard.samples.at(n));
        EXPECT_EQ(tops, std::vector<int>(4, row.top)) << row.name;
    }
}

// The OPL's snare drum, high hat and top cymbal, each alone; each sounds the output of a slot that
// is not its own, at its own envelope, and the snare and the high hat add the noise to it, 0 or
// 256 steps, drawn each sample. The snare (channel 7's carrier, offset 0x14) sounds eight times
// the high hat's slot, whose phase moves by twice its step: 2 x 1,048,196 x 2 (multiple 1) =
// 4,192,784 a sample at F-number 908 of block 7. The high hat (channel 7's modulator, offset 0x11)
// and the cymbal (channel 8's carrier, offset 0x15) sound twice the snare's slot, whose phase
// moves by eight times channel 7's step: 8 x 524,098 = 4,192,784 at F-number 908 of block 6,
// phase-modulated by the cymbal's slot at the noise alone, which at channel 8's F-number 0 stands
// at the sine's zero and gives 0. Either way samples 0, 4, 8 ... 96 land on the sine's top: at TL
// 32 (1024 steps) n x trunc(67,108,863 / 10^(a x 0.0234375 / 20)) >> 13 is 4135 for the snare
// without the noise and 2072 with it, 1033 and 518 for the high hat, and 1033 for the cymbal,
// each with and without the noise met among the 25 tops.
TEST(OplDrums, TheSnareHighHatAndCymbalSoundTheSlotsTheyBorrowAtTheirOwnLevel) {
    const struct {
        const char* name;
        std::vector<Write> writes;
        int without_noise, with_noise;
    } rows[] = {
        {"snare",
         {{0x31, 0x01},
          {0x34, 0x21},
          {0x54, 32},
          {0x74, 0xf0},
          {0x94, 0x0f},
          {0xa7, 908 & 0xff},
          {0xb7, 7 << 2 | 908 >> 8},
          {0xbd, 0x28}},
         4135,
         2072},
        {"high hat",
         {{0x31, 0x21},
          {0x51, 32},
          {0x71, 0xf0},
          {0x91, 0x0f},
          {0xa7, 908 & 0xff},
          {0xb7, 6 << 2 | 908 >> 8},
          {0xbd, 0x21}},
         1033,
         518},
        {"top cymbal",
         {{0x35, 0x21},
          {0x55, 32},
          {0x75, 0xf0},
          {0x95, 0x0f},
          {0xa7, 908 & 0xff},
          {0xb7, 6 << 2 | 908 >> 8},
          {0xbd, 0x22}},
         1033,
         1033},
    };
    for (const auto& row : rows) {
        const Waveform heard = play(ym3812, YM3812_write, row.writes, 0.02);
        std::vector<int> tops;
        for (size_t n = 0; n <= 96; n += 4) tops.push_back(heard.samples.at(n));
        for (const int top : tops) {
            EXPECT_TRUE(top == row.without_noise || top == row.with_noise)
                << row.name << ": " << top;
        }
        EXPECT_GT(std::ranges::count(tops, row.without_noise), 0) << row.name;
        EXPECT_GT(std::ranges::count(tops, row.with_noise), 0) << row.name;
    }
}

// --- The sample units at the ends of the sum ----------------------------------------------------

// The sample memory, shared by both units: 0x000-0x1ff codes 0 and 0x200-0x3ff codes 8 (the
// ADPCM-A accumulator up or down by 2 a code from step 0, where it stays); 0x400-0x7ff codes 7 and
// 0x800-0xbff codes 15 (the Delta-T accumulator to 32,767 or -32,768 within a few codes, and held).
Waveform with_samples(SoundMachine& machine, FmWrite write, const std::vector<Write>& writes) {
    const auto memory = machine.add_region(rom, 0x1000);
    std::fill(&memory[0x000], &memory[0x200], 0x00);
    std::fill(&memory[0x200], &memory[0x400], 0x88);
    std::fill(&memory[0x400], &memory[0x800], 0x77);
    std::fill(&memory[0x800], &memory[0xc00], 0xff);
    machine.make_stereo();
    machine.start();
    write_all(write, writes);
    return machine.record(0.1).left;
}

// ADPCM-A channels through bank B, at no attenuation on both sides, from block `start` to the
// last byte of the block after it: 1,022 codes at float(8 MHz / 144 / 44,100) x 65,536 / 3 =
// 27,520 / 65,536 a sample, to sample 2,434 (55 ms); the accumulator reaches 2k after k codes, and
// each channel gives (15 x 2k >> 1) & ~3, 15,328 at 2,044 and -15,332 at -2,044.
std::vector<Write> adpcm_a(u8 channels, u8 start) {
    std::vector<Write> writes = {{0x101, 0x3f}};
    for (u32 c = 0; c < 6; ++c) {
        writes.insert(writes.end(), {{0x108 + c, 0xdf},
                                     {0x110 + c, start},
                                     {0x118 + c, 0x00},
                                     {0x120 + c, u8(start + 1)},
                                     {0x128 + c, 0x00}});
    }
    writes.push_back({0x100, channels});
    return writes;
}

// The Delta-T unit at its loudest level, DELTA-N 0x8000 (41,280 / 65,536 a sample: its 2,046 codes
// last to sample 3,248, 74 ms), from `start` to `stop` in the chip's blocks. Held at 32,767 its
// output is 32,767 x 255, and -32,768 x 255 at the foot.
std::vector<Write> delta_t(u32 base, u32 start, u32 stop) {
    return {{base + 1, 0xc0},     {base + 2, u8(start)},     {base + 3, u8(start >> 8)},
            {base + 4, u8(stop)}, {base + 5, u8(stop >> 8)}, {base + 9, 0x00},
            {base + 10, 0x80},    {base + 11, 0xff},         {base + 0, 0x80}};
}

// One sine operator (S4 of algorithm 7) of the given channel at 424 Hz: 8,168 at its top.
std::vector<Write> one_operator(u32 channel) {
    return {{0xb0 + channel, 0x07},
            {0xb4 + channel, 0xc0},
            {0xa4 + channel, 4 << 3 | 1000 >> 8},
            {0xa0 + channel, 1000 & 0xff},
            {0x3c + channel, 0x01},
            {0x5c + channel, 31},
            {0x8c + channel, 0x0f},
            {0x28, u8(0x80 | channel)}};
}

// Every sample over the stretch lies between the bounds that the parts' sum, held at the ends of
// sixteen bits, gives, and reaches the end it passes; a sum wrapped to sixteen bits would fall on
// the other side of zero. The YM2608 weighs its Delta-T unit >> 8 (32,639 and -32,640) and its FM
// channels whole; its rhythm memory is silent. The YM2610 weighs its Delta-T unit >> 9 (16,319 and
// -16,320) and its FM channels >> 1 (4,084 for one operator). The Y8950 adds its Delta-T unit, at
// eight times the level register (32,767 x 2,040 = 66,844,680), to its channels' sum before >> 13:
// four carriers at TL 1 (32 steps, trunc(67,108,863 / 10^(32 x 0.0234375 / 20)) = 61,557,345 at
// the sine's top) in step with it come to 38,217, held at 32,767 (wrapped, -27,319), and at the
// sine's foot to -21,898; its 2,046 codes at DELTA-N 0x8000 (36,940 / 65,536 a sample) last to
// sample 3,630 (82 ms).
TEST(FmSampleSums, TheSampleUnitsAndTheFmChannelsAreHeldAtTheEndsOfSixteenBits) {
    const struct {
        const char* name;
        Waveform (*heard)();
        double from, to;
        int low, high;
        int reaches;
    } rows[] = {
        {"YM2608: the Delta-T unit at 32,639 and one operator of 8,168",
         [] {
             SoundMachine machine(ym2608);
             return with_samples(machine, YM2608_write,
                                 joined(delta_t(0x100, 0x400 >> 5, 0x7ff >> 5), one_operator(0)));
         },
         0.01, 0.07, 32639 - 8168, 32767, 32767},
        {"YM2608: the Delta-T unit at -32,640 and one operator of 8,168",
         [] {
             SoundMachine machine(ym2608);
             return with_samples(machine, YM2608_write,
                                 joined(delta_t(0x100, 0x800 >> 5, 0xbff >> 5), one_operator(0)));
         },
         0.01, 0.07, -32768, -32640 + 8168, -32768},
        {"Y8950: the Delta-T unit at 66,844,680 and four carriers of 61,557,345",
         [] {
             SoundMachine machine(y8950);
             std::vector<Write> writes = {{0x08, 0x00},       {0x09, 0x400 >> 5}, {0x0a, 0x00},
                                          {0x0b, 0x7ff >> 5}, {0x0c, 0x00},       {0x10, 0x00},
                                          {0x11, 0x80},       {0x12, 0xff},       {0x07, 0x80}};
             for (u32 c = 0; c < 4; ++c) {
                 const u32 modulator = c / 3 * 8 + c % 3;
                 writes.insert(writes.end(), {{0x20 + modulator, 0x21},
                                              {0x40 + modulator, 0x3f},
                                              {0x23 + modulator, 0x21},
                                              {0x43 + modulator, 0x01},
                                              {0x63 + modulator, 0xf0},
                                              {0x83 + modulator, 0x0f},
                                              {0xc0 + c, 0x01},
                                              {0xa0 + c, 580 & 0xff},
                                              {0xb0 + c, 0x20 | 4 << 2 | 580 >> 8}});
             }
             return with_samples(machine, YM3812_write, writes);
         },
         0.01, 0.08, -21898, 32767, 32767},
        {"YM2610: six ADPCM-A channels from 730 (6 x 5,472)",
         [] {
             SoundMachine machine(opnb<YM2610Interface>);
             return with_samples(machine, YM2610_write, adpcm_a(0x3f, 0x00));
         },
         0.025, 0.05, 32767, 32767, 32767},
        {"YM2610: six ADPCM-A channels from -730 (6 x -5,476)",
         [] {
             SoundMachine machine(opnb<YM2610Interface>);
             return with_samples(machine, YM2610_write, adpcm_a(0x3f, 0x02));
         },
         0.025, 0.05, -32768, -32768, -32768},
        {"YM2610: two ADPCM-A channels from 1,370, the Delta-T unit at 16,319 and one operator",
         [] {
             SoundMachine machine(opnb<YM2610Interface>);
             return with_samples(
                 machine, YM2610_write,
                 joined(joined(adpcm_a(0x03, 0x00), delta_t(0x10, 4, 7)), one_operator(1)));
         },
         0.04, 0.054, 32767, 32767, 32767},
        {"YM2610: two ADPCM-A channels from -1,370, the Delta-T unit at -16,320 and one operator",
         [] {
             SoundMachine machine(opnb<YM2610Interface>);
             return with_samples(
                 machine, YM2610_write,
                 joined(joined(adpcm_a(0x03, 0x02), delta_t(0x10, 8, 11)), one_operator(1)));
         },
         0.04, 0.054, -32768, -32768, -32768},
    };
    for (const auto& row : rows) {
        const Waveform heard = row.heard().between(row.from, row.to);
        ASSERT_FALSE(heard.samples.empty()) << row.name;
        EXPECT_GE(heard.lowest(), row.low) << row.name;
        EXPECT_LE(heard.highest(), row.high) << row.name;
        EXPECT_EQ(row.reaches < 0 ? heard.lowest() : heard.highest(), row.reaches) << row.name;
    }
}

}  // namespace
}  // namespace vesk
