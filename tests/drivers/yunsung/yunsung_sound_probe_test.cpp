// Yun Sung boards' sound: each chip at its board's level, the 8-bit board's sound CPU asked for an
// ADPCM byte every second sample, and each byte's nibbles heard in their order.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/fake_host.h"
#include "support/heard.h"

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

// The byte at 0xe400 is played low nibble first. Out of reset (bank write 0x20, then 0x00) the
// decoder starts from 0 at step 0: code 7 moves it by 2 + 16 + 8 + 4 = 30 to step 8, where code 15
// moves it by -(4 + 34 + 17 + 8) = -63; the other way round, 15 first, -30 and then +63. Each
// level is 16 times the decoder's, at level 80 (204 / 256): 30 is heard as 382, -33 as -420.
TEST(YunsungSoundProbe, EachBytesLowNibblePlaysFirst) {
    constexpr int sound_cpu = 1;
    const struct {
        u8 byte;
        int first, second;  // heard after the first and the second clock
    } rows[] = {{0xf7, 382, -421}, {0x7f, -383, 420}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.byte));
        BoardRig board("cannball");
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.write(0xe000, 0x20, sound_cpu);
        board.run_frames(1);
        board.write(0xe000, 0x00, sound_cpu);
        board.write(0xe400, row.byte, sound_cpu);
        fake_host.keep_samples = true;
        const Waveform played = heard(board, 1);
        fake_host.keep_samples = false;
        size_t at = 0;
        while (at < played.samples.size() && std::abs(played.samples[at]) < 100) ++at;
        ASSERT_LT(at, played.samples.size());
        EXPECT_NEAR(played.samples[at], row.first, 3);
        const i16 first = played.samples[at];
        while (at < played.samples.size() && played.samples[at] == first) ++at;
        ASSERT_LT(at, played.samples.size());
        EXPECT_NEAR(played.samples[at], row.second, 3);
    }
}

}  // namespace
}  // namespace vesk
