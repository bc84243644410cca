// Writes sound to a 16-bit WAV file. Every call says whether all has been written so far.
#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "base/types.h"

namespace vesk {

struct WavFile {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, nullptr};
    u64 length = 0;
    bool intact = true;
};

// Null on failure.
std::unique_ptr<WavFile> wav_open(const std::string& path, int sample_rate, int channels);

// Wide samples are shifted right and clipped. Of two sides, as much is taken as both have.
[[nodiscard]] bool wav_add_data_16(WavFile& wav, std::span<const i16> samples);
[[nodiscard]] bool wav_add_data_32(WavFile& wav, std::span<const i32> samples, int shift);
[[nodiscard]] bool wav_add_data_16lr(WavFile& wav, std::span<const i16> left,
                                     std::span<const i16> right);
[[nodiscard]] bool wav_add_data_32lr(WavFile& wav, std::span<const i32> left,
                                     std::span<const i32> right, int shift);

// Fills in the sizes, which are 0 until then.
[[nodiscard]] bool wav_close(std::unique_ptr<WavFile> wav);

}  // namespace vesk
