// Sound output. The emulation's clock and the sound card's never quite agree, so a frame is played
// a few samples longer or shorter whenever the sound queued in the ring leaves its water marks.
// That is done here, to the mixed frame: the machine's sound goes by its emulated time alone, so
// that a state or a recording goes on as the run that made it did, whatever the host's buffer held.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "core/machine.h"
#include "core/osd.h"
#include "core/run_options.h"
#include "host/process.h"
#include "host/sound.h"
#include "platform/pacing.h"

namespace vesk {
namespace {

constexpr int quietest = -32;

// Mishaps of the first frames are to be expected, and are not reported.
constexpr int settling_frames = 100;

enum class Level { low, normal, high };

struct Output {
    bool open = false;
    int channels = 1;
    int block_size = 0;  // bytes for one sample of each channel
    int ring_size = 0;
    int write_position = 0;
    int attenuation = 0;

    int adjustment = 0;  // samples a channel, added to the frame being played
    Level level = Level::normal;
    int frames_at_level = 0;
    std::array<i16, 2> last{};  // each channel's last sample played
    std::vector<i16> stretched;

    int frames = 0;
    int overflows = 0;
    int underflows = 0;
} output;

// About 22 frames of sound, in whole kilobytes.
int ring_size_for(int sample_rate, int block_size, double frame_rate) {
    const i64 at_30_frames = i64{131072} * sample_rate / 44100 * block_size / 4;
    return int(double(at_30_frames * 30) / frame_rate) / 1024 * 1024;
}

void sound_device_open(int sample_rate, int channels) {
    output.channels = channels;
    output.block_size = channels * int(sizeof(i16));
    output.ring_size =
        std::max(ring_size_for(sample_rate, output.block_size, Machine->mdesc->frame_rate), 1024);
    output.open = host_sound_open(sample_rate, channels, output.ring_size);

    if (!output.open) {
        std::fprintf(stderr, "Error creating DirectSound: %s\n", host_error().c_str());
    } else if (run_options.verbose) {
        std::fprintf(stderr, "Primary buffer: %d Hz, %d bits, %d channels\n", sample_rate, 16,
                     channels);
    }
}

int queued_bytes() {
    const int ahead = output.write_position - host_sound_play_position();
    return ahead > 0 ? ahead : ahead + output.ring_size;
}

void choose_adjustment(int queued) {
    if (!pacing_throttled()) {
        output.frames_at_level = 0;
        output.adjustment = 0;
        return;
    }
    Level level = Level::normal;
    if (queued < output.ring_size / 5) level = Level::low;
    if (queued > output.ring_size * 2 / 5) level = Level::high;
    if (level != output.level) output.frames_at_level = 0;
    output.level = level;
    output.frames_at_level = std::min(output.frames_at_level + 1, MAX_SAMPLE_ADJUSTMENT);

    // A correction goes on for ten frames, to get well clear of the mark.
    switch (level) {
    case Level::low: output.adjustment = output.frames_at_level; break;
    case Level::high: output.adjustment = -output.frames_at_level; break;
    case Level::normal:
        if (output.frames_at_level > 10) output.adjustment = 0;
        break;
    }
}

// Right at the play position the ring looks empty and full by turns: the corrections would cancel
// out and leave every frame torn. That is where a run starts, and where a ring that ran dry ends
// up.
void keep_clear_of_play_position() {
    const int queued = queued_bytes();
    if (std::min(queued, output.ring_size - queued) >= output.ring_size / 16) return;
    const int between_marks = output.ring_size * 3 / 10 / output.block_size * output.block_size;
    output.write_position = (host_sound_play_position() + between_marks) % output.ring_size;
    ++output.underflows;
}

// The frame played `adjustment` samples longer or shorter. Each channel is drawn at an even step
// through it, between the sample before and the one after, going on from the last sample of the
// frame before: a change of pitch of at most two percent for a frame, with no step at the joins.
std::span<const i16> stretch(std::span<const i16> frame) {
    const int channels = output.channels;
    const int from = int(frame.size()) / channels;
    const int to = std::max(from + output.adjustment, 1);
    output.stretched.resize(size_t(to) * channels);
    for (int channel = 0; channel < channels; ++channel) {
        const auto at = [&](int i) {
            return i < 0 ? output.last[channel] : frame[size_t(i) * channels + channel];
        };
        for (int i = 0; i < to; ++i) {
            // Output i stands (i + 1) * from / to samples on from the last one played.
            const i64 place = i64{i + 1} * from;
            const int whole = int(place / to) - 1;
            const int part = int(place % to);
            const int before = at(whole);
            output.stretched[size_t(i) * channels + channel] =
                i16(part ? before + (at(whole + 1) - before) * part / to : before);
        }
    }
    return output.stretched;
}

void write_frame(std::span<const i16> frame) {
    if (pacing_throttled()) keep_clear_of_play_position();
    const int queued = queued_bytes();
    choose_adjustment(queued);

    const int length = int(frame.size()) / output.channels;
    if (length == 0) return;
    const std::span<const i16> samples = output.adjustment ? stretch(frame) : frame;
    for (int channel = 0; channel < output.channels; ++channel)
        output.last[channel] = frame[size_t(length - 1) * output.channels + channel];

    if (host_sound_write(output.write_position, samples)) {
        output.write_position =
            int(output.write_position + samples.size_bytes()) % output.ring_size;
    } else {
        ++output.underflows;
    }
    if (queued_bytes() < queued) ++output.overflows;
}

}  // namespace

void osd_audio_start(bool stereo) {
    const int sample_rate = Machine->audio_sample_rate;
    output = {};
    if (sample_rate != 0) sound_device_open(sample_rate, stereo ? 2 : 1);
    osd_set_attenuation(run_options.volume);
}

void osd_audio_push_frame(std::span<const i16> samples) {
    if (output.open) write_frame(samples);
    if (output.frames < settling_frames && ++output.frames == settling_frames) {
        output.overflows = 0;
        output.underflows = 0;
    }
}

void osd_audio_stop() {
    if (output.open) host_sound_close();
    if (run_options.verbose && (output.overflows || output.underflows)) {
        std::fprintf(stderr, "Sound buffer: overflows=%d underflows=%d\n", output.overflows,
                     output.underflows);
    }
    output = {};
}

void osd_set_attenuation(int decibels) {
    output.attenuation = std::clamp(decibels, quietest, 0);
    osd_enable_sound(true);
}

int osd_get_attenuation() { return output.attenuation; }

void osd_enable_sound(bool enable) {
    if (output.open) host_sound_set_volume(enable ? output.attenuation * 100 : HOST_VOLUME_SILENT);
}

}  // namespace vesk
