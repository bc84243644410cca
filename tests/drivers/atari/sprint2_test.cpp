// Sprint 2: the sync bit, the lamps on the address lines, and the collision test that compares a
// car's pixels with what lies under it.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/cabinet.h"
#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

TEST(Sprint2, TheSyncBitIsSetOnEveryThirdRead) {
    BoardRig board("sprint2");
    std::string seen;
    for (int read = 0; read < 6; ++read) seen += (board.read(0x0c00) & 0x80) ? '1' : '0';
    EXPECT_EQ(seen, "001001");
}

TEST(Sprint2, TheLampsFollowTheAddressNotTheData) {
    BoardRig board("sprint2");
    board.write(0x0c31, 0x00);
    EXPECT_TRUE(bit(led_state, 0));
    board.write(0x0c30, 0xff);
    EXPECT_FALSE(bit(led_state, 0));
}

// Patterned characters hold both black and white pixels, so a car laid over the playfield hits
// the track's edge and its white; the reset clears the latch again.
TEST(Sprint2, ACarOverThePlayfieldSetsItsCollisionLatch) {
    BoardRig board("sprint2");
    for (u32 offset = 0; offset < 0x400; ++offset) board.write(0x0400 + offset, 0x01);
    board.write(0x0010, 0x80);  // car 0 at x 0x70
    board.write(0x0018, 0x80);  // at y 0x78
    board.write(0x0019, 0x08);  // picture 1
    board.draw();
    EXPECT_NE(board.read(0x1000) & 0xc0, 0);
    board.write(0x0d00, 0);
    EXPECT_EQ(board.read(0x1000), 0);
}

TEST(Sprint2, TheSwitchesAreReadTwoAtATimeInBitsSevenAndSix) {
    BoardRig board("sprint2");
    // "Real Game Length" defaults to 150 seconds (0x00) and "Oil Slicks" to yes (0x00).
    EXPECT_EQ(board.read(0x0813), 0x00);
    EXPECT_EQ(board.read(0x0933), 0x00);  // the same through the second window
    EXPECT_EQ(board.read(0x0820), 0xff);
}

// Player 1's third gear is button 4; offsets 0x18, 0x1a and 0x1c read 0 in gears 1, 2 and 3.
TEST(Sprint2, AGearStaysInOnceItsButtonIsLetGo) {
    BoardRig board("sprint2");
    EXPECT_EQ(board.read(0x0818), 0x00);
    fake_host.hold(KEY_LEFT_SHIFT);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x081c), 0x00);
    fake_host.release(KEY_LEFT_SHIFT);
    board.run_frames(2);
    EXPECT_EQ(board.read(0x081c), 0x00);
    EXPECT_EQ(board.read(0x0818), 0x80);
}

}  // namespace
}  // namespace vesk
