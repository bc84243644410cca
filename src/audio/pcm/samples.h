// The sample player, which stands in for sound circuits with recordings of them.
#pragma once

#include <span>

#include "audio/sound_type.h"

namespace vesk {

struct SamplesInterface {
    static constexpr SoundType sound_type = SOUND_SAMPLES;

    int channels = 0;
    int volume = 0;

    // In the order of the sample numbers; "" keeps a number free. A first entry "*set" is no
    // sample, but names a set to search after the game's own.
    std::span<const char* const> samplenames;
};

}  // namespace vesk
