#include <gtest/gtest.h>

#include <algorithm>

#include "support/element_probe.h"

namespace vesk {
namespace {

// The sound CPU counts its interrupts at 0x0010.
void counting_sound_cpu(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    constexpr u8 wait[] = {0x10, 0xce, 0x08, 0x00, 0x1c, 0xef, 0x20, 0xfe};  // LDS; ANDCC; BRA *
    constexpr u8 count[] = {0x7c, 0x00, 0x10, 0x3b};                         // INC $0010; RTI
    std::ranges::copy(wait, bytes.begin() + 0x4000);
    std::ranges::copy(count, bytes.begin() + 0x4010);
    constexpr u8 vectors[] = {0x40, 0x10, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00};  // IRQ ... reset
    std::ranges::copy(vectors, bytes.begin() + 0xfff8);
}

constexpr int sound_cpu = 1;

// Sixty ticks a frame, and an interrupt every period + 2 of them. A period of 0 keeps the last.
TEST(GingaNinkyouDen, TheSoundTimerInterruptsEveryPeriodAndTwoTicks) {
    BoardRig board("ginganin", counting_sound_cpu);
    board.write(0x0802, 3, sound_cpu);
    board.write(0x0800, 0x80, sound_cpu);
    const auto interrupts_in_a_frame = [&] {
        const u8 before = board.read(0x0010, sound_cpu);
        board.run_frames(1);
        return u8(board.read(0x0010, sound_cpu) - before);
    };
    board.run_frames(1);
    EXPECT_EQ(interrupts_in_a_frame(), 60 / 5);

    board.write(0x0800, 0x00, sound_cpu);
    board.run_frames(1);
    EXPECT_EQ(interrupts_in_a_frame(), 0);

    board.write(0x0802, 0, sound_cpu);
    board.write(0x0800, 0x80, sound_cpu);
    board.run_frames(1);
    EXPECT_EQ(interrupts_in_a_frame(), 60 / 5);
}

// Register 6 bit 0 clear turns every layer half round.
TEST(GingaNinkyouDen, RegisterSixFlipsTheScreen) {
    BoardRig board("ginganin", graphics_of(0xff));
    board.write<u16>(0x060008, 0x0004);                     // the text layer alone
    board.write<u16>(0x030000 + 2 * (3 * 32 + 2), 0x1005);  // code 5, colour 1 at column 2, row 3
    board.write<u16>(0x06000c, 1);
    EXPECT_EQ(corner_of({2, 5, 1}), pixel(16, 24));
    board.write<u16>(0x06000c, 0);
    EXPECT_EQ(corner_of({2, 5, 1}), pixel(255 - 16, 255 - 24));
}

}  // namespace
}  // namespace vesk
