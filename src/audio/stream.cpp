/*
 * Renders each stream only as far as it is needed. A catch-up renders from the stream's position
 * to the present point of the frame; the frame update renders the rest, filters the buffers, hands
 * them to the mixer and returns the positions to 0. The outputs, indexed by mixer channel, hold
 * all of this, and streams_start() has to empty them before any stream is created.
 */
#include "audio/stream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "audio/chip_state.h"
#include "audio/sound_system.h"
#include "core/machine.h"
#include "core/save_state.h"

namespace vesk {
namespace {

using RenderFunction = std::function<void(StreamBuffers)>;

// A one-pole low-pass. The program may switch its parts at any time, and the capacitor holds its
// charge from frame to frame: a state keeps both, and the rest follows from them.
class RcFilter {
public:
    void set(int r1, int r2, int r3, int picofarads, int sample_rate) {
        parts_ = {r1, r2, r3, picofarads};
        sample_rate_ = sample_rate;
        derive();
    }

    void register_state(const ChipState& save) {
        save("filter parts", parts_);
        save("filter last", previous_);
    }

    void after_load() {
        // apply() needs a 16-bit previous value for its results to fit 16 bits, and a loaded state
        // may hold any int.
        previous_ = std::clamp(previous_, -0x8000, 0x7fff);
        derive();
    }

    void apply(StreamBuffer samples) {
        if (!enabled_) return;
        for (i16& sample : samples) {
            // The result lies between the sample and the previous output. The 64-bit retention
            // keeps the product from overflowing an int.
            sample = i16(sample + (previous_ - sample) * retention_ / unity);
            previous_ = sample;
        }
    }

private:
    static constexpr int unity = 0x10000;

    void derive() {
        const auto [r1, r2, r3, picofarads] = parts_;
        enabled_ = picofarads != 0;
        const double farads = float(picofarads * 1e-12);
        // The resistance is r1 in parallel with r2 + r3. Ohms of 10000, 10000 and 0 with 100000 pF
        // make 5000 ohms and 0.5 ms, or 24 samples at 48000 Hz, for a retention of about 62861.
        const double samples_per_tau =
            farads * r1 * (double(r2) + r3) / (double(r1) + r2 + r3) * sample_rate_;
        // With all parts 0 the quotient is not a number, which fails the test just as 0 does.
        retention_ = samples_per_tau > 0 ? i64(std::exp(-1 / samples_per_tau) * unity) : 0;
    }

    std::array<int, 4> parts_{};  // r1, r2 and r3 in ohms, c in picofarads
    int sample_rate_ = 0;
    bool enabled_ = false;
    i64 retention_ = 0;  // how much of the previous sample lingers
    int previous_ = 0;
};

// One for each mixer channel. A stream's first output speaks for all of them.
struct Output {
    std::vector<i16> buffer;  // the current frame, from its first sample
    int sample_rate = 0;
    RcFilter filter;

