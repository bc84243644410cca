// The sample player: recordings in place of circuits that are not emulated. A board starts them by
// number on a few channels. One whose file is missing is silent.
#pragma once

#include "audio/sample_set.h"
#include "audio/sound_type.h"

namespace vesk {

struct SamplesInterface {
    static constexpr SoundType sound_type = SOUND_SAMPLES;

    int channels = 0;
    int volume = 0;  // the mixing level of each

    // By sample number; "" leaves one free. A first entry of "*set" has no number, and names a
    // shared set to look in after the game's own.
    std::span<const char* const> samplenames;
};

// For a board that makes its recordings at start rather than reading them from files: replaces
// the set, numbered as given. After the sample player's own start, from a later sound's start.
void sample_set_recordings(GameSamples recordings);

// Replaces what the channel was playing.
void sample_start(int channel, int samplenum, bool loop);
void sample_stop(int channel);
bool sample_playing(int channel);

// In Hz, for the sample that is playing.
void sample_set_freq(int channel, int frequency);

// 0 to 255
void sample_set_channel_volume(int channel, int volume);

}  // namespace vesk
