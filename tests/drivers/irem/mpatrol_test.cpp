// Moon Patrol's pictures behind the characters, and the coinage switches of its cabinet I/O.
#include <gtest/gtest.h>

#include "support/element_probe.h"

namespace vesk {
namespace {

// With the backgrounds on, the far picture's band is drawn opaque and what lies below each band
// takes the picture's fourth colour; any other control value leaves only black.
TEST(Mpatrol, TheBackgroundsShowOnlyUnderControlsThreeAndFour) {
    BoardRig board("mpatrol", graphics_of(0));
    board.out(0xa0, 100);  // the far picture's line
    board.out(0x60, 150);  // the near one's
    board.out(0xc0, 3);
    board.draw();
    EXPECT_EQ(board.color_at(100, 80), 0u);     // sky
    EXPECT_EQ(board.color_at(100, 120), 128u);  // the far band, in its first colour
    EXPECT_EQ(board.color_at(100, 180), 140u);  // below it, down to the near band's end
    EXPECT_EQ(board.color_at(100, 230), 147u);  // below the near band: the third picture's

    board.out(0xc0, 2);
    board.draw();
    EXPECT_EQ(board.color_at(100, 120), 0u);
    EXPECT_EQ(board.color_at(100, 230), 0u);
}

// 0xd003's high nibble is the 4-bit coinage switch in coin mode 1, the two 2-bit ones in mode 2;
// nothing of port 3 covers it.
TEST(Mpatrol, TheCoinModeSaysWhichCoinageSwitchesTheProgramReads) {
    for (const char* game : {"mpatrol", "yard"}) {
        BoardRig board(game);
        set_switches(5, 0x9a);
        EXPECT_EQ(board.read(0xd003) & 0xf0, 0xa0) << game;
        set_switches(4, 0xfb);  // mode 2
        EXPECT_EQ(board.read(0xd003) & 0xf0, 0x90) << game;
    }
}

}  // namespace
}  // namespace vesk
