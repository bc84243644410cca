// Prehistoric Isle: the limit on sprite codes, and the control reads and their polarity.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "support/board_rig.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

TEST(PrehisleVideo, ASpriteCodePastTheLastDrawsTheLast) {
    BoardRig board("prehisle", graphics_of(0x00));
    constexpr u32 sprite = 0x0a0000;
    for (u32 n = 0; n < 256; ++n) board.write<u16>(sprite + 8 * n, 0xff);     // all hidden
    for (u32 n = 0; n < 1024; ++n) board.write<u16>(0x090000 + 2 * n, 0x20);  // text of spaces
    board.write<u16>(sprite + 0, 32);
    board.write<u16>(sprite + 2, 16);
    board.write<u16>(sprite + 4, 0x1500);
    board.write<u16>(sprite + 6, 0x3000);
    EXPECT_EQ(corner_of({.set = 3, .code = 0x13ff, .color = 3}), pixel(16, 32));
}

TEST(PrehisleControl, WordTwentyThreeInvertsPlayerOneUntilItIsZeroAgain) {
    BoardRig board("prehisle");
    board.run_frames(1);
    const u16 plain = board.read<u16>(0x0e0040);
    EXPECT_EQ(plain, input_port_read(0));
    board.write<u16>(0x0f0046, 1);
    EXPECT_EQ(board.read<u16>(0x0e0040), plain ^ 0xff);
    board.write<u16>(0x0f0046, 0);
    EXPECT_EQ(board.read<u16>(0x0e0040), plain);
    EXPECT_EQ(board.read<u16>(0x0e0002), 0);  // no control answers there
}

}  // namespace
}  // namespace vesk
