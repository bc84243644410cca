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

// The mean level of the output over two frames, after one in which it settles.
inline double level_heard(BoardRig& board) {
    heard(board, 1);
    return heard(board, 2).mean();
}

}  // namespace vesk
