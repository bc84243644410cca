#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A place is stored negated; the position ports give the cell under the ball, plus 2.
TEST(Bking2, ThePositionPortsGiveTheCellUnderTheBall) {
    BoardRig board("bking2");
    board.out(0x00, 1);               // x = 255
    board.out(0x01, 0);               // y = 0
    EXPECT_EQ(board.in(0x07), 0x10);  // cell 31 + 2 = 33, in three pieces
    EXPECT_EQ(board.in(0x0f), 0x20);
    EXPECT_EQ(board.in(0x17), 0x00);
    for (const u32 port : {0x08u, 0x0eu, 0x10u, 0x16u, 0x18u, 0x1fu}) EXPECT_EQ(board.in(port), 0);

    board.write(0x804c, 0xff);
    board.out(0x02, 0);     // ball 2 at x = 0
    board.out(0x03, 0x08);  // and y = 248: cell 992 + 2
    board.out(0x0d, 0x04);
    EXPECT_EQ(board.in(0x17), 0xc0 | 0x30);
    EXPECT_EQ(board.in(0x07), 0x20);
}

}  // namespace
}  // namespace vesk
