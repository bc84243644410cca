// New York New York: the pixel and colour bytes where they land on each page, with the screen
// flipped through PIA 1's CA2 and not, PIA 1's port B to the second sound board, the answer and
// the command between the main and the first sound CPU, the ports behind the PSG and at 0xa000,
// the two DACs behind the first PSG's ports, the levels and the pages after a state load, worked
// out from the board's own description.
#include <gtest/gtest.h>

#include "core/scheduler.h"
#include "drivers/dataeast/port_values.h"
#include "support/channel_levels.h"
#include "support/dots.h"
#include "support/flip_sweep.h"
#include "support/heard.h"
#include "support/port_reads.h"
#include "support/state_probe.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;
constexpr int second_sound_cpu = 2;

// Byte o of a page is row o >> 5, pixels 8 (o & 0x1f) + i from bit i; a set bit shows the colour
// byte's bits 0-2. PIA 1 (A data, B data, A control, B control) drives the flip from CA2.
TEST(NynyProbe, ThePagesLandUprightAndFlipped) {
    constexpr u32 o = 0x21 + 32 * 10;  // row 11, pixels 8-15
    struct Case {
        const char* name;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<Dot> dots;
    } const cases[] = {
        {"the colour written first",
         {{0x2000 + o, 0x0d}, {0x0000 + o, 0x41}},
         {{8, 11, 5}, {14, 11, 5}, {9, 11, 0}, {15, 11, 0}}},
        {"page 1 alone", {{0x4000 + o, 0x80}, {0x6000 + o, 0x02}}, {{15, 11, 2}, {8, 11, 0}}},
        {"flipped",
         {{0x0000 + o, 0x01},
          {0x2000 + o, 0x03},
          {0x4000 + o, 0x80},
          {0x6000 + o, 0x04},
          {0xa20a, 0x38}},
         {{247, 244, 3}, {240, 244, 4}, {8, 11, 0}}},
        {"flipped and back",
         {{0x0000 + o, 0x01}, {0x2000 + o, 0x03}, {0xa20a, 0x38}, {0xa20a, 0x30}},
         {{8, 11, 3}, {247, 244, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRig board("nyny");
        for (const auto& [address, value] : c.writes) board.write(address, value);
        board.draw();
        expect_dots(board, c.dots);
    }
}

// PIA 1's port B: bits 5-6 the second sound board's latch. The first sound CPU's answer reads at
// 0xa300, where the main CPU's command goes the other way; PSG 1's ports read ports 2 and 3, and
// 0xa000 port 4.
TEST(NynyProbe, TheLatchesBetweenTheCpusAndThePorts) {
    BoardRig board("nyny");
    board.write(0xa209, 0xff);  // port B's direction
    board.write(0xa20b, 0x04);
    board.write(0xa209, 0x60);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x9000, second_sound_cpu), 3);
    board.write(0xa209, 0xa0);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x9000, second_sound_cpu), 1);

    board.write(0x9001, 0x5a, sound_cpu);
    EXPECT_EQ(board.read(0xa300), 0x5a);
    board.write(0xa300, 0xc3);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x9001, sound_cpu), 0xc3);

    set_port(2, 0x3c);
    set_port(3, 0x5a);
    set_port(4, 0xa6);
    board.write(0xb003, 14, sound_cpu);
    EXPECT_EQ(board.read(0xb002, sound_cpu) & named_bits(2), 0x3c & named_bits(2));
    board.write(0xb003, 15, sound_cpu);
    EXPECT_EQ(board.read(0xb002, sound_cpu) & named_bits(3), 0x5a & named_bits(3));
    EXPECT_EQ(board.read(0xa000, sound_cpu) & named_bits(4), 0xa6 & named_bits(4));
    EXPECT_EQ(board.read(0xa001, sound_cpu) & named_bits(4), 0xa6 & named_bits(4));
    expect_channel_levels({{{"AY-8910 #0", 25},
                            {"AY-8910 #1", 25},
                            {"AY-8910 #2", 3},
                            {"DAC #0", 25},
                            {"DAC #1", 25}}});
}

// PSG 0's port B: DAC 0 = (data & 7) << 5 and bit 3 lets DAC 1 take the volume of port A.
TEST(NynyProbe, TheTwoDacsBehindTheFirstPsg) {
    BoardRig board("nyny");
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    fake_host.keep_samples = true;
    const auto port = [&](u8 reg, u8 data) {
        board.write(0xb001, reg, sound_cpu);
        board.write(0xb000, data, sound_cpu);
    };
    port(7, 0xc0);  // both ports drive
    port(14, 0x60);
    const auto level_of = [&](u8 data) {
        port(15, data);
        return level_heard(board);
    };
    const double low = level_of(0x00);
    const double step = level_of(0x01) - low;  // DAC 0 at 0x20
    EXPECT_NE(step, 0.0);
    EXPECT_NEAR(level_of(0x05) - low, 5 * step, std::abs(step) / 8) << "DAC 0 at 0xa0";
    EXPECT_NEAR(level_of(0x08) - low, 3 * step, std::abs(step) / 8) << "DAC 1 at 0x60";
    EXPECT_NEAR(level_of(0x0d) - low, 8 * step, std::abs(step) / 8) << "both";
    fake_host.keep_samples = false;
    for (int cpu = 0; cpu < 3; ++cpu) cpu_suspend_for_reason(cpu, false, SUSPEND_REASON_DISABLE);
}

