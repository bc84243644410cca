// The channels of the N2A03's sound unit. Each has four registers, and gives one signed sample at a
// time. Pitches are counted in CPU clocks; envelopes, sweeps and lengths in fractions of a frame.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "audio/sample_rom.h"
#include "base/bits.h"

namespace vesk::nes_apu {

// Set once, when the chip starts. frame_length must be above 0, as it is a factor of the envelope
// and sweep periods, and a divider with a period of 0 would never finish.
struct Timing {
    int frame_length = 1;  // in samples
    float clocks_per_sample = 0;

    // In samples, from bits 3 to 7 of a channel's last register.
    int note_length(u8 data) const {
        constexpr u8 frames[32] = {5, 127, 10, 1, 19, 2,  40, 3,  80, 4,  30, 5,  7, 6,  13, 7,
                                   6, 8,   12, 9, 24, 10, 48, 11, 96, 12, 36, 13, 8, 14, 16, 15};
        // A data byte of 0x08 picks entry 1, which is 127 frames, or 93345 samples at 735 samples
        // a frame.
        return frames[bits(data, 3, 5)] * frame_length;
    }
};

// Counts down, and is topped up by its period whenever it falls below 0.
template <typename T>
class Divider {
public:
    // How often that happens.
    int advance(T time, int period) {
        // With a phase of 10, a time of 40 and a period of 20, the phase goes through -30 and -10
        // to 10, for a count of 2. What is left stays in the phase, so a pitch that is no whole
        // number of samples keeps its average. The period must be above 0, or the loop never ends.
        int count = 0;
        for (phase_ -= time; phase_ < 0; phase_ += T(period)) ++count;
        return count;
    }

    template <typename Add>
    void register_state(Add add, const std::string& name) {
        add(name, phase_);
    }

    // A phase far below 0 would take for ever to come up; one that is no number, never.
    void keep_in_range() {
        // Up to 2^24 a float holds every whole number. Far beyond it, subtracting one sample's
        // clocks would be rounded away and the phase would stand still. The comparison below is
        // false for a value that is no number, so that becomes 0 as well.
        constexpr T longest = T(1 << 24);
        phase_ = phase_ >= 0 ? std::min(phase_, longest) : 0;
    }

private:
    T phase_ = 0;
};

// The volume and length of a square or of the noise.
class Envelope {
public:
    // --hc vvvv: hold (loop, and ignore the length), constant volume, the volume or else the
    // period.
    void write_control(u8 data) { control_ = data; }

    // Turning the channel off drops its note, so after it is turned on again it stays silent until
    // the next strike().
    void set_enabled(bool enabled) {
        enabled_ = enabled;
        if (!enabled) length_ = 0;
    }
    bool enabled() const { return enabled_; }

    // A strike while the channel is off is lost, not kept for later. The divider is not restarted,
    // so the first step down in volume can come sooner than a whole period.
    void strike(int length) {
        if (!enabled_) return;
        length_ = length;
        attenuation_ = 0;
    }

    // False while the channel is silent.
    bool advance(const Timing& timing) {
        if (!enabled_) return false;
        const bool hold = bit(control_, 5);
        // Taking 4 a sample from a period in whole frames counts quarter frames: with a setting of
        // 0 and 735 samples a frame, a step comes about every 184 samples.
        attenuation_ += divider_.advance(4, (setting() + 1) * timing.frame_length);
        // With hold, the decay wraps from 15 to 0 and begins again at full volume. Without it, the
        // decay stops at 15, where volume() gives 0 unless the volume is constant.
        attenuation_ = hold ? attenuation_ % 16 : std::min(attenuation_, 15);
        // The length falls before it is tested, so a length of 1 gives no sound. Hold freezes the
        // length but does not revive a note that has run out.
        if (length_ > 0 && !hold) --length_;
        return length_ > 0;
    }

    int volume() const { return bit(control_, 4) ? setting() : 15 - attenuation_; }

    template <typename Add>
    void register_state(Add add) {
        add("control", control_);
        add("enabled", enabled_);
        add("length", length_);
        add("attenuation", attenuation_);
        divider_.register_state(add, "envelope phase");
    }

    void keep_in_range() {
        attenuation_ = std::clamp(attenuation_, 0, 15);
        divider_.keep_in_range();
    }

private:
    int setting() const { return bits(control_, 0, 4); }

