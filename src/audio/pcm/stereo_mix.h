// For sample players whose voices are summed into two outputs. The sums are wide, and are clipped
// only when all voices are in.
#pragma once

#include <array>
#include <span>
#include <string>

#include "audio/rate_converter.h"
#include "audio/stream.h"

namespace vesk {

using StereoOutputs = std::array<MixerInput, 2>;

// `levels` is a `level_pair`.
StereoOutputs stereo_outputs(std::string first_name, std::string second_name, int levels);

// Named "<type> #<chip> Ch1" and "Ch2".
StereoOutputs numbered_stereo_outputs(const char* type_name, int chip, int levels);

using StereoMix = std::span<StereoSample>;

// Sums that are all 0. Every chip borrows the same ones, so they last until the next call.
StereoMix silent_mix(size_t length);

// `scale` turns a sum into an output sample, which is then clipped.
template <typename Scale>
void write_mix(StereoMix mix, StreamBuffers buffers, Scale scale) {
    for (size_t i = 0; i < mix.size(); ++i) {
        buffers[0][i] = clip_sample(scale(mix[i].left));
        buffers[1][i] = clip_sample(scale(mix[i].right));
    }
}

inline void write_mix(StereoMix mix, StreamBuffers buffers) {
    write_mix(mix, buffers, [](i32 sum) { return sum; });
}

// For a mix at the chip's own rate, of the length that the converter needs to fill the buffers. The
// sums lose their lowest `shift` bits.
void write_converted_mix(StereoMix mix, int shift, RateConverter<StereoSample>& converter,
                         StreamBuffers buffers);

}  // namespace vesk
