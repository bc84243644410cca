// The mixer: 16 channels, each carrying a stream or playing a sample straight from memory. It
// brings them to the output rate, scales and sums them, and hands on one frame at a time.
//
// Changes take effect at the present emulated time. A channel that was never allocated, NO_CHANNEL
// among them, ignores every call.
#pragma once

#include <span>
#include <string>

#include "audio/mixing_level.h"
#include "base/types.h"

namespace vesk {

inline constexpr int MIXER_MAX_CHANNELS = 16;
inline constexpr int MIXER_MAX_INPUT_RATE = 1 << 24;  // faster input plays at this rate
inline constexpr int NO_CHANNEL = -1;

// --- Channels -----------------------------------------------------------------------------------

struct MixerInput {
    std::string name;
    int mixing_level = 0;
};

// These give the first of consecutive channels. Where too few are left they give NO_CHANNEL, and
// the sound fails to start.
int mixer_alloc_channel(int mixing_level);
int mixer_alloc_channels(std::span<const int> mixing_levels);
int mixer_alloc_named_channels(std::span<const MixerInput> inputs);

// An empty name stands for the channel's number. A channel that is not allocated has none: null.
void mixer_set_channel_name(int channel, const std::string& name);
const char* mixer_get_channel_name(int channel);

// The volume is the board's to set; 100 is the channel's nominal level.
void mixer_set_channel_volume(int channel, int volume);
void mixer_set_left_right_volume(int channel, int left, int right);

// The level is the user's, 0 to 100, and is kept in the game's settings.
void mixer_set_channel_level(int channel, int level);
int mixer_get_channel_level(int channel);
int mixer_get_default_channel_level(int channel);

// In Hz, from the next sample or frame on; 0 leaves the cut-off to the rates.
void mixer_set_channel_lowpass(int channel, int frequency);

// Silences every channel; samples play on unheard.
void mixer_set_sound_enable(bool enable);

// --- Samples, which must stay in memory while they play -----------------------------------------

void mixer_start_sample_8(int channel, std::span<const i8> data, int frequency, bool loop);
void mixer_start_sample_16(int channel, std::span<const i16> data, int frequency, bool loop);
void mixer_stop_channel(int channel);
bool mixer_is_channel_playing(int channel);
void mixer_set_channel_frequency(int channel, int frequency);

// After a state is loaded, from the owner of a channel: the sample that it was playing, or none.
// Where it had got to, how fast and how loud it played and whether it loops are in the mixer's own
// part of the state; a place past the end of `data` ends it.
void mixer_resume_sample_8(int channel, std::span<const i8> data);
void mixer_resume_sample_16(int channel, std::span<const i16> data);

// --- Streams ------------------------------------------------------------------------------------

// How many samples at `frequency` finish the channel's frame, and the most that can ever come to.
int mixer_channel_samples_needed(int channel, int frequency);
int mixer_most_samples_needed(int frequency);

// Mixes one frame. A channel that has been pushed to plays no samples.
void mixer_push_stream_16(int channel, std::span<const i16> data, int frequency);

// The length of the current frame, at the output rate: the frame's share of it, with the fraction
// carried from frame to frame. It follows the emulated time alone, whatever the host's sound does.
int mixer_frame_sample_count();

// --- For the sound cycle ------------------------------------------------------------------------

// Where the frames go; core/osd.h describes the three. What the output does with a frame (the
// host's buffer kept between its marks) never reaches the mixer or the chips.
struct AudioOutput {
    void (*start)(bool stereo) = nullptr;
    void (*push_frame)(std::span<const i16> samples) = nullptr;
    void (*stop)() = nullptr;
};

extern const AudioOutput platform_audio_output;

void mixer_start(const AudioOutput& output);
void mixer_stop();
void mixer_frame_update();
bool mixer_ran_out_of_channels();

}  // namespace vesk