TEST(NynyProbe, ALoadedStateShowsTheSavedPages) {
    BoardRig board("nyny");
    constexpr u32 o = 0x21 + 32 * 10;
    expect_a_load_to_show_the_saved_writes(
        board,
        [&] {
            board.write(0x0000 + o, 0x81);
            board.write(0x2000 + o, 0x06);
        },
        [&] { board.write(0x2000 + o, 0x01); },
        [&] {
            board.draw();
            return std::vector<u32>{board.color_at(8, 11), board.color_at(15, 11)};
        });
}

// A machine reset clears and resets the PIAs (port A's data register is the direction register
// again), and keeps the pages.
TEST(NynyProbe, AResetClearsThePiasAndKeepsThePages) {
    BoardRig board("nyny");
    constexpr u32 o = 0x21 + 32 * 10;
    set_port(0, 0x5a);
    board.write(0xa205, 0x04);
    board.write(0x0000 + o, 0x01);
    board.write(0x2000 + o, 0x05);
    EXPECT_EQ(board.read(0xa204) & named_bits(0), 0x5a & named_bits(0));
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0xa205), 0x00);
    EXPECT_EQ(board.read(0xa204), 0x00) << "the direction register";
    board.draw();
    EXPECT_EQ(board.color_at(8, 11), 5u);
}

// The second sound CPU's IRQ is held while PIA 1's port B bit 7 is low. Its program here counts
// the IRQs it takes (16 bits at 0x10), interrupts open.
TEST(NynyProbe, PortBsBit7HoldsTheSecondSoundCpusIrq) {
    BoardRig board("nyny",
                   region_with(REGION_TYPE_CPU3,
                               {{0xf800, {0x8e, 0x00, 0x7f, 0x0e, 0x20, 0xfe}},  // LDS; CLI; BRA *
                                {0xf810, {0x7c, 0x00, 0x11, 0x26, 0x03, 0x7c, 0x00, 0x10, 0x3b}},
                                {0xfff8, {0xf8, 0x10}},
                                {0xfffe, {0xf8, 0x00}}}));
    const auto taken = [&] {
        return board.read(0x10, second_sound_cpu) << 8 | board.read(0x11, second_sound_cpu);
    };
    board.write(0xa209, 0xff);
    board.write(0xa20b, 0x04);
    board.write(0xa209, 0xe0);
    board.run_frames(2);
    EXPECT_EQ(taken(), 0) << "bit 7 high";
    board.write(0xa209, 0x60);
    board.run_frames(1);
    const int held = taken();
    EXPECT_GT(held, 0) << "bit 7 low";
    board.write(0xa209, 0xe0);
    board.run_frames(1);
    const int released = taken();
    board.run_frames(2);
    EXPECT_EQ(taken(), released) << "released again";
}

// The eight bytes at 0xa000 keep their contents from one run to the next.
TEST(NynyProbe, TheBatteryBytesOutlastTheRun) {
    BoardRig board("nyny");
    for (u32 i = 0; i < 8; ++i) board.write(0xa000 + i, u8(0x51 + 7 * i));
    board.restart();
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(board.read(0xa000 + i), u8(0x51 + 7 * i)) << i;
}

// The vblank flag at PIA 1's CA1 turns over at each of the frame's two interrupts: one rising
// edge a frame. The main program here takes CA1 on its rising edge and counts the edges it sees in
// PIA 1's control register at 0x8000, reading port A to clear each.
TEST(NynyProbe, TheVblankFlagRisesOnceAFrameAtPia1sCa1) {
    BoardRig board("nyny",
                   region_with(REGION_TYPE_CPU1,
                               {{0xe000, {0x10, 0xce, 0x9f, 0x00, 0x86, 0x06, 0xb7, 0xa2, 0x0a,
                                          0x7f, 0x80, 0x00, 0xb6, 0xa2, 0x0a, 0x2a, 0xfb, 0x7c,
                                          0x80, 0x00, 0xb6, 0xa2, 0x08, 0x20, 0xf3}},
                                {0xfffe, {0xe0, 0x00}}}));
    board.run_frames(1);
    const u8 before = board.read(0x8000);
    board.run_frames(3);
    EXPECT_EQ(board.read(0x8000) - before, 3);
}

// Both pages in noise, drawn upright and then with PIA 1's CA2 driven high (its A control register,
// 0xa20a, with CA2 an output following bit 3): the flipped screen shows the upright picture
// turned half round, page 1 through page 0's unlit pixels as before.
TEST(NynyProbe, TheFlippedScreenTurnsBothPagesHalfRound) {
    expect_flip_sweep({"New York! New York!", "nyny", 1, {}, [](BoardRig& b, bool on) {
                           b.write(0xa20a, on ? 0x38 : 0x30);
                       }});
}

// The four video windows, each 8 KB: pixel and colour RAM of page 0 at 0x0000 and 0x2000, of page
// 1 at 0x4000 and 0x6000. Each window's first and last byte holds a value of its own and reads it
// back; so do the eight battery bytes at 0xa000-0xa007.
TEST(NynyProbe, EachVideoWindowAndTheBatteryBytesHoldTheirEnds) {
    BoardRig board("nyny");
    const u32 ends[] = {0x0000, 0x1fff, 0x2000, 0x3fff, 0x4000,
                        0x5fff, 0x6000, 0x7fff, 0xa000, 0xa007};
    for (u32 n = 0; n < std::size(ends); ++n) board.write(ends[n], u8(0x11 * (n + 1)));
    for (u32 n = 0; n < std::size(ends); ++n) {
        EXPECT_EQ(board.read(ends[n]), u8(0x11 * (n + 1))) << std::hex << ends[n];
    }
}

}  // namespace
}  // namespace vesk
