#include "audio/speech/tms_speech_chip.h"

#include <cmath>
#include <utility>

#include "audio/chip.h"
#include "core/machine.h"
#include "core/timer.h"

namespace vesk {
namespace {

// The chip is run at least once a frame; a second is far more than any frame lasts.
constexpr double longest_unheard_lag = 1;

}  // namespace

bool TmsSpeechChip::start_output(const MixerInput& output, int clock) {
    set_frequency(clock);
    return stream_.create<&TmsSpeechChip::render>(this, output, Machine->audio_sample_rate);
}

void TmsSpeechChip::set_frequency(int clock) {
    constexpr int clocks_per_sample = 80;
    catch_up();
    sample_rate_ = clock / clocks_per_sample;
    converter_.set_rates(sample_rate_, Machine->audio_sample_rate);
}

// A loaded state goes on from the present, which is not part of it. While sound is off the chip
// keeps its pace by the emulated time it has reached, which the state holds with the clock.
void TmsSpeechChip::register_output_state(const ChipState& save) {
    save("sample rate", sample_rate_);
    save("last sample", converter_.last_sample);
    save("current sample", converter_.curr_sample);
    save("source pos", converter_.source_pos);
    save("unheard samples owed", unheard_samples_owed_);
    save("unheard until", unheard_until_);
}

void TmsSpeechChip::output_after_load() {
    sample_rate_ = std::clamp(sample_rate_, 0, MIXER_MAX_INPUT_RATE);
    converter_.set_rates(sample_rate_, Machine->audio_sample_rate);
    converter_.keep_in_range();
    if (!(unheard_samples_owed_ >= 0 && unheard_samples_owed_ < 1)) unheard_samples_owed_ = 0;
    // With sound on the stream keeps the pace, and the time stands at 0 as in any run with sound.
    // With it off the time lies within a frame of the present; anything else (a state saved with
    // sound on holds no time the chip reached) starts from the present.
    const double now = timer_current_time();
    if (Machine->audio_sample_rate != 0) {
        unheard_until_ = 0;
    } else if (!(std::abs(unheard_until_ - now) < longest_unheard_lag)) {
        unheard_until_ = now;
    }
}

void TmsSpeechChip::catch_up(int min_interval_us) {
    stream_.catch_up(min_interval_us);
    run_unheard();
}

// The CPUs run in turns, so the present may lie before the time already reached.
void TmsSpeechChip::run_unheard() {
    if (Machine->audio_sample_rate != 0) return;
    const double now = std::max(timer_current_time(), unheard_until_);
    unheard_samples_owed_ += (now - std::exchange(unheard_until_, now)) * sample_rate_;
    settle();
    while (unheard_samples_owed_ >= 1) {
        --unheard_samples_owed_;
        next_sample();
    }
}

void TmsSpeechChip::render(StreamBuffer buffer) {
    settle();
    converter_.render(buffer, [this] { return next_sample(); });
}

}  // namespace vesk
