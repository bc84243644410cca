// Four-bit ADPCM: each code moves the signal by a multiple of a step size, and the step size up or
// down a ladder of 49, each a tenth above the last.
#pragma once

#include <algorithm>
#include <array>

#include "base/bits.h"

namespace vesk {

inline constexpr int ADPCM_STEP_COUNT = 49;

// 16, 17, 19, ... 1552
inline constexpr auto adpcm_step_sizes = [] {
    std::array<int, ADPCM_STEP_COUNT> sizes{};
    double size = 16;
    for (int& entry : sizes) {
        entry = int(size);
        size *= 1.1;
    }
    return sizes;
}();

// OKI's decoder, with its 12-bit output. Bit 3 of a code is the sign.
struct OkiAdpcmDecoder {
    static constexpr std::array<int, 8> index_shift = {-1, -1, -1, -1, 2, 4, 6, 8};

    // By step and code.
    static constexpr auto diff_lookup = [] {
        std::array<std::array<i16, 16>, ADPCM_STEP_COUNT> table{};
        for (int step = 0; step < ADPCM_STEP_COUNT; ++step) {
            const int size = adpcm_step_sizes[step];
            for (int code = 0; code < 16; ++code) {
                const int magnitude = bit(code, 2) * size + bit(code, 1) * (size / 2) +
                                      bit(code, 0) * (size / 4) + size / 8;
                table[step][code] = i16(bit(code, 3) ? -magnitude : magnitude);
            }
        }
        return table;
    }();

    i32 signal = 0;
    i32 step = 0;

    constexpr i32 decode(unsigned code) {
        signal += diff_lookup[step][code & 15];
        step += index_shift[code & 7];
        keep_in_range();
        return signal;
    }

    // Also for after a saved state has been loaded.
    constexpr void keep_in_range() {
        signal = std::clamp(signal, -2048, 2047);
        step = std::clamp(step, 0, ADPCM_STEP_COUNT - 1);
    }
};

}  // namespace vesk
