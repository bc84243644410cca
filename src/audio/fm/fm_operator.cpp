/*
 * Builds the lookup tables that let a voice make each sample from additions and table reads,
 * without a logarithm or an exponential. `fm_wave_tables` is filled once, when the global is
 * initialised, and is constant afterwards. `FmRates::build` follows the ratio of chip to output
 * rate, and until it has run the envelope steps and detunes are all zero.
 */
#include "audio/fm/fm_operator.h"

#include <cmath>
#include <numbers>

namespace vesk {
namespace {

// By detune setting and key code.
constexpr u8 detune_data[4][32] = {
    {},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2,
     2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8, 8},
    {1, 1, 1, 1, 2, 2, 2, 2,  2,  3,  3,  3,  4,  4,  4,  5,
     5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 16, 16, 16},
    {2, 2, 2, 2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,
     8, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 22, 22, 22},
};

int halve_rounding_up(int n) { return (n + 1) >> 1; }

}  // namespace

FmWaveTables::FmWaveTables() {
    for (int step = 0; step < 256; ++step) {
        const int amplitude = halve_rounding_up(int(65536 / std::exp2((step + 1) / 256.0)) >> 4)
                              << 2;
        for (int octave = 0; octave < 13; ++octave) {
            linear[512 * octave + 2 * step] = i16(amplitude >> octave);
            linear[512 * octave + 2 * step + 1] = i16(-(amplitude >> octave));
        }
    }
    for (int i = 0; i < 1024; ++i) {
        // Sampling half a step away from zero keeps the logarithm finite. Entry 0 comes to 4274,
        // which is even because the lowest bit carries the sign.
        const double sine = std::sin((2 * i + 1) * std::numbers::pi / 1024);
        logsin[i] = u16(2 * halve_rounding_up(int(-512 * std::log2(std::abs(sine)))) + (sine < 0));
    }
}

const FmWaveTables fm_wave_tables;

void FmRates::build(double phase_scale) {
    for (int rate = 2; rate < 96; ++rate) {
        const int effective = std::min(rate, 60);
        const double speed = (1 + (effective & 3) / 4.0) * (1 << (effective >> 2));
        const double step = phase_scale * speed / 12288 * 65536;
        // The first entry filled is 34, so a rate of 0 stays at step 0 even with the largest key
        // scaling, 31. The limit keeps a step added to a volume within an i32.
        envelope_steps_[32 + rate] = u32(std::min<double>(step, FmEnvelope::silent));
    }
    for (int setting = 0; setting < 4; ++setting) {
        for (int key_code = 0; key_code < 32; ++key_code) {
            detune_[setting][key_code] = int(detune_data[setting][key_code] * phase_scale * 64);
            detune_[setting + 4][key_code] = -detune_[setting][key_code];
        }
    }
}

}  // namespace vesk
