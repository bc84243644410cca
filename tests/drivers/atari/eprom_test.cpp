// Escape from the Planet of the Robot Monsters: the second 68000 waits in reset until the first
// lets it go, and the two share their RAM.
#include <gtest/gtest.h>

#include "drivers/atari/program_pair.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 shared_ram = 0x160000;
constexpr u32 second_cpu_latch = 0x360010;

// The second CPU writes 0x1234 into the shared RAM, then waits.
std::vector<u8> second_program(bool odd) {
    return program_chip({{0x000, {0x00ff, 0xf000, 0x0000, 0x0400}},
                         {0x400, {0x33fc, 0x1234, 0x0016, 0x0000, 0x60fe}}},
                        odd);
}

TEST(EpromBoard, TheSecondCpuRunsOnlyOnceTheLatchReleasesIt) {
    BoardRig board("eprom", patterned_rom_with({{"136069.50a", idle_chip(false)},
                                                {"136069.40a", idle_chip(true)},
                                                {"136069.10s", second_program(false)},
                                                {"136069.10u", second_program(true)}}));
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(shared_ram), 0) << "held in reset";
    board.write<u16>(second_cpu_latch, 0);
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(shared_ram), 0) << "bit 0 clear still holds it";
    board.write<u16>(second_cpu_latch, 1);
    board.run_frames(2);
    EXPECT_EQ(board.read<u16>(shared_ram), 0x1234);
    EXPECT_EQ(board.read<u16>(shared_ram, 1), 0x1234) << "the same RAM on both CPUs";
}

}  // namespace
}  // namespace vesk
