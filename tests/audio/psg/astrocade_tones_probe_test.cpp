// The Astrocade's three tones, each at its own frequency and volume register: a tone's divider is
// master x tone / F (each register stored plus one, F the clocks to a sample), and half its wave
// lasts divider + 1 samples; high or low by its volume x 256.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "audio/psg/astrocade.h"
#include "base/bits.h"
#include "base/noise.h"
#include "core/state_image.h"
#include "support/sound_machine.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

// 100 clocks to a sample at 44,100 samples a second.
constexpr AstrocadeInterface one_chip{.num = 1, .baseclock = 4410000, .volume = {100}};

using Writes = std::vector<std::pair<u32, u8>>;  // register, data

// The chip started afresh, then the program's writes in their order.
struct StartedChip : SoundMachine {
    explicit StartedChip(const Writes& writes) : SoundMachine(one_chip) {
        start();
        for (const auto& [reg, data] : writes) astrocade_chip0_w(reg, data);
    }
};

struct ToneCase {
    std::string name;
    Writes writes;
    int divider;
    int volume;
};

const ToneCase tone_cases[] = {
    {"tone A (register 1) at volume A (register 6, bits 0-3)",
     {{0, 99}, {1, 9}, {6, 0x0f}},
     100 * 10 / 100,
     15},
    {"tone B (register 2) at volume B (register 6, bits 4-7)",
     {{0, 99}, {2, 19}, {6, 0x70}},
     100 * 20 / 100,
     7},
    {"tone C (register 3) at volume C (register 5, bits 0-3)",
     {{0, 99}, {3, 29}, {5, 0x03}},
     100 * 30 / 100,
     3},
    {"tone A at 0xff, the largest, under a master of 0xfe",
     {{0, 0xfe}, {1, 0xff}, {6, 0x0f}},
     255 * 256 / 100,
     15},
};

TEST(AstrocadeTonesProbe, EachToneAtItsRegisters) {
    for (const ToneCase& row : tone_cases) {
        SCOPED_TRACE(row.name);
        StartedChip machine(row.writes);
        machine.skip_frames(2);
        const Waveform tone = machine.record(0.5).left;
        const double pitch = 44100.0 / (2 * (row.divider + 1));
        EXPECT_NEAR(tone.pitch(), pitch, pitch / 100);
        EXPECT_EQ(tone.swing(), 2 * row.volume * 256);
    }
}

// Tone A alone (volume 15) under the vibrato or under a noise modulation whose mask is 0, sample by
// sample from the start against the chip's steps: the vibrato's half lasts (speed << 15) / F + 1
// samples, speed 1 << bits 6-7 of register 4; in its low half the master is the low byte of
// (master - depth), depth bits 0-5. Noise modulation (register 5 bit 4) takes the place of the
// vibrato: the master less (mask & the noise byte), so a mask of 0 leaves it steady. A low byte of
// 0 counts 256, as the master of 0xff does: subtracting nothing leaves that master as it stands.
struct BentCase {
    std::string name;
    u8 master, tone, vibrato, control;  // the noise mask is 0
};

std::vector<int> bent_tone(const BentCase& row, size_t samples) {
    constexpr int F = 100;
    const int master_frequency = row.master + 1, tone = row.tone + 1;
    const int depth = bits(row.vibrato, 0, 6),
              vibrato_divider = (1 << bits(row.vibrato, 6, 2) << 15) / F;
    const bool modulated = bit(row.control, 4);
    int tone_counter = 0, tone_polarity = 1, vibrato_counter = 0, vibrato_polarity = 1;
    std::vector<int> heard;
    const auto advance = [](int& counter, int& polarity, int divider) {
        if (counter < divider) {
            ++counter;
        } else {
            counter = 0;
            polarity = -polarity;
        }
    };
    while (heard.size() < samples) {
        int master = master_frequency;
        if (modulated) {
            master = master_frequency & 0xff;  // less the mask of 0 and the noise byte
        } else if (vibrato_polarity < 0) {
            master = (master_frequency - depth) & 0xff;
        }
        if (master == 0) master = 256;
        heard.push_back(tone_polarity * 15 * 256);
        advance(tone_counter, tone_polarity, master * tone / F);
        advance(vibrato_counter, vibrato_polarity, vibrato_divider);
    }
    return heard;
}

TEST(AstrocadeTonesProbe, TheVibratoAndTheModulationSampleBySample) {
    const BentCase rows[] = {
        {"speed 1 (bits 6-7 0), depth 50: halves of 328 + 1", 99, 9, 0x32, 0},
        {"speed 2, depth 0x3f (bits 0-5 all): the master 100 goes to 37", 99, 9, 0x7f, 0},
        {"speed 8 (bits 6-7 3): halves of 2621 + 1", 99, 9, 0xf2, 0},
        {"the master past the depth: 4 - 10 wraps to 250", 3, 9, 0x0a, 0},
        {"a master of 0xff at depth 0 stays 256", 0xff, 3, 0x00, 0},
        {"a master of 0xff at depth 1 goes to 255", 0xff, 3, 0x01, 0},
        {"the master at its depth: 5 - 5 counts 256", 4, 3, 0x05, 0},
        {"modulated by noise through a mask of 0: the vibrato is not heard", 99, 9, 0x32, 0x10},
        {"a master of 0xff modulated through a mask of 0 stays 256", 0xff, 3, 0x32, 0x10},
    };
    constexpr size_t samples = 12000;
    for (const BentCase& row : rows) {
        SCOPED_TRACE(row.name);
        StartedChip machine({{0, row.master},
                             {1, row.tone},
                             {4, row.vibrato},
                             {5, row.control},
                             {6, 0x0f},
                             {7, 0}});
        const std::vector<i16> heard = machine.record(0.3).left.samples;
        ASSERT_GE(heard.size(), samples);
        const std::vector<int> expected = bent_tone(row, samples);
        size_t first_difference = 0;
        while (first_difference < samples && heard[first_difference] == expected[first_difference])
            ++first_difference;
        EXPECT_EQ(first_difference, samples) << "the first sample that differs";
    }
}

