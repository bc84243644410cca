// What Konami's 005289 and 051649 share: a position in a wave of 32 steps.
#pragma once

#include <algorithm>

#include "audio/chip_state.h"
#include "base/bits.h"

namespace vesk {

class KonamiWavePosition {
public:
    static constexpr int wave_length = 32;

    // The wave repeats `clock / (16 * divider)` times a second.
    void set_pitch(int clock, int divider, int sample_rate) {
        const double frequency = clock / (divider * 16.0);
        step_ = u32(i64(frequency * 0x10000 / std::max(sample_rate / wave_length, 1)));
    }

    // The step that the next sample plays.
    u32 advance() {
        counter_ += step_;
        return bits(counter_, 16, 5);
    }

    void register_state(const ChipState& save) {
        save("counter", counter_);
        save("step", step_);
    }

private:
    u32 counter_ = 0;
    u32 step_ = 0;
};

}  // namespace vesk
