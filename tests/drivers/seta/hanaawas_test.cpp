// Hana Awase: the key port's number of the lowest button held, and a colour byte that also
// dirties the next cell, round the end of the screen.
#include <gtest/gtest.h>

#include "core/input_port_list.h"
#include "support/board_rig.h"
#include "video/generic.h"

namespace vesk {
namespace {

void hold(u32 type) {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == input_type(type)) entry.default_value = entry.mask;
    }
}

TEST(Hanaawas, TheKeyPortNumbersTheLowestButtonHeld) {
    BoardRig board("hanaawas");
    board.run_frames(1);
    EXPECT_EQ(board.in(0x00), 0);
    hold(IPT_BUTTON5);
    hold(IPT_BUTTON3);
    board.run_frames(1);
    EXPECT_EQ(board.in(0x00), 3);
}

TEST(Hanaawas, AColourByteDirtiesItsCellAndTheNext) {
    BoardRig board("hanaawas");
    board.draw();
    board.write<u8>(0x8400 + 0x3ff, 0x25);
    EXPECT_EQ(videoram_dirty[0x3ff], 1);
    EXPECT_EQ(videoram_dirty[0], 1);
    EXPECT_EQ(videoram_dirty[0x3fe], 0);
}

}  // namespace
}  // namespace vesk
