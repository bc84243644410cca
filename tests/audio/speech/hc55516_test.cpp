/*
 * Feeds the HC55516 digit by digit through its clock and data handlers, checks the level, pitch
 * and loudness that come out, and enters the chip in the shared register noise tests.
 */
#include "audio/speech/hc55516.h"

#include "audio/register_noise.h"

namespace vesk {
namespace {

constexpr HC55516Interface interface {
    .num = 1, .volume = {100}
};

// The first call sets the digit with the clock low and the second raises the clock, so each
// clock_in is one rising edge.
void clock_in(int digit) {
    HC55516_digit_clock_clear_0_w(0, u8(digit));
    HC55516_clock_set_0_w(0, 0);
}

TEST(HC55516, TakesOneDigitForEachRisingEdge) {
    SoundMachine machine(interface);
    machine.start();

    // The first digit only sets the smallest step: 0.0416 x 0.9394 x 10000, softly limited.
    clock_in(1);
    clock_in(1);
    // The clock is high already, so neither this nor the later set is an edge, and no third digit
    // is taken.
    HC55516_clock_0_w(0, 1);
    machine.run_for(0.001);
    HC55516_clock_set_w(0);
    machine.skip_frames(1);
    EXPECT_EQ(machine.record_frames(1).left.highest(), 386);
}

TEST(HC55516, GrowsLoudOnRunsOfDigitsAndFallsSilentWithoutAClock) {
    SoundMachine machine(interface);
    machine.start();
    const auto play = [&](int run_length) {
        for (int i = 0; i < 3200; ++i) {
            // Runs of 16 make a period of 32 digits: 16000 / 32 = 500 Hz. Runs of 1 alternate,
            // which keeps the steps small.
            clock_in(i / run_length % 2);
            machine.run_for(1.0 / 16000);
        }
        return machine.record_frames(1).left.between(0.1, 0.19);
    };
    const Waveform loud = play(16);
    EXPECT_NEAR(loud.pitch(), 500, 2);
    EXPECT_GT(loud.swing(), 40000);
    EXPECT_LT(play(1).swing(), 500);

    machine.skip_frames(3);
    EXPECT_TRUE(machine.record_frames(1).left.is_silent());
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(interface); },
    .poke =
        [](Noise& noise) {
            // The interface has one chip, so chip 1 tests accesses to an absent one.
            const int chip = int(noise.below(2));
            HC55516_digit_w(chip, int(noise.next()));
            HC55516_clock_w(chip, int(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(HC55516, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
