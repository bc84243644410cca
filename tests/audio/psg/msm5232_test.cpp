/*
 * Keys single voices of an MSM5232 and checks the pitch of each footage, the envelope's decay and
 * the switch to noise. Registers 0-7 key the voices, while 8-13 work on groups of four, so a voice
 * is heard only through its own group's control register: 12 for voices 0-3, 13 for 4-7.
 */
#include "audio/psg/msm5232.h"

#include <cmath>

#include "audio/register_noise.h"

namespace vesk {
namespace {

constexpr MSM5232Interface organ{.num = 1,
                                 .baseclock = 2119040,
                                 .capacitor = {{1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 0}},
                                 .mixing_level = {100}};

TEST(MSM5232, SoundsEachFootageAnOctaveAboveTheLast) {
    SoundMachine machine(organ);
    machine.start();
    // 2119040 / (301 x 32) = 220 Hz; each higher footage doubles it, up to 1760.
    MSM5232_0_w(5, 0x80 | 33);  // a divider of 301, and 32 more for 16'
    for (int footage = 0; footage < 4; ++footage) {
        MSM5232_0_w(13, u8(0x10 | 1 << footage));
        const Waveform tone = machine.record(0.2).left.between(0.05, 1);
        EXPECT_NEAR(tone.pitch(), 220 << footage, 1 << footage);
        EXPECT_NEAR(tone.swing(), 2048, 2);
    }
    // All footages on for voices 0-3, where no key is down, and none for the keyed voice 5.
    MSM5232_0_w(12, 0x1f);
    MSM5232_0_w(13, 0x10);
    EXPECT_TRUE(machine.record(0.05).left.between(0.001, 1).is_silent());
}

TEST(MSM5232, DecaysAtOnceUnlessArmed) {
    // 28750 ohms into 1e-6 farads, times 6.25 for bit 3 of the decay register: about 0.18 s.
    constexpr double time_constant = 0.02875 * 6.25;
    for (const bool armed : {false, true}) {
        SoundMachine machine(organ);
        machine.start();
        MSM5232_0_w(10, 0x08);
        MSM5232_0_w(12, armed ? 0x18 : 0x08);
        MSM5232_0_w(0, 0x80 | 33);
        if (armed) {
            machine.skip_frames(30);
            MSM5232_0_w(0, 0);
        }
        const Waveform tail = machine.record(0.4).left.between(time_constant, 1);
        // An unarmed voice turns to its decay at 0x6665 of 32768, or 0.8 of full level; an armed
        // one is held to full level first. One time constant later that leaves about 603 and 753.
        EXPECT_NEAR(tail.swing(), 2048 * (armed ? 1 : 0.8) / std::exp(1), 15);
    }
}

TEST(MSM5232, PlaysNoiseForCodesPastItsPitches) {
    SoundMachine machine(organ);
    machine.start();
    MSM5232_0_w(12, 0x18);
    MSM5232_0_w(0, 0x80 | 33);
    MSM5232_0_w(0, 0xd8);
    const Waveform noise = machine.record(0.5).left;
    EXPECT_GT(noise.rms(), 950);
    EXPECT_LT(noise.amplitude_at(1760), 200);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(organ); },
    .poke =
        [](Noise& noise) {
            const u32 value = noise.next();
            // The top four bits reach registers 0-15, including the voice whose capacitor is 0.
            MSM5232_write(value % 2, value >> 28, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(MSM5232, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
