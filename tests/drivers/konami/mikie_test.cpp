// Mikie's sound trigger, which interrupts only on a write of 1 after a 0.
#include <gtest/gtest.h>

#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The sound CPU waits with interrupts on, and counts its interrupts at 0x4000.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    konami_z80_counters(0x4000).put_into(bytes);
}

TEST(Mikie, OnlyAOneAfterAZeroInterruptsTheSoundCpu) {
    BoardRig board("mikie", counting_program);
    constexpr u32 trigger = 0x2002;
    const auto interrupts = [&](std::initializer_list<u8> writes) {
        for (const u8 data : writes) {
            board.write(trigger, data);
            board.run_frames(1);
        }
        return board.read(0x4000, 1);
    };
    EXPECT_EQ(interrupts({0, 2}), 0);
    EXPECT_EQ(interrupts({0, 1, 1}), 1);
    EXPECT_EQ(interrupts({0, 1}), 2);
}

}  // namespace
}  // namespace vesk
