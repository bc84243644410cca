// Welltris: the bitmap of bytes, offset by eight pixels each way.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

// Screen line 0 is bitmap row 8; columns 350 and 351 are word 175 + 8 of it.
TEST(WelltrisVideo, TheBitmapsWordsHoldTwoPixelsTheHighByteLeft) {
    BoardRig board("welltris", graphics_of(0xff));
    board.write<u16>(0x800000 + 2 * (8 * 256 + 183), 0x1234);
    board.draw();
    EXPECT_EQ(board.color_at(350, 0), 0x500u + 0x12);
    EXPECT_EQ(board.color_at(351, 0), 0x500u + 0x34);
    EXPECT_EQ(board.color_at(349, 0), 0x500u);
}

}  // namespace
}  // namespace vesk
