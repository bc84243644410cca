/*
 * Plays a game's recordings on channels of the mixer. The start loads the set and allocates the
 * channels; after that each call turns the board's channel number into a mixer channel and passes
 * the request on. Voices keep the number of a recording and not its data, which after_load looks
 * up again in the set. With sound off, or with a wrong channel number, calls end in NO_CHANNEL or
 * return early.
 */
#include "audio/pcm/samples.h"

#include "audio/chip.h"
#include "audio/sample_set.h"

namespace vesk {
namespace {

GameSamples recordings;

// One of the board's channels. The mixer keeps where it plays, how fast and how loud, and this the
// number of the recording, so that it plays on after a load.
struct SampleVoice {
    int mixer_channel = NO_CHANNEL;
    int recording = -1;

    void after_load() {
        const GameSample* const sample = recordings.find(recording);
        // Data cannot be found again by an old address after a load, so the mixer gets it anew. A
        // voice that has played nothing, or whose recording is not there, gets an empty span.
        mixer_resume_sample_16(mixer_channel, sample ? std::span(sample->data) : std::span<i16>());
    }
};

ChipSet<SampleVoice, MIXER_MAX_CHANNELS> voices;

bool samples_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<SamplesInterface>(slot);
    recordings = load_sample_set(interface.samplenames, Machine->game->name);
    if (recordings.total() > 0) Machine->loaded_samples = &recordings;

    register_state_hooks<voices>();
    // The result depends on the channels alone: a set without recordings does not make the start
    // fail.
    return voices.add(interface.channels, [&](SampleVoice& voice, int i) {
        voice.mixer_channel = mixer_alloc_channel(interface.volume);
        mixer_set_channel_name(voice.mixer_channel, string_printf("Sample #%d", i));
        state_save_add("samples", i, "recording", voice.recording);
        return voice.mixer_channel != NO_CHANNEL;
    });
}

void samples_sh_stop() {
    voices.clear();
    recordings = {};
}

// Null, which stands for NO_CHANNEL, for a wrong number and while sound is off.
SampleVoice* find_voice(int channel, const char* caller) {
    if (Machine->audio_sample_rate == 0) return nullptr;
    return voices.find(channel, caller, "channel");
}

// NO_CHANNEL, which the mixer ignores, for a wrong number and while sound is off.
int mixer_channel(int channel, const char* caller) {
    const SampleVoice* const voice = find_voice(channel, caller);
    return voice ? voice->mixer_channel : NO_CHANNEL;
}

int channel_to_adjust(int channel) {
    // The set is tested first, so with no recordings the channel number is not even looked up.
    return recordings.total() > 0 ? mixer_channel(channel, "sample_adjust") : NO_CHANNEL;
}

}  // namespace

extern const SoundTypeInfo sound_type_samples{
    .id = SOUND_SAMPLES,
    .name = "Samples",
    .start = samples_sh_start,
    .stop = samples_sh_stop,
};

void sample_set_recordings(GameSamples set) {
    recordings = std::move(set);
    // An empty set clears the pointer here, whereas samples_sh_start leaves it as it was.
    Machine->loaded_samples = recordings.total() > 0 ? &recordings : nullptr;
}

void sample_start(int channel, int samplenum, bool loop) {
    const GameSample* const sample = recordings.find(samplenum);
    // A number within the set that has no recording is a missing file and is passed over without a
    // message. In a set of 10, a missing 3 is silent, while 12 goes on to the error below.
    const bool file_is_missing = !sample && samplenum >= 0 && samplenum < recordings.total();
    if (recordings.total() == 0 || file_is_missing) return;

    SampleVoice* const voice = find_voice(channel, __func__);
    if (!voice) return;
    if (!sample) {
        error_log_printf(
            "error: sample_start() called with samplenum = %d, but only %d samples available\n",
            samplenum, recordings.total());
        return;
    }
    error_log_printf("play %d bit sample %d, channel %d\n", sample->resolution, samplenum, channel);
    // after_load finds the data by this number.
    voice->recording = samplenum;
    mixer_start_sample_16(voice->mixer_channel, sample->data, sample->smpfreq, loop);
}

void sample_stop(int channel) { mixer_stop_channel(mixer_channel(channel, __func__)); }

bool sample_playing(int channel) {
    return mixer_is_channel_playing(mixer_channel(channel, __func__));
}

void sample_set_freq(int channel, int frequency) {
    mixer_set_channel_frequency(channel_to_adjust(channel), frequency);
}

void sample_set_channel_volume(int channel, int volume) {
    // From 0 to 255 into percent, rounded down: 255 gives 100 and 128 gives 50. The wider type
    // keeps the product from overflowing.
    mixer_set_channel_volume(channel_to_adjust(channel), int(i64{volume} * 100 / 255));
}

}  // namespace vesk
