#include "audio/speech/tms_speech_chip.h"

#include <utility>

#include "audio/chip.h"
#include "core/machine.h"
#include "core/timer.h"

namespace vesk {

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

// A loaded state goes on from the present, which is not part of it.
void TmsSpeechChip::register_output_state(const ChipState& save) {
    save("sample rate", sample_rate_);
    save("last sample", converter_.last_sample);
    save("current sample", converter_.curr_sample);
    save("source pos", converter_.source_pos);
    save("unheard samples owed", unheard_samples_owed_);
}

void TmsSpeechChip::output_after_load() {
    sample_rate_ = std::clamp(sample_rate_, 0, MIXER_MAX_INPUT_RATE);
    converter_.set_rates(sample_rate_, Machine->audio_sample_rate);
    converter_.keep_in_range();
    if (!(unheard_samples_owed_ >= 0 && unheard_samples_owed_ < 1)) unheard_samples_owed_ = 0;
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
