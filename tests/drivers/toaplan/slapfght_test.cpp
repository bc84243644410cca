// Tiger Heli: the main CPU holds the sound CPU in reset, and the scrolled background; Slap Fight's
// ROM bank ports.
#include <gtest/gtest.h>

#include "core/regions.h"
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

// Slap Fight's ROM bank at 0x8000-0xbfff: port 8 shows the program region's 0x10000-0x13fff and
// port 9 its 0x14000-0x17fff, whatever byte is written; port 0x0a, the first past them, selects
// nothing, nor does port 7 below them.
TEST(SlapFight, PortsEightAndNineEachShowTheirOwnBank) {
    BoardRig board("slapfigh");
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    program[0x10000] = 0x11;
    program[0x13fff] = 0x12;
    program[0x14000] = 0x21;
    program[0x17fff] = 0x22;
    const struct {
        u8 port, data;
        u8 first, last;
    } rows[] = {{0x08, 0x00, 0x11, 0x12}, {0x09, 0xff, 0x21, 0x22}, {0x0a, 0x00, 0x21, 0x22},
                {0x08, 0xff, 0x11, 0x12}, {0x07, 0x00, 0x11, 0x12}, {0x09, 0x00, 0x21, 0x22}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "port " << int(r.port) << ", data " << int(r.data));
        board.out(r.port, r.data);
        EXPECT_EQ(board.read(0x8000), r.first);
        EXPECT_EQ(board.read(0xbfff), r.last);
    }
}

}  // namespace
}  // namespace vesk