// The noise: register 5 bit 5 adds a random bit times the noise volume (register 7 bits 4-7); bit 4
// alone adds nothing; a mask of 0x0f (register 7 bits 0-3) takes 0-15 off a master of 100 under
// modulation, so tone A's half waves (master x 10 / 100 + 1 samples) last 9 to 11 samples.
TEST(AstrocadeTonesProbe, TheNoiseAtItsBits) {
    const auto heard = [](const Writes& writes) {
        return StartedChip(writes).record(0.2).left.samples;
    };
    {
        SCOPED_TRACE("added at volume 10 (mask 0xa5)");
        const std::vector<i16> noise = heard({{5, 0x20}, {7, 0xa5}});
        const auto high = std::ranges::count(noise, 10 * 256);
        EXPECT_EQ(std::ranges::count(noise, 0) + high, i64(noise.size()));
        EXPECT_NEAR(double(high) / noise.size(), 0.5, 0.05);
    }
    {
        SCOPED_TRACE("modulating, not added");
        const std::vector<i16> silent = heard({{5, 0x10}, {7, 0xff}});
        EXPECT_EQ(std::ranges::count(silent, 0), i64(silent.size()));
    }
    {
        SCOPED_TRACE("modulating tone A through a mask of 0x0f");
        const std::vector<i16> tone = heard({{0, 99}, {1, 9}, {5, 0x10}, {6, 0x0f}, {7, 0x0f}});
        std::set<int> halves;
        size_t from = 0;
        for (size_t i = 1; i < tone.size(); ++i) {
            if (tone[i] == tone[i - 1]) continue;
            if (from) halves.insert(int(i - from));
            from = i;
        }
        EXPECT_EQ(*halves.begin(), 9);
        EXPECT_EQ(*halves.rbegin(), 11);
        EXPECT_EQ(std::ranges::count(tone, 15 * 256) + std::ranges::count(tone, -15 * 256),
                  i64(tone.size()));
    }
}

// The noise sample by sample, from the chip's own generator as its saved state holds it before the
// first sample: each sample draws a new byte when the noise counter stands at 0, and then, when the
// noise is added, a bit, in the chip's order. Under modulation the master is the low byte of
// (master - mask & byte), 0 counting 256, and the noise counter runs up to master x 2 / F; without
// it the counter keeps its divider (0 from the start: a byte every sample). Tone A at volume 15.
TEST(AstrocadeTonesProbe, TheNoiseSampleBySampleFromItsGenerator) {
    const struct {
        const char* name;
        u8 master, tone, control, mask;
    } rows[] = {
        {"added at volume 10, no modulation", 99, 9, 0x20, 0xa0},
        {"added at volume 5 and modulating through 0x5f", 99, 9, 0x30, 0x5f},
        {"modulating a master of 0xff through 0x0f, not added", 0xff, 3, 0x10, 0x0f},
        {"modulating through 0xff, added at volume 15", 0x80, 1, 0x30, 0xff},
    };
    constexpr int F = 100;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartedChip machine(
            {{0, row.master}, {1, row.tone}, {5, row.control}, {6, 0x0f}, {7, row.mask}});
        Noise noise;
        noise.state() = state_entry<u64>(state_image_save(), "astrocade 0 noise");
        const std::vector<i16> heard = machine.record(0.2).left.samples;

        const bool modulated = bit(row.control, 4), added = bit(row.control, 5);
        const int master_frequency = row.master + 1, tone = row.tone + 1;
        int tone_counter = 0, tone_polarity = 1, noise_counter = 0, noise_divider = 0;
        u8 byte = 0;
        size_t agree = 0;
        for (; agree < heard.size(); ++agree) {
            if (noise_counter == 0) byte = u8(noise.next());
            int master = master_frequency;
            if (modulated) {
                master = (master_frequency - (row.mask & byte)) & 0xff;
                if (master == 0) master = 256;
                noise_divider = master * 2 / F;
            }
            int sum = tone_polarity * 15;
            if (added) sum += int(noise.next() & 1) * (row.mask >> 4);
            if (heard[agree] != sum * 256) break;
            if (tone_counter < master * tone / F) {
                ++tone_counter;
            } else {
                tone_counter = 0;
                tone_polarity = -tone_polarity;
            }
            noise_counter = noise_counter < noise_divider ? noise_counter + 1 : 0;
        }
        EXPECT_EQ(agree, heard.size()) << "the first sample that differs";
    }
}

}  // namespace
}  // namespace vesk
