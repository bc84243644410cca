// Yun Sung boards' sound: each chip at its board's level, and the 8-bit board's sound CPU asked
// for an ADPCM byte every second sample.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(YunsungSoundProbe, EachChipAtItsBoardsLevel) {
    expect_games_channel_levels({
        {"cannball", {{"YM3812", 50}, {"MSM5205", 80}}},
        {"magix", {{"YM3812", 50}, {"MSM5205", 80}}},
        {"magicbub", {{"YM3812", 20}, {"OKI6295", 80}}},
        {"shocking", {{"OKI6295", 100}}},
    });
}

// The MSM5205 runs at 384 kHz / 96, 4,000 samples a second, and every second clock, the first
// one included, is an NMI: 100 in three frames. The sound CPU's program takes the chip out of
// reset (bank write 0x00) and counts its NMIs at 0xf000.
TEST(YunsungSoundProbe, TheSoundCpuIsAskedForAByteEverySecondSample) {
    constexpr int sound_cpu = 1;
    BoardRig board(
        "cannball",
        region_with(
            REGION_TYPE_CPU2,
            {{0x0000, {0x31, 0x00, 0xf8, 0x3e, 0x00, 0x32, 0x00, 0xe0, 0x18, 0xfe}},
             {0x0066, {0xf5, 0x3a, 0x00, 0xf0, 0x3c, 0x32, 0x00, 0xf0, 0xf1, 0xed, 0x45}}}));
    board.run_frames(1);
    board.write(0xf000, 0, sound_cpu);
    board.run_frames(3);
    const int taken = board.read(0xf000, sound_cpu);
    EXPECT_GE(taken, 98);
    EXPECT_LE(taken, 102);
}

}  // namespace
}  // namespace vesk
