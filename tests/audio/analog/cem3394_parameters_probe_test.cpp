// The CEM3394's inputs as the program's control voltages reach them, at the ends of each input's
// range, in the units the chip's data sheet gives (Hz, a fraction, dB of attenuation).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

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

// The rendering, sample by sample from the start against the chip's steps, at 44100 samples a
// second. The external input is a ramp that runs on from call to call.
i16 external_count = 0;
void running_ramp(int, std::span<i16> buffer) {
    for (i16& sample : buffer) sample = ++external_count;
}

constexpr u32 cycle = 1u << 28;

// The VCO (441 Hz: a step of trunc(0.01 x 2^28)) as a sawtooth (3 V) at an internal volume of
// volume(3.55 - 1 V) = 27, and the external ramp at volume(3.55 + 0.1125) = 152 through the filter
// (2000 Hz, modulation 1 V: 0.5785714): t = (filter step >> 14) x (depth >> 14), u = t >> 13; each
// sample the filter position moves by step + t - u x w, w the VCO's triangle, and the ramp's value
// is taken whenever bit 27 of the position changes, else held; the output is (27 x saw + 152 x
// held) / 128.
TEST(Cem3394RenderProbe, TheFilterWalkBentByTheVcosTriangle) {
    constexpr CEM3394Interface voice{.numchips = 1,
                                     .volume = {100},
                                     .vco_zero_freq = {441},
                                     .filter_zero_freq = {2000},
                                     .external = {running_ramp}};
    SoundMachine machine(voice, 44100);
    machine.start();
    external_count = 0;
    CEM3394_set_voltage(0, CEM3394_FINAL_GAIN, 4);
    CEM3394_set_voltage(0, CEM3394_MIXER_BALANCE, 1);
    CEM3394_set_voltage(0, CEM3394_WAVE_SELECT, 3);
    CEM3394_set_voltage(0, CEM3394_PULSE_WIDTH, -1);
    CEM3394_set_voltage(0, CEM3394_MODULATION_AMOUNT, 1);
    // Each derived value is made when its voltage changes: to 0 V from a little above it.
    CEM3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 0.000001);
    CEM3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 0);
    CEM3394_set_voltage(0, CEM3394_FILTER_FREQUENCY, 0.000001);
    CEM3394_set_voltage(0, CEM3394_FILTER_FREQUENCY, 0);
    const std::vector<i16> heard = machine.record_frames(6).left.samples;

    const u32 vco_step = u32(441.0 / 44100 * cycle);
    const u32 filter_step = u32(2000.0 / 44100 * cycle);
    const u32 depth = u32((1 * 0.5685714285714285 + 0.01) * cycle);
    const u32 t = (filter_step >> 14) * (depth >> 14), u = t >> 13;
    u32 vco = 0, filter = 0;
    i16 held = 0, ramp = 0;
    size_t agree = 0;
    for (; agree < heard.size(); ++agree) {
        int w = (vco >> 14) & 0x1fff;
        if (vco & 1u << 27) w = 8192 - w;
        const u32 next = filter_step + t + filter - u * u32(w);
        ++ramp;
        if ((next ^ filter) & 1u << 27) held = ramp;
        const int saw = int((vco >> 14) & 0x3fff) - 8192;
        const int expected = (27 * saw + 152 * held) / 128;
        if (heard[agree] != expected) break;
        vco = (vco + vco_step) % cycle;
        filter = next % cycle;
    }
    EXPECT_EQ(agree, heard.size()) << "the first sample that differs";
}

// The pulse (bit 2, from a width voltage of 0 V or more) at full volume (256: the balance at -4 V,
// the gain at 4 V), the filter above the VCO. Its width is held to at least the step + 1 and at
// most 2^28 - 1 - step; one that is still narrower than the step gives width x 6450 / step on each
// sample whose step crosses the end of a cycle, else 0; a wider one 6450 while the position is
// below the width. The output is 256 x pulse / 128.
TEST(Cem3394RenderProbe, ThePulseAtItsWidthsAndBelowTheStep) {
    const struct {
        const char* name;
        double vco_hz, width_volts;
    } rows[] = {
        {"441 Hz at 1 V: half the cycle", 441, 1},
        {"11025 Hz at 0 V: a quarter, held to the step + 1", 11025, 0},
        {"11025 Hz at 3 V: past the cycle, held to 2^28 - 1 - step", 11025, 3},
        {"33075 Hz at 1 V: held to 2^28 - 1 - step, below the step", 33075, 1},
        {"33075 Hz at 0 V", 33075, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CEM3394Interface voice{.numchips = 1,
                                     .volume = {100},
                                     .vco_zero_freq = {row.vco_hz},
                                     .filter_zero_freq = {40000}};
        SoundMachine machine(voice, 44100);
        machine.start();
        CEM3394_set_voltage(0, CEM3394_FINAL_GAIN, 4);
        CEM3394_set_voltage(0, CEM3394_MIXER_BALANCE, -4);
        for (const CEM3394Input input : {CEM3394_VCO_FREQUENCY, CEM3394_FILTER_FREQUENCY}) {
            CEM3394_set_voltage(0, input, 0.000001);
            CEM3394_set_voltage(0, input, 0);
        }
        CEM3394_set_voltage(0, CEM3394_PULSE_WIDTH, row.width_volts + 0.5);
        CEM3394_set_voltage(0, CEM3394_PULSE_WIDTH, row.width_volts);
        const std::vector<i16> heard = machine.record_frames(3).left.samples;

        const i64 step = i64(row.vco_hz / 44100 * cycle);
        const i64 width = std::min(std::max(i64((row.width_volts * 0.25 + 0.25) * cycle), step + 1),
                                   i64(cycle) - 1 - step);
        i64 position = 0;
        size_t agree = 0;
        for (; agree < heard.size(); ++agree) {
            int pulse = 0;
            if (width < step) {
                if ((position + step) >> 28 != position >> 28) pulse = int(width * 6450 / step);
            } else if (position < width) {
                pulse = 6450;
            }
            if (heard[agree] != 256 * pulse / 128) break;
            position = (position + step) % cycle;
        }
        EXPECT_EQ(agree, heard.size()) << "the first sample that differs";
    }
}

}  // namespace
}  // namespace vesk
