/*
 * Decodes a one-bit stream into sound. A digit is stored first, and a rising clock edge then feeds
 * it to the decoder, which moves the integrator up or down by a step that adapts to the last three
 * digits. The integrator's level becomes the target, and the stream is brought up to date so that
 * the samples since the previous edge slope towards it. The public functions only pass digits and
 * clock levels to the numbered chip.
 */
#include "audio/speech/hc55516.h"

#include <cmath>
#include <utility>

#include "audio/chip.h"

namespace vesk {
namespace {

// What is left after one digit: time constants of 64 digits for the step and 16 for the signal.
const double step_retention = std::exp(-1.0 / 64);
// Applied to the integrator at each digit, so old digits fade and the signal drifts back to zero.
const double leak = std::exp(-1.0 / 16);

constexpr double smallest_step = 0.0416;
constexpr double largest_step = 1.0954;
constexpr double output_gain = 10000;

class HC55516Chip {
public:
    bool start(int number, const MixerInput& output) {
        const ChipState save{"HC55516", number};
        save("last clock", last_clock_);
        save("digit", digit_);
        save("shift register", shift_register_);
        save("step size", step_size_);
        save("integrator", integrator_);
        save("current value", current_value_);
        save("target value", target_value_);
        save("samples since edge", samples_since_edge_);
        return stream_.create<&HC55516Chip::render>(this, output, Machine->audio_sample_rate);
    }

    void set_digit(bool digit) { digit_ = digit; }

    void set_clock(bool level) {
        // Only a change from low to high decodes; writing a high level twice takes one digit.
        if (!std::exchange(last_clock_, level) && level) decode_digit();
    }

    // The integrator cannot pass what the largest step leaks down to.
    void after_load() {
        // The finite test comes first because std::clamp would let a NaN through.
        const auto within = [](double value, double low, double high) {
            return std::isfinite(value) ? std::clamp(value, low, high) : 0;
        };
        // At the largest step the integrator settles near 1.0954 * 0.9394 / 0.0606, about 17, so
        // this bound cuts nothing the decoder can reach.
        constexpr double integrator_limit = 32;
        step_size_ = within(step_size_, 0, largest_step);
        integrator_ = within(integrator_, -integrator_limit, integrator_limit);
        shift_register_ &= 0b111;
        samples_since_edge_ = std::clamp(samples_since_edge_, 0, Machine->audio_sample_rate);
    }

private:
    void decode_digit() {
        shift_register_ = (shift_register_ << 1 | digit_) & 0b111;
        // Uses the step left by the earlier digits; this digit changes the step only for the next
        // one.
        integrator_ = (integrator_ + (digit_ ? step_size_ : -step_size_)) * leak;

        const bool overloaded = shift_register_ == 0b000 || shift_register_ == 0b111;
        // Three equal digits mean the step is too small to follow the signal, so it closes about
        // 1/64 of the gap to the largest: 0.0416 grows to 0.0579. Otherwise it decays.
        step_size_ = overloaded ? largest_step - (largest_step - step_size_) * step_retention
                                : std::max(step_size_ * step_retention, smallest_step);

        const double level = integrator_ * output_gain;
        // The result stays below 32768 in size, so it fits an i16: a level of 32768 gives 16384.
        target_value_ = i16(level / (1 + std::abs(level) / 32768));  // a soft limit

        // The samples since the last edge lead up to the new value.
        samples_since_edge_ = 0;
        // Comes last, because rendering reads the new target and adds to the count just cleared.
        stream_.catch_up();
    }

    void render(StreamBuffer buffer) {
        // The slope below divides by the length.
        if (buffer.empty()) return;
        const int length = int(buffer.size());

        // Without a clock for a thirty-second of a second, the output sinks to rest.
        samples_since_edge_ += length;
        if (samples_since_edge_ > Machine->audio_sample_rate / 32) {
            // Holding the count here keeps it from growing without end during a long silence.
            samples_since_edge_ = Machine->audio_sample_rate;
            target_value_ = 0;
        }

        // The division drops the remainder: from 0 to 100 over 8 samples the slope is 12 and the
        // last sample 84. Setting the current value to the target afterwards keeps that error out
        // of the next buffer.
        const int slope = (target_value_ - current_value_) / length;
        for (int i = 0; i < length; ++i) buffer[i] = i16(current_value_ + i * slope);
        current_value_ = target_value_;
    }

    SoundStream stream_;
    bool last_clock_ = false;
    bool digit_ = false;
    u8 shift_register_ = 0;  // the last three digits
    double step_size_ = 0;
    double integrator_ = 0;
    i16 current_value_ = 0;
    i16 target_value_ = 0;
    int samples_since_edge_ = 0;
};

ChipSet<HC55516Chip, MAX_HC55516> chips;

bool HC55516_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<HC55516Interface>(slot);
    register_state_hooks<chips>();
    return chips.add(interface.num, [&](HC55516Chip& chip, int i) {
        return chip.start(chips.number_of(chip),
                          {string_printf("HC55516 #%d", i), mixer_level(interface.volume[i])});
    });
}

}  // namespace

extern const SoundTypeInfo sound_type_hc55516{
    .id = SOUND_HC55516,
    .name = "HC55516",
    .chip_count = interface_field<&HC55516Interface::num>,
    .start = HC55516_sh_start,
    .stop = [] { chips.clear(); },
};

void HC55516_digit_w(int chip, int data) { chips[chip].set_digit(data & 1); }
void HC55516_clock_w(int chip, int state) { chips[chip].set_clock(state & 1); }
void HC55516_clock_clear_w(int chip) { chips[chip].set_clock(false); }
void HC55516_clock_set_w(int chip) { chips[chip].set_clock(true); }

// The falling clock decodes nothing; the digit waits for the next rising edge, such as
// HC55516_clock_set_w() gives.
void HC55516_digit_clock_clear_w(int chip, int data) {
    HC55516_digit_w(chip, data);
    HC55516_clock_clear_w(chip);
}

}  // namespace vesk
