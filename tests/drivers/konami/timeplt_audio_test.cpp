// The Time Pilot sound board: the trigger interrupts the sound CPU on each rise from 0.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// The sound CPU waits with interrupts on, and counts its interrupts at 0x2000.
void counting_program(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    constexpr u8 wait[] = {0xfb, 0x18, 0xfe};  // ei; jr $
    constexpr u8 count[] = {0x3a, 0x00, 0x20, 0x3c, 0x32, 0x00, 0x20, 0xfb, 0xc9};
    std::ranges::copy(wait, bytes.begin());
    std::ranges::copy(count, bytes.begin() + 0x38);  // ld a,(2000h); inc a; ld (2000h),a; ei; ret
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

}  // namespace
}  // namespace vesk
