// The clock and the output of a TMS5110 or TMS5220: one sample for every 80 cycles.
//
// Games feed these chips and wait for them, so they keep their pace also while sound is off.
#pragma once

#include "audio/rate_converter.h"
#include "audio/stream.h"

namespace vesk {

class ChipState;

class TmsSpeechChip {
public:
    void set_frequency(int clock);

    // Takes the stream's place while sound is off; to be called at least once a frame.
    void run_unheard();

protected:
    ~TmsSpeechChip() = default;

    [[nodiscard]] bool start_output(const MixerInput& output, int clock);
    void catch_up(int min_interval_us = 0);

    void register_output_state(const ChipState& save);
    void output_after_load();

    // Does what takes no time, such as starting to talk.
    virtual void settle() = 0;
    virtual i16 next_sample() = 0;

private:
    void render(StreamBuffer buffer);

    SoundStream stream_;
    RateConverter<> converter_;
    int sample_rate_ = 0;
    double unheard_until_ = 0;  // emulated time
    double unheard_samples_owed_ = 0;
};

}  // namespace vesk
