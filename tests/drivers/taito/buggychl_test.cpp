#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Character 1's top row, written into the character RAM's lowest plane, shows as pen 1 wherever
// the foreground names it.
TEST(Buggychl, ForegroundCharactersComeFromTheirRam) {
    BoardRig board("buggychl");
    board.draw();
    EXPECT_TRUE(board.extent_of(1).empty());

    board.write(0xa000 + 8 * 1, 0xff);
    board.write(0xc800 + 32 * 10 + 5, 1);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{40, 47, 80, 80}));
}

}  // namespace
}  // namespace vesk
