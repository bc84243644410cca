// One side of one mixer channel: brings input to the output rate, scales it and adds it to a sum.
#pragma once

#include <optional>
#include <span>

#include "audio/filter.h"

namespace vesk {

class ChipState;

class Resampler {
public:
    static constexpr int unity_volume = 256;

    struct Progress {
        size_t inputs = 0;
        size_t outputs = 0;
    };

    // Rates and cut-off in Hz. Without a filter, other rates are point-sampled.
    void set_rates(int from, int to, int lowpass, bool use_filter);

    void restart_phase() { phase_ = step_fraction_ = 0; }
    void clear_history() { history_ = {}; }
    bool is_filtered() const { return filter_.has_value(); }

    // Where it stands between inputs, and what its filter holds. After a load the rates are set
    // first, then the rest is brought back into range: the filter holds no more than inputs at
    // `loudest_volume` make.
    void register_state(const ChipState& save);
    void after_load(int loudest_volume);

    // Runs until the input is used up or the sum's end is reached. Sample is i8 or i16.
    template <typename Sample>
    Progress mix(std::span<const Sample> input, int volume, std::span<i32> sum);
    // The same, adding each output to two sums of one length.
    template <typename Sample>
    Progress mix(std::span<const Sample> input, int volume, std::span<i32> sum,
                 std::span<i32> second_sum);

    // Two that compare equal make the same outputs from the same input and volume.
    bool operator==(const Resampler&) const = default;

private:
    template <typename Sample, typename Sums>
    Progress mix_into(std::span<const Sample> input, int volume, Sums sums);
    template <typename Sample, typename Sums>
    Progress point_sample(std::span<const Sample> input, int volume, Sums sums);
    template <typename Sample, typename Sums>
    Progress filter_up(std::span<const Sample> input, int volume, Sums sums);
    template <typename Sample, typename Sums>
    Progress filter_down(std::span<const Sample> input, int volume, Sums sums);
    template <typename Sample>
    size_t silence_ahead(std::span<const Sample> input) const;

    int from_ = 0;
    int to_ = 0;
    int lowpass_ = 0;

    u64 input_step_ = 0;     // inputs for each output, with 16 bits of fraction
    u64 step_fraction_ = 0;  // how far into the next input the point sampler stands

    std::optional<FirFilter> filter_;
    FirState history_;
    int phase_ = 0;
};

}  // namespace vesk
