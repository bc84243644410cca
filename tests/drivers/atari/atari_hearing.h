// What Atari's small 6502 boards play, heard at the output: the CPUs are held while a probe
// writes the sound latches itself, or, where the interrupt routine makes the sound, run the
// rig's empty program (a break that loops through zero page).
#pragma once

#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/sound_machine.h"

namespace vesk {

struct Hearing {
    explicit Hearing(int held_cpus = 1) {
        fake_host.keep_samples = true;
        for (int cpu = 0; cpu < held_cpus; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        }
    }
    ~Hearing() { fake_host.keep_samples = false; }

    // The next frames, once the frame under way has gone by: the right side is empty in mono.
    Recording record(BoardRig& board, int frames) const {
        board.run_frames(1);
        fake_host.samples.clear();
        board.run_frames(frames);
        Recording played{{fake_host.sample_rate, {}}, {fake_host.sample_rate, {}}};
        const size_t channels = size_t(fake_host.channels);
        for (size_t i = 0; i + channels <= fake_host.samples.size(); i += channels) {
            played.left.samples.push_back(fake_host.samples[i]);
            if (channels > 1) played.right.samples.push_back(fake_host.samples[i + 1]);
        }
        return played;
    }

    Waveform next(BoardRig& board, int frames) const { return record(board, frames).left; }
};

// An unsigned DAC byte at the output: the byte twice over as a 16-bit level, halved, at the
// channel's mixing level.
constexpr double dac_heard(u8 byte, int mixing_level) {
    return (byte * 257) / 2 * mixing_level / 100.0;
}

}  // namespace vesk
