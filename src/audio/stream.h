// Streams: the buffers that sound hardware renders into, at a rate of its own choosing.
//
// Nothing is rendered until it has to be: at the end of a frame, and when a chip that is about to
// change catches up with the present, which is what puts a register write at the right sample.
// While sound is off nothing is rendered at all.
#pragma once

#include <span>
#include <string>

#include "audio/mixer.h"

namespace vesk {

// A render function fills all of its buffer, or of each output's; those are of one length.
using StreamBuffer = std::span<i16>;
using StreamBuffers = std::span<const StreamBuffer>;
using StreamCallback = void (*)(int param, StreamBuffer buffer);
using StreamMultiCallback = void (*)(int param, StreamBuffers buffers);

// A stream goes by its first mixer channel, which these give; NO_CHANNEL on failure. Further
// outputs take the channels after it.
int stream_create(const std::string& name, int mixing_level, int sample_rate, int param,
                  StreamCallback callback);
int stream_create_multi(std::span<const MixerInput> outputs, int sample_rate, int param,
                        StreamMultiCallback callback);

// Renders up to the present, if more than `min_interval_us` of sound is owed. With -1 the render
// function is called even when nothing is.
void stream_catch_up(int channel, int min_interval_us = 0);

// A low-pass on one output: r1 in parallel with r2 + r3, in ohms, into c picofarads. No capacitor,
// no filter.
void stream_set_rc_filter(int channel, int r1, int r2, int r3, int c);

// A stream that a member function renders. The chip must stay where it is until the sound stops.
// Before it is created, catching up does nothing.
class SoundStream {
public:
    // `Render` takes a StreamBuffer.
    template <auto Render, typename Chip>
    [[nodiscard]] bool create(Chip* chip, const MixerInput& output, int sample_rate) {
        return open({&output, 1}, sample_rate, chip, [](void* owner, StreamBuffers buffers) {
            (static_cast<Chip*>(owner)->*Render)(buffers[0]);
        });
    }

    // `Render` takes StreamBuffers.
    template <auto Render, typename Chip>
    [[nodiscard]] bool create_multi(Chip* chip, std::span<const MixerInput> outputs,
                                    int sample_rate) {
        return open(outputs, sample_rate, chip, [](void* owner, StreamBuffers buffers) {
            (static_cast<Chip*>(owner)->*Render)(buffers);
        });
    }

    void catch_up(int min_interval_us = 0) const { stream_catch_up(channel_, min_interval_us); }

    // The mixer channel of an output.
    int channel(int output = 0) const {
        return channel_ == NO_CHANNEL ? NO_CHANNEL : channel_ + output;
    }

private:
    bool open(std::span<const MixerInput> outputs, int sample_rate, void* owner,
              void (*render)(void* owner, StreamBuffers buffers));

    int channel_ = NO_CHANNEL;
};

// For the sound cycle.
void streams_start();
void streams_stop();
void streams_frame_update();

}  // namespace vesk
