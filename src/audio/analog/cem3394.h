// Curtis CEM3394: one voice of an analog synthesizer, steered by eight voltages. An oscillator with
// triangle, sawtooth and pulse outputs is mixed with an external signal, filtered and amplified.
// The filter is only approximated. There is no reset.
#pragma once

#include <span>

#include "audio/sound_type.h"

namespace vesk {

inline constexpr int MAX_CEM3394 = 6;

// The comments say what `CEM3394_get_parameter` gives.
enum CEM3394Input : int {
    CEM3394_VCO_FREQUENCY,      // Hz
    CEM3394_MODULATION_AMOUNT,  // 0.01 to 2
    CEM3394_WAVE_SELECT,        // volts
    CEM3394_PULSE_WIDTH,        // 0 to 1
    CEM3394_MIXER_BALANCE,      // -1, the oscillator, to 1, the external signal
    CEM3394_FILTER_RESONANCE,   // 0 to 1
    CEM3394_FILTER_FREQUENCY,   // Hz
    CEM3394_FINAL_GAIN,         // attenuation, 0 to 90 dB
    CEM3394_INPUT_COUNT,
};

// Fills the buffer with the next samples of a chip's external signal.
using CEM3394External = void (*)(int chip, std::span<i16> buffer);

// Each array has an entry for each chip.
struct CEM3394Interface {
    static constexpr SoundType sound_type = SOUND_CEM3394;

    int numchips = 0;
    int volume[MAX_CEM3394]{};
    double vco_zero_freq[MAX_CEM3394]{};  // in Hz, at 0 V
    double filter_zero_freq[MAX_CEM3394]{};
    CEM3394External external[MAX_CEM3394]{};
};

void CEM3394_set_voltage(int chip, CEM3394Input input, double volts);
double CEM3394_get_parameter(int chip, CEM3394Input input);

}  // namespace vesk
