// What a loaded state shows: a board's picture after one set of writes is saved with the state,
// another set changes it, and the loaded state must show the first picture again, whatever the
// board keeps drawn between frames (a bitmap of characters, a band of stripes). And what a reset
// leaves of both.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {

// On graphics of pen 0 alone, so that a tile shows its colour and place.
struct StatePicture {
    const char* game;
    std::function<void(BoardRig&)> saved, changed;
};

inline void expect_loaded_state_shows_the_saved_picture(const StatePicture& c) {
    SCOPED_TRACE(c.game);
    BoardRig board(c.game, graphics_of(0));
    c.saved(board);
    const std::vector<u32> saved = draw_picture();
    const std::vector<u8> image = state_image_save();
    c.changed(board);
    ASSERT_NE(draw_picture(), saved) << "the change shows nothing";
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(draw_picture(), saved);
}

// The same through a machine reset in the middle of a run: a board without a reset of its own
// keeps its registers, and the picture stays as the program left it.
inline void expect_reset_keeps_the_picture(const StatePicture& c) {
    SCOPED_TRACE(c.game);
    BoardRig board(c.game, graphics_of(0));
    c.saved(board);
    c.changed(board);
    board.run_frames(1);
    const std::vector<u32> before = draw_picture();
    request_machine_reset();
    board.run_frames(2);
    EXPECT_EQ(draw_picture(), before);
}

}  // namespace vesk
