#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Bullet i lies at x = 8i plus the low bits of text byte i, and at y = NOT text byte 32 + i.
TEST(RedClash, ABulletIsPlacedByTheTextRamsFirstBytes) {
    BoardRig board("redclash");
    board.write(0x4003, 0x05);
    board.write(0x4023, u8(~96));
    board.draw();
    EXPECT_EQ(board.color_at(29, 96), 14u);
}

}  // namespace
}  // namespace vesk
