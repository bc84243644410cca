// Counts something that happens so many times a second, one output sample at a time.
#pragma once

#include <algorithm>
#include <string_view>

#include "audio/chip_state.h"
#include "base/types.h"

namespace vesk {

class RateCounter {
public:
    // How often it happens during this sample. A new counter is due at once.
    int advance(i64 per_second, int sample_rate) {
        count_ -= per_second;
        if (count_ > 0) return 0;
        const i64 events = count_ > -sample_rate ? 1 : -count_ / sample_rate + 1;
        count_ += events * sample_rate;
        return int(events);
    }

    void register_state(const ChipState& save, std::string_view name) { save(name, count_); }

    // It never stands above the rate, nor far enough below 0 to overflow.
    void keep_in_range(int sample_rate) {
        count_ = std::clamp<i64>(count_, -(i64{1} << 40), sample_rate);
    }

private:
    i64 count_ = 0;
};

}  // namespace vesk
