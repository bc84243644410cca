// Whether what a board's writes fill (dirty marks, decoded elements, bitmaps drawn cell by cell,
// bank pointers) still agrees with its memory after a machine reset: the board, its RAM and
// registers full of noise, draws once, is reset and runs a frame; the picture it then draws must
// be the one that a board started afresh draws once that state is loaded into it.
//
//     expect_reset_keeps_caches({"bnj", 1, cocktail});
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "base/noise.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {

struct ResetSweep {
    const char* game;
    u64 seed;
    std::function<void(BoardRig&)> settle = {};  // after the noise, as for the flip sweep
};

inline void PrintTo(const ResetSweep& sweep, std::ostream* os) {
    *os << sweep.game << ", seed " << sweep.seed;
}

inline void expect_reset_keeps_caches(const ResetSweep& sweep) {
    SCOPED_TRACE(sweep.game);
    std::vector<u8> image;
    std::vector<u32> cached;
    {
        BoardRig board(sweep.game);
        Noise noise(sweep.seed);
        stir_buses(noise);
        if (sweep.settle) sweep.settle(board);
        draw_picture();
        request_machine_reset();
        board.run_frames(1);
        // Saved before the picture, so that a picture that itself changes the board (a flicker
        // that alternates with each frame drawn) is drawn from the same state both times.
        image = state_image_save();
        cached = draw_picture();
    }
    // A board started afresh has filled nothing yet: with the state loaded, it draws what the
    // memory holds.
    BoardRig fresh(sweep.game);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(draw_picture(), cached) << "the picture after the reset, against its memory";
}

}  // namespace vesk
