// Seta's 68000 boards with a 65C02 against their description: every port where its handler reads
// it on either CPU (the knobs' one-hot codes, Caliber 50's words, U.S. Classic's trackball and
// switch nibbles, Thundercade's switches through the YM2203), the control block's reset and
// latches, the command latch both ways, the interrupts in their order, U.S. Classic's tile half and
// the sound chips' levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_port.h"
#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/element_probe.h"
#include "support/interrupt_log.h"
#include "support/port_reads.h"

namespace vesk {
namespace {

constexpr int sub = 1;

void hold_main_cpu() { cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE); }

void set_every_port() {
    for (int port = 0; port < 6; ++port) set_port(port, port_probe_values[port]);
}

// The 65C02's control reads on each board.
TEST(SetaSubProbe, TheSubCpusControlsReadTheirPorts) {
    expect_port_reads("twineagl", {{0x1000, 0, false, false, sub},
                                   {0x1001, 1, false, false, sub},
                                   {0x1002, 2, false, false, sub}});
    expect_port_reads("tndrcade", {{0x1000, 0, false, false, sub},
                                   {0x1001, 1, false, false, sub},
                                   {0x1002, 2, false, false, sub}});
    expect_port_reads("arbalest", {{0x1000, 2, false, false, sub},
                                   {0x1002, 0, false, false, sub},
                                   {0x1006, 1, false, false, sub}});
}

// DownTown's 0x1000-0x1007: each knob (ports 4 and 5, 0-255) a twelve-bit active-low one-hot code
// of position value x 12 / 256; offset 0 port 2's top nibble with knob 1's top bits, 1 its low
// byte, 2 port 0, 4 and 5 knob 2, 6 port 1, 3 and 7 all ones.
TEST(SetaSubProbe, DownTownsKnobsReadAsOneHotCodes) {
    BoardRig board("downtown");
    set_every_port();
    const auto code = [](int port) {
        return (0x800u >> (input_port_read(port) * 12 / 256)) ^ 0xfffu;
    };
    const u32 knob1 = code(4), knob2 = code(5);
    const auto named = [](int port) { return u8(port_probe_values[port] & named_bits(port)); };
    EXPECT_EQ(board.read(0x1000, sub) & ((named_bits(2) & 0xf0) | 0x0f),
              (named(2) & 0xf0) | knob1 >> 8);
    EXPECT_EQ(board.read(0x1001, sub), u8(knob1));
    EXPECT_EQ(board.read(0x1002, sub) & named_bits(0), named(0));
    EXPECT_EQ(board.read(0x1003, sub), 0xff);
    EXPECT_EQ(board.read(0x1004, sub), knob2 >> 8);
    EXPECT_EQ(board.read(0x1005, sub), u8(knob2));
    EXPECT_EQ(board.read(0x1006, sub) & named_bits(1), named(1));
    EXPECT_EQ(board.read(0x1007, sub), 0xff);
    // Knob values 0 and 255: positions 0 and 11.
    EXPECT_EQ((0x800u >> (0 * 12 / 256)) ^ 0xfffu, 0x7ffu);
    EXPECT_EQ((0x800u >> (255 * 12 / 256)) ^ 0xfffu, 0xffeu);
}

// Caliber 50's 0xa00000 words: 0 and 1 ports 0 and 1, 4 port 2, 8-11 the knobs' twelve bits a
// byte at a time (ports 4 and 5), 12 all ones, the others 0. U.S. Classic's trackball words (port 0
// and 1, the low byte then the high), port 2 at 0xb40010, the switches a nibble a word (bits
// 8-11, 12-15, 0-3, 4-7).
TEST(SetaSubProbe, TheMainCpusInputWordsReadTheirPorts) {
    {
        BoardRig board("calibr50");
        set_every_port();
        const auto word = [&](u32 n) { return board.read<u16>(0xa00000 + 2 * n); };
        for (const auto& [n, port] : {std::pair{0u, 0}, {1u, 1}, {4u, 2}}) {
            EXPECT_EQ(word(n) & named_bits(port), port_probe_values[port] & named_bits(port)) << n;
        }
        EXPECT_EQ(word(8), input_port_read(4) & 0xff);
        EXPECT_EQ(word(9), input_port_read(4) >> 8 & 0x0f);
        EXPECT_EQ(word(10), input_port_read(5) & 0xff);
        EXPECT_EQ(word(11), input_port_read(5) >> 8 & 0x0f);
        EXPECT_EQ(word(12), 0xffff);
        EXPECT_EQ(word(2), 0);
        EXPECT_EQ(word(7), 0);
    }
    {
        BoardRig board("usclssic");
        set_every_port();
        EXPECT_EQ(board.read<u16>(0xb40000), input_port_read(0) & 0xff);
        EXPECT_EQ(board.read<u16>(0xb40002), input_port_read(0) >> 8 & 0xff);
        EXPECT_EQ(board.read<u16>(0xb40004), input_port_read(1) & 0xff);
        EXPECT_EQ(board.read<u16>(0xb40006), input_port_read(1) >> 8 & 0xff);
        EXPECT_EQ(board.read<u16>(0xb40010) & named_bits(2), port_probe_values[2] & named_bits(2));
        const u32 dsw = input_port_read(3);
        EXPECT_EQ(dsw & named_bits(3), port_probe_values[3] & named_bits(3));
        const int shifts[] = {8, 12, 0, 4};
        for (u32 n = 0; n < 4; ++n)
            EXPECT_EQ(board.read<u16>(0xb40018 + 2 * n), dsw >> shifts[n] & 0x0f) << n;
    }
}

// Thundercade's switches through the YM2203's ports: A bits 8-15, B bits 0-7.
TEST(SetaSubProbe, ThundercadesSwitchesReadThroughTheYm2203) {
    BoardRig board("tndrcade");
    set_port(3, port_probe_values[3]);
    const u16 dsw = u16(input_port_read(3));
    EXPECT_EQ(dsw & named_bits(3), port_probe_values[3] & named_bits(3));
    board.write(0x2000, 14, sub);
    EXPECT_EQ(board.read(0x2001, sub), dsw >> 8);
    board.write(0x2000, 15, sub);
    EXPECT_EQ(board.read(0x2001, sub), dsw & 0xff);
}

// Control word 0: a rising bit 0 resets the 65C02, whose program of the test's own counts its
// starts at 0x80; 1 twice resets once, 0 then 1 again. Words 2 and 3 are latches 1 and 2, which it
// reads at 0x800 and 0x801.
TEST(SetaSubProbe, TheControlWordResetsTheSubCpuOnARisingBit0) {
    // 0xc000: inc $80; jmp $c002. 0xc010: rti. The vectors.
    BoardRig board("downtown", region_with(REGION_TYPE_CPU2,
                                           {{0x0000, {0xe6, 0x80, 0x4c, 0x02, 0xc0}},
                                            {0x0010, {0x40}},
                                            {0x3ffa, {0x10, 0xc0, 0x00, 0xc0, 0x10, 0xc0}}},
                                           0x4000));
    hold_main_cpu();
    board.run_frames(1);
    const u8 started = board.read(0x80, sub);
    EXPECT_EQ(started, 1);
    struct Step {
        u16 word;
        u8 starts;
    };
    for (const Step& step : {Step{1, 2}, Step{1, 2}, Step{0, 2}, Step{1, 3}}) {
        board.write<u16>(0xa00000, step.word);
        board.run_frames(1);
        EXPECT_EQ(board.read(0x80, sub), step.starts) << step.word;
    }
    board.write<u16>(0xa00004, 0x5a);
    board.write<u16>(0xa00006, 0xa5);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x800, sub), 0x5a);
    EXPECT_EQ(board.read(0x801, sub), 0xa5);
}

