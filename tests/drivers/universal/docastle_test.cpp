#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int second_cpu = 1;

// The buffers' first eight bytes are plain storage, one each way.
TEST(DoCastle, TheBuffersCarryBytesBothWays) {
    BoardRig board("docastle");
    board.write(0xa003, 0x5a);
    EXPECT_EQ(board.read(0xa003, second_cpu), 0x5a);
    board.write(0xa002, 0x33, second_cpu);
    EXPECT_EQ(board.read(0xa002), 0x33);
    EXPECT_EQ(board.read(0xa002, second_cpu), 0x00);
}

// Reading 0xc084 flips the screen, though it reads 0.
TEST(DoCastle, AReadOfTheFlipAddressFlipsTheScreen) {
    BoardRig board("docastle");
    const std::vector<u32> upright = draw_picture();
    EXPECT_EQ(board.read(0xc084, second_cpu), 0);
    EXPECT_NE(draw_picture(), upright);
    board.read(0xc004, second_cpu);
    EXPECT_EQ(draw_picture(), upright);
}

}  // namespace
}  // namespace vesk
