// Liberator: the planet shows only through the bitmap's empty pixels.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Liberator, ThePlanetShowsThroughEmptyPixels) {
    BoardRig board("liberatr");
    board.draw();
    // Find a pixel of the planet on its middle line.
    constexpr int y = 64 + 64;
    int x = 8;
    while (x < 248 && board.color_at(x, y) >= 16) ++x;
    ASSERT_LT(x, 248) << "no planet on the line";
    board.write(u32(y) * 64 + u32(x) / 4, 0xe0);  // four pixels of the bitmap's colour 7
    board.draw();
    EXPECT_EQ(board.color_at(x, y), 16u + 7);
    // And one pixel through the bit-mode port, back to empty.
    board.write_bytes(0x0000, {u8(x), u8(y)});
    board.write(0x0002, 0x00);
    board.draw();
    EXPECT_LT(board.color_at(x, y), 16u);
}

}  // namespace
}  // namespace vesk
