// A recorded sample of a test's own, where a game's sample set looks for it.
#pragma once

#include <filesystem>
#include <fstream>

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

}  // namespace vesk
