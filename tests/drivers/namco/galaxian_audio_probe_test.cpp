// The Galaxian sound circuit's levels against its resistor network.
#include <gtest/gtest.h>

#include <cmath>

#include "drivers/namco/galaxian_audio.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// Each step of the tone's wave is 128 H / (H + L) - 64, H and L the conductances to the high and
// the low side of the 33 kilohm (bit 0), 22 kilohm (bit 2), and per volume row a 10 kilohm (bit 2)
// or 15 kilohm (bit 3) resistor, the fourth row with the 10 kilohm on the side opposite bit 2.
std::array<std::array<int, 16>, 4> tone_table_by_hand() {
    std::array<std::array<int, 16>, 4> table;
    for (int i = 0; i < 16; ++i) {
        const bool i0 = i & 1, i2 = i >> 2 & 1, i3 = i >> 3 & 1;
        double h = 1e-12, l = 1e-12;
        (i0 ? h : l) += 1 / 33000.0;
        (i2 ? h : l) += 1 / 22000.0;
        const auto entry = [](double hi, double lo) { return int(128 * hi / (hi + lo) - 64); };
        table[0][i] = entry(h, l);
        table[1][i] = entry(h + (i2 ? 1 / 10000.0 : 0), l + (i2 ? 0 : 1 / 10000.0));
        const double h2 = h + (i3 ? 1 / 15000.0 : 0), l2 = l + (i3 ? 0 : 1 / 15000.0);
        table[2][i] = entry(h2, l2);
        table[3][i] = entry(h2 + (i2 ? 0 : 1 / 10000.0), l2 + (i2 ? 1 / 10000.0 : 0));
    }
    return table;
}

double rms_about_mean(const std::array<int, 16>& row) {
    double mean = 0, sum = 0;
    for (const int e : row) mean += e / 16.0;
    for (const int e : row) sum += (e - mean) * (e - mean);
    return std::sqrt(sum / 16);
}

// Pitch 0 holds each step for 256 sub-steps, so the four rows play at levels in proportion to
// their steps' spread about their mean.
TEST(GalaxianSoundProbe, TheFourVolumesPlayAtTheNetworksLevels) {
    const auto table = tone_table_by_hand();
    constexpr std::array<int, 16> row3{-11, 4,  -11, 4,  -39, -23, -39, -23,
                                       23,  39, 23,  39, -4,  11,  -4,  11};
    ASSERT_EQ(table[3], row3) << "the table by hand is the description's";

    SoundMachine machine(galaxian_custom_sound, 48000);
    machine.start();
    galaxian_tone_pitch_w(0, 0x00);
    double measured[4];
    for (int volume = 0; volume < 4; ++volume) {
        galaxian_tone_volume_w(0, volume & 1);
        galaxian_tone_volume_w(1, volume >> 1);
        measured[volume] = machine.record(0.3).left.between(0.1, 0.3).rms();
    }
    ASSERT_GT(measured[0], 100);
    for (int volume = 1; volume < 4; ++volume) {
        const double expected = rms_about_mean(table[volume]) / rms_about_mean(table[0]);
        EXPECT_NEAR(measured[volume] / measured[0], expected, expected * 0.05)
            << "volume " << volume;
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Before the LFO's first change its value stays 185: the three 32-sample squares play at 185 *
// 64, 185 * 48640 / 1040 and 185 * 34560 / 1040 samples a second, each by its own enable.
TEST(GalaxianSoundProbe, TheBackgroundTonesPlayAtTheLfosRates) {
    const double hertz[3] = {185 * 64 / 32.0, 185 * 48640 / 1040 / 32.0, 185 * 34560 / 1040 / 32.0};
    for (u32 tone = 0; tone < 3; ++tone) {
        SoundMachine machine(galaxian_custom_sound, 48000);
        machine.start();
        galaxian_tone_pitch_w(0, 0xff);
        machine.record(0.05);
        EXPECT_LT(machine.record(0.1).left.swing(), 10) << "off until enabled";
        galaxian_bg_tone_enable_w(tone, 1);
        EXPECT_NEAR(machine.record(0.2).left.between(0.05, 0.2).pitch(), hertz[tone],
                    hertz[tone] * 0.03)
            << "tone " << tone;
    }
}

// With all four resistor bits set the 555 steps the value every 12.6 ms, from 185 down to 93 and
// back: the first tone's pitch falls from 370 Hz.
TEST(GalaxianSoundProbe, TheLfoSweepsTheBackgroundDown) {
    SoundMachine machine(galaxian_custom_sound, 48000);
    machine.start();
    galaxian_tone_pitch_w(0, 0xff);
    galaxian_bg_tone_enable_w(0, 1);
    for (u32 b = 0; b < 4; ++b) galaxian_lfo_bits_w(b, 1);
    // The period with every bit set: Gset = 1e-12 + the four conductances, Gclear = 1/330000.
    const double set = 1 / (1e-12 + 1 / 1e6 + 1 / 470000.0 + 1 / 220000.0 + 1 / 100000.0);
    const double clear = 330000;
    const double period = (100000 + 2000000 * clear / (set + clear)) * 6.9456521739130435e-9;
    const double after = 0.3;
    machine.record(after);
    const int value = 185 - int(after / period);
    ASSERT_GT(value, 93);
    EXPECT_NEAR(machine.record(0.03).left.pitch(), value * 64 / 32.0, value * 64 / 32.0 * 0.05);
}

}  // namespace
}  // namespace vesk
