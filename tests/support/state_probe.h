// A probe of what a board's writes fill, after a state load: what the program wrote before the
// save shows again after the load, though other writes came between, and still a frame later.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/state_image.h"
#include "support/board_rig.h"

namespace vesk {

// A frame, the `saved` writes and a frame; the state is saved. Then the `after` writes and a frame
// must change what `seen` gives, and the loaded state must give what it gave before.
inline void expect_a_load_to_show_the_saved_writes(BoardRig& board,
                                                   const std::function<void()>& saved,
                                                   const std::function<void()>& after,
                                                   const std::function<std::vector<u32>()>& seen) {
    board.run_frames(1);
    saved();
    board.run_frames(1);
    const std::vector<u32> before = seen();
    const std::vector<u8> image = state_image_save();
    after();
    board.run_frames(1);
    ASSERT_NE(seen(), before) << "the change must show";
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(seen(), before);
    board.run_frames(1);
    EXPECT_EQ(seen(), before) << "a frame later";
}

}  // namespace vesk
