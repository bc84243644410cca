// A periodic timer of the Galaxian board's circuits (the star field's 555s, the sound's oscillator
// and decay) whose place in time goes into save states with the rest of the board.
#pragma once

#include <algorithm>

#include "core/timer.h"

namespace vesk {

// Lives in the board's saved struct; the timer itself is made once in a run. The period is not
// saved: the board works it out again from what it has saved.
struct SavedTimer {
    bool armed = false;
    double remaining = 0;  // until the next expiry, as of the last save

    void arm(Timer* timer, double period) {
        armed = true;
        timer_arm(timer, period, 0, period);
    }
    void stop(Timer* timer) {
        armed = false;
        timer_set_enabled(timer, false);
    }
    void before_save(const Timer* timer) { remaining = armed ? timer_remaining(timer) : 0; }

    // A file can hold any number: the wait is kept within one period.
    void after_load(Timer* timer, double period) {
        if (!armed) {
            timer_set_enabled(timer, false);
            return;
        }
        const double wait = remaining >= 0 && remaining <= period ? remaining : period;
        timer_arm(timer, std::clamp(wait, 0.0, period), 0, period);
    }
};

}  // namespace vesk
