#include <gtest/gtest.h>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/control_probe.h"
#include "support/heard.h"
#include "video/palette.h"

namespace vesk {
namespace {

constexpr int video_cpu = 1;

void latch(BoardRig& board, u8 row, u8 column) {
    board.write(0x9402, row, video_cpu);
    board.write(0x9403, column, video_cpu);
}

// A PIA port made an output and driven: its data register at `port`, its control one after it.
void pia_output(BoardRig& board, u32 port, u8 data, int cpu = 0) {
    board.write(port + 1, 0x00, cpu);  // the direction register
    board.write(port, 0xff, cpu);
    board.write(port + 1, 0x04, cpu);
    board.write(port, data, cpu);
}

void hold_cpus() {
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
}

TEST(Qix, TheDirectWindowShowsTheHalfThatTheLatchedRowNames) {
    BoardRig board("qix");
    latch(board, 0x80, 0x00);
    board.write(0x0000, 0x3c, video_cpu);
    EXPECT_EQ(board.read(0x9400, video_cpu), 0x3c);  // the latch reaches 0x8000 too

    latch(board, 0x00, 0x00);
    EXPECT_EQ(board.read(0x0000, video_cpu), 0x00);
    latch(board, 0x81, 0x00);
    EXPECT_EQ(board.read(0x0000, video_cpu), 0x3c);
}

// Slither's mask keeps the bits it does not let through.
TEST(Qix, EveryWriteGoesThroughTheMask) {
    BoardRig board("slither");
    latch(board, 0x12, 0x34);
    board.write(0x9400, 0xa5, video_cpu);
    board.write(0x9401, 0x0f, video_cpu);
    board.write(0x9400, 0xff, video_cpu);
    EXPECT_EQ(board.read(0x9400, video_cpu), 0xaf);
    board.write(0x1234, 0x00, video_cpu);
    EXPECT_EQ(board.read(0x1234, video_cpu), 0xa0);
}

TEST(Qix, APixelTakesItsColourFromTheSelectedBank) {
    BoardRig board("qix");
    latch(board, 0x20, 0x10);
    board.write(0x9400, 0x07, video_cpu);
    board.draw();
    EXPECT_EQ(board.color_at(0x10, 0x20), 0x07u);
    board.write(0x8800, 0x02, video_cpu);
    board.draw();
    EXPECT_EQ(board.color_at(0x10, 0x20), 0x207u);
}

// The colour RAM reads back what the video CPU wrote, in every bank.
TEST(Qix, ThePaletteReadsBackWhatWasWritten) {
    BoardRig board("qix");
    board.write(0x9000 + 0x123, 0x5a, video_cpu);
    board.write(0x93ff, 0xc3, video_cpu);
    EXPECT_EQ(board.read(0x9000 + 0x123, video_cpu), 0x5a);
    EXPECT_EQ(board.read(0x93ff, video_cpu), 0xc3);
}

// Each gun's level is entry component x 4 + intensity of 0, 18, 36, 73, 18, 36, 73, 146, 91, 109,
// 146, 219, 127, 145, 182, 255; red is bits 7-6, green 5-4, blue 3-2, intensity 1-0.
TEST(Qix, EachColourTakesItsLevelsFromItsBitsAndIntensity) {
    BoardRig board("qix");
    struct Case {
        u32 color;
        u8 byte;
        Rgb rgb;
    };
    const Case cases[] = {
        {0x005, 0x00, {0, 0, 0}},      {0x005, 0xc0, {127, 0, 0}},    {0x005, 0xc3, {255, 73, 73}},
        {0x0ff, 0x31, {18, 145, 18}},  {0x100, 0x0e, {36, 36, 182}},  {0x2aa, 0x55, {36, 36, 36}},
        {0x3ff, 0x9a, {146, 73, 146}}, {0x3ff, 0x63, {146, 219, 73}},
    };
    for (const Case& c : cases) {
        board.write(0x9000 + c.color, c.byte, video_cpu);
        EXPECT_EQ(palette_get_color(c.color), c.rgb) << c.color << " " << int(c.byte);
    }
}

// The video CPU's RAM at 0x8400-0x87ff is the game's NVRAM: empty at first, kept across runs.
TEST(Qix, TheVideoCpusRamIsKeptAcrossRuns) {
    BoardRig board("qix");
    EXPECT_EQ(board.read(0x8400, video_cpu), 0x00);
    EXPECT_EQ(board.read(0x87ff, video_cpu), 0x00);
    board.write(0x8400, 0x5a, video_cpu);
    board.write(0x87ff, 0xa5, video_cpu);
    board.restart();
    EXPECT_EQ(board.read(0x8400, video_cpu), 0x5a);
    EXPECT_EQ(board.read(0x87ff, video_cpu), 0xa5);
}

// PIA 4's port B drives the DAC, unsigned, at the full level.
TEST(Qix, TheSoundPiasPortBDrivesTheDac) {
    BoardRig board("qix");
    hold_cpus();
    fake_host.keep_samples = true;
    constexpr int sound_cpu = 2;
    board.write(0x4003, 0x00, sound_cpu);  // the direction register
    board.write(0x4002, 0xff, sound_cpu);
    board.write(0x4003, 0x04, sound_cpu);
    for (const auto& [data, level] :
         {std::pair{0x00, 0.0}, {0x80, 128 * 32767.0 / 255}, {0xff, 32767.0}}) {
        board.write(0x4002, u8(data), sound_cpu);
        EXPECT_NEAR(level_heard(board), level, 60) << data;
    }
    fake_host.keep_samples = false;
}

// The data CPU's PIA 3 port A reaches the sound CPU's PIA 4 port A (through a timer), and the
// sound CPU's port A writes come back to PIA 3's port A.
TEST(Qix, TheSoundCommandCrossesBothWays) {
    BoardRig board("qix");
    hold_cpus();
    constexpr int sound_cpu = 2;
    pia_output(board, 0x9000, 0x3c);
    board.run_frames(1);
    board.write(0x4001, 0x04, sound_cpu);
    EXPECT_EQ(board.read(0x4000, sound_cpu), 0x3c);

    board.write(0x9001, 0x00);
    board.write(0x9000, 0x00);  // PIA 3 port A an input again
    board.write(0x9001, 0x04);
    pia_output(board, 0x4000, 0x96, sound_cpu);
    EXPECT_EQ(board.read(0x9000), 0x96);
}

// A touch of the data CPU's 0x8c00 raises the video CPU's FIRQ, which stays up until the video CPU
// touches its own 0x8c01. The video CPU's program counts its FIRQs at 0x8400 and acknowledges each.
TEST(Qix, TheDataCpuRaisesTheVideoCpusFirqUntilItIsAcknowledged) {
    BoardRig board("qix", region_with(REGION_TYPE_CPU2,
                                      {{0xa000, {0x1c, 0xbf, 0x20, 0xfe}},  // andcc #$bf; bra *
                                       {0xa010, {0x7c, 0x84, 0x00, 0xb6, 0x8c, 0x01, 0x3b}},
                                       {0xfff6, {0xa0, 0x10}},
                                       {0xfffe, {0xa0, 0x00}}}));
    for (const int cpu : {0, 2}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8400, video_cpu), 0);
    board.write(0x8c00, 0x00);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8400, video_cpu), 1);
    board.read(0x8c00);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8400, video_cpu), 2);
}

