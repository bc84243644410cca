// The low-pass that keeps a change of sample rate from adding tones of its own: a symmetric
// windowed-sinc FIR filter in fixed point.
#pragma once

#include <algorithm>
#include <array>

#include "base/types.h"

namespace vesk {

inline constexpr int FILTER_MAX_TAPS = 31;
inline constexpr int FILTER_FRACTION_BITS = 15;

struct FirFilter {
    // The centre tap, then those 1, 2, ... places before and after it.
    std::array<i32, FILTER_MAX_TAPS / 2 + 1> half_coefficients{};
    int tap_count = 1;

    bool operator==(const FirFilter&) const = default;
};

// The latest inputs. Each is stored twice, so that they can always be read as one run.
class FirState {
public:
    void push(i32 value) {
        newest_index_ = (newest_index_ - 1) % length;
        history_[newest_index_] = history_[newest_index_ + length] = value;
    }

    // As `count` pushes of 0 would leave a state that holds nothing else.
    void push_zeros(unsigned count) { newest_index_ = (newest_index_ - count) % length; }
    bool holds_only_zeros() const {
        return std::ranges::all_of(history_, [](i32 value) { return value == 0; });
    }

    // Older values follow it.
    const i32* newest() const { return &history_[newest_index_]; }

    // `save` is a ChipState.
    template <typename Save>
    void register_state(const Save& save) {
        save("history", history_);
        save("newest", newest_index_);
    }

    // Every input within `loudest` either way, as pushes at the loudest volume leave them: each
    // pair of taps then adds inside 32 bits.
    void keep_in_range(i32 loudest) {
        newest_index_ %= length;
        for (i32& value : history_) value = std::clamp(value, -loudest, loudest);
    }

    bool operator==(const FirState&) const = default;

private:
    static constexpr unsigned length = FILTER_MAX_TAPS + 1;

    std::array<i32, 2 * length> history_{};
    unsigned newest_index_ = 0;
};

// `frequency` is the cut-off as a fraction of the rate that the filter runs at: above 0, and at
// most a half. Outer taps that come to nothing are left off.
FirFilter filter_lowpass_create(double frequency, int order = FILTER_MAX_TAPS);

// The output lags the input by half the taps.
inline i32 filter_compute(const FirFilter& filter, const FirState& state) {
    const int reach = filter.tap_count / 2;
    const i32* const centre = state.newest() + reach;
    i64 sum = i64{*centre} * filter.half_coefficients[0];
#pragma GCC unroll 15
    for (int i = 1; i <= reach; ++i)
        sum += i64{centre[-i] + centre[i]} * filter.half_coefficients[i];
    return i32(sum >> FILTER_FRACTION_BITS);
}

}  // namespace vesk