    u8 control_ = 0;
    bool enabled_ = false;
    int length_ = 0;
    int attenuation_ = 0;
    Divider<int> divider_;
};

// A wave has 16 steps, each lasting period_ clocks: a written period of 253 makes 254, and 1789773
// / (16 * 254) is about 440 Hz. The sweep changes period_ alone, while written_period_ keeps what
// the registers were given.
class Square {
public:
    void write(int reg, u8 data, const Timing& timing) {
        switch (reg) {
        case 0:
            duty_ = bits(data, 6, 2);
            envelope_.write_control(data);
            return;
        case 1: sweep_ = data; return;
        case 2: written_period_ = with_bits(written_period_, 0, 8, data); break;
        case 3:
            written_period_ = with_bits(written_period_, 8, 3, data);
            envelope_.strike(timing.note_length(data));
            break;
        }
        // Registers 0 and 1 have returned by now, so they leave the swept pitch alone. A write to
        // either pitch register goes back to the written period and drops what the sweep has done.
        // While the channel is off, only written_period_ takes the change.
        if (envelope_.enabled()) period_ = (written_period_ + 1) << 16;
    }

    void set_enabled(bool enabled) { envelope_.set_enabled(enabled); }

    int next_sample(const Timing& timing) {
        // The longest periods from which one more step downwards in pitch stays within 11 bits:
        // with a shift of 1, 1365 + 682 = 2047. Only direction and shift are tested below, so the
        // limit holds even with the sweep switched off.
        constexpr int longest_period[8] = {1023, 1365, 1638, 1820, 1927, 1985, 2016, 2032};
        constexpr int low_steps[4] = {2, 4, 8, 12};
        // A silent channel returns before its sweep and phase move, so both wait until it sounds
        // again.
        if (!envelope_.advance(timing)) return 0;
        advance_sweep(timing);

        const int period = period_ >> 16;
        // Refusing periods under 4 also keeps 0 away from the divider, whose loop would not end.
        if (period < 4 || (!sweeps_up() && period > longest_period[sweep_shift()])) return 0;
        step_ = (step_ + divider_.advance(timing.clocks_per_sample, period)) % 16;
        // A duty of 1 is low for 4 of the 16 steps, a quarter of the wave.
        return step_ < low_steps[duty_] ? -envelope_.volume() : envelope_.volume();
    }

    template <typename Add>
    void register_state(Add add) {
        envelope_.register_state(add);
        add("duty", duty_);
        add("sweep", sweep_);
        add("written_period", written_period_);
        add("period", period_);
        add("step", step_);
        divider_.register_state(add, "phase");
        sweep_divider_.register_state(add, "sweep phase");
    }

    void keep_in_range() {
        envelope_.keep_in_range();
        // duty_ picks one of the four entries of low_steps.
        duty_ &= 3;
        written_period_ &= 0x7ff;  // 11 bits, or a later write would shift it past an int
        period_ = std::clamp(period_, 0, ceiling);
        step_ = std::clamp(step_, 0, 15);
        divider_.keep_in_range();
        sweep_divider_.keep_in_range();
    }

private:
    // Leaves room for one more step: a shift of at least 1 adds at most half, and 1.5 * 2^30 still
    // fits an int.
    static constexpr int ceiling = 1 << 30;

    bool sweeps_up() const { return bit(sweep_, 3); }
    int sweep_shift() const { return bits(sweep_, 0, 3); }

    // A sweep that has left the audible range stays out of it.
    void advance_sweep(const Timing& timing) {
        if (!bit(sweep_, 7) || sweep_shift() == 0) return;
        const int interval = (bits(sweep_, 4, 3) + 1) * timing.frame_length;
        // Taking 2 a sample counts the interval in half frames. The steps go one by one, since
        // each change depends on the period the last one left: upwards with a shift of 2, 400
        // becomes 300 and then 225.
        for (int steps = sweep_divider_.advance(2, interval); steps > 0; --steps) {
            const int change = period_ >> sweep_shift();
            period_ = std::min(sweeps_up() ? period_ - change : period_ + change, ceiling);
        }
    }

    Envelope envelope_;
    int duty_ = 0;
    u8 sweep_ = 0;  // eppp usss: enable, period, upwards, shift
    u16 written_period_ = 0;
    int period_ = 0;  // 16.16 bits
    int step_ = 0;
    Divider<float> divider_;
    Divider<int> sweep_divider_;
};

// Two counts limit a note: length_, from the note table, and linear_, which is loaded from
// register 0. While hold_ is set a new note does not begin to count, so with a linear length above
// 0 it sounds at least until hold_ is cleared.
class Triangle {
public:
    void write(int reg, u8 data, const Timing& timing) {
        switch (reg) {
        case 0:
            hold_ = bit(data, 7);
            // The value is in quarter frames, and is multiplied before it is divided to lose less
            // to rounding: 3 at 735 samples a frame gives 551 samples.
            linear_load_ = bits(data, 0, 7) * timing.frame_length / 4;
            // A note that has yet to count takes the new length at once. One that is counting
            // keeps its own until register 3 is written.
            if (enabled_ && !counting_) linear_ = linear_load_;
            break;
        case 2: period_ = with_bits(period_, 0, 8, data); break;
        case 3:
            period_ = with_bits(period_, 8, 3, data);
            latency_ = 3;
            if (!enabled_) break;
            counting_ = false;
            length_ = timing.note_length(data);
            linear_ = linear_load_;
            break;
        }
    }

