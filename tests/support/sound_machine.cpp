/*
 * Collects the mixed sound on a tape in memory and measures it. Starting the sound system clears
 * the tape, and a periodic timer then updates the sound once a frame while the scheduler runs.
 * Recording runs until enough frames have reached the tape, splits its samples into sides and
 * empties it. The tape is shared by the whole process, so one machine at a time can use it.
 */
#include "support/sound_machine.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

#include "base/log.h"
#include "core/scheduler.h"
#include "core/timer.h"

namespace vesk {
namespace {

struct Tape {
    bool stereo = false;
    int frames = 0;
    std::vector<i16> samples;
} tape;

constexpr AudioOutput to_tape{
    .start = [](bool stereo) { tape = {.stereo = stereo}; },
    .push_frame =
        [](std::span<const i16> frame) {
            tape.samples.insert(tape.samples.end(), frame.begin(), frame.end());
            ++tape.frames;
        },
    .stop = [] {},
};

void run_frames(int frames) {
    // The count goes on from one recording to the next, so the end is relative. Only pushed frames
    // advance it, so the sound must have been started or the loop never ends.
    const int end = tape.frames + frames;
    while (tape.frames < end) scheduler_run_slice();
}

}  // namespace

SoundMachine::SoundMachine(int sample_rate) { Machine->audio_sample_rate = sample_rate; }

// This body runs before the interface copies are freed and before the base destructor takes down
// the CPUs and memory.
SoundMachine::~SoundMachine() { sound_system_stop(); }

void SoundMachine::start() {
    if (!try_start()) fatal_error("the sound did not start\n");
}

bool SoundMachine::try_start() {
    if (!TestMachine::try_start() || !sound_system_start(to_tape)) return false;
    sound_system_reset();
    timer_start_periodic(1.0 / md.frame_rate, 0, [](int) { sound_frame_update(); });
    return true;
}

Recording SoundMachine::record(double seconds) {
    // At 60 frames a second, 0.1 seconds gives 6 frames, and 0.001 rounds to 0 and is raised to 1.
    return record_frames(std::max(int(std::lround(seconds * md.frame_rate)), 1));
}

Recording SoundMachine::record_frames(int frames) {
    run_frames(frames);
    Recording recording{{Machine->audio_sample_rate}, {Machine->audio_sample_rate}};
    // Stereo samples alternate, left first, so odd indices go right. In mono they all go left.
    for (size_t i = 0; i < tape.samples.size(); ++i)
        (tape.stereo && i % 2 ? recording.right : recording.left)
            .samples.push_back(tape.samples[i]);
    tape.samples.clear();
    return recording;
}

void SoundMachine::skip_frames(int frames) {
    run_frames(frames);
    tape.samples.clear();
}

// A swing counts once the wave has gone from well below its mean to well above it.
double Waveform::pitch() const {
    const double middle = mean();
    // The thresholds lie halfway from the mean to the extremes: for a wave from -100 to 100 about
    // 0, they are -50 and 50.
    const double low = (middle + lowest()) / 2;
    const double high = (middle + highest()) / 2;

    std::vector<size_t> rises;
    bool was_low = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Tested before was_low is updated, so a rise counts once. Samples between the thresholds
        // leave was_low as it was, and ripples there add no rises.
        if (was_low && samples[i] > high) rises.push_back(i);
        if (samples[i] < low || samples[i] > high) was_low = samples[i] < low;
    }
    if (rises.size() < 3) return 0;
    // Three rises span two periods: at 44100 Hz, rises at samples 10, 110 and 210 give 44100 * 2 /
    // 200 = 441 Hz.
    return double(sample_rate) * double(rises.size() - 1) / double(rises.back() - rises.front());
}

// A raised-cosine window keeps other frequencies from leaking in.
double Waveform::amplitude_at(double frequency) const {
    constexpr double turn = 2 * std::numbers::pi;
    const double length = double(samples.size());
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i) {
        // The window averages 1, so a sine of amplitude A sums to about A * length / 2, which the
        // return scales back to A.
        const double window = 1 - std::cos(turn * double(i) / length);
        sum += samples[i] * window * std::polar(1.0, turn * frequency * double(i) / sample_rate);
    }
    return samples.empty() ? 0 : 2 * std::abs(sum) / length;
}

int Waveform::lowest() const { return samples.empty() ? 0 : std::ranges::min(samples); }

int Waveform::highest() const { return samples.empty() ? 0 : std::ranges::max(samples); }

double Waveform::mean() const {
    if (samples.empty()) return 0;
    // Starting from 0.0 makes the sum a double, so a long recording cannot overflow an int.
    return std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
}

double Waveform::rms() const {
    const double middle = mean();
    double squares = 0;
    for (const i16 sample : samples) squares += (sample - middle) * (sample - middle);
    return samples.empty() ? 0 : std::sqrt(squares / double(samples.size()));
}

Waveform Waveform::between(double from, double to) const {
    const auto at = [this](double seconds) {
        return samples.begin() +
               std::clamp<long>(std::lround(seconds * sample_rate), 0, std::ssize(samples));
    };
    // Times outside the recording are clamped to its ends, and a `to` before `from` gives an empty
    // stretch, not a reversed range.
    return {sample_rate, {at(from), at(std::max(from, to))}};
}

}  // namespace vesk
