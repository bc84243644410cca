// What a loaded state shows: a board's picture after one set of writes is saved with the state,
// another set changes it, and the loaded state must show the first picture again, whatever the
// board keeps drawn between frames (a bitmap of characters, a band of stripes).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

}  // namespace vesk