    void set_enabled(bool enabled) {
        enabled_ = enabled;
        if (enabled) return;
        length_ = linear_ = latency_ = 0;
        counting_ = false;
    }

    int next_sample(const Timing& timing) {
        const int period = period_ + 1;
        // The period is tested last, so that the counters run even at a pitch too high to sound
        // and the note still ends on time.
        if (!enabled_ || !advance_counters() || period < 4) return 0;
        step_ = (step_ + divider_.advance(timing.clocks_per_sample, period)) % 32;
        // Steps 0 to 15 climb from 0 to 16 and come down to 2, and steps 16 to 31 mirror them
        // below zero: step 10 gives 16 - 4 = 12, step 26 gives -12. With 32 steps to a wave, the
        // triangle sounds an octave below a square of the same period.
        const int ramp = bits(step_, 0, 3) * 2;
        const int level = bit(step_, 3) ? 16 - ramp : ramp;
        return bit(step_, 4) ? -level : level;
    }

    template <typename Add>
    void register_state(Add add) {
        add("enabled", enabled_);
        add("hold", hold_);
        add("counting", counting_);
        add("latency", latency_);
        add("length", length_);
        add("linear", linear_);
        add("linear_load", linear_load_);
        add("period", period_);
        add("step", step_);
        divider_.register_state(add, "phase");
    }

    void keep_in_range() {
        step_ = std::clamp(step_, 0, 31);
        divider_.keep_in_range();
    }

private:
    // False while the channel is silent.
    bool advance_counters() {
        // The sample that brings latency_ to 0 is already counted below. From then on counting_
        // stays set until a new note begins or the channel is turned off. Setting hold_ in between
        // stops length_, but linear_ runs on and still ends the note.
        if (!counting_ && !hold_) {
            if (latency_ > 0) --latency_;
            counting_ = latency_ == 0;
        }
        if (counting_) {
            if (linear_ > 0) --linear_;
            if (length_ > 0 && !hold_) --length_;
            if (length_ == 0) return false;
        }
        return linear_ > 0;
    }

    bool enabled_ = false;
    bool hold_ = false;
    bool counting_ = false;
    int latency_ = 0;  // samples from a note's start until its counters run
    int length_ = 0;
    int linear_ = 0;  // a second length, finer than the first
    int linear_load_ = 0;
    u16 period_ = 0;
    int step_ = 0;
    Divider<float> divider_;
};

// The low byte of a 13-bit shift register, state by state.
inline constexpr auto noise_sequence = [] {
    std::array<u8, 0x4000> states{};
    // The start must not be 0, since the feedback would then give nothing but zeros.
    u32 shift = 0x11;
    for (u8& state : states) {
        const u32 feedback = (shift ^ shift >> 1) & 1;
        // These are bits 1 to 8, the low byte after the shift, so the first state is 0x11 >> 1 =
        // 8. The feedback enters at bit 12 and does not touch them.
        state = u8(shift >> 1);
        shift = shift >> 1 | feedback << 12;
    }
    return states;
}();

// Walks through noise_sequence, one state every period_ clocks. The short loop repeats the first
// 93 states, often enough to give the noise a pitch.
class NoiseChannel {
public:
    void write(int reg, u8 data, const Timing& timing) {
        constexpr u16 periods[16] = {4,   8,   16,  32,  64,  96,   128,  160,
                                     202, 254, 380, 508, 762, 1016, 2034, 2046};
        switch (reg) {
        case 0: envelope_.write_control(data); break;
        case 2:
            period_ = periods[bits(data, 0, 4)];
            loop_length_ = bit(data, 7) ? short_loop : long_loop;
            break;
        case 3: envelope_.strike(timing.note_length(data)); break;
        }
    }

    void set_enabled(bool enabled) { envelope_.set_enabled(enabled); }

    int next_sample(const Timing& timing) {
        if (!envelope_.advance(timing)) return 0;
        position_ += divider_.advance(timing.clocks_per_sample, period_);
        position_ %= loop_length_;
        const u8 value = noise_sequence[position_];
        // The volume caps the byte and does not scale it: at a volume of 9, 0x90 gives -9 and 3
        // stays 3.
        const int level = std::min<int>(value, envelope_.volume());
        return bit(value, 7) ? -level : level;
    }

