// Tehkan World Cup: the trackballs, and the sub CPU that the main one holds in reset.
#include <gtest/gtest.h>

#include "core/cpu_interface.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

// The program sets a reference, and then reads how far the ball has rolled from it. The keys
// that roll the ball also push the stick, which wins while they are held.
TEST(TehkanWorldCup, TheTrackballReadsHowFarItMoved) {
    fake_host = {};
    BoardRig board("tehkanwc");
    board.write(0xf800, 0);
    board.write(0xf801, 0);
    EXPECT_EQ(board.read(0xf800), 0);
    EXPECT_EQ(board.read(0xf801), 0);

    fake_host.hold(KEY_RIGHT);
    board.run_frames(3);
    fake_host.release(KEY_RIGHT);
    board.run_frames(1);
    const u8 moved = board.read(0xf800);
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 0x80);  // to the right
    EXPECT_EQ(board.read(0xf801), 0);

    // A new reference three steps behind the ball.
    board.write(0xf800, u8(-3));
    EXPECT_EQ(board.read(0xf800), 3);
    fake_host = {};
}

// The digital stick, where one is wired, reads as a fixed step.
TEST(TehkanWorldCup, TheStickOverridesTheTrackball) {
    fake_host = {};
    BoardRig board("tehkanwc");
    fake_host.hold(KEY_RIGHT);
    board.run_frames(1);
    EXPECT_EQ(board.read(0xf800), 0xc1);
    fake_host = {};
}

// Gridiron Fight has no sticks: its trackballs are not overridden by a port that reads all ones.
TEST(TehkanWorldCup, GridironFightsTrackballsCount) {
    BoardRig board("gridiron");
    board.write(0xf800, 0);
    board.write(0xf811, 5);
    EXPECT_EQ(board.read(0xf800), 0);
    EXPECT_EQ(board.read(0xf811), u8(-5));
}

TEST(TehkanWorldCup, TheSubCpuStopsWhileHeldInReset) {
    BoardRig board("tehkanwc");
    board.write(0xf840, 0);
    board.run_frames(1);
    const u32 held_at = cpunum_get_reg(1, REG_PC);
    board.run_frames(2);
    EXPECT_EQ(cpunum_get_reg(1, REG_PC), held_at);
    board.write(0xf840, 1);
    board.run_frames(2);
    EXPECT_NE(cpunum_get_reg(1, REG_PC), held_at);
}

}  // namespace
}  // namespace vesk