// Caliber 50: the 68000's command at 0xb00000 reaches the 65C02 at 0x4000; its answer at 0xc000
// comes back at 0xb00000.
TEST(SetaSubProbe, TheCommandLatchCarriesBothWays) {
    BoardRig board("calibr50");
    board.write<u16>(0xb00000, 0x0042);
    board.run_frames(1);
    EXPECT_EQ(board.read(0x4000, sub), 0x42);
    board.write(0xc000, 0x24, sub);
    board.run_frames(1);
    EXPECT_EQ(board.read<u16>(0xb00000) & 0xff, 0x24);
}

// The 68000's levels: Caliber 50's and U.S. Classic's five a frame, IRQ 2 at the first and 4 at the
// others; DownTown's 2 then 1; Twin Eagle's and Arbalester's one IRQ 3, Thundercade's one IRQ 2.
TEST(SetaSubProbe, EachMainCpuTakesItsInterruptsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;
    };
    const Case cases[] = {
        {"calibr50", {0xfffff0, 0xff0000}, {2, 4, 4, 4, 4, 2, 4}},
        {"usclssic", {0xfffff0, 0xff0000}, {2, 4, 4, 4, 4, 2, 4}},
        {"downtown", {0xfffff0, 0xf00000}, {2, 1, 2, 1}},
        {"twineagl", {0xfffff0, 0xf00000}, {3, 3, 3}},
        {"arbalest", {0xfffff0, 0xf00000}, {3, 3, 3}},
        {"tndrcade", {0xe03ff0, 0xe00000}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        board.run_frames(4);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

// U.S. Classic's control bit 4 adds 0x4000 to every tile code, redrawing the layer.
TEST(SetaSubProbe, UsClassicsControlBit4ShowsTheTileRomsOtherHalf) {
    BoardRig board("usclssic", graphics_of(0));
    board.write<u16>(0xd00000 + 2 * (64 * 4 + 5), 0x0123);
    board.write<u16>(0xd00000 + 0x1000 + 2 * (64 * 4 + 5), 3);
    EXPECT_EQ(corner_of({1, 0x0123, 3}), pixel(80, 64));
    board.write<u16>(0xb40000, 0x10);
    EXPECT_EQ(corner_of({1, 0x4123, 3}), pixel(80, 64));
    EXPECT_EQ(corner_of({1, 0x0123, 3}), nowhere);
    board.write<u16>(0xb40000, 0x00);
    EXPECT_EQ(corner_of({1, 0x0123, 3}), pixel(80, 64));
}

TEST(SetaSubProbe, ThundercadesChipsPlayAtTheirLevels) {
    BoardRig board("tndrcade");
    expect_channel_levels({{{"YM2203 #0", 50}, {"YM3812 #0", 80}}});
}

}  // namespace
}  // namespace vesk
