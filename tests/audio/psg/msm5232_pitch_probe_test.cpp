// Each MSM5232 voice keyed through its own register, at the pitch codes at the ends of the table
// and of its octave groups: the 16' output is bit s of the octave counter, which counts once every
// divider / 2 clocks, so it sounds at clock / (divider x 2^s) Hz.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/psg/msm5232.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr int clock = 2119040;
constexpr MSM5232Interface organ{.num = 1,
                                 .baseclock = clock,
                                 .capacitor = {{1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6}},
                                 .mixing_level = {100}};

struct PitchCase {
    int voice;
    u8 code;
    int divider;
    int shift;
};

// Code 0 is 506 with shift 7, codes 1-12 the twelve dividers 478 ... 253 at shift 7, 13 starts
// them again at shift 6, 84 ends them at shift 1; 85 and 86 repeat 253 at 1; 87 is 13 at 7.
constexpr PitchCase pitch_cases[] = {
    {0, 0, 506, 7},  {1, 12, 253, 7}, {2, 13, 478, 6}, {3, 84, 253, 1},
    {4, 85, 253, 1}, {5, 86, 253, 1}, {6, 87, 13, 7},  {7, 69, 301, 2},
};

TEST(Msm5232PitchProbe, EachVoiceAtItsRegisterSoundsItsCode) {
    for (const PitchCase& row : pitch_cases) {
        SCOPED_TRACE(testing::Message() << "voice " << row.voice << ", code " << int(row.code));
        SoundMachine machine(organ);
        machine.start();
        MSM5232_0_w(row.voice < 4 ? 12 : 13, 0x11);  // 16' on, armed: held while keyed
        MSM5232_0_w(u32(row.voice), u8(0x80 | row.code));
        const double pitch = double(clock) / (row.divider << row.shift);
        const Waveform tone = machine.record(0.6).left.between(0.05, 1);
        EXPECT_NEAR(tone.pitch(), pitch, pitch / 100);
    }
}

// Codes 0x58 and above play noise: the tone's 16' would be a clean square, noise is not.
TEST(Msm5232PitchProbe, TheFirstCodePastThePitchesPlaysNoise) {
    for (const u8 code : {0x57, 0x58}) {
        SCOPED_TRACE(int(code));
        SoundMachine machine(organ);
        machine.start();
        MSM5232_0_w(12, 0x11);
        MSM5232_0_w(0, u8(0x80 | code));
        const Waveform sound = machine.record(0.3).left.between(0.05, 1);
        const double tone = double(clock) / (13 << 7);
        EXPECT_EQ(std::abs(sound.pitch() - tone) < tone / 100, code == 0x57);
    }
}

}  // namespace
}  // namespace vesk
