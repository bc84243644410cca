// Recordings that stand in for sound hardware: sets of WAV files along the sample path.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace vesk {

class OsdFile;

struct GameSample {
    int smpfreq = 0;        // in Hz
    int resolution = 0;     // the file's bits to a sample, 8 or 16
    std::vector<i16> data;  // eight bits are widened
};

struct GameSamples {
    // In the order of the names; nothing where a name is empty or its file missing or unusable.
    std::vector<std::optional<GameSample>> samples;

    int total() const { return int(samples.size()); }

    // Null also for a number outside the set.
    const GameSample* find(int number) const {
        return number >= 0 && number < total() && samples[number] ? &*samples[number] : nullptr;
    }
};

// Takes uncompressed mono of 8 or 16 bits. A file that ends early gives the samples it has.
std::optional<GameSample> wav_read_sample(OsdFile& file);

// A first name of "*set" is no sample, but a shared set to look in after the one called
// `base_name`. The result is empty while the user has samples turned off.
GameSamples load_sample_set(std::span<const char* const> names, std::string_view base_name);

}  // namespace vesk
