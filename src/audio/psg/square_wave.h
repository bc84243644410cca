// The counters of a square-wave generator. They run in fractions of an output sample, and a sample
// is the share of its time that the wave spent high, which keeps high notes from aliasing.
#pragma once

#include <algorithm>

#include "base/types.h"

namespace vesk {

// How many of a sample's `units` one tick lasts, for a generator that ticks `tick_rate` times a
// second. Never 0, so that counters always advance.
inline i64 units_per_tick(double tick_rate, int sample_rate, int units) {
    return std::max<i64>(i64(double(units) * sample_rate / std::max(tick_rate, 1.0)), 1);
}

struct PeriodCounter {
    i64 period = 1;
    i64 count = 1;  // until the next event

    // As on a chip that counts up to the period: the time gone by stays gone.
    void change_period(i64 new_period) {
        count = std::max<i64>(count + new_period - period, 1);
        period = new_period;
    }

    // Keeps a generator that cannot be heard from raising events for that long.
    void hold_off(i64 time) {
        if (count <= time) count += time;
    }

    // For what a loaded state holds: a period of 0 would never end, and a huge count overflow.
    // Sixteen bits of the slowest tick that a chip keeps (2^40 units) make a period that can be;
    // a count can pass the period by what a hold-off adds, and a change of period keeps that.
    void keep_in_range() {
        constexpr i64 longest = i64{1} << 57;
        constexpr i64 longest_hold_off = i64{1} << 40;
        period = std::clamp<i64>(period, 1, longest);
        count = std::clamp<i64>(count, 1, period + longest_hold_off);
    }
};

// The period is that of half a wave.
struct SquareWave : PeriodCounter {
    bool output = false;

    // Gives how much of the time the output was high.
    i64 advance(i64 time) {
        i64 high = 0;
        while (count <= time) {
            if (output) high += count;
            time -= count;
            count = period;
            output = !output;
        }
        count -= time;
        return output ? high + time : high;
    }
};

}  // namespace vesk
