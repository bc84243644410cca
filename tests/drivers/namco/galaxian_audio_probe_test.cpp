// The Galaxian sound circuit's levels against its resistor network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// The noise wave: a shift register clocked 768 times a sample; +17920 while its bit 17 is set.
std::vector<int> noise_by_hand() {
    std::vector<int> wave(32000);
    u32 g = 0;
    for (int& sample : wave) {
        for (int n = 0; n < 768; ++n) {
            g <<= 1;
            if ((~g >> 17 & 1) != (g >> 5 & 1)) g |= 1;
        }
        sample = g >> 17 & 1 ? 17920 : -17920;
    }
    return wave;
}

// The shot wave at R samples a second, step by step as the circuit's description gives it.
std::vector<int> shot_by_hand(int r) {
    const std::vector<int> noise = noise_by_hand();
    const double decay = std::exp(-10.0 / r), e1 = std::exp(-0.9671179883945841 / r),
                 e2 = std::exp(-4545.454545454545 / r), e3 = std::exp(-1000.0 / r),
                 step = 2666.6666666666665 / r, noise_step = 8000.0 / r;
    double va = 4.1715277777777775, vb = 3.8430555555555554, counter = 0, noise_at = 0;
    double amplitude = 5.0, charge = 0.2;
    int countdown = int(0.1 * r);
    std::vector<int> wave;
    for (int i = 0; i < 2 * r; ++i) {
        const double vn = noise[size_t(noise_at) % 32000] > 0 ? 4.5 : 0.2;
        noise_at += noise_step;
        counter += step;
        const double t = 0.24000000000000005 * vb;
        if (counter >= t) counter -= t;
        if (counter < 0.5925925925925926 * t) {
            wave.push_back(int(amplitude * 6553.400000000001));
            if (charge == 4.5) amplitude *= decay;
        } else {
            wave.push_back(0);
        }
        va += (charge - va) * (1 - e1);
        va += (vb - va) * (1 - e1);
        vb += (va - vb) * (1 - e2);
        vb += (vn - vb) * (1 - e3);
        if (charge == 0.2 && --countdown == 0) charge = 4.5;
    }
    return wave;
}

// Without the recording the shot is the synthesised wave, two seconds of it: its loudness along
// the way follows the wave worked out by hand. A second 1 without a 0 between does nothing; a
// new rising edge starts it anew.
TEST(GalaxianSoundProbe, TheShotFollowsItsCircuit) {
    constexpr int rate = 48000;
    const std::vector<int> by_hand = shot_by_hand(rate);
    const auto hand_peak = [&](double t) {
        const auto from = by_hand.begin() + int(t * rate);
        return double(*std::max_element(from, from + rate / 50));
    };
    ASSERT_EQ(hand_peak(0.0), 32767);

    SoundMachine machine(galaxian_custom_sound, rate);
    machine.start();
    galaxian_tone_pitch_w(0, 0xff);
    machine.record(0.05);
    galaxian_shoot_w(0, 1);
    const Waveform shot = machine.record(1.0).left;
    // Where it starts.
    size_t onset = 0;
    while (onset < shot.samples.size() && std::abs(shot.samples[onset]) < 200) ++onset;
    ASSERT_LT(onset, size_t(rate / 10));
    const double start = double(onset) / rate;
    const auto swing_at = [&](double t) {
        return double(shot.between(start + t, start + t + 0.02).swing());
    };
    const double full = swing_at(0.02);
    for (const double t : {0.06, 0.15, 0.3, 0.5}) {
        const double expected = hand_peak(t) / hand_peak(0.02);
        EXPECT_NEAR(swing_at(t) / full, expected, 0.05 + expected * 0.05) << "at " << t << " s";
    }

    galaxian_shoot_w(0, 1);
    EXPECT_LT(machine.record(0.1).left.swing(), full * 0.1) << "a second 1 is no edge";
    galaxian_shoot_w(0, 0);
    galaxian_shoot_w(0, 1);
    EXPECT_GT(machine.record(0.1).left.swing(), full * 0.9) << "started anew";
}

// Without the recording the noise plays at volume 100 while its bit is 1; cleared, it steps down
// every 0.02698542 s by a tenth and one more: 100, 89, 80, 71, 63, 56 ...
TEST(GalaxianSoundProbe, TheNoiseDecaysInItsSteps) {
    SoundMachine machine(galaxian_custom_sound, 48000);
    machine.start();
    galaxian_tone_pitch_w(0, 0xff);
    galaxian_noise_w(0, 1);
    machine.record(0.1);
    const double full = machine.record(0.2).left.between(0.05, 0.2).rms();
    ASSERT_GT(full, 1000);
    galaxian_noise_w(0, 0);
    const Waveform decay = machine.record(0.3).left;
    constexpr double period = 0.02698542;
    int volume = 100;
    for (int step = 0; step < 8; ++step) {
        const double level =
            decay.between(step * period + 0.005, (step + 1) * period - 0.005).rms();
        EXPECT_NEAR(level / full, volume / 100.0, 0.08) << "step " << step;
        volume -= volume / 10 + 1;
    }
}

}  // namespace
}  // namespace vesk
