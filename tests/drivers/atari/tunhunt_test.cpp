// Tunnel Hunt: a run of the object's line draws its length plus one, and the top intensity of a
// colour is black.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

TEST(TunnelHunt, ObjectRunsAndIntensities) {
    BoardRig board("tunhunt");
    board.write(0x1402, 0xff);  // the object at the screen's corner, unscaled
    board.write(0x1c00, 0xff);
    board.write(0x1202, 4);
    board.write(0x1400, 0xff);  // the shells out of the way
    board.write(0x1401, 0xff);
    board.write_bytes(0x2c00, {0x1f, 0x40, 0xff});  // 32 pixels of pen 3, then 1 of pen 2
    board.write(0x1603, 0x05);
    board.write(0x1602, 0xf5);  // yellow at the top intensity: black
    board.draw();
    for (int x = 0; x < 32; ++x) EXPECT_EQ(board.color_at(x, 0), 3u) << x;
    EXPECT_EQ(board.color_at(32, 0), 2u);
    EXPECT_EQ(board.color_at(33, 0), 0u);
    EXPECT_EQ(palette_get_color(3), (Rgb{255, 255, 0}));
    EXPECT_EQ(palette_get_color(2), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace vesk
