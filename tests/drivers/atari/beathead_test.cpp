// BeatHead: the video RAM's write ports, and the HSYNC RAM behind its address register.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 vram = 0x8f980000;
constexpr u32 transparent_port = 0x8f900000;
constexpr u32 bulk_port = 0x8fb80000;
constexpr u32 fill_value = 0x8fff8000;
constexpr u32 latch_port = 0x8f380000;
constexpr u32 copy_port = 0x9e280000;
constexpr u32 hsync = 0x43000000;

TEST(BeatHeadBoard, TheWritePortsKeepZeroBytesFillWholeGroupsAndCopyRoundTheEnd) {
    BoardRig board("beathead");
    board.write<u32>(vram + 0x100, 0x11223344);
    board.write<u32>(transparent_port + 0x100, 0x00ff0000);
    EXPECT_EQ(board.read<u32>(vram + 0x100), 0x11ff3344u) << "only lane 2 is written";

    board.write<u32>(fill_value, 0xa5a5a5a5);
    board.write<u32>(bulk_port + 0x208, 0x0f0f0f0e);
    EXPECT_NE(board.read<u32>(vram + 0x200), 0xa5a5a5a5u) << "a partial mask only logs";
    board.write<u32>(bulk_port + 0x208, 0x0f0f0f0f);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(board.read<u32>(vram + 0x200 + i * 4), 0xa5a5a5a5u);

    // 1 KB from near the end of the video RAM to its last 512 bytes: both wrap round to the start.
    for (u32 i = 0; i < 256; ++i) board.write<u32>(vram + ((0x7ff00 + i * 4) & 0x7ffff), i);
    board.write<u32>(latch_port + (0x7ff00 / 4) * 4, 0);
    board.write<u32>(copy_port + (0x7fe00 / 4) * 4, 0);
    EXPECT_EQ(board.read<u32>(vram + 0x7fe00), 0u);
    EXPECT_EQ(board.read<u32>(vram + 0x7fffc), 127u);
    EXPECT_EQ(board.read<u32>(vram + 0x000), 128u);
    EXPECT_EQ(board.read<u32>(vram + 0x1fc), 255u);
}

TEST(BeatHeadBoard, TheHsyncRamTakesElevenAddressBits) {
    BoardRig board("beathead");
    board.write<u32>(hsync, 0x805);
    board.write<u32>(hsync + 4, 0x42);
    board.write<u32>(hsync, 0x005);
    EXPECT_EQ(board.read<u32>(hsync + 4), 0x42u);
}

}  // namespace
}  // namespace vesk
