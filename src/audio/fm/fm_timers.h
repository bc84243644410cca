// What every FM chip has beside its voices: two interval timers, and status flags that raise an
// interrupt.
#pragma once

#include <algorithm>
#include <array>

#include "audio/sample_math.h"
#include "base/types.h"
#include "core/timer.h"

namespace vesk {

using IrqHandler = void (*)(int state);

enum FmTimer { TIMER_A, TIMER_B };

class FmTimers {
public:
    // `Expired` is called with the chip's number and the timer, which it must restart.
    template <void (*Expired)(int chip, FmTimer timer)>
    [[nodiscard]] bool create(int chip) {
        chip_ = chip;
        for (Timer*& timer : timers_) {
            timer = timer_new([](int param) { Expired(param / 2, FmTimer(param % 2)); });
        }
        return timers_[TIMER_A] && timers_[TIMER_B];
    }

    void restart(FmTimer timer, double seconds) {
        running_[timer] = true;
        timer_arm(timers_[timer], seconds, 2 * chip_ + timer);
    }

    // Follows a timer's start bit. One that is already running keeps its time.
    void run(FmTimer timer, bool on, double seconds) {
        if (on == running_[timer]) return;
        if (on) return restart(timer, seconds);
        running_[timer] = false;
        timer_set_enabled(timers_[timer], false);
    }

    // For a saved state: which timers run, and how long each had left. `save` takes a name and a
    // field, as a ChipState does.
    template <typename Save>
    void register_state(const Save& save) {
        save("timer running", running_);
        save("timer left", left_);
    }

    void before_save() {
        for (const FmTimer timer : {TIMER_A, TIMER_B})
            left_[timer] = running_[timer] ? std::max(timer_remaining(timers_[timer]), 0.0) : 0;
    }

    // Takes up the saved times, before the chip follows its registers with `run`.
    void after_load() {
        for (const FmTimer timer : {TIMER_A, TIMER_B}) {
            if (running_[timer]) {
                timer_arm(timers_[timer], loaded_within(left_[timer], 0, TIMER_NEVER),
                          2 * chip_ + timer);
            } else {
                timer_set_enabled(timers_[timer], false);
            }
        }
    }

private:
    int chip_ = 0;
    std::array<Timer*, 2> timers_{};
    std::array<bool, 2> running_{};
    std::array<double, 2> left_{};  // as the state was saved
};

// The fields are open so that chips can save them.
struct FmStatus {
    IrqHandler handler = nullptr;
    u8 flags = 0;
    u8 irq_mask = 0;
    bool irq = false;

    void set(u8 bits) { change(flags | bits, irq_mask); }
    void clear(u8 bits) { change(flags & ~bits, irq_mask); }
    void set_mask(u8 mask) { change(flags, mask); }

private:
    void change(u8 new_flags, u8 new_mask) {
        flags = new_flags;
        irq_mask = new_mask;
        if (irq == ((flags & irq_mask) != 0)) return;
        irq = !irq;
        if (handler) handler(irq);
    }
};

}  // namespace vesk