    int output_count = 0;  // 0 in all but a first output
    int position = 0;      // samples of this frame rendered so far
    int sample_period_us = 0;
    RenderFunction render;
};

std::array<Output, MIXER_MAX_CHANNELS> outputs;

bool is_channel(int channel) { return channel >= 0 && channel < MIXER_MAX_CHANNELS; }

int create(std::span<const MixerInput> inputs, int sample_rate, RenderFunction render) {
    const int first = inputs.empty() ? NO_CHANNEL : mixer_alloc_named_channels(inputs);
    if (first == NO_CHANNEL) return NO_CHANNEL;

    sample_rate = std::clamp(sample_rate, 0, MIXER_MAX_INPUT_RATE);
    for (int channel = first; channel < first + int(inputs.size()); ++channel) {
        Output& output = outputs[channel];
        output = {.sample_rate = sample_rate};
        // Sized once for the longest frame: render() and the frame update take spans that must lie
        // inside it.
        output.buffer.resize(mixer_most_samples_needed(sample_rate));
        output.filter.set(0, 0, 0, 0, sample_rate);
        output.filter.register_state(ChipState{"stream", channel});
    }
    Output& stream = outputs[first];
    stream.output_count = int(inputs.size());
    stream.sample_period_us = sample_rate ? 1000000 / sample_rate : 0;
    stream.render = std::move(render);
    return first;
}

// The position moves first, since a chip that raises an interrupt while it renders may be made to
// catch up again from inside the call.
void render(int channel, int count) {
    Output& stream = outputs[channel];
    std::array<StreamBuffer, MIXER_MAX_CHANNELS> buffers;
    // A stream's outputs are consecutive channels and share the first one's position.
    for (int i = 0; i < stream.output_count; ++i)
        buffers[i] = std::span(outputs[channel + i].buffer).subspan(stream.position, count);
    stream.position += count;
    stream.render(std::span(buffers).first(stream.output_count));
}

int samples_needed(int channel) {
    return mixer_channel_samples_needed(channel, outputs[channel].sample_rate);
}

void filters_after_load() {
    for (Output& output : outputs) output.filter.after_load();
}

}  // namespace

int stream_create(const std::string& name, int mixing_level, int sample_rate, int param,
                  StreamCallback callback) {
    const MixerInput output{name, mixing_level};
    return create({&output, 1}, sample_rate,
                  [=](StreamBuffers buffers) { callback(param, buffers[0]); });
}

int stream_create_multi(std::span<const MixerInput> inputs, int sample_rate, int param,
                        StreamMultiCallback callback) {
    return create(inputs, sample_rate, [=](StreamBuffers buffers) { callback(param, buffers); });
}

// The stream keeps the bare owner pointer, so the owner must stay at its address for as long as
// the stream can render.
bool SoundStream::open(std::span<const MixerInput> inputs, int sample_rate, void* owner,
                       void (*render)(void*, StreamBuffers)) {
    channel_ =
        vesk::create(inputs, sample_rate, [=](StreamBuffers buffers) { render(owner, buffers); });
    return channel_ != NO_CHANNEL;
}

void stream_catch_up(int channel, int min_interval_us) {
    if (Machine->audio_sample_rate == 0 || !is_channel(channel)) return;
    const Output& stream = outputs[channel];
    if (stream.output_count == 0) return;

    const int owed = std::max(sound_frame_position(samples_needed(channel)) - stream.position, 0);
    // At 48000 Hz the period is 20 us, so an interval of 100 holds rendering back until six
    // samples are owed.
    if (i64{owed} * stream.sample_period_us > min_interval_us) render(channel, owed);
}

// The filter runs as the frame ends, so parts set in mid-frame act on the whole of it.
void stream_set_rc_filter(int channel, int r1, int r2, int r3, int c) {
    if (!is_channel(channel)) return;
    outputs[channel].filter.set(r1, r2, r3, c, outputs[channel].sample_rate);
}

void streams_start() {
    outputs = {};
    ss_register_postload_func(filters_after_load);
}

void streams_stop() { outputs = {}; }

void streams_frame_update() {
    if (Machine->audio_sample_rate == 0) return;

    // All streams finish before any position returns to 0. A chip that catches up another stream
    // while it renders could otherwise have that stream's frame rendered twice.
    for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
        if (outputs[channel].output_count == 0) continue;
        const int owed = samples_needed(channel) - outputs[channel].position;
        if (owed > 0) render(channel, owed);
    }

    for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
        Output& output = outputs[channel];
        // Further outputs of a stream have buffers too, so this pass reaches the channels that the
        // first one skips.
        if (output.buffer.empty()) continue;
        const StreamBuffer frame = std::span(output.buffer).first(samples_needed(channel));
        output.position = 0;
        output.filter.apply(frame);
        mixer_push_stream_16(channel, frame, output.sample_rate);
    }
}

}  // namespace vesk
