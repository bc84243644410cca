/*
 * Plays two wavetable sound chips through a SoundMachine and checks the pitch and level that come
 * out. Each tone test sets pitch, wave and volume first and expects silence, because neither chip
 * sounds until its key write; that write then gives a square wave whose figures can be worked out
 * by hand. The noise rows at the end throw random writes at the same handlers.
 */
#include "audio/psg/k005289.h"
#include "audio/psg/k051649.h"
#include "audio/register_noise.h"

namespace vesk {
namespace {

constexpr K005289Interface k005289{
    .master_clock = 1600000, .volume = 100, .region = REGION_TYPE_SOUND1};
constexpr K051649Interface k051649{.master_clock = 1600000, .volume = 100};

TEST(K005289, PlaysTheChosenWaveOnceItsPitchIsKeyed) {
    SoundMachine machine(k005289);
    const std::span<u8> prom = machine.add_region(REGION_TYPE_SOUND1, 0x200);
    // The second channel's waves start at 0x100, 32 bytes each, so this is the first half of wave
    // 2.
    std::ranges::fill(prom.subspan(0x100 + 2 * 32, 16), 0xff);
    machine.start();
    K005289_control_B_w(0, 2 << 5 | 10);
    K005289_pitch_B_w(4096 - 200, 0);
    EXPECT_TRUE(machine.record(0.05).left.is_silent());

    K005289_keylatch_B_w(0, 0);
    // Not keyed, so not heard: 500 Hz is 1600000 / (16 x 200), from the pitch set before the
    // latch.
    K005289_pitch_B_w(4096 - 100, 0);
    const Waveform tone = machine.record(0.2).left;
    EXPECT_NEAR(tone.pitch(), 500, 2);
    // Nibble 15 plays as 15 - 8 = 7 and nibble 0 as -8, each times the volume of 10.
    EXPECT_EQ(tone.highest(), 7 * 10 * 128);
    EXPECT_EQ(tone.lowest(), -8 * 10 * 128);
}

TEST(K051649, PlaysTheFourthWaveOnTheFifthChannel) {
    SoundMachine machine(k051649);
    machine.start();
    for (u32 step = 0; step < 32; ++step) K051649_waveform_w(0x60 + step, step < 16 ? 100 : -100);
    // The fifth channel's pair: 0x18f is 399, and 1600000 / (16 x 400) = 250 Hz.
    K051649_frequency_w(8, 0x8f);
    K051649_frequency_w(9, 0xf1);
    K051649_volume_w(4, 8);
    for (u32 offset = 5; offset < 8; ++offset) K051649_volume_w(offset, 15);  // no such channels
    // Bits 0-3 key the other four channels, which have been given no volume.
    K051649_keyonoff_w(0, 0x0f);
    EXPECT_TRUE(machine.record(0.05).left.is_silent());

    K051649_keyonoff_w(0, 0x10);
    const Waveform tone = machine.record(0.2).left;
    EXPECT_NEAR(tone.pitch(), 250, 1);
    EXPECT_EQ(tone.swing(), 2 * 2560);
}

constexpr NoiseRow k005289_noise{
    .describe =
        [](SoundMachine& machine) {
            machine.add_sound(k005289);
            // Shorter than the 0x200 above: random control bytes can choose waves beyond its end.
            machine.add_region(REGION_TYPE_SOUND1, 0x150);
        },
    .poke =
        [](Noise& noise) {
            const u32 offset = noise.next();
            for (const auto write : {K005289_pitch_A_w, K005289_keylatch_A_w, K005289_control_A_w,
                                     K005289_pitch_B_w, K005289_keylatch_B_w, K005289_control_B_w})
                write(offset, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(K005289, RegisterNoise, testing::Values(k005289_noise));

constexpr NoiseRow k051649_noise{
    .describe = [](SoundMachine& machine) { machine.add_sound(k051649); },
    .poke =
        [](Noise& noise) {
            const u32 offset = noise.below(0x100);
            for (const auto write :
                 {K051649_waveform_w, K051649_frequency_w, K051649_volume_w, K051649_keyonoff_w})
                write(offset, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(K051649, RegisterNoise, testing::Values(k051649_noise));

}  // namespace
}  // namespace vesk
