/*
 * Plays one SAA1099 through its select and data ports and measures the recorded tone, noise and
 * envelope. The fixture leaves channel 5 sounding, and each test changes only the registers it
 * needs. Amplitude 15 gives 15 * 2048 - 1 = 30719, which is then divided by the chip's six
 * channels.
 */
#include "audio/psg/saa1099.h"

#include "audio/register_noise.h"

namespace vesk {
namespace {

constexpr SAA1099Interface one_chip{.numchips = 1, .volume = {{100, 100}}};

void send(std::initializer_list<std::pair<u8, u8>> writes) {
    for (const auto& [reg, data] : writes) {
        SAA1099_select_0_w(0, reg);
        SAA1099_data_0_w(0, data);
    }
}

// Channel 5 plays 1000 Hz.
struct SAA1099 : testing::Test {
    SAA1099() {
        machine.make_stereo();
        machine.start();
        // Octave 5 sits in the high half of 0x12 and the frequency is 11, so the pitch is (15625
        // << 5) / (511 - 11) = 1000 Hz.
        send({{0x05, 0x6f}, {0x0d, 11}, {0x12, 0x50}, {0x14, 0x20}, {0x1c, 0x01}});
    }

    SoundMachine machine{one_chip};
};

TEST_F(SAA1099, PlaysAToneAtEachSidesAmplitude) {
    const Recording tone = machine.record(0.2);
    EXPECT_NEAR(tone.left.pitch(), 1000, 2);
    EXPECT_EQ(tone.left.swing(), 30719 / 6);
    EXPECT_EQ(tone.right.swing(), 12287 / 6);

    send({{0x1c, 0x00}});
    EXPECT_TRUE(machine.record(0.05).left.between(0.001, 1).is_silent());
}

TEST_F(SAA1099, SubtractsNoiseAtHalfAmplitude) {
    send({{0x14, 0x00}, {0x15, 0x20}, {0x16, 0x20}});
    const Waveform noise = machine.record(0.3).left;
    EXPECT_EQ(noise.lowest(), -30719 / 12);
    // Noise pulls the output down about half the time, so the mean is half the lowest level.
    EXPECT_NEAR(noise.mean(), -30719 / 24, 150);
}

TEST_F(SAA1099, StepsAnEnvelopeByItsSecondChannelOrByTheAddressPort) {
    send({{0x05, 0xff}, {0x0c, 11}, {0x19, 0x85}});  // one decay, in steps of 16 ms; right inverted
    const Recording decay = machine.record(0.4);
    EXPECT_EQ(decay.left.between(0.066, 0.078).highest(), 30719 * 10 / 16 / 6);
    EXPECT_EQ(decay.right.between(0.066, 0.078).highest(), 30719 * 5 / 16 / 6);
    EXPECT_TRUE(decay.left.between(0.25, 1).is_silent());

    send({{0x19, 0xbe}});  // attacks, in three bits
    // Each address write steps the envelope: 64 complete whole ramps, and five more reach level 5,
    // which three bits cut to 4.
    for (int step = 0; step < 64 + 5; ++step) SAA1099_select_0_w(0, 0x18);
    EXPECT_EQ(machine.record(0.1).left.highest(), 30719 * 4 / 16 / 6);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(one_chip); },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(2));
            SAA1099_select(chip, u8(noise.next()));
            SAA1099_write(chip, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Saa1099, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
