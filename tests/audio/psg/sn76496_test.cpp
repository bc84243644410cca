/*
 * Writes command bytes to two SN76496s and checks pitch, level and noise in the recording. Chip 0
 * runs at 3.2 MHz; chip 1 runs at half that, with a gain of 30 in the high byte of its mixing
 * level. A tone at full volume reaches 10922.
 */
#include "audio/psg/sn76496.h"

#include "audio/register_noise.h"

namespace vesk {
namespace {

constexpr SN76496Interface two_chips{
    .num = 2, .baseclock = {3200000, 1600000}, .mixing_level = {100, 100 | 30 << 8}};

void send(int chip, std::initializer_list<int> commands) {
    for (const int command : commands) SN76496_write(chip, u8(command));
}

TEST(SN76496, PlaysEachToneAtItsPitchAndAttenuation) {
    for (const int channel : {0x00, 0x20, 0x40}) {
        SoundMachine machine(two_chips);
        machine.start();
        // The first byte holds the low four bits of the period and 0x0c the upper six: 0x0c * 16 +
        // 8 = 200, and 3200000 / 32 / 200 = 500 Hz.
        send(0, {0x88 | channel, 0x0c, 0x93 | channel, 0x0f});  // 200; the last byte is ignored
        const Waveform tone = machine.record(0.2).left;
        EXPECT_NEAR(tone.pitch(), 500, 2);
        EXPECT_EQ(tone.swing(), 5473);

        send(0, {0x9f | channel});
        EXPECT_TRUE(machine.record(0.05).left.between(0.001, 1).is_silent());
    }
}

TEST(SN76496, LiftsOnlyTheQuietStepsByItsGain) {
    SoundMachine machine(two_chips);
    machine.start();
    // The gain about doubles attenuation 6, from some 2743 to 5473; attenuation 1 would then pass
    // full volume and is held at 10922.
    send(1, {0x88, 0x0c, 0x96});
    const Waveform quiet = machine.record(0.2).left;
    EXPECT_NEAR(quiet.pitch(), 250, 1);
    EXPECT_NEAR(quiet.highest(), 5473, 2);
    SN76496_command_1_w(0, 0x91);
    EXPECT_EQ(machine.record(0.1).left.highest(), 10922);
}

TEST(SN76496, RepeatsPeriodicNoiseEveryFifteenShiftsAtTheChosenRate) {
    SoundMachine machine(two_chips);
    machine.start();
    send(0, {0xe0, 0xf0});
    EXPECT_GT(machine.record(0.3).left.amplitude_at(3200000.0 / 512 / 15), 1000);

    // The noise must follow tone 2 even when its period comes later: 2500 shifts a second,
    // repeating at about 167 Hz.
    send(0, {0xe3, 0xc8, 0x02});  // from tone 2, set afterwards to 40
    EXPECT_GT(machine.record(0.3).left.amplitude_at(3200000.0 / 32 / 40 / 15), 1000);

    send(0, {0xe7});
    const Waveform white = machine.record(0.5).left;
    EXPECT_LT(white.amplitude_at(3200000.0 / 32 / 40 / 15), 1000);
    EXPECT_GT(white.rms(), 4500);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(two_chips); },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(MAX_SN76496));
            SN76496_write(chip, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(SN76496, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
