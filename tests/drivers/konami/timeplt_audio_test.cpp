// The Time Pilot sound board: the trigger interrupts the sound CPU on each rise from 0, and the
// timer that paces the music follows the sound CPU's cycles, as the Scramble boards' do.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/scheduler.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(TimePilotSoundBoard, TheTriggerInterruptsOnEachRiseFromZero) {
    BoardRig board("locomotn", z80_counting_program(0x2000));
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

// An AY's port B reads ten phases of 512 cycles in every 5120 of the sound CPU, through each
// board's table: the Time Pilot board's first AY in memory, the Scramble board's second and
// Frogger's only one on the sound CPU's ports.
TEST(TimePilotSoundBoard, TheTimerStepsWithTheSoundCpusCycles) {
    struct Board {
        const char* game;
        bool ports;
        u32 select, data;
        std::array<u8, 10> phases;
    };
    const Board boards[] = {
        {"timeplt",
         false,
         0x5000,
         0x4000,
         {0x00, 0x10, 0x20, 0x30, 0x40, 0x90, 0xa0, 0xb0, 0xa0, 0xd0}},
        {"scramble",
         true,
         0x40,
         0x80,
         {0x00, 0x10, 0x20, 0x30, 0x40, 0x90, 0xa0, 0xb0, 0xa0, 0xd0}},
        {"frogger", true, 0x80, 0x40, {0x00, 0x10, 0x08, 0x18, 0x40, 0x90, 0x88, 0x98, 0x88, 0xd0}},
    };
    constexpr int sound_cpu = 1;
    for (const Board& b : boards) {
        BoardRig board(b.game, z80_idle_program());
        if (b.ports) {
            board.out(b.select, 15, sound_cpu);
        } else {
            board.write(b.select, 15, sound_cpu);  // port B
        }
        std::set<u8> seen;
        for (int frame = 0; frame < 16; ++frame) {
            board.run_frames(1);
            const CpuContextScope scope(sound_cpu);
            const u32 phase = cpu_gettotalcycles() % 5120 / 512;
            const u8 timer = b.ports ? board.in(b.data, sound_cpu) : board.read(b.data, sound_cpu);
            EXPECT_EQ(timer, b.phases[phase]) << b.game << " frame " << frame;
            seen.insert(timer);
        }
        EXPECT_GT(seen.size(), 4u) << b.game;
    }
}

}  // namespace
}  // namespace vesk
