// For a chip that makes samples at a rate of its own, which a guest may change: draws straight
// lines between them at the output rate.
//
//     converter.set_rates(clock / 80, Machine->audio_sample_rate);
//     converter.render(buffer, [this] { return next_sample(); });
#pragma once

#include <algorithm>
#include <span>

#include "audio/sample_math.h"

namespace vesk {

// Sample is i16, i32 or StereoSample. The fields are open so that chips can save them.
template <typename Sample = i16>
struct RateConverter {
    static constexpr int fraction_bits = 14;
    static constexpr u32 one = 1 << fraction_bits;
    static constexpr u32 longest_step = 256 * one;  // bounds the work for one output

    Sample last_sample{};
    Sample curr_sample{};
    u32 source_step = 0;   // chip samples for each output
    u32 source_pos = one;  // from the last sample towards the current one

    // With sound off the step stays as it is.
    void set_rates(double chip_rate, int output_rate) {
        if (output_rate == 0) return;
        source_step = u32(std::clamp<double>(chip_rate * one / output_rate, 0, longest_step));
    }

    // One output. `source` is called for each chip sample that falls due.
    template <typename Source>
    Sample next(Source&& source) {
        for (; source_pos >= one; source_pos -= one) {
            last_sample = curr_sample;
            curr_sample = source();
        }
        const Sample output = between(last_sample, curr_sample);
        source_pos += source_step;
        return output;
    }

    template <typename Source>
    void render(std::span<Sample> outputs, Source&& source) {
        for (Sample& output : outputs) output = next(source);
    }

    // Where the last two samples were 0 and the chip makes nothing but 0s, each output is 0 and
    // only the position moves: it drops below a sample at each output before the step is added,
    // so after them it stands where the steps of all but the last, taken modulo a sample, and the
    // last step whole leave it.
    void pass_over_silence(std::span<Sample> outputs) {
        std::ranges::fill(outputs, Sample{});
        if (outputs.empty()) return;
        const u64 before_last = source_pos + u64{source_step} * (outputs.size() - 1);
        source_pos = u32(before_last & (one - 1)) + source_step;
    }

    // How many chip samples that many outputs will take, for a chip that makes them in blocks.
    size_t samples_needed(size_t outputs) const {
        return outputs ? (source_pos + u64{source_step} * (outputs - 1)) >> fraction_bits : 0;
    }

    // For after a saved state has been loaded.
    void keep_in_range() {
        source_step = std::min(source_step, longest_step);
        source_pos = std::min(source_pos, longest_step + one);
    }

private:
    i32 between(i32 from, i32 to) const {
        return i32((i64{from} * (one - source_pos) + i64{to} * source_pos) >> fraction_bits);
    }
    StereoSample between(StereoSample from, StereoSample to) const {
        return {between(from.left, to.left), between(from.right, to.right)};
    }
};

}  // namespace vesk
