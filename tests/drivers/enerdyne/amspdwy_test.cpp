#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "video/generic.h"

namespace vesk {
namespace {

TEST(Amspdwy, EachWriteToTheFlipRegisterTurnsTheScreenOver) {
    BoardRig board("amspdwy");
    board.write(0xa400, 0x00);
    EXPECT_NE(screen_flipped_x, 0);
    board.write(0xa400, 0xff);
    EXPECT_EQ(screen_flipped_x, 0);
}

// The video RAM appears again 0x400 higher.
TEST(Amspdwy, TheVideoRamHasAMirror) {
    BoardRig board("amspdwy");
    board.write(0x9400 + 5, 0x5a);
    EXPECT_EQ(board.read(0x9000 + 5), 0x5a);
}

}  // namespace
}  // namespace vesk
