// Omega Race against the values its description gives: the spinner's encoder, a Gray code in bits
// 2-7; every port where the handlers read it; the lamps and coin counters; the vector generator's
// start and status, and what a reset leaves of it; the sound command with its interrupt; both
// CPUs' 250 Hz interrupts; the battery-backed RAM.
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "audio/psg/ay8910.h"
#include "core/cabinet.h"
#include "core/scheduler.h"
#include "support/channel_levels.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

// Position 0 reads 0x00 and 63 reads 0x08; each step changes one bit of bits 2-7, the last back
// to the first too, so that all 64 positions read apart.
TEST(OmegraceProbe, TheSpinnerReadsThroughItsGrayCode) {
    BoardRig board("omegrace");
    std::set<u8> seen;
    u8 previous = 0;
    for (int position = 0; position <= 64; ++position) {
        set_port(4, u16(position & 0x3f));
        const u8 value = board.in(0x15);
        EXPECT_EQ(value & 0x03, 0) << position;
        if (position > 0) {
            EXPECT_EQ(std::popcount(u8(value ^ previous)), 1) << position;
        }
        seen.insert(value);
        previous = value;
        const int named[][2] = {{0, 0x00}, {1, 0x04}, {22, 0xfc}, {63, 0x08}};
        for (const auto& [at, reads] : named) {
            if (position == at) {
                EXPECT_EQ(value, reads) << at;
            }
        }
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(OmegraceProbe, EachPortIsReadWhereTheHandlerLooks) {
    expect_port_reads("omegrace", {{0x10, 0, false, true},
                                   {0x17, 1, false, true},
                                   {0x11, 2, false, true},
                                   {0x12, 3, false, true},
                                   {0x16, 5, false, true}});
}

// Port 0x13: the coin counters follow bits 0 and 1, lamps 0-3 are lit while bits 2-5 are 0.
TEST(OmegraceProbe, TheLampsLightWhileTheirBitsAreLow) {
    BoardRig board("omegrace");
    board.out(0x13, 0x00);
    EXPECT_EQ(led_state & 0x0f, 0x0fu);
    board.out(0x13, 0x3c);
    EXPECT_EQ(led_state & 0x0f, 0x00u);
    board.out(0x13, 0x14);
    EXPECT_EQ(led_state & 0x0f, 0x0au);
    const u32 before = coin_counts[1];
    board.out(0x13, 0x02);
    board.out(0x13, 0x00);
    EXPECT_EQ(coin_counts[1], before + 1);
}

// A read of 0x08 starts the generator; a second read while it is busy starts nothing more; a
// machine reset leaves it idle, so that 0x0b reads 0 until the next start.
TEST(OmegraceProbe, TheGeneratorsStartAndWhatAResetLeaves) {
    BoardRig board("omegrace");
    board.run_frames(1);
    EXPECT_EQ(board.in(0x08), 0);
    EXPECT_EQ(board.in(0x0b), 0x80);
    EXPECT_EQ(board.in(0x08), 0);
    EXPECT_EQ(board.in(0x0b), 0x80);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.in(0x0b), 0x00);
}

// Both CPUs are interrupted 250 times a second, whatever the frame (40 a second); a command at
// 0x14 reaches the sound CPU's port 0 with an interrupt held until taken.
TEST(OmegraceProbe, TheInterruptsAndTheSoundCommand) {
    const Z80Counters main{.stack = 0x4800, .nmi = 0x4000, .irq = 0x4001};
    const Z80Counters sound{.stack = 0x1400, .nmi = 0x1000, .irq = 0x1001};
    BoardRig board("omegrace",
                   counting_programs({{REGION_TYPE_CPU1, main}, {REGION_TYPE_CPU2, sound}}));
    expect_channel_levels({{{"AY-8910", 25}}});
    board.run_frames(2);
    const Z80Taken main_from = main.taken(board), sound_from = sound.taken(board, 1);
    board.run_frames(8);  // a fifth of a second
    EXPECT_NEAR(main.since(main_from, board).irqs, 50, 1);
    EXPECT_NEAR(sound.since(sound_from, board, 1).nmis, 50, 1);
    EXPECT_EQ(sound.since(sound_from, board, 1).irqs, 0u) << "no command, no interrupt";
    board.out(0x14, 0x3c);
    board.run_frames(1);
    EXPECT_EQ(sound.since(sound_from, board, 1).irqs, 1u);
    EXPECT_EQ(board.in(0x00, 1), 0x3c);
}

// 256 bytes at 0x5c00, zero on a first run, kept from one run to the next. The battery RAM ends
// at 0x5cff: a byte at 0x5d00 is not kept.
TEST(OmegraceProbe, TheBatteryRamIsKept) {
    BoardRig board("omegrace");
    for (const u32 at : {0x5c00u, 0x5c80u, 0x5cffu}) EXPECT_EQ(board.read(at), 0) << at;
    board.write(0x5c00, 0x12);
    board.write(0x5cff, 0x34);
    board.write(0x5d00, 0x56);
    board.restart();
    EXPECT_EQ(board.read(0x5c00), 0x12);
    EXPECT_EQ(board.read(0x5cff), 0x34);
    EXPECT_EQ(board.read(0x5d00), 0);
}

// The sound CPU's two AY-3-8910s: select and data at ports 0x00/0x01 and 0x02/0x03, a write to 0x04
// past them reaching neither: each chip reads back the byte written to its own register 2.
TEST(OmegraceProbe, TheSoundPortsAtTheirEdges) {
    BoardRig board("omegrace");
    for (const auto& [port, data] :
         {std::pair{0x00u, 0x02}, {0x01u, 0x5a}, {0x02u, 0x02}, {0x03u, 0xa5}, {0x04u, 0x07}}) {
        board.out(port, u8(data), 1);
    }
    EXPECT_EQ(AY8910_read(0), 0x5a);
    EXPECT_EQ(AY8910_read(1), 0xa5);
}

// The RAMs' first and last bytes: work RAM 0x4000-0x4bff and the vector RAM 0x8000-0x8fff of the
// main CPU, 0x1000-0x13ff of the sound CPU; the vector ROM from 0x9000 on takes no write.
TEST(OmegraceProbe, EachRamAtItsFirstAndLastByte) {
    const CpuWindowCase cases[] = {read_back("omegrace", {{0, 0x4000, 0x11},
                                                          {0, 0x4bff, 0x12},
                                                          {0, 0x8000, 0x13},
                                                          {0, 0x8fff, 0x14},
                                                          {1, 0x1000, 0x15},
                                                          {1, 0x13ff, 0x16}})};
    expect_cpu_windows(cases);
    BoardRig board("omegrace");
    const u8 rom = board.read(0x9000);
    board.write(0x9000, u8(~rom));
    EXPECT_EQ(board.read(0x9000), rom);
}

}  // namespace
}  // namespace vesk
