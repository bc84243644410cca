// A machine with nothing but sound, and the means to measure what it plays.
//
//     SoundMachine machine(interface);
//     machine.start();
//     ... write the chip's registers ...
//     EXPECT_NEAR(machine.record(0.1).left.pitch(), 440, 4.4);
#pragma once

#include <memory>
#include <vector>

#include "audio/sound_system.h"
#include "support/test_machine.h"

namespace vesk {

// One side of what was played.
struct Waveform {
    int sample_rate = 0;
    std::vector<i16> samples;

    // In Hz, from how often the wave swings across its mean; 0 without two whole swings.
    double pitch() const;

    // The amplitude of the sine wave of that frequency in it, for sounds too rich for `pitch`.
    double amplitude_at(double frequency) const;

    int lowest() const;
    int highest() const;
    int swing() const { return highest() - lowest(); }
    bool is_silent() const { return lowest() == 0 && highest() == 0; }
    double mean() const;
    double rms() const;  // about the mean

    // The stretch between two times, in seconds.
    Waveform between(double from, double to) const;
};

struct Recording {
    Waveform left;   // or the only side
    Waveform right;  // empty in mono
};

class SoundMachine : public TestMachine {
public:
    static constexpr int sound_off = 0;

    explicit SoundMachine(int sample_rate = 44100);

    template <typename Interface>
    explicit SoundMachine(const Interface& interface, int sample_rate = 44100)
        : SoundMachine(sample_rate) {
        add_sound(interface);
    }

    ~SoundMachine();

    // Before the start. The machine keeps a copy of the record.
    template <typename Interface>
    void add_sound(const Interface& interface) {
        const auto copy = std::make_shared<const Interface>(interface);
        interfaces_.push_back(copy);
        mdesc_add_sound(md, "", *copy);
    }
    void make_stereo() { md.sound_flags |= SOUNDFLAG_STEREO; }

    // Starts the machine and its sound, and resets the chips. From then on a frame of sound is
    // mixed whenever one has gone by, also during `run_for`.
    void start();
    [[nodiscard]] bool try_start();

    // Runs to the end of the frame, and on for the nearest number of whole frames in all. Gives
    // everything that has been played since the last recording.
    Recording record(double seconds);
    Recording record_frames(int frames);

    // Runs, and keeps nothing.
    void skip_frames(int frames);

private:
    std::vector<std::shared_ptr<const void>> interfaces_;
};

}  // namespace vesk
