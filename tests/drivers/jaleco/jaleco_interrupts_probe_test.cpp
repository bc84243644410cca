// The main CPUs' interrupts on the Jaleco and NMK Z80 boards, counted by a program that stands in
// for the game's: the two restarts of a frame on the Argus family and Psychic 5, one of each;
// Momoko 120%'s one interrupt a frame; the coin's NMI on Exerion (active high) and Sky Fox (either
// slot, active low), once a frame while the coin is in and none without it; Pinbo's IRQ a frame and
// its NMI with either coin or both, once; City Connection's IRQ a frame; Ginga NinkyouDen's
// level 1; each sound CPU's IRQ while a YM2203 signals.
#include <gtest/gtest.h>

#include <array>

#include "drivers/dataeast/port_values.h"
#include "support/interrupt_log.h"
#include "support/z80_counters.h"

namespace vesk {
namespace {

TEST(JalecoInterruptsProbe, EachBoardTakesItsInterruptsEachFrame) {
    struct Case {
        const char* game;
        Z80Counters counters;
        int coin_port;               // -1: none
        u16 coin;                    // the port's value with a coin in
        u32 nmi, irq, rst08, rst10;  // in five frames
    } const cases[] = {
        {"argus", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"valtric", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"butasan", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"psychic5", {.stack = 0xf000, .nmi = 0xe000, .irq = 0xe010, .mode = 0}, -1, 0, 0, 0, 5, 5},
        {"momoko", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, -1, 0, 0, 5, 0, 0},
        {"exerion", {.stack = 0x6800, .nmi = 0x6000, .irq = 0x6010}, 4, 0x01, 5, 0, 0, 0},
        {"exerion", {.stack = 0x6800, .nmi = 0x6000, .irq = 0x6010}, 4, 0x00, 0, 0, 0, 0},
        {"skyfox", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, 4, 0xfe, 5, 0, 0, 0},
        {"skyfox", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, 4, 0xfd, 5, 0, 0, 0},
        {"skyfox", {.stack = 0xd000, .nmi = 0xc000, .irq = 0xc010}, 4, 0xff, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " coin port value " << c.coin);
        BoardRig board(c.game, c.counters.program(REGION_TYPE_CPU1));
        if (c.coin_port >= 0) set_port(c.coin_port, c.coin);
        board.run_frames(2);
        const Z80Taken taken = c.counters.taken_over(board, 0, 5);
        EXPECT_EQ(taken.nmis, c.nmi) << "NMIs";
        EXPECT_EQ(taken.irqs, c.irq) << "RST 38h";
        EXPECT_EQ(taken.rst08, c.rst08) << "RST 08h";
        EXPECT_EQ(taken.rst10, c.rst10) << "RST 10h";
    }
}

// The restarts in the order taken, logged from 0xe100 by a program of the probe's own: RST 10h
// first in a frame and RST 08h second, in turn from the first frame on. (The second, raised as the
// frame ends, is taken as the next one's slices begin.)
TEST(JalecoInterruptsProbe, TheFramesFirstRestartIs10hAndItsSecond08h) {
    const std::map<u32, std::vector<u8>> program = {
        // di; jp 0x40; at 0x40: ld sp,0xf000; ld hl,0xe100; im 0; ei; jr *
        {0x00, {0xf3, 0xc3, 0x40, 0x00}},
        {0x40, {0x31, 0x00, 0xf0, 0x21, 0x00, 0xe1, 0xed, 0x46, 0xfb, 0x18, 0xfe}},
        {0x08, {0xc3, 0x00, 0x01}},
        {0x10, {0xc3, 0x20, 0x01}},
        // ld (hl),n; inc hl; ei; reti
        {0x100, {0x36, 0x08, 0x23, 0xfb, 0xed, 0x4d}},
        {0x120, {0x36, 0x10, 0x23, 0xfb, 0xed, 0x4d}}};
    for (const char* game : {"argus", "valtric", "butasan", "psychic5"}) {
        SCOPED_TRACE(game);
        BoardRig board(game, region_with(REGION_TYPE_CPU1, program));
        board.run_frames(4);
        std::vector<u8> log;
        for (u32 at = 0xe100; board.read(at) != 0 && at < 0xe200; ++at)
            log.push_back(board.read(at));
        ASSERT_GE(log.size(), 6u);
        EXPECT_EQ(log.front(), 0x10);
        for (size_t i = 1; i < log.size(); ++i) EXPECT_NE(log[i], log[i - 1]) << i;
    }
}

// Pinbo's 6502 and City Connection's 6809 count their interrupts at 0x10 (IRQ) and 0x11 (NMI).
TEST(JalecoInterruptsProbe, ThePinboAndCityConnectionMainCpus) {
    // cli; jmp *; irq: inc $10; rti; nmi: inc $11; rti. Pinbo's last ROM lies at 0xa000 and again
    // at 0xe000, where the CPU finds its vectors.
    const std::map<u32, std::vector<u8>> pinbo = {
        {0xa000, {0x58, 0x4c, 0x01, 0xe0, 0xe6, 0x10, 0x40, 0xe6, 0x11, 0x40}},
        {0xbffa, {0x07, 0xe0, 0x00, 0xe0, 0x04, 0xe0}}};
    // lds #$0f00; andcc #$ef; bra *; irq: inc $0010; rti.
    const std::map<u32, std::vector<u8>> citycon = {
        {0x4000, {0x10, 0xce, 0x0f, 0x00, 0x1c, 0xef, 0x20, 0xfe, 0x7c, 0x00, 0x10, 0x3b}},
        {0xfff8, {0x40, 0x08}},
        {0xfffe, {0x40, 0x00}}};
    struct Case {
        const char* game;
        const std::map<u32, std::vector<u8>>& program;
        u16 coins;  // port 3
        u8 irq, nmi;
    } const cases[] = {
        {"pinbo", pinbo, 0x00, 5, 0},
        {"pinbo", pinbo, 0x10, 5, 5},
        {"pinbo", pinbo, 0x30, 5, 5},
        {"citycon", citycon, 0xff, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " port 3 " << c.coins);
        BoardRig board(c.game, region_with(REGION_TYPE_CPU1, c.program));
        if (std::string_view(c.game) == "pinbo") set_port(3, c.coins);
        board.run_frames(2);
        const u8 irq = board.read(0x10), nmi = board.read(0x11);
        board.run_frames(5);
        EXPECT_EQ(u8(board.read(0x10) - irq), c.irq) << "IRQs";
        EXPECT_EQ(u8(board.read(0x11) - nmi), c.nmi) << "NMIs";
    }
}

TEST(JalecoInterruptsProbe, GingaNinkyouDensMainCpuTakesLevel1AFrame) {
    const InterruptLog log{0x024000, 0x020000};
    BoardRig board("ginganin", log.split_program());
    EXPECT_EQ(log.taken_in_frames(board, 4), std::vector<u16>(4, 1));
}

// Each sound CPU's IRQ while a YM2203 signals and no longer once its flag is reset: timer B started
// at 0xff with its flag enabled (register 0x26, then 0x27 = 0x0a) brings RST 38h again and again,
// and resetting the flag with the timer stopped (0x27 = 0x20) ends it. On every chip of each board.
TEST(JalecoInterruptsProbe, TheSoundCpuTakesItsIrqWhileAYm2203Signals) {
    struct Case {
        const char* game;
        u16 ram;  // the sound CPU's 2 KB
        u8 chip;  // its register select port
    } const cases[] = {
        {"argus", 0x8000, 0x00},    {"valtric", 0x8000, 0x00}, {"valtric", 0x8000, 0x80},
        {"butasan", 0xc000, 0x00},  {"butasan", 0xc000, 0x80}, {"psychic5", 0xc000, 0x00},
        {"psychic5", 0xc000, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " chip at " << int(c.chip));
        const Z80Counters counters{
            .stack = u16(c.ram + 0x800), .nmi = c.ram, .irq = u16(c.ram + 2), .width = 2};
        BoardRig board(c.game, counters.program(REGION_TYPE_CPU2));
        const auto write_chip = [&](u8 reg, u8 value) {
            board.out(c.chip, reg, 1);
            board.out(c.chip + 1u, value, 1);
        };
        board.run_frames(2);
        EXPECT_EQ(counters.taken_over(board, 1, 1).irqs, 0u) << "before the timer";
        write_chip(0x26, 0xff);
        write_chip(0x27, 0x0a);
        EXPECT_GT(counters.taken_over(board, 1, 1).irqs, 1u) << "while the flag stands";
        write_chip(0x27, 0x20);
        board.run_frames(1);
        EXPECT_EQ(counters.taken_over(board, 1, 2).irqs, 0u) << "once it is reset";
    }
}

}  // namespace
}  // namespace vesk
