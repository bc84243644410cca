// What a board plays at the output over its next frames, as a probe of its sound hears it.
#pragma once

#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/sound_machine.h"

namespace vesk {

// The next `frames` frames' samples on the left (or the only) side.
inline Waveform heard(BoardRig& board, int frames) {
    fake_host.samples.clear();
    board.run_frames(frames);
    Waveform left{fake_host.sample_rate, {}};
    for (size_t i = 0; i < fake_host.samples.size(); i += size_t(fake_host.channels)) {
        left.samples.push_back(fake_host.samples[i]);
    }
    return left;
}

// The next `frames` frames' samples on each side, the right side empty in mono.
inline Recording sides_heard(BoardRig& board, int frames) {
    fake_host.samples.clear();
    board.run_frames(frames);
    Recording heard{{fake_host.sample_rate, {}}, {fake_host.sample_rate, {}}};
    for (size_t i = 0; i < fake_host.samples.size(); i += size_t(fake_host.channels)) {
        heard.left.samples.push_back(fake_host.samples[i]);
        if (fake_host.channels == 2) heard.right.samples.push_back(fake_host.samples[i + 1]);
    }
    return heard;
}

// How loud a tone is on each side, as its swing about the mean over two frames after one in which
// it settles.
struct SideLevels {
    double left;
    double right;
};
inline SideLevels side_levels_heard(BoardRig& board) {
    const bool kept = fake_host.keep_samples;
    fake_host.keep_samples = true;
    sides_heard(board, 1);
    const Recording heard = sides_heard(board, 2);
    fake_host.keep_samples = kept;
    return {heard.left.rms(), heard.right.rms()};
}

// The mean level of the output over two frames, after one in which it settles.
inline double level_heard(BoardRig& board) {
    heard(board, 1);
    return heard(board, 2).mean();
}

}  // namespace vesk
