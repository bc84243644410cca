// What a board plays: its recorded effects told apart by pitch and the level of its output; its
// channels' levels come with channel_levels.h.
//
//     BoardRig board("dkong");
//     load_tones({100, 50});            // sample 0 at 441 Hz, sample 1 at 882 Hz
//     fake_host.keep_samples = true;
//     board.write(0x7d00, 1);
//     EXPECT_NEAR(listen(board, 6).pitch, 441, 10);
#pragma once

#include <initializer_list>

#include "audio/pcm/samples.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/fake_host.h"
#include "support/sound_machine.h"

namespace vesk {

// The board's recordings, one a period (in samples at 44100 Hz): half a second of a square each.
inline void load_tones(std::initializer_list<int> periods) {
    GameSamples set;
    for (const int period : periods) {
        GameSample tone{.smpfreq = 44100, .resolution = 16, .data = {}};
        for (int i = 0; i < 22050; ++i)
            tone.data.push_back(i16(i % period < period / 2 ? 9000 : -9000));
        set.samples.push_back(std::move(tone));
    }
    sample_set_recordings(std::move(set));
}

struct Listened {
    double pitch;  // over the first tenth of a second
    int swing;     // over the first twentieth
    double mean;   // over the last frame
};

// Runs the frames and measures the left side of what the host was given meanwhile.
inline Listened listen(BoardRig& board, int frames) {
    fake_host.samples.clear();
    board.run_frames(frames);
    Waveform side{fake_host.sample_rate, {}};
    const size_t step = size_t(fake_host.channels);
    for (size_t at = 0; at < fake_host.samples.size(); at += step)
        side.samples.push_back(fake_host.samples[at]);
    const double seconds = double(side.samples.size()) / side.sample_rate;
    return {side.between(0, 0.1).pitch(), side.between(0, 0.05).swing(),
            side.between(seconds - 1.0 / 60, seconds).mean()};
}

// That only `channel` of the first `count` is playing (none for -1).
inline void expect_only_playing(int channel, int count) {
    for (int n = 0; n < count; ++n) EXPECT_EQ(sample_playing(n), n == channel) << "channel " << n;
}

}  // namespace vesk
