// Counts something that happens so many times a second, one output sample at a time.
#pragma once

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

private:
    i64 count_ = 0;
};

}  // namespace vesk
