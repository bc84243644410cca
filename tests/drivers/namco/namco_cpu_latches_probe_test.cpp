// The latches by which the main CPU of the Namco Z80, 6809 and HD63701 boards holds, halts and
// releases the others, against what their description gives: each write in turn, and where it
// leaves each CPU once the slice has ended; and what a machine reset leaves.
#include <gtest/gtest.h>

#include <vector>

#include "core/scheduler.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Step {
    u32 address;  // on the main CPU; ~0 for a machine reset
    u8 data;
    int cpu;       // the CPU looked at
    u32 reason;    // halt or reset
    bool stopped;  // whether that CPU is then halted or held in reset
};

constexpr u32 machine_reset = ~0u;
constexpr u32 HALT = SUSPEND_REASON_HALT, RESET = SUSPEND_REASON_RESET;

struct Latches {
    const char* game;
    std::vector<Step> steps;
};

const Latches latches[] = {
    // 0x6823: bit 0 releases CPUs 1 and 2; Galaga holds them only on a byte of 0, the others on
    // bit 0 clear. A machine reset holds them.
    {"galaga",
     {{machine_reset, 0, 1, RESET, true},
      {0x6823, 1, 1, RESET, false},
      {0x6823, 2, 2, RESET, false},
      {0x6823, 0, 2, RESET, true},
      {0x6823, 3, 1, RESET, false},
      {machine_reset, 0, 2, RESET, true}}},
    {"digdug",
     {{0x6823, 1, 2, RESET, false},
      {0x6823, 2, 1, RESET, true},
      {0x6823, 1, 1, RESET, false},
      {machine_reset, 0, 1, RESET, true}}},
    {"bosco", {{0x6823, 1, 1, RESET, false}, {0x6823, 2, 2, RESET, true}}},
    {"xevious", {{0x6823, 1, 1, RESET, false}, {0x6823, 0xfe, 1, RESET, true}}},
    // The even address halts, the odd one releases, whatever the data.
    {"mappy", {{0x500a, 0xff, 1, HALT, true}, {0x500b, 0x00, 1, HALT, false}}},
    {"superpac", {{0x500a, 0x01, 1, HALT, true}, {0x500b, 0x00, 1, HALT, false}}},
    {"grobda", {{0x500a, 0x01, 1, HALT, true}, {machine_reset, 0, 1, HALT, false}}},
    // Phozon: 0x500c-0x500d for CPU 1, 0x500a-0x500b for CPU 2; a reset releases both.
    {"phozon",
     {{0x500c, 0xff, 1, HALT, true},
      {0x500a, 0xff, 2, HALT, true},
      {0x500d, 0, 1, HALT, false},
      {0x500a, 0xff, 1, HALT, false},
      {machine_reset, 0, 2, HALT, false}}},
    // Toypop: 0x8800 holds the 68000 in reset and 0x8000 lets it go; 0x9800 and 0x9000 the sound
    // CPU.
    {"toypop",
     {{0x8800, 0, 2, RESET, true},
      {0x8000, 0, 2, RESET, false},
      {0x9800, 0, 1, RESET, true},
      {0x9000, 0, 1, RESET, false}}},
    // Pac-Land: 0x8000 releases the MCU, 0x8001-0x8800 hold it in reset.
    {"pacland",
     {{0x8001, 0, 1, RESET, true}, {0x8000, 0, 1, RESET, false}, {0x8800, 0, 1, RESET, true}}},
    // Sky Kid: 0x8000 releases the MCU's halt (and resets it), any other address halts it.
    {"skykid",
     {{0x8001, 0, 1, HALT, true}, {0x8000, 0, 1, HALT, false}, {0x8800, 0, 1, HALT, true}}},
};

TEST(NamcoCpuLatchesProbe, EachLatchHoldsOrReleasesTheCpuItsAddressNames) {
    for (const Latches& row : latches) {
        SCOPED_TRACE(row.game);
        BoardRig board(row.game);
        board.run_frames(1);
        for (const Step& step : row.steps) {
            if (step.address == machine_reset) {
                request_machine_reset();
            } else {
                board.write(step.address, step.data);
            }
            board.run_frames(1);
            EXPECT_EQ(cpu_is_suspended(step.cpu, step.reason), step.stopped)
                << std::hex << "after " << step.address << " = " << int(step.data) << ", cpu "
                << step.cpu;
        }
    }
}

}  // namespace
}  // namespace vesk
