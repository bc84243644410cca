// Each MSM5232 voice keyed through its own register, at the pitch codes at the ends of the table
// and of its octave groups: the 16' output is bit s of the octave counter, which counts once every
// divider / 2 clocks, so it sounds at clock / (divider x 2^s) Hz.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/psg/msm5232.h"
#include "base/bits.h"
#include "core/state_image.h"
#include "support/sound_machine.h"
#include "support/state_entries.h"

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

// The envelope, level by level against the chip's steps, from the saved state at each frame (800
// samples at 48 kHz): an attack entry i is 2^i x 1400 x 2119040 / clock ohms into the voice's
// capacitor, a decay entry i (bits 0-2) 2^i x 28750 and, with bit 3, 6.25 times that; the release
// is decay entry 0 whatever register 10 or 11 holds. The level climbs by (32768 - level) / constant
// a second, falls by level / constant, and an unarmed voice turns to its decay past 0x6665.
struct EnvelopeModel {
    double attack, decay, release;
    bool armed;
    enum { attack_section, decay_section, release_section } section = release_section;
    int level = 0;
    i64 counter = 0;

    static double entry(int i, double ohms, double farads) {
        return farads * (std::ldexp(1.0, i) / (clock * 4.7191180912111146e-7) * ohms);
    }

    void step(i64 rate, int sign) {
        counter -= rate;
        if (counter > 0) return;
        const i64 k = -counter / 48000 + 1;
        counter += k * 48000;
        level = std::clamp(int(level + sign * k), 0, 32768);
    }

    void run(int samples) {
        for (int n = 0; n < samples; ++n) {
            if (section == attack_section) {
                if (level < 32768) step(i64((32768 - level) / attack), 1);
                if (!armed && level > 0x6665) section = decay_section;
            } else if (level >= 1) {
                step(i64(level / (section == decay_section ? decay : release)), -1);
            }
        }
    }
};

struct EnvelopeCase {
    std::string name;
    int voice;
    u8 attack, decay;  // the data written to the voice's group's registers
    int attack_entry, decay_entry;
    bool armed;
    int key_off_frame;  // -1: held
};

TEST(Msm5232EnvelopeProbe, EachAttackAndDecayEntryLevelByLevel) {
    std::vector<EnvelopeCase> rows;
    for (int i = 0; i < 8; ++i) {
        rows.push_back({"attack " + std::to_string(i), i % 2 ? 5 : 0, u8(i), 0, i, 0, true, -1});
    }
    rows.push_back({"attack 0xfb: bits 0-2", 1, 0xfb, 0, 3, 0, true, -1});
    for (int i = 0; i < 16; ++i) {
        rows.push_back({"decay " + std::to_string(i), i % 2 ? 6 : 2, 0, u8(i), 0, i, true, 2});
    }
    rows.push_back({"decay 0xe9: bits 0-3", 3, 0, 0xe9, 0, 9, true, 2});
    rows.push_back({"unarmed: decay 7 past 0x6665, then the release", 7, 2, 7, 2, 7, false, 6});
    rows.push_back({"unarmed, decay 12: the release is entry 0 still", 0, 0, 12, 0, 12, false, 3});
    for (const EnvelopeCase& row : rows) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(organ, 48000);
        machine.start();
        const int group = row.voice / 4;
        // The other group's registers hold other values, which must reach none of these voices.
        MSM5232_0_w(8 + 1 - group, 7);
        MSM5232_0_w(10 + 1 - group, 15);
        MSM5232_0_w(8 + group, row.attack);
        MSM5232_0_w(10 + group, row.decay);
        MSM5232_0_w(12 + group, row.armed ? 0x1f : 0x0f);
        MSM5232_0_w(row.voice, 0x80 | 33);
        const int decay_entry = row.decay_entry;
        EnvelopeModel model{
            EnvelopeModel::entry(row.attack_entry, 1400, 1e-6),
            EnvelopeModel::entry(decay_entry % 8, 28750, 1e-6) * (decay_entry >= 8 ? 6.25 : 1),
            EnvelopeModel::entry(0, 28750, 1e-6), row.armed};
        model.section = EnvelopeModel::attack_section;
        for (int frame = 1; frame <= 12; ++frame) {
            if (frame - 1 == row.key_off_frame) {
                MSM5232_0_w(row.voice, 0x00);
                model.section =
                    row.armed ? EnvelopeModel::decay_section : EnvelopeModel::release_section;
            }
            machine.skip_frames(1);
            // By a frame's end the stream has made the sample that falls there as well.
            model.run(frame == 1 ? 801 : 800);
            const std::vector<u8> state = state_image_save();
            EXPECT_NEAR(
                state_entry<int>(state, "MSM5232 0 voice " + std::to_string(row.voice) + " level"),
                model.level, 2)
                << "frame " << frame;
        }
    }
}

// Noise (a key past the pitches) heard through one footage at a time, sample by sample from the
// start: the register shifts trunc(clock / rate x 512) / 65536 times a sample, 0x28000 fed back
// when bit 0 is set; each change of its bit 16 counts, and bits 3, 2, 1, 0 of the count are the
// 16', 8', 4' and 2' outputs: +/- volume / 2 at the full level's volume of 2048.
TEST(Msm5232EnvelopeProbe, TheNoiseRegisterThroughEachFootage) {
    for (int footage = 0; footage < 4; ++footage) {
        SCOPED_TRACE(testing::Message() << "footage " << footage);
        SoundMachine machine(organ, 48000);
        machine.start();
        MSM5232_0_w(12, u8(0x10 | 1 << footage));
        MSM5232_0_w(2, 0xd8);
        machine.skip_frames(6);  // the attack is long done
        const std::vector<i16> heard = machine.record_frames(6).left.samples;

        const u32 step = u32(double(clock) / 48000 * 512);
        u32 shift = 1, phase = 0, count = 0;
        const auto advance = [&] {
            phase += step;
            for (u32 k = phase >> 16; k; --k) {
                const u32 before = shift;
                if (shift & 1) shift ^= 0x28000;
                shift >>= 1;
                count += bit(before ^ shift, 16);
            }
            phase &= 0xffff;
        };
        for (int n = 0; n < 6 * 800; ++n) advance();
        size_t agree = 0;
        while (agree < heard.size()) {
            const int expected = bit(count, 3 - footage) ? 1024 : -1024;
            if (heard[agree] != expected) break;
            ++agree;
            advance();
        }
        EXPECT_EQ(agree, heard.size()) << "the first sample that differs";
    }
}

}  // namespace
}  // namespace vesk
