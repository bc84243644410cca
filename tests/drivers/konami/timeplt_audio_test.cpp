// The Time Pilot sound board: the trigger interrupts the sound CPU on each rise from 0, and the
// timer that paces the music follows the sound CPU's cycles.
#include <gtest/gtest.h>

#include <set>

#include "core/scheduler.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// The sound CPU waits with interrupts on, and counts its interrupts at 0x2000.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    z80_interrupt_counter(bytes, 0x2000);
}

TEST(TimePilotSoundBoard, TheTriggerInterruptsOnEachRiseFromZero) {
    BoardRig board("locomotn", counting_program);
    constexpr u32 trigger = 0xa180;
    const auto interrupts = [&] {
        board.run_frames(2);
        return board.read(0x2000, 1);
    };
    EXPECT_EQ(interrupts(), 0);
    for (int write = 0; write < 3; ++write) board.write(trigger, 1);
    EXPECT_EQ(interrupts(), 1) << "the same byte again is no new edge";
    for (const u8 data : {0, 1, 0, 2}) {
        board.write(trigger, data);
        board.run_frames(1);
    }
    EXPECT_EQ(interrupts(), 3);
}

// The sound CPU sits still with interrupts off, and leaves the AY's ports as inputs.
void idle_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    constexpr u8 idle[] = {0xf3, 0x18, 0xfe};  // di; jr $
    if (file.region->region == REGION_TYPE_CPU2) std::ranges::copy(idle, bytes.begin());
}

// The first AY's port B reads ten phases of 512 cycles in every 5120 of the sound CPU.
TEST(TimePilotSoundBoard, TheTimerStepsWithTheSoundCpusCycles) {
    constexpr u8 phases[10] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x90, 0xa0, 0xb0, 0xa0, 0xd0};
    constexpr int sound_cpu = 1;
    BoardRig board("timeplt", idle_program);
    board.write(0x5000, 15, sound_cpu);  // the AY's port B
    std::set<u8> seen;
    for (int frame = 0; frame < 16; ++frame) {
        board.run_frames(1);
        const CpuContextScope scope(sound_cpu);
        const u32 phase = cpu_gettotalcycles() % 5120 / 512;
        const u8 timer = board.read(0x4000, sound_cpu);
        EXPECT_EQ(timer, phases[phase]) << "frame " << frame;
        seen.insert(timer);
    }
    EXPECT_GT(seen.size(), 4u);
}

}  // namespace
}  // namespace vesk
