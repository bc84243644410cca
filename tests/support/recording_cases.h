// Which recording a board's writes start on which channel, once or looped: a set in which only
// that recording is there (`only_recording`), so that a channel plays only while it is on it.
//
//     expect_recordings("starcrus", 4, cases);  // each case on a board of its own
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "audio/pcm/samples.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/sample_file.h"

namespace vesk {

struct RecordingCase {
    const char* what;
    std::function<void(BoardRig&)> writes;
    int recording, channel;
    bool playing, after;  // at once, and 0.2 s later
};

// The game's program stands still; the test writes for it.
inline void expect_recordings(const char* game, int total, std::span<const RecordingCase> cases) {
    for (const RecordingCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig board(game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        only_recording(c.recording, total);
        c.writes(board);
        EXPECT_EQ(sample_playing(c.channel), c.playing);
        board.run_frames(12);
        EXPECT_EQ(sample_playing(c.channel), c.after);
    }
}

// A looped recording that `start` set going is not started again by `again` while the board holds
// it playing: stopped behind the board's back, it stays stopped.
inline void expect_not_started_again(const char* game, int total, const RecordingCase& looped,
                                     const std::function<void(BoardRig&)>& again) {
    SCOPED_TRACE(looped.what);
    BoardRig board(game);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    only_recording(looped.recording, total);
    looped.writes(board);
    board.run_frames(3);
    sample_stop(looped.channel);
    again(board);
    EXPECT_FALSE(sample_playing(looped.channel));
}

}  // namespace vesk
