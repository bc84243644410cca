#include <gtest/gtest.h>

#include "cpu/i8039/i8039.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// The 8035 shows the main CPU a status bit through its port 2, and the main CPU reads it in bit 6
// of 0x7d00, over whatever the input port has there.
TEST(DonkeyKong, TheSoundStatusReachesBitSixOfTheInputs) {
    BoardRig board("dkong");
    board.out(MCS48_PORT_P2, 0x10, sound_cpu);
    EXPECT_EQ(board.read(0x7d00) & 0x40, 0);
    board.out(MCS48_PORT_P2, 0x00, sound_cpu);
    EXPECT_EQ(board.read(0x7d00) & 0x40, 0x40);
}

// The external data bus reads the tune banks above the program, and the command (inverted in its
// low nibble) at 0x20 only once the program has set page bit 6.
TEST(DonkeyKong, TheCommandLatchTakesTheTuneByteOnlyWhenSelected) {
    BoardRig board("dkong", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_CPU2) {
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i >> 8 ^ i);
        }
    });
    board.write(0x7c00, 0x35);
    board.run_frames(1);
    board.out(MCS48_PORT_P2, 0x03, sound_cpu);  // tune bank 3, latch off
    EXPECT_EQ(board.in(0x20, sound_cpu), u8(0xb20 >> 8 ^ 0x20));
    board.out(MCS48_PORT_P2, 0x43, sound_cpu);
    EXPECT_EQ(board.in(0x20, sound_cpu), 0x3a);
    EXPECT_EQ(board.in(0x21, sound_cpu), u8(0xb21 >> 8 ^ 0x21));
}

// A grid PROM whose every line runs right across the screen: the walk through it wraps round its
// 2 KB rather than running past its end, so the last visible line still has its dots.
TEST(RadarScope, TheGridWrapsRoundItsPromOnEveryLine) {
    BoardRig board("radarscp", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == REGION_TYPE_GFX3) {
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i & 0x7f);
        }
    });
    board.write(0x7d81, 1);
    board.draw();
    EXPECT_EQ(board.color_at(0, 16), 257u);
    EXPECT_EQ(board.color_at(4, 239), 257u);
    EXPECT_EQ(board.color_at(252, 239), 257u);
}

}  // namespace
}  // namespace vesk
