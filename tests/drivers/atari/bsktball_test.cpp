// Basketball: what the trackball multiplexer answers.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Basketball, WithLd2LowTheMultiplexerGivesTheButtons) {
    BoardRig board("bsktball");
    board.write(0x1029, 0);  // LD1 = 1
    board.write(0x102a, 0);  // LD2 = 0
    // Start and button released: both AND terms high; no trackball has moved.
    EXPECT_EQ(board.read(0x0800), 0x03);
    board.write(0x102b, 0);  // LD2 = 1: player 1's position
    EXPECT_EQ(board.read(0x0800), 0x00);
}

}  // namespace
}  // namespace vesk
