// Turns "is held" into "was pressed", once or with a keyboard's repeat.
#pragma once

#include <utility>

#include "core/machine.h"

namespace vesk {

// `spent` remembers that the current press has been reported.
inline bool pressed_once(bool held, bool& spent) { return !std::exchange(spent, held) && held; }

// Only one key repeats at a time, so one of these serves many.
class KeyRepeat {
public:
    bool pressed(bool held, bool& spent, int speed) {
        if (pressed_once(held, spent)) {
            *this = {};
            return true;
        }
        if (!held) return false;

        constexpr float sixtieth = 0.016666668f;
        if (speed * multiplier_ * Machine->mdesc->frame_rate * sixtieth >= ++frames_) return false;
        multiplier_ = 1;
        frames_ = 0;
        return true;
    }

private:
    int multiplier_ = 3;  // the first wait is the longest
    int frames_ = 0;
};

}  // namespace vesk
