#include "audio/resampler.h"

#include <algorithm>

#include "audio/chip_state.h"

namespace vesk {
namespace {

constexpr int step_bits = 16;

// The sample at 16 bits, times the volume.
i64 amplified(i16 sample, int volume) { return i64{sample} * volume; }
i64 amplified(i8 sample, int volume) { return i64{sample} * 256 * volume; }

// Where the outputs go: one sum, or two that take the same outputs.
struct OneSum {
    std::span<i32> sum;

    size_t size() const { return sum.size(); }
    void add(size_t at, i32 value) const { sum[at] += value; }
};

struct TwoSums {
    std::span<i32> first;
    std::span<i32> second;

    size_t size() const { return std::min(first.size(), second.size()); }
    void add(size_t at, i32 value) const {
        first[at] += value;
        second[at] += value;
    }
};

}  // namespace

void Resampler::set_rates(int from, int to, int lowpass, bool use_filter) {
    if (from == from_ && to == to_ && lowpass == lowpass_) return;
    from_ = from;
    to_ = to;
    lowpass_ = lowpass;
    input_step_ = (u64(from) << step_bits) / to;

    filter_.reset();
    if (!use_filter || from == 0 || (from == to && lowpass == 0)) return;
    int cutoff = std::min(from, to) / 2;
    if (lowpass != 0) cutoff = std::min(cutoff, lowpass);
    filter_ = filter_lowpass_create(double(std::max(cutoff, 1)) / std::max(from, to));
}

void Resampler::register_state(const ChipState& save) {
    save("step fraction", step_fraction_);
    save("phase", phase_);
    history_.register_state(save);
}

// A point sampler never stands more than a step into the next input, and the filter's phase stays
// within a rate of 0. Both are bounded by the fastest rate an input may have, not by the rate the
// state holds: a step is carried over a change of rate, and the channel's owner may give it another
// rate after the load, so a bound from the loaded rate cut a step that the saved run took on with,
// and a state saved after a damaged load was loaded differently again.
void Resampler::after_load(int loudest_volume) {
    constexpr int fastest_rate = 1 << 24;
    const u64 longest_step = to_ > 0 ? (u64{fastest_rate} << step_bits) / unsigned(to_) : 0;
    step_fraction_ = std::min(step_fraction_, std::max<u64>(longest_step, 1 << step_bits));
    phase_ = std::clamp(phase_, -fastest_rate, fastest_rate);
    history_.keep_in_range(i32(-amplified(i16{-32768}, loudest_volume) / unity_volume));
}

template <typename Sample>
Resampler::Progress Resampler::mix(std::span<const Sample> input, int volume, std::span<i32> sum) {
    return mix_into(input, volume, OneSum{sum});
}

template <typename Sample>
Resampler::Progress Resampler::mix(std::span<const Sample> input, int volume, std::span<i32> sum,
                                   std::span<i32> second_sum) {
    return mix_into(input, volume, TwoSums{sum, second_sum});
}

template <typename Sample, typename Sums>
Resampler::Progress Resampler::mix_into(std::span<const Sample> input, int volume, Sums sums) {
    if (filter_)
        return from_ < to_ ? filter_up(input, volume, sums) : filter_down(input, volume, sums);
    if (from_ != to_) return point_sample(input, volume, sums);

    const size_t count = std::min(input.size(), sums.size());
    for (size_t i = 0; i < count; ++i) sums.add(i, i32(amplified(input[i], volume) >> 8));
    return {count, count};
}

// A step that passes the end of the input is made up for at the start of the next.
template <typename Sample, typename Sums>
Resampler::Progress Resampler::point_sample(std::span<const Sample> input, int volume, Sums sums) {
    u64 position = step_fraction_;
    size_t outputs = 0;
    for (; outputs < sums.size() && position >> step_bits < input.size(); position += input_step_)
        sums.add(outputs++, i32(amplified(input[position >> step_bits], volume) >> 8));

    const size_t inputs = std::min<u64>(position >> step_bits, input.size());
    step_fraction_ = position - (u64{inputs} << step_bits);
    return {inputs, outputs};
}

// Inputs of 0 into a filter that holds nothing but 0s give outputs of 0, and leave it so: over
// such a run only the filter's place among its inputs and the phase need moving on. Gives how many
// inputs from the start can be passed over so.
template <typename Sample>
size_t Resampler::silence_ahead(std::span<const Sample> input) const {
    if (!history_.holds_only_zeros()) return 0;
    return size_t(std::ranges::find_if(input, [](Sample value) { return value != 0; }) -
                  input.begin());
}

// The filter runs at the output rate, over inputs that are held.
template <typename Sample, typename Sums>
Resampler::Progress Resampler::filter_up(std::span<const Sample> input, int volume, Sums sums) {
    Progress done;
    const size_t silent = silence_ahead(input);
    while (done.inputs < silent && done.outputs < sums.size()) {
        phase_ += from_;
        if (phase_ > 0) {
            phase_ -= to_;
            ++done.inputs;
        }
        ++done.outputs;
    }
    history_.push_zeros(unsigned(done.outputs));

    while (done.inputs < input.size() && done.outputs < sums.size()) {
        history_.push(i32(amplified(input[done.inputs], volume) / unity_volume));
        phase_ += from_;
        if (phase_ > 0) {
            phase_ -= to_;
            ++done.inputs;
        }
        sums.add(done.outputs++, filter_compute(*filter_, history_));
    }
    return done;
}

// The filter runs at the input rate, and only the outputs that are wanted are worked out.
template <typename Sample, typename Sums>
Resampler::Progress Resampler::filter_down(std::span<const Sample> input, int volume, Sums sums) {
    Progress done;
    const size_t silent = silence_ahead(input);
    while (done.inputs < silent && done.outputs < sums.size()) {
        ++done.inputs;
        phase_ -= to_;
        if (phase_ < 0) {
            phase_ += from_;
            ++done.outputs;
        }
    }
    history_.push_zeros(unsigned(done.inputs));

    while (done.inputs < input.size() && done.outputs < sums.size()) {
        history_.push(i32(amplified(input[done.inputs++], volume) / unity_volume));
        phase_ -= to_;
        if (phase_ < 0) {
            phase_ += from_;
            sums.add(done.outputs++, filter_compute(*filter_, history_));
        }
    }
    return done;
}

template Resampler::Progress Resampler::mix(std::span<const i8>, int, std::span<i32>);
template Resampler::Progress Resampler::mix(std::span<const i16>, int, std::span<i32>);
template Resampler::Progress Resampler::mix(std::span<const i8>, int, std::span<i32>,
                                            std::span<i32>);
template Resampler::Progress Resampler::mix(std::span<const i16>, int, std::span<i32>,
                                            std::span<i32>);

}  // namespace vesk
