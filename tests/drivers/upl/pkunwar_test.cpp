// Penguin-Kun Wars: a sprite near the right end of its X range starts left of the screen.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(PenguinKunWars, ASpriteAtXFcStartsFourPixelsLeftOfTheScreen) {
    BoardRig board("pkunwar", graphics_of(0x00));
    // Code 3, flipped in X so that its first pixel lands on screen, at x -4 + 15.
    board.write_bytes(0x8000, {u8(3 << 2 | 1), 0xfc, 100, 0x20});
    board.draw();
    EXPECT_EQ(corner_of({.set = 1, .code = 3, .color = 2}), pixel(11, 100));
}

}  // namespace
}  // namespace vesk
