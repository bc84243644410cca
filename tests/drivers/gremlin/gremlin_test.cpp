// The Blockade and VIC Dual boards: the coin that resets the CPU, and characters built in RAM.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

TEST(Blockade, ACoinResetsTheCpuAndTheNextLatchWriteClearsTheLatch) {
    BoardRig board("blockade");
    board.run_frames(1);
    EXPECT_TRUE(board.in(0x01) & 0x80) << "the latch starts set";

    fake_host.hold(KEY_5);
    board.run_frames(2);
    fake_host.release(KEY_5);
    board.run_frames(2);
    board.out(0x01, 0x80);
    EXPECT_FALSE(board.in(0x01) & 0x80) << "the first write after a coin clears it";
    board.out(0x01, 0x80);
    EXPECT_TRUE(board.in(0x01) & 0x80) << "any later one sets it";
    board.out(0x01, 0x00);
    EXPECT_TRUE(board.in(0x01) & 0x80) << "a write without bit 7 does nothing";
}

TEST(VicDual, CharactersComeFromTheirRamInTheBanksColours) {
    BoardRig board("frogs");
    constexpr u8 code = 0x21;  // of the second group of 32
    board.write(0x8000, code);
    board.write(0x8800 + 8 * code, 0x80);
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 3u) << "the group's foreground";
    EXPECT_EQ(board.color_at(1, 0), 2u) << "and its background";

    board.write(0x8800 + 8 * code, 0x40);
    board.write(0x9000 + 0x800 + 8 * code + 1, 0x80);  // through a mirror of the block
    board.draw();
    EXPECT_EQ(board.color_at(0, 0), 2u);
    EXPECT_EQ(board.color_at(1, 0), 3u);
    EXPECT_EQ(board.color_at(0, 1), 3u);

    board.out(0x40, 2);
    board.draw();
    EXPECT_EQ(board.color_at(1, 0), 2u * ((2 << 3) | 1) + 1);
}

}  // namespace
}  // namespace vesk
