// What the Sega PCM and the RF5C68 have in common: every byte that a channel passes goes through a
// one-pole filter, and the channels are added to the outputs one by one.
#pragma once

#include "audio/pcm/stereo_mix.h"
#include "core/machine.h"

namespace vesk {

// Half way from the filter's value to the new sample.
constexpr int smoothed(int filtered, int sample) { return sample + (filtered - sample) / 2; }

constexpr void add_clipped(StereoSample& sum, int left, int right) {
    sum = {clip_sample(sum.left + left), clip_sample(sum.right + right)};
}

// The rate that pitches are worked out for: the output's, cut to a whole number of samples a frame.
inline int emulation_rate() {
    const double frame_rate = Machine->mdesc->frame_rate;
    return int(int(Machine->audio_sample_rate / frame_rate) * frame_rate);
}

}  // namespace vesk
