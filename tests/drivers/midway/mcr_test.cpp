#include <gtest/gtest.h>

#include <algorithm>

#include "core/regions.h"
#include "support/board_rig.h"
#include "video/palette.h"

namespace vesk {
namespace {

// A program that sets the CTC's vector and has channel 3 count the frame's trigger pulses; its
// interrupt routine, reached only through the vector the chain delivers, leaves a mark in RAM.
TEST(McrCtc, TheDaisyChainDeliversTheChannelsVector) {
    BoardRig board("tapper");
    u8* const rom = region_base(REGION_TYPE_CPU1);
    constexpr u8 program[] = {
        0x3e, 0x12, 0xed, 0x47,  // ld a,0x12 ; ld i,a
        0xed, 0x5e,              // im 2
        0x3e, 0xe8, 0xd3, 0xf0,  // the vector, through channel 0
        0x3e, 0xd5, 0xd3, 0xf3,  // channel 3: interrupts, counts rising edges, a constant follows
        0x3e, 0x01, 0xd3, 0xf3,  // every edge
        0xfb, 0x18, 0xfe,        // ei ; jr $
    };
    std::copy(std::begin(program), std::end(program), rom);
    rom[0x12ee] = 0x00;  // channel 3's entry of the table: 0xe8 | 3 << 1
    rom[0x12ef] = 0x01;
    constexpr u8 routine[] = {0x3e, 0x5a, 0x32, 0x00, 0xe0, 0xfb, 0xed, 0x4d};
    std::copy(std::begin(routine), std::end(routine), rom + 0x0100);

    board.write(0xe000, 0);
    board.run_frames(3);
    EXPECT_EQ(board.read(0xe000), 0x5a);
}

// The colour of a palette write on MCR 2 takes its red's top bit from the address.
TEST(McrPalette, TheAddressGivesRedsTopBit) {
    BoardRig board("tron");
    board.write(0xff81, 0x00);
    const Rgb color = palette_get_color(0);
    EXPECT_EQ(color.red, 146);
    EXPECT_EQ(color.green, 0);
    EXPECT_EQ(color.blue, 0);
}

// The main board's four command latches (ports 0x1c-0x1f) reach the SSIO at the next scheduling
// point, each at its own address of 0x9000-0x9003.
TEST(McrSsio, CommandsReachTheSoundBoard) {
    BoardRig board("tapper");
    board.out(0x1e, 0x42);
    EXPECT_EQ(board.read(0x9002, 1), 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x9002, 1), 0x42);
    for (u32 latch = 0; latch < 4; ++latch) board.out(0x1c + latch, u8(0x10 + latch));
    board.run_frames(1);
    for (u32 latch = 0; latch < 4; ++latch)
        EXPECT_EQ(board.read(0x9000 + latch, 1), 0x10 + latch) << "latch " << latch;
}

}  // namespace
}  // namespace vesk
