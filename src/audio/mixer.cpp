#include "audio/mixer.h"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>
#include <vector>

#include "audio/chip_state.h"
#include "audio/resampler.h"
#include "audio/sample_math.h"
#include "audio/sound_system.h"
#include "base/bits.h"
#include "base/log.h"
#include "base/text.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"

namespace vesk {
namespace {

constexpr int sum_length = 8192;  // a frame, and whatever reaches beyond it
constexpr int full_level = 100;
constexpr int loudest_volume = 1000;  // keeps the sum of all channels inside 32 bits
constexpr u8 unset_level = 255;

// What a saved state keeps of the sums beyond the present: the step of a slow stream into the next
// frame, and the filter's tail after a sample that has stopped.
constexpr int saved_sum_length = 1024;
constexpr i32 loudest_saved_sum = 1 << 26;  // sixteen channels more stay inside 32 bits

enum Side { LEFT, RIGHT };

using SampleData = std::variant<std::span<const i8>, std::span<const i16>>;

struct MixerChannel {
    std::string name;
    MixerPan pan = MIXER_PAN_BOTH;
    int gain = 0;
    int asked_level = unset_level;
    int mixing_level = unset_level;
    std::array<int, 2> volume{full_level, full_level};
    int cutoff_request = 0;

    std::array<Resampler, 2> resampler;
    bool filter_reset_pending = false;
    int frame_samples_done = 0;

    bool carries_stream = false;
    bool playing = false;
    bool looping = false;
    SampleData sample;
    size_t sample_next = 0;
    int frequency = 0;  // of the input

    // As the state was saved: whether it played, and how far beyond the present it had been mixed.
    bool saved_playing = false;
    int saved_lead = 0;
};

// The sums beyond the present, as the state was saved.
struct SavedSums {
    int length = 0;
    std::array<std::array<i32, saved_sum_length>, 2> sides{};
};

struct Mixer {
    AudioOutput output;
    int output_rate = 0;
    bool stereo = false;
    bool enabled = false;

    std::array<MixerChannel, MIXER_MAX_CHANNELS> channels;
    int channels_used = 0;
    bool out_of_channels = false;

    double samples_per_frame = 0;
    u32 frames = 0;  // mixed since the start, which sets the fraction carried into this one
    int frame_sample_count = 0;
    int sum_used = 0;                      // beyond this the sums are 0
    std::array<std::vector<i32>, 2> sums;  // each from the frame's first sample on
    std::vector<i16> frame_buffer;

    SavedSums saved_sums;

