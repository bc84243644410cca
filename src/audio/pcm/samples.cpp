#include "audio/pcm/samples.h"

#include "audio/chip.h"
#include "audio/sample_set.h"

namespace vesk {
namespace {

GameSamples recordings;
ChipSet<int, MIXER_MAX_CHANNELS> mixer_channels;

bool samples_sh_start(const SoundSlot& slot) {
    const auto& interface = sound_interface<SamplesInterface>(slot);
    recordings = load_sample_set(interface.samplenames, Machine->game->name);
    if (recordings.total() > 0) Machine->loaded_samples = &recordings;

    return mixer_channels.add(interface.channels, [&](int& channel, int i) {
        channel = mixer_alloc_channel(interface.volume);
        mixer_set_channel_name(channel, string_printf("Sample #%d", i));
        return channel != NO_CHANNEL;
    });
}

void samples_sh_stop() {
    mixer_channels.clear();
    recordings = {};
}

// NO_CHANNEL, which the mixer ignores, for a wrong number and while sound is off.
int mixer_channel(int channel, const char* caller) {
    if (Machine->audio_sample_rate == 0) return NO_CHANNEL;
    const int* const found = mixer_channels.find(channel, caller, "channel");
    return found ? *found : NO_CHANNEL;
}

int channel_to_adjust(int channel) {
    return recordings.total() > 0 ? mixer_channel(channel, "sample_adjust") : NO_CHANNEL;
}

}  // namespace

extern const SoundTypeInfo sound_type_samples{
    .id = SOUND_SAMPLES,
    .name = "Samples",
    .start = samples_sh_start,
    .stop = samples_sh_stop,
};

void sample_start(int channel, int samplenum, bool loop) {
    const GameSample* const sample = recordings.find(samplenum);
    const bool file_is_missing = !sample && samplenum >= 0 && samplenum < recordings.total();
    if (recordings.total() == 0 || file_is_missing) return;

    const int target = mixer_channel(channel, __func__);
    if (target == NO_CHANNEL) return;
    if (!sample) {
        error_log_printf(
            "error: sample_start() called with samplenum = %d, but only %d samples available\n",
            samplenum, recordings.total());
        return;
    }
    error_log_printf("play %d bit sample %d, channel %d\n", sample->resolution, samplenum, channel);
    mixer_start_sample_16(target, sample->data, sample->smpfreq, loop);
}

void sample_stop(int channel) { mixer_stop_channel(mixer_channel(channel, __func__)); }

bool sample_playing(int channel) {
    return mixer_is_channel_playing(mixer_channel(channel, __func__));
}

void sample_set_freq(int channel, int frequency) {
    mixer_set_channel_frequency(channel_to_adjust(channel), frequency);
}

void sample_set_channel_volume(int channel, int volume) {
    mixer_set_channel_volume(channel_to_adjust(channel), int(i64{volume} * 100 / 255));
}

}  // namespace vesk
