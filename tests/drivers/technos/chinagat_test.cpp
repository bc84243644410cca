// China Gate: the sprite wrap of its video, and the first bootleg's 8748 sound board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/scheduler.h"
#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"
#include "support/element_probe.h"
#include "support/fake_host.h"

namespace vesk {
namespace {

constexpr int mcu = 3;

// A sprite whose x or y works out between -15 and -8 comes back in at the other edge.
TEST(ChinagatVideo, ASpriteJustPastTheLeftEdgeWrapsRound) {
    BoardRig board("chinagat", graphics_of(0x00));
    board.write(0x3f00, 0x04);  // upright
    // x = 240 - 250 = -10, which wraps to 246; y = 240 - 140 = 100.
    board.write_bytes(0x3800, {140, 0x80, 0x02, 0x10, 250});
    EXPECT_EQ(corner_of({.set = 1, .code = 0x210, .color = 0}), pixel(246, 100));
}

// Both CPUs' bank registers reach eight pages, of which their regions hold six: 6 and 7 fold back.
TEST(ChinagatBoard, TheBankRegistersStayInsideThePrograms) {
    BoardRig board("chinagat");
    for (const auto& [cpu, reg] : {std::pair{0, 0x3f01u}, std::pair{1, 0x2000u}}) {
        board.write(reg, 0, cpu);
        const u8 page0 = board.read(0x4321, cpu);
        board.write(reg, 1, cpu);
        const u8 page1 = board.read(0x4321, cpu);
        board.write(reg, 6, cpu);
        EXPECT_EQ(board.read(0x4321, cpu), page0);
        board.write(reg, 7, cpu);
        EXPECT_EQ(board.read(0x4321, cpu), page1);
    }
}

// T1 reads high once for each VCLK, however often the 8748 looks.
TEST(Saiyugb1Sound, TheMcuSeesEachVclkOnce) {
    BoardRig board("saiyugb1");
    board.run_frames(1);
    EXPECT_EQ(board.in(MCS48_PORT_T1, mcu), 1);
    EXPECT_EQ(board.in(MCS48_PORT_T1, mcu), 0);
}

// Port 2 bit 7 holds the MSM5205 in reset; once it falls, the nibbles the 8748 hands over play.
TEST(Saiyugb1Sound, TheAdpcmPlaysAgainOnceItsResetFalls) {
    const std::vector<u8> loud(0x10000, 0x77);  // every nibble a step upwards
    BoardRig board(
        "saiyugb1",
        patterned_rom_with(
            {{"a-6.bin", loud}, {"a-7.bin", loud}, {"a-10.bin", loud}, {"a-11.bin", loud}}));
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    }
    fake_host.keep_samples = true;
    // The loudest sample once the mixer has played out what it held from before.
    const auto level_after = [&](std::initializer_list<u8> p2) {
        for (const u8 data : p2) board.out(MCS48_PORT_P2, data, mcu);
        board.run_frames(4);
        fake_host.samples.clear();
        board.run_frames(2);
        int peak = 0;
        for (const i16 sample : fake_host.samples) peak = std::max(peak, std::abs(int(sample)));
        return peak;
    };
    EXPECT_EQ(level_after({0x80}), 0) << "held in reset";
    // The high address byte, then the nibble to the chip.
    EXPECT_GT(level_after({0x08, 0x04}), 1000);
    EXPECT_EQ(level_after({0x80}), 0);
}

}  // namespace
}  // namespace vesk
