// For chips that count time in video frames, and so run at the rate nearest below the output's that
// puts a whole number of samples into each.
#pragma once

#include <algorithm>

#include "core/machine.h"

namespace vesk {

// Neither is ever 0, not even with sound off.
struct FrameTiming {
    int frame_length = 1;
    int sample_rate = 1;

    static FrameTiming of_machine() {
        const double frame_rate = Machine->mdesc->frame_rate;
        const int length = std::max(int(Machine->audio_sample_rate / frame_rate), 1);
        return {length, std::max(int(length * frame_rate), 1)};
    }
};

}  // namespace vesk
