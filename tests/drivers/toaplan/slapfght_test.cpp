// Tiger Heli: the main CPU holds the sound CPU in reset, and the scrolled background.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "support/element_probe.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

TEST(TigerHeli, TheSoundCpuWaitsForTheMainCpu) {
    BoardRig board("tigerh");
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_suspended(sound_cpu, SUSPEND_REASON_RESET));
    board.out(1, 0);
    board.run_frames(1);
    EXPECT_FALSE(cpu_is_suspended(sound_cpu, SUSPEND_REASON_RESET));
    board.out(0, 0);
    board.run_frames(1);
    EXPECT_TRUE(cpu_is_suspended(sound_cpu, SUSPEND_REASON_RESET));
}

TEST(TigerHeli, TheBackgroundScrollsAndThePortsFlipIt) {
    BoardRig board("tigerh", graphics_of(0x00));
    board.write(0xd000 + 2 * 64 + 5, 0x34);  // row 2, column 5
    board.write(0xd800 + 2 * 64 + 5, 0x71);
    board.write(0xe800, 16);
    board.write(0xe802, 1);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x134, .color = 7}), pixel(5 * 8 - 16, 16));

    // Port 2 flips the screen and port 3 sets it back, whatever is written.
    board.out(2, 0);
    EXPECT_NE(corner_of({.set = 1, .code = 0x134, .color = 7}), pixel(5 * 8 - 16, 16));
    board.out(3, 0xff);
    EXPECT_EQ(corner_of({.set = 1, .code = 0x134, .color = 7}), pixel(5 * 8 - 16, 16));
}

}  // namespace
}  // namespace vesk
