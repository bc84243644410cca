// The CEM3394's inputs as the program's control voltages reach them, at the ends of each input's
// range, in the units the chip's data sheet gives (Hz, a fraction, dB of attenuation).
#include <gtest/gtest.h>

#include <cmath>

#include "audio/analog/cem3394.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr CEM3394Interface one_voice{
    .numchips = 1, .volume = {100}, .vco_zero_freq = {220}, .filter_zero_freq = {1300}};

struct ParameterCase {
    CEM3394Input input;
    double volts;
    double value;
};

// VCO: 220 Hz at 0 V, an octave up each -0.75 V. Modulation: 0.01 below 0 V, 2.0 above 3.5 V,
// else 0.5685714 v + 0.01. Pulse width: 0 at or below 0 V, 1 at 2 V and above, else v / 2. Mixer
// balance: v / 4. Resonance: 0 below 0 V, 1 from 2.5 V, else 0.4 v. Filter: 1300 Hz at 0 V, an
// octave up each -0.375 V. Final gain: 90 dB at or below 0 V, 0 from 4 V, (4 - v) x 40 / 3 from
// 2.5 V, else 20 x 2^(2.5 - v), at most 90.
constexpr ParameterCase parameter_cases[] = {
    {CEM3394_VCO_FREQUENCY, 0, 220},
    {CEM3394_VCO_FREQUENCY, -0.75, 440},
    {CEM3394_MODULATION_AMOUNT, -0.5, 0.01},
    {CEM3394_MODULATION_AMOUNT, 3.5, 3.5 * 0.5685714285714285 + 0.01},
    {CEM3394_MODULATION_AMOUNT, 3.6, 2.0},
    {CEM3394_PULSE_WIDTH, -0.1, 0},
    {CEM3394_PULSE_WIDTH, 0, 0},
    {CEM3394_PULSE_WIDTH, 1.9, 0.95},
    {CEM3394_PULSE_WIDTH, 2, 1},
    {CEM3394_MIXER_BALANCE, -2, -0.5},
    {CEM3394_FILTER_RESONANCE, -0.01, 0},
    {CEM3394_FILTER_RESONANCE, 2.4, 0.96},
    {CEM3394_FILTER_RESONANCE, 2.5, 1},
    {CEM3394_FILTER_FREQUENCY, 0, 1300},
    {CEM3394_FILTER_FREQUENCY, -0.375, 2600},
    {CEM3394_FINAL_GAIN, -1, 90},
    {CEM3394_FINAL_GAIN, 0, 90},
    {CEM3394_FINAL_GAIN, 0.3, 90},
    {CEM3394_FINAL_GAIN, 0.5, 80},
    {CEM3394_FINAL_GAIN, 2.4, 21.435469250725863},
    {CEM3394_FINAL_GAIN, 2.5, 20},
    {CEM3394_FINAL_GAIN, 3.9, 4.0 / 3},
    {CEM3394_FINAL_GAIN, 4, 0},
};

TEST(Cem3394ParametersProbe, EachInputAtTheEndsOfItsRange) {
    SoundMachine machine(one_voice);
    machine.start();
    for (const ParameterCase& row : parameter_cases) {
        SCOPED_TRACE(testing::Message()
                     << "input " << int(row.input) << " at " << row.volts << " V");
        CEM3394_set_voltage(0, row.input, row.volts);
        EXPECT_NEAR(CEM3394_get_parameter(0, row.input), row.value, 1e-6);
    }
}

}  // namespace
}  // namespace vesk