    std::span<MixerChannel> used_channels() { return std::span(channels).first(channels_used); }
} mixer;

// The levels from the game's settings. They hold only while the board asks for the levels that it
// asked for when they were saved.
struct StoredLevels {
    bool valid = false;
    std::array<u8, MIXER_MAX_CHANNELS> asked{};
    std::array<u8, MIXER_MAX_CHANNELS> chosen{};
} stored_levels;

MixerChannel* find_channel(int number) {
    return number >= 0 && number < mixer.channels_used ? &mixer.channels[number] : nullptr;
}

// Frame n ends at the (n + 1)th frame's share of the output rate, rounded down: every frame is as
// long in every run, and a state, which holds n, goes on with the lengths the saved run had.
void set_frame_length() {
    const auto end_of = [](double frame) { return i64(frame * mixer.samples_per_frame); };
    const i64 samples = end_of(double(mixer.frames) + 1) - end_of(mixer.frames);
    mixer.frame_sample_count = int(std::clamp<i64>(samples, 0, sum_length - 1));
}

// --- Mixing -------------------------------------------------------------------------------------

bool feeds(const MixerChannel& channel, Side side) {
    if (!mixer.stereo) return side == LEFT;
    return channel.pan != (side == LEFT ? MIXER_PAN_RIGHT : MIXER_PAN_LEFT);
}

int side_volume(const MixerChannel& channel, Side side) {
    if (!mixer.enabled) return 0;
    const int scaled = channel.mixing_level * channel.volume[side] * Resampler::unity_volume;
    return (scaled << channel.gain) / (full_level * full_level);
}

// The most that `side_volume` gives: full level, the loudest volume and the two bits of gain.
constexpr int loudest_side_volume = (loudest_volume * Resampler::unity_volume << 3) / full_level;

// With sound off nothing is resampled.
void set_resampler_rates(MixerChannel& channel) {
    if (mixer.output_rate == 0) return;
    for (Resampler& resampler : channel.resampler) {
        resampler.set_rates(channel.frequency, mixer.output_rate, channel.cutoff_request,
                            run_options.resamplefilter);
    }
}

void set_input_rate(MixerChannel& channel, int frequency) {
    channel.frequency = std::clamp(frequency, 0, MIXER_MAX_INPUT_RATE);
    set_resampler_rates(channel);
    if (channel.resampler[LEFT].is_filtered() && std::exchange(channel.filter_reset_pending, false))
        for (Resampler& resampler : channel.resampler) resampler.clear_history();
}

// Adds input to the sums, from the channel's place in the frame up to `end` at the most. Gives the
// number of inputs used.
template <typename Sample>
size_t mix_run(MixerChannel& channel, std::span<const Sample> input, int end = sum_length) {
    const int start = channel.frame_samples_done;
    const auto sum_of = [&](Side side) {
        return std::span(mixer.sums[side]).subspan(start, end - start);
    };
    Resampler::Progress progress;
    // A channel heard alike on both sides, whose two resamplers stand alike, makes the same
    // outputs for both: they are worked out once, and the right side's resampler then stands
    // where the left one does.
    const int volume = side_volume(channel, LEFT);
    if (feeds(channel, LEFT) && feeds(channel, RIGHT) && volume == side_volume(channel, RIGHT) &&
        channel.resampler[LEFT] == channel.resampler[RIGHT]) {
        progress = channel.resampler[LEFT].mix(input, volume, sum_of(LEFT), sum_of(RIGHT));
        channel.resampler[RIGHT] = channel.resampler[LEFT];
    } else {
        for (const Side side : {LEFT, RIGHT}) {
            if (!feeds(channel, side)) continue;
            progress = channel.resampler[side].mix(input, side_volume(channel, side), sum_of(side));
        }
    }
    channel.frame_samples_done += int(progress.outputs);
    mixer.sum_used = std::max(mixer.sum_used, channel.frame_samples_done);
    return progress.inputs;
}

// Stops a sample, letting what is left in the filter die away.
void stop_and_drain(MixerChannel& channel) {
    static constexpr std::array<i8, FILTER_MAX_TAPS> silence{};
    channel.playing = false;
    channel.filter_reset_pending = true;
    const int position = channel.frame_samples_done;
    mix_run<i8>(channel, silence);
    channel.frame_samples_done = position;
}

template <typename Sample>
void play_until(MixerChannel& channel, std::span<const Sample> sample, int end) {
    while (channel.playing && channel.frame_samples_done < end) {
        channel.sample_next += mix_run(channel, sample.subspan(channel.sample_next), end);
        if (channel.sample_next < sample.size()) continue;
        channel.sample_next = 0;
        if (!channel.looping || sample.empty()) stop_and_drain(channel);
    }
}

void play_until(MixerChannel& channel, int end) {
    if (channel.carries_stream) return;
    std::visit([&](auto sample) { play_until(channel, sample, end); }, channel.sample);
}

int present_position() { return sound_frame_position(mixer.frame_sample_count); }

// The channel, mixed up to the present and so ready for a change.
MixerChannel* caught_up_channel(int number) {
    MixerChannel* const channel = find_channel(number);
    if (channel && channel->playing) play_until(*channel, present_position());
    return channel;
}

void start_sample(int number, SampleData sample, int frequency, bool loop) {
    MixerChannel* const channel = caught_up_channel(number);
    if (!channel || channel->carries_stream || mixer.output_rate == 0) return;

    channel->frame_samples_done = std::max(channel->frame_samples_done, present_position());
    for (Resampler& resampler : channel->resampler) resampler.restart_phase();
    set_input_rate(*channel, frequency);
    channel->sample = sample;
    channel->sample_next = 0;
    channel->playing = true;
    channel->looping = loop;
}

// Clips one side's frame into the frame buffer, and moves what lies beyond it to the front.
void take_frame(Side side) {
    const int length = mixer.frame_sample_count;
    const int stride = mixer.stereo ? 2 : 1;
    std::vector<i32>& sum = mixer.sums[side];
    for (int i = 0; i < length; ++i) mixer.frame_buffer[i * stride + side] = clip_sample(sum[i]);

    const auto end = sum.begin() + std::max(mixer.sum_used, length);
    std::fill(std::shift_left(sum.begin(), end, length), end, 0);
}

// --- Saved states -------------------------------------------------------------------------------

// A state holds what each channel plays and where, how its resamplers stand, and what has been
// mixed ahead of the present: a loaded state then plays on from its first sample as the saved one
// did. Which sample a channel plays is for its owner to keep (mixer_resume_sample_16).
void register_channel_state(int number) {
    MixerChannel& channel = mixer.channels[number];
    const ChipState save{"mixer", number};
    save("playing", channel.saved_playing);
    save("looping", channel.looping);
    save("position", channel.sample_next);
    save("frequency", channel.frequency);
    save("volume", channel.volume);
    save("filter reset", channel.filter_reset_pending);
    save("lead", channel.saved_lead);
    channel.resampler[LEFT].register_state(save.part("left."));
    channel.resampler[RIGHT].register_state(save.part("right."));
}

void note_what_lies_ahead() {
    const int present = present_position();
    for (MixerChannel& channel : mixer.used_channels()) {
        channel.saved_playing = channel.playing;
        channel.saved_lead = std::clamp(channel.frame_samples_done - present, 0, saved_sum_length);
    }

    SavedSums& saved = mixer.saved_sums;
    saved.length = std::clamp(mixer.sum_used - present, 0, saved_sum_length);
    for (const Side side : {LEFT, RIGHT}) {
        const auto ahead = std::span(mixer.sums[side]).subspan(present, saved.length);
        std::array<i32, saved_sum_length>& kept = saved.sides[side];
        std::fill(std::copy(ahead.begin(), ahead.end(), kept.begin()), kept.end(), 0);
    }
}

// A loaded channel plays on only from a place inside the sample it has. Until its owner gives the
// sample back, that is the one it had before the load, which may be shorter.
void play_on_if_in_range(MixerChannel& channel) {
    const size_t length = std::visit([](auto sample) { return sample.size(); }, channel.sample);
    channel.playing = channel.saved_playing && channel.sample_next < length;
}

// What its owner gives back after a load.
void resume_sample(int number, SampleData sample) {
    MixerChannel* const channel = find_channel(number);
    if (!channel || channel->carries_stream) return;
    channel->sample = sample;
    play_on_if_in_range(*channel);
}

// A channel whose own mixing is behind the present goes on from there: a stream is mixed a frame at
// a time, from where the last frame left it.
void restore_what_lies_ahead() {
    set_frame_length();
    const int present = present_position();
    for (MixerChannel& channel : mixer.used_channels()) {
        for (int& volume : channel.volume) volume = std::clamp(volume, 0, loudest_volume);
        channel.frequency = std::clamp(channel.frequency, 0, MIXER_MAX_INPUT_RATE);
        set_resampler_rates(channel);
        for (Resampler& resampler : channel.resampler) resampler.after_load(loudest_side_volume);
        const int lead = std::clamp(channel.saved_lead, 0, saved_sum_length);
        channel.frame_samples_done =
            std::min(std::min(channel.frame_samples_done, present) + lead, sum_length);
        play_on_if_in_range(channel);
    }

    const SavedSums& saved = mixer.saved_sums;
    const int length =
        std::clamp(saved.length, 0, std::min(saved_sum_length, sum_length - present));
    for (const Side side : {LEFT, RIGHT}) {
        const auto ahead = std::span(mixer.sums[side]).subspan(present);
        std::fill(ahead.begin(), ahead.end(), 0);
        for (int i = 0; i < length; ++i)
            ahead[i] = std::clamp(saved.sides[side][i], -loudest_saved_sum, loudest_saved_sum);
    }
    mixer.sum_used = std::max(std::min(mixer.sum_used, present), present + length);
}

void register_mixer_state() {
    const ChipState save{"mixer", 0};
    save("frames", mixer.frames);
    save("ahead", mixer.saved_sums.length);
    save("ahead left", mixer.saved_sums.sides[LEFT]);
    save("ahead right", mixer.saved_sums.sides[RIGHT]);
    // The board's own switch that silences the amplifier, which its program sets.
    save("sound enabled", mixer.enabled);
    ss_register_presave_func(note_what_lies_ahead);
    // Before the chips' and the boards' own, which may change a channel at once.
    ss_register_early_postload_func(restore_what_lies_ahead);
}

// --- Allocation ---------------------------------------------------------------------------------

void apply_stored_level(int number) {
    if (!stored_levels.valid) return;
    if (mixer.channels[number].asked_level == stored_levels.asked[number]) {
        mixer_set_channel_level(number, stored_levels.chosen[number]);
        return;
    }
    stored_levels.valid = false;
    for (MixerChannel& channel : mixer.used_channels()) channel.mixing_level = channel.asked_level;
}

void add_channel(const MixerInput& input) {
    const int number = mixer.channels_used++;
    const int level = int(bits(input.mixing_level, 0, 8));
    MixerChannel& channel = mixer.channels[number];
    channel.asked_level = channel.mixing_level = level > full_level ? level * 25 / 255 : level;
    channel.pan = MixerPan(bits(input.mixing_level, 8, 2));
    channel.gain = int(bits(input.mixing_level, 10, 2));
    apply_stored_level(number);
    mixer_set_channel_name(number, input.name);
    register_channel_state(number);
}

}  // namespace

int mixer_alloc_named_channels(std::span<const MixerInput> inputs) {
    const int first = mixer.channels_used;
    const int wanted = first + int(inputs.size());
    if (wanted > MIXER_MAX_CHANNELS) {
        error_log_printf("Too many mixer channels (requested %d, available %d)\n", wanted,
                         MIXER_MAX_CHANNELS);
        mixer.out_of_channels = true;
        return NO_CHANNEL;
    }
    for (const MixerInput& input : inputs) add_channel(input);
    return first;
}

int mixer_alloc_channels(std::span<const int> mixing_levels) {
    std::vector<MixerInput> inputs;
    for (const int level : mixing_levels) inputs.push_back({.mixing_level = level});
    return mixer_alloc_named_channels(inputs);
}

int mixer_alloc_channel(int mixing_level) { return mixer_alloc_channels({&mixing_level, 1}); }

bool mixer_ran_out_of_channels() { return mixer.out_of_channels; }

void mixer_set_channel_name(int number, const std::string& name) {
    MixerChannel* const channel = find_channel(number);
    if (!channel) return;
    channel->name = name.empty() ? string_printf("<channel #%d>", number) : name;
    if (channel->pan == MIXER_PAN_LEFT) channel->name += " (Lt)";
    if (channel->pan == MIXER_PAN_RIGHT) channel->name += " (Rt)";
}

const char* mixer_get_channel_name(int number) {
    const MixerChannel* const channel = find_channel(number);
    return channel ? channel->name.c_str() : nullptr;
}

void mixer_set_channel_volume(int number, int volume) {
    mixer_set_left_right_volume(number, volume, volume);
}

void mixer_set_left_right_volume(int number, int left, int right) {
    if (MixerChannel* const channel = caught_up_channel(number))
        channel->volume = {std::clamp(left, 0, loudest_volume),
                           std::clamp(right, 0, loudest_volume)};
}

void mixer_set_channel_level(int number, int level) {
    if (MixerChannel* const channel = caught_up_channel(number))
        channel->mixing_level = std::clamp(level, 0, full_level);
}

int mixer_get_channel_level(int number) {
    const MixerChannel* const channel = find_channel(number);
    return channel ? channel->mixing_level : unset_level;
}

int mixer_get_default_channel_level(int number) {
    const MixerChannel* const channel = find_channel(number);
    return channel ? channel->asked_level : unset_level;
}

void mixer_set_channel_lowpass(int number, int frequency) {
    if (MixerChannel* const channel = find_channel(number)) channel->cutoff_request = frequency;
}

void mixer_set_sound_enable(bool enable) {
    for (MixerChannel& channel : mixer.used_channels()) play_until(channel, present_position());
    mixer.enabled = enable;
}

// --- Samples ------------------------------------------------------------------------------------

void mixer_start_sample_8(int number, std::span<const i8> data, int frequency, bool loop) {
    start_sample(number, data, frequency, loop);
}

void mixer_start_sample_16(int number, std::span<const i16> data, int frequency, bool loop) {
    start_sample(number, data, frequency, loop);
}

void mixer_stop_channel(int number) {
    if (mixer_is_channel_playing(number)) stop_and_drain(mixer.channels[number]);
}

bool mixer_is_channel_playing(int number) {
    const MixerChannel* const channel = caught_up_channel(number);
    return channel && channel->playing;
}

void mixer_set_channel_frequency(int number, int frequency) {
    if (mixer_is_channel_playing(number)) set_input_rate(mixer.channels[number], frequency);
}

void mixer_resume_sample_8(int number, std::span<const i8> data) { resume_sample(number, data); }

void mixer_resume_sample_16(int number, std::span<const i16> data) { resume_sample(number, data); }

// --- Streams ------------------------------------------------------------------------------------

int mixer_channel_samples_needed(int number, int frequency) {
    const MixerChannel* const channel = find_channel(number);
    if (!channel || mixer.output_rate == 0) return 0;
    const i64 outputs = mixer.frame_sample_count - channel->frame_samples_done;
    return outputs < 0 ? 0 : int(outputs * frequency / mixer.output_rate + 1);
}

int mixer_most_samples_needed(int frequency) {
    return mixer.output_rate ? int(i64{sum_length} * frequency / mixer.output_rate + 1) : 0;
}

void mixer_push_stream_16(int number, std::span<const i16> data, int frequency) {
    MixerChannel* const channel = find_channel(number);
    if (!channel || mixer.output_rate == 0) return;
    channel->carries_stream = true;
    set_input_rate(*channel, frequency);
    mix_run(*channel, data);
}

int mixer_frame_sample_count() { return mixer.frame_sample_count; }

// --- Life cycle ---------------------------------------------------------------------------------

const AudioOutput platform_audio_output{osd_audio_start, osd_audio_push_frame, osd_audio_stop};

void mixer_start(const AudioOutput& output) {
    const int rate = Machine->audio_sample_rate;
    const double frame_rate = Machine->mdesc->frame_rate;
    mixer = {.output = output,
             .output_rate = rate,
             .stereo = (Machine->mdesc->sound_flags & SOUNDFLAG_STEREO) != 0,
             .enabled = true,
             .samples_per_frame = frame_rate > 0 ? rate / frame_rate : 0};
    for (std::vector<i32>& sum : mixer.sums) sum.resize(sum_length);
    set_frame_length();
    output.start(mixer.stereo);
    register_mixer_state();
}

void mixer_stop() {
    mixer.output.stop();
    mixer = {};
    stored_levels = {};
}

void mixer_frame_update() {
    const int length = mixer.frame_sample_count;
    for (MixerChannel& channel : mixer.used_channels()) {
        play_until(channel, length);
        channel.frame_samples_done = std::max(channel.frame_samples_done - length, 0);
    }

    mixer.frame_buffer.resize(mixer.stereo ? 2 * length : length);
    take_frame(LEFT);
    if (mixer.stereo) take_frame(RIGHT);
    mixer.sum_used = std::max(mixer.sum_used - length, 0);
    mixer.output.push_frame(mixer.frame_buffer);
    ++mixer.frames;
    set_frame_length();
}

// --- Settings -----------------------------------------------------------------------------------

void mixer_load_levels(OsdFile& file) {
    stored_levels.valid = osd_fread(file, stored_levels.asked) == MIXER_MAX_CHANNELS &&
                          osd_fread(file, stored_levels.chosen) == MIXER_MAX_CHANNELS;
}

void mixer_save_levels(OsdFile& file) {
    StoredLevels levels;
    for (int number = 0; number < MIXER_MAX_CHANNELS; ++number) {
        levels.asked[number] = u8(mixer_get_default_channel_level(number));
        levels.chosen[number] = u8(mixer_get_channel_level(number));
    }
    osd_fwrite(file, levels.asked);
    osd_fwrite(file, levels.chosen);
}

}  // namespace vesk