// Qix reads both players and the starts through the data CPU's PIAs 0 and 2, the coins and test
// switches through PIA 0's port B.
TEST(Qix, EveryControlReachesTheDataCpusPias) {
    BoardRig board("qix");
    const auto select_data = [&] {
        for (const u32 control : {0x9401u, 0x9403u, 0x9c01u}) board.write(control, 0x04);
    };
    const std::function<std::vector<u8>()> reads = [&] {
        select_data();
        board.run_frames(1);  // PIA 0's writes pass through a timer
        return std::vector<u8>{board.read(0x9400), board.read(0x9402), board.read(0x9c00)};
    };
    EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
}

constexpr int mcu = 3;

void write_pia_port_b(BoardRig& board, u32 base, u8 data) { pia_output(board, base + 2, data); }

// The 68705 reads the test switches on port B bits 0-3 and the tilt on bit 4, the coins on port C
// bits 0-2 and the complement of PIA 2 port B bit 3 on bit 3; a bit set in a direction register
// reads the port's output latch instead.
TEST(Qix, The68705SeesTheSwitchesAndTheCoinLineWhereItsPortsPutThem) {
    BoardRig board("sdungeon");
    const u8 port1 = u8(ports_of_their_own(5)[1]);
    const u8 switches = u8((port1 & 0x0f) | (port1 >> 7) << 4);
    const u8 coins = (port1 >> 4) & 7;
    write_pia_port_b(board, 0x9c00, 0x08);
    EXPECT_EQ(board.read(0x001, mcu), switches);
    EXPECT_EQ(board.read(0x002, mcu), coins);
    write_pia_port_b(board, 0x9c00, 0x00);
    EXPECT_EQ(board.read(0x002, mcu), coins | 0x08);

    board.write(0x005, 0xf0, mcu);
    board.write(0x001, 0xa5, mcu);
    EXPECT_EQ(board.read(0x001, mcu), 0xa0 | (switches & 0x0f));
    board.write(0x004, 0xff, mcu);
    board.write(0x000, 0x3c, mcu);
    EXPECT_EQ(board.read(0x000, mcu), 0x3c);
}

