// The pieces of the Phoenix and Pleiads sound circuits, which are worked out sample by sample.
// Voltages run from 0 to `SUPPLY`, and speeds are in steps a second. Each piece is saved with a
// state, and brought back into its range after a load.
#pragma once

#include <algorithm>
#include <cmath>

#include "audio/chip_state.h"
#include "base/bits.h"
#include "core/machine.h"

namespace vesk::circuit {

inline constexpr int SUPPLY = 0x7fff;

inline int rounded(double speed) { return int(std::lrint(speed)); }

constexpr int square_wave(bool high, int amplitude) { return high ? amplitude : -amplitude; }

// Turns a speed into the steps that fall within each sample.
class Pacer {
public:
    int steps(int speed) {
        counter_ -= speed;
        if (counter_ > 0) return 0;
        const int count = -counter_ / Machine->audio_sample_rate + 1;
        counter_ += count * Machine->audio_sample_rate;
        return count;
    }

    void register_state(const ChipState& save) { save("counter", counter_); }
    // Between samples the counter lies above 0 and at most a second's steps.
    void after_load() { counter_ = std::clamp(counter_, 0, Machine->audio_sample_rate); }

private:
    int counter_ = 0;
};

struct Capacitor {
    int level = 0;
    Pacer pacer;

    void raise(int speed, int limit = SUPPLY) {
        if (level < limit) level = std::min(level + pacer.steps(speed), limit);
    }
    void lower(int speed, int limit = 0) {
        if (level > limit) level = std::max(level - pacer.steps(speed), limit);
    }

    // Through a resistor, with that time constant.
    void charge(double seconds) { raise(rounded((SUPPLY - level) / seconds)); }
    void discharge(double seconds, int floor = 0) {
        lower(rounded((level - floor) / seconds), floor);
    }

    void register_state(const ChipState& save) {
        save("level", level);
        pacer.register_state(save);
    }
    void after_load() {
        level = std::clamp(level, 0, SUPPLY);
        pacer.after_load();
    }
};

// A flip-flop that each step toggles.
struct Oscillator {
    bool output = false;
    Pacer pacer;

    void run(int speed) { output ^= bit(pacer.steps(speed), 0); }

    void register_state(const ChipState& save) {
        save("output", output);
        pacer.register_state(save);
    }
    void after_load() { pacer.after_load(); }
};

// A 4-bit counter whose carry toggles the output and reloads it. A preset of 15 stops it.
class Divider {
public:
    bool run(int speed, u32 preset) {
        if (preset == 15) return output_;
        for (int steps = pacer_.steps(speed); steps > 0; --steps) {
            if (count_++ < 15) continue;
            output_ = !output_;
            count_ = preset;
        }
        return output_;
    }

    void register_state(const ChipState& save) {
        save("count", count_);
        save("output", output_);
        pacer_.register_state(save);
    }
    void after_load() {
        count_ = std::min(count_, 15u);
        pacer_.after_load();
    }

private:
    Pacer pacer_;
    u32 count_ = 0;
    bool output_ = false;
};

// An 18-bit shift register that is fed back from its top two bits.
struct NoiseSource {
    bool output = false;
    u32 shifter = 0;
    u32 position = 0;
    Pacer pacer;

    // The sequence starts afresh after 2^18 steps.
    void run(int speed) {
        for (int steps = pacer.steps(speed); steps > 0; --steps) {
            position = bits(position + 1, 0, 18);
            shifter = position == 0 ? 0 : shifter << 1 | (bit(shifter, 16) == bit(shifter, 17));
            output = bit(shifter, 0);
        }
    }

    void register_state(const ChipState& save) {
        save("output", output);
        save("shifter", shifter);
        save("position", position);
        pacer.register_state(save);
    }
    void after_load() { pacer.after_load(); }
};

}  // namespace vesk::circuit
