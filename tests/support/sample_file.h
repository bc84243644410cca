// A recorded sample of a test's own, where a game's sample set looks for it.
#pragma once

#include <filesystem>
#include <fstream>

#include "audio/pcm/samples.h"
#include "audio/sample_set.h"
#include "base/types.h"

namespace vesk {

// A WAV file of a second of 8-bit silence at 8 kHz.
inline void write_silent_sample(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    const auto le = [&](u32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.put(char(value >> (8 * i)));
    };
    constexpr u32 length = 8000;
    file << "RIFF";
    le(36 + length, 4);
    file << "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
    file << "data";
    le(length, 4);
    for (u32 i = 0; i < length; ++i) file.put(char(0x80));
}

// A set of `total` recordings of which only `number` is there, a tenth of a second long: a channel
// then plays only while that recording is on it.
inline void only_recording(int number, int total) {
    GameSamples set;
    set.samples.resize(size_t(total));
    set.samples[size_t(number)] =
        GameSample{.smpfreq = 8000, .resolution = 16, .data = std::vector<i16>(800, 0x1000)};
    sample_set_recordings(std::move(set));
}

}  // namespace vesk
