#include "audio/speech/tms_speech_chip.h"

#include <utility>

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