// On the boards with a 68705, PIA 0 port B carries a byte each way: what the data CPU writes there
// is the 68705's port A input, and what the 68705 latches on port A is what the data CPU reads.
// PIA 0's writes pass through a timer, so a frame runs after each.
TEST(Qix, PiaZerosPortBTradesBytesWithThe68705) {
    BoardRig board("sdungeon");
    hold_cpus();
    const auto pia0 = [&](u32 address, u8 data) {
        board.write(address, data);
        board.run_frames(1);
    };
    pia0(0x9403, 0x00);
    pia0(0x9402, 0xff);
    pia0(0x9403, 0x04);
    pia0(0x9402, 0x5a);
    EXPECT_EQ(board.read(0x000, mcu), 0x5a);

    board.write(0x004, 0xff, mcu);
    board.write(0x000, 0xc3, mcu);
    pia0(0x9403, 0x00);
    pia0(0x9402, 0x00);
    pia0(0x9403, 0x04);
    EXPECT_EQ(board.read(0x9402), 0xc3);
}

// Zoo Keeper's video CPU sees its ROM at 0xa000 with bit 2 of 0x8801 clear, that at 0x10000 with it
// set.
TEST(Qix, ZooKeepersBankFollowsBit2) {
    BoardRig board("zookeep");
    region_bytes(REGION_TYPE_CPU2)[0xa000] = 0x0a;
    region_bytes(REGION_TYPE_CPU2)[0x10000] = 0x10;
    board.write(0x8801, 0x04, video_cpu);
    EXPECT_EQ(board.read(0xa000, video_cpu), 0x10);
    board.write(0x8801, 0xfb, video_cpu);
    EXPECT_EQ(board.read(0xa000, video_cpu), 0x0a);
}

// Slither's PIA 1 port A reads the up-and-down trackball, PIA 2 port A the left-and-right one: the
// first player's (ports 4 and 3) while PIA 3's CB2 is low, the second's (6 and 5) while it is high.
TEST(Qix, SlithersCocktailLineChoosesTheTrackball) {
    BoardRig board("slither");
    for (int port = 3; port <= 6; ++port) set_analog(port, u16(0x11 * port));
    board.write(0x9801, 0x04);
    board.write(0x9c01, 0x04);
    EXPECT_EQ(board.read(0x9800), 0x44);
    EXPECT_EQ(board.read(0x9c00), 0x33);
    board.write(0x9003, 0x3c);  // CB2 an output, high
    EXPECT_EQ(board.read(0x9800), 0x66);
    EXPECT_EQ(board.read(0x9c00), 0x55);
}

}  // namespace
}  // namespace vesk
