/*
 * Sets control voltages on a two-chip CEM3394 interface and checks the pitch, swing and mean of
 * what a SoundMachine records, or the parameters read back. Chip 0 plays its own oscillator and
 * chip 1 an external ramp. The voltages go in after start(), and each test builds its own machine.
 * The noise row at the end hands random writes to the shared RegisterNoise suite.
 */
#include "audio/analog/cem3394.h"

#include <algorithm>
#include <numeric>

#include "audio/register_noise.h"

namespace vesk {
namespace {

void ramp(int, std::span<i16> buffer) { std::iota(buffer.begin(), buffer.end(), 1); }

constexpr CEM3394Interface synthesizer{.numchips = 2,
                                       .volume = {100, 100},
                                       .vco_zero_freq = {220, 220},
                                       .filter_zero_freq = {1300, 1300},
                                       .external = {nullptr, ramp}};

TEST(CEM3394, PlaysEachWaveAnOctaveHigherForThreeQuartersOfAVolt) {
    struct Case {
        double wave_select, pulse_width;
        int swing, mean;
    };
    // A swing of 0 stands for a silent case, whose expected pitch is then 0 too.
    constexpr Case cases[] = {
        {-0.3, -1, 20480, 10240}, {3, -1, 32766, 0}, {2, 0.2, 12900, 3870}, {2, -1, 0, 0}};
    for (const Case& wave : cases) {
        SoundMachine machine(synthesizer);
        machine.start();
        CEM3394_set_voltage(0, CEM3394_VCO_FREQUENCY, -0.75);
        CEM3394_set_voltage(0, CEM3394_FILTER_FREQUENCY, -4);
        CEM3394_set_voltage(0, CEM3394_MIXER_BALANCE, -4.1);
        CEM3394_set_voltage(0, CEM3394_FINAL_GAIN, 4);
        CEM3394_set_voltage(0, CEM3394_WAVE_SELECT, wave.wave_select);
        CEM3394_set_voltage(0, CEM3394_PULSE_WIDTH, wave.pulse_width);
        const Waveform tone = machine.record(0.2).left;
        EXPECT_NEAR(tone.pitch(), wave.swing ? 440 : 0, 1);
        EXPECT_NEAR(tone.swing(), wave.swing, 50);
        EXPECT_NEAR(tone.mean(), wave.mean, 50);

        // The gain falls from 4 V to 2.5 V, which leaves 25/256 of the swing: 20480 becomes 2000.
        CEM3394_set_voltage(0, CEM3394_FINAL_GAIN, 2.5);
        EXPECT_NEAR(machine.record(0.1).left.between(0.001, 1).swing(), wave.swing * 25 / 256, 50);
    }
}

TEST(CEM3394, HoldsTheExternalSignalForHalfACycleOfTheFilter) {
    SoundMachine machine(synthesizer);
    machine.start();
    CEM3394_set_voltage(1, CEM3394_FILTER_FREQUENCY, 0.375);
    CEM3394_set_voltage(1, CEM3394_MIXER_BALANCE, 4.1);
    CEM3394_set_voltage(1, CEM3394_FINAL_GAIN, 4);
    // The ramp differs at every sample, so each run of equal samples is one held value. At 0.375 V
    // the filter is an octave down, 1300 to 650 Hz.
    std::vector<i16> samples = machine.record_frames(6).left.samples;
    const auto steps = std::unique(samples.begin(), samples.end()) - samples.begin();
    EXPECT_NEAR(steps, 2 * 650 / 10, 2);
}

TEST(CEM3394, GivesItsParametersWithSoundOff) {
    SoundMachine machine(synthesizer, SoundMachine::sound_off);
    machine.start();
    // In the order of the input numbers: 55 is 220 Hz two octaves down, 81.25 is 1300 Hz four
    // down.
    constexpr double at_one_and_a_half_volts[] = {55, 0.86286, 1.5, 0.75, 0.375, 0.6, 81.25, 40};
    for (int input = 0; const double expected : at_one_and_a_half_volts) {
        CEM3394_set_voltage(1, CEM3394Input(input), 1.5);
        EXPECT_NEAR(CEM3394_get_parameter(1, CEM3394Input(input++)), expected, 1e-4);
    }
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(synthesizer); },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(3));
            const auto input = CEM3394Input(noise.below(CEM3394_INPUT_COUNT + 1));
            // Spans -4 V to just under 4 V; the final gain is squeezed to 2.3 to 4.3 V.
            const double volts = noise.below(4096) / 512.0 - 4;
            CEM3394_set_voltage(chip, input, input == CEM3394_FINAL_GAIN ? volts / 4 + 3.3 : volts);
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(CEM3394, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