    template <typename Add>
    void register_state(Add add) {
        envelope_.register_state(add);
        add("period", period_);
        add("loop_length", loop_length_);
        add("position", position_);
        divider_.register_state(add, "phase");
    }

    void keep_in_range() {
        envelope_.keep_in_range();
        // A period of 0 or less would keep the divider from ever finishing.
        period_ = std::clamp(period_, 4, 2046);
        if (loop_length_ != short_loop) loop_length_ = long_loop;
        // A shorter loop, just chosen, takes the position modulo its length at the next sample.
        position_ = std::clamp(position_, 0, long_loop - 1);
        divider_.keep_in_range();
    }

private:
    static constexpr int short_loop = 93;
    static constexpr int long_loop = int(noise_sequence.size());

    Envelope envelope_;
    int period_ = 4;
    int loop_length_ = long_loop;
    int position_ = 0;
    Divider<float> divider_;
};

// Each bit of a sample in the CPU's memory moves the level up or down by one. Registers 2 and 3
// describe the next start only: a sample that is playing keeps its address and count until
// restart() takes up the new ones.
class DeltaChannel {
public:
    void connect(SampleRom memory) { memory_ = memory; }

    void write(int reg, u8 data) {
        switch (reg) {
        case 0: control_ = data; break;
        // Values 0 to 127 become -64 to 63, with 0x40 in the middle.
        case 1: level_ = int(bits(data, 0, 7)) - 64; break;
        // Samples start at multiples of 64 bytes from 0xc000 to 0xffc0, and are 1 to 4081 bytes
        // long in steps of 16.
        case 2: first_address_ = 0xc000 + data * 64; break;
        case 3: byte_count_ = data * 16 + 1; break;
        }
    }

    void set_enabled(bool enabled) {
        // One register enables all the channels and is also written for the sake of the others, so
        // a bit that was already set leaves the sample where it is.
        if (enabled && !enabled_) restart();
        enabled_ = enabled;
    }

    int next_sample(const Timing& timing) {
        constexpr u16 periods[16] = {428, 380, 340, 320, 286, 254, 226, 214,
                                     190, 160, 142, 128, 106, 85,  72,  54};
        if (enabled_) {
            const int period = periods[bits(control_, 0, 4)];
            for (int n = divider_.advance(timing.clocks_per_sample, period); n > 0; --n) play_bit();
            level_ = std::clamp(level_, -64, 63);
        }
        // A channel that is off still gives its last level, from -32 to 31. Dropping to 0 would be
        // heard as a click.
        return level_ >> 1;
    }

    // True once for each sample that has ended and asks for an interrupt.
    bool take_interrupt() { return std::exchange(interrupt_, false); }

    template <typename Add>
    void register_state(Add add) {
        add("control", control_);
        add("first_address", first_address_);
        add("byte_count", byte_count_);
        add("enabled", enabled_);
        add("ended", ended_);
        add("interrupt", interrupt_);
        add("address", address_);
        add("bytes_left", bytes_left_);
        add("current_byte", current_byte_);
        add("bit_number", bit_number_);
        add("level", level_);
        divider_.register_state(add, "phase");
    }

    void keep_in_range() {
        bit_number_ &= 7;
        level_ = std::clamp(level_, -64, 63);
        divider_.keep_in_range();
    }

private:
    void restart() {
        address_ = first_address_;
        bytes_left_ = byte_count_;
        bit_number_ = 0;
        ended_ = false;
    }

    void play_bit() {
        if (bytes_left_ == 0 && bit(control_, 6)) restart();
        if (bytes_left_ == 0) {
            // Bits go on falling due after the end, and ended_ lets only the first of them ask for
            // the interrupt. In a loop, the restart above has refilled bytes_left_, so there is no
            // end and no interrupt.
            if (!std::exchange(ended_, true)) interrupt_ = bit(control_, 7);
            return;
        }
        if (bit_number_ == 7) {
            current_byte_ = memory_.byte(address_++);
            --bytes_left_;
        }
        level_ += bit(current_byte_, bit_number_) ? 1 : -1;
        bit_number_ = (bit_number_ + 1) % 8;
    }

    SampleRom memory_;
    u8 control_ = 0;  // il-- pppp: interrupt at the end, loop, period
    u32 first_address_ = 0xc000;
    int byte_count_ = 1;

    bool enabled_ = false;
    bool ended_ = false;
    bool interrupt_ = false;
    u32 address_ = 0;
    int bytes_left_ = 0;
    u8 current_byte_ = 0;
    int bit_number_ = 0;
    int level_ = 0;
    Divider<float> divider_;
};

}  // namespace vesk::nes_apu
