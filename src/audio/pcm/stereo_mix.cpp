/*
 * Names and levels the two outputs of a stereo chip, lends out the sums its voices are added to,
 * and brings a finished mix from the chip's own rate to the output's.
 */
#include "audio/pcm/stereo_mix.h"

#include <utility>
#include <vector>

#include "base/text.h"

namespace vesk {

StereoOutputs stereo_outputs(std::string first_name, std::string second_name, int levels) {
    return {{{std::move(first_name), first_level(levels)},
             {std::move(second_name), second_level(levels)}}};
}

StereoOutputs numbered_stereo_outputs(const char* type_name, int chip, int levels) {
    return stereo_outputs(string_printf("%s #%d Ch1", type_name, chip),
                          string_printf("%s #%d Ch2", type_name, chip), levels);
}

StereoMix silent_mix(size_t length) {
    static std::vector<StereoSample> sums;
    // Clears what the last borrower left; the vector keeps its memory from one call to the next.
    sums.assign(length, {});
    return sums;
}

void write_converted_mix(StereoMix mix, int shift, RateConverter<StereoSample>& converter,
                         StreamBuffers buffers) {
    size_t taken = 0;
    for (size_t i = 0; i < buffers[0].size(); ++i) {
        const StereoSample output = converter.next([&] {
            // `taken` counts the sums the converter asks for, which need not be one for each
            // output sample.
            const StereoSample sum = mix[taken++];
            return StereoSample{sum.left >> shift, sum.right >> shift};
        });
        buffers[0][i] = clip_sample(output.left);
        buffers[1][i] = clip_sample(output.right);
    }
}

}  // namespace vesk
