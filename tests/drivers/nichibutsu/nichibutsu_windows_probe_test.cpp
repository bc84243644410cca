// The Nichibutsu scrolling boards' maps at their edges: each RAM window of the 68000 boards from
// its first word to its last, the first word past it reaching neither, and every input port read
// at the address or port the board's map gives it.
#include <gtest/gtest.h>

#include <tuple>

#include "core/regions.h"
#include "core/scheduler.h"
#include "support/port_reads.h"
#include "support/ram_windows.h"
#include "support/window_steps.h"

namespace vesk {
namespace {

TEST(NichibutsuWindowsProbe, EachRamWindowFromItsFirstWordToItsLast) {
    const RamWindowCase cases[] = {
        // Armed Formation's inputs at 0x6c000-0x6c007 are read over RAM that goes on to 0x6c7ff.
        {"armedf",
         {{0x60000, 0x60ffe},
          {0x61000, 0x65ffe},
          {0x66000, 0x66ffe},
          {0x67000, 0x67ffe},
          {0x68000, 0x69ffe},
          {0x6a000, 0x6affe},
          {0x6b000, 0x6bffe},
          {0x6c008, 0x6c7fe}}},
        {"terraf",
         {{0x60000, 0x603fe},
          {0x60400, 0x63ffe},
          {0x64000, 0x64ffe},
          {0x68000, 0x69ffe},
          {0x6a000, 0x6a9fe},
          {0x6c000, 0x6c9fe},
          {0x70000, 0x70ffe},
          {0x74000, 0x74ffe}}},
        {"kodure", {{0x60000, 0x60ffe}, {0x61000, 0x63ffe}, {0x6c000, 0x6c9fe}}},
        {"cclimbr2", {{0x60000, 0x60ffe}, {0x6c000, 0x6cbfe}}},
        {"terracre",
         {{0x20000, 0x201fe},
          {0x20200, 0x21ffe},
          {0x22000, 0x22ffe},
          {0x23000, 0x23ffe},
          {0x28000, 0x287fe}}},
        {"magmax", {{0x18000, 0x18ffe}, {0x20000, 0x207fe}, {0x28000, 0x281fe}}},
    };
    expect_ram_windows(cases);
}

TEST(NichibutsuWindowsProbe, EveryPortWhereItsHandlerReadsIt) {
    expect_port_reads("armedf", {{0x6c000, 0}, {0x6c002, 1}, {0x6c004, 2}, {0x6c006, 3}}, 16);
    for (const char* game : {"terraf", "kodure", "cclimbr2"}) {
        expect_port_reads(game, {{0x78000, 0}, {0x78002, 1}, {0x78004, 2}, {0x78006, 3}}, 16);
    }
    expect_port_reads("terracre", {{0x24000, 0}, {0x24002, 1}, {0x24004, 2}, {0x24006, 3}}, 16);
    expect_port_reads("magmax", {{0x30000, 0}, {0x30002, 1}, {0x30004, 2}, {0x30006, 3}}, 16);
    for (const char* game : {"cop01", "mightguy", "galivan", "dangar"}) {
        expect_port_reads(game, {{0x00, 0, false, true},
                                 {0x01, 1, false, true},
                                 {0x02, 2, false, true},
                                 {0x03, 3, false, true},
                                 {0x04, 4, false, true}});
    }
    expect_port_reads("ninjemak", {{0x80, 0, false, true},
                                   {0x81, 1, false, true},
                                   {0x82, 2, false, true},
                                   {0x83, 3, false, true},
                                   {0x84, 4, false, true},
                                   {0x85, 5, false, true}});
    expect_port_reads("cclimber", {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}, {0xb800, 3}});
    expect_port_reads("swimmer", {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}, {0xb800, 3}, {0xb880, 4}});
    // The later Seicross boards' switches are the microcontroller's to read.
    expect_port_reads("seicross", {{0xa000, 0},
                                   {0xa800, 1},
                                   {0xb000, 2},
                                   {0x1003, 3, false, false, 1},
                                   {0x1005, 4, false, false, 1},
                                   {0x1006, 5, false, false, 1}});
    expect_port_reads("friskyt", {{0xa000, 0}, {0xa800, 1}, {0xb000, 2}});
}

// Crazy Climber's video RAM written through its mirror at 0x9400-0x97ff, Swimmer's read through
// it; the colour RAM's address line 5 unconnected, so that a byte lands in both rows of a pair, at
// the window's first and last byte.
TEST(NichibutsuWindowsProbe, TheVideoRamsMirrorsAndTheColourRamsPairsOfRows) {
    const CpuWindowCase cases[] = {
        {"cclimber",
         {{0, 0x9400, 0x11},
          {0, 0x97ff, 0x22},
          {0, 0x9c00, 0x33},
          {0, 0x9fff, 0x44},
          {0, 0x9c25, 0x55}},
         {{0, 0x9000, 0x11},
          {0, 0x93ff, 0x22},
          {0, 0x9c00, 0x33},
          {0, 0x9c20, 0x33},
          {0, 0x9fdf, 0x44},
          {0, 0x9fff, 0x44},
          {0, 0x9c05, 0x55},
          {0, 0x9c25, 0x55}}},
        {"swimmer",
         {{0, 0x9000, 0x11}, {0, 0x93ff, 0x22}, {0, 0x9c3f, 0x33}},
         {{0, 0x9400, 0x11}, {0, 0x97ff, 0x22}, {0, 0x9c1f, 0x33}, {0, 0x9c3f, 0x33}}},
    };
    expect_cpu_windows(cases);
}

// The RAM that two CPUs share, each byte written through one and read through the other, at each
// window's first and last byte: Seicross's 2 KB (the Z80's 0x7800, the microcontroller's 0xf800),
// Wiping's two windows and Clash Road's one, at the same addresses on both CPUs.
TEST(NichibutsuWindowsProbe, TheSharedRamFromItsFirstByteToItsLast) {
    const CpuWindowCase cases[] = {
        {"seicross",
         {{0, 0x7800, 0x11}, {1, 0xffff, 0x22}},
         {{1, 0xf800, 0x11}, {0, 0x7fff, 0x22}}},
        {"friskyt", {{1, 0xf800, 0x33}, {0, 0x7fff, 0x44}}, {{0, 0x7800, 0x33}, {1, 0xffff, 0x44}}},
        {"wiping",
         {{0, 0x9000, 0x11}, {1, 0x93ff, 0x22}, {1, 0x9800, 0x33}, {0, 0x9bff, 0x44}},
         {{1, 0x9000, 0x11}, {0, 0x93ff, 0x22}, {0, 0x9800, 0x33}, {1, 0x9bff, 0x44}}},
        {"clshroad",
         {{0, 0x9600, 0x11}, {1, 0x97ff, 0x22}},
         {{1, 0x9600, 0x11}, {0, 0x97ff, 0x22}}},
        {"firebatl",
         {{1, 0x9600, 0x33}, {0, 0x97ff, 0x44}},
         {{0, 0x9600, 0x33}, {1, 0x97ff, 0x44}}},
    };
    expect_cpu_windows(cases);
}

// Galivan's window at 0xc000-0xdfff shows the program ROM from 0x10000, or from 0x12000 with bit 7
// of port 0x40 set; Ninja Emaki's one of four pages from 0x10000 by bits 6-7 of port 0x80. Its
// first and last byte, and RAM from 0xe000 on.
TEST(NichibutsuWindowsProbe, TheRomWindowShowsThePageItsLatchNames) {
    const auto step = [](WindowStep::Kind kind, u32 address, u32 value) {
        return WindowStep{kind, address, value};
    };
    const auto page = [&](u32 port, u8 latch, u32 from) {
        return std::vector<WindowStep>{step(WindowStep::out, port, latch),
                                       step(WindowStep::expect_rom, 0xc000, from),
                                       step(WindowStep::expect_rom, 0xdfff, from + 0x1fff)};
    };
    const auto ram = std::vector<WindowStep>{step(WindowStep::write, 0xe000, 0x5a),
                                             step(WindowStep::expect, 0xe000, 0x5a)};
    const auto join = [](std::initializer_list<std::vector<WindowStep>> parts) {
        std::vector<WindowStep> steps;
        for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
        return steps;
    };
    const WindowCase cases[] = {
        {"galivan", "both pages",
         join({page(0x40, 0x80, 0x12000), page(0x40, 0x00, 0x10000), ram})},
        {"ninjemak", "all four pages",
         join({page(0x80, 0xc0, 0x16000), page(0x80, 0x80, 0x14000), page(0x80, 0x40, 0x12000),
               page(0x80, 0x00, 0x10000), ram})},
    };
    // Every byte of the program region its own, and each 8 KB page unlike the next.
    const RomFiller numbered = numbered_regions(
        {REGION_TYPE_CPU1}, [](u32 offset) { return u8(offset + (offset >> 13) * 37); });
    for (const WindowCase& c : cases) {
        BoardRig board(c.game, numbered);
        run_window_steps(board, c);
    }
}

// A machine reset takes the window back to the first page, whatever the latch held.
TEST(NichibutsuWindowsProbe, AResetTakesTheRomWindowBackToItsFirstPage) {
    const RomFiller numbered = numbered_regions(
        {REGION_TYPE_CPU1}, [](u32 offset) { return u8(offset + (offset >> 13) * 37); });
    for (const auto& [game, port, latch] :
         {std::tuple{"galivan", 0x40u, u8(0x80)}, {"ninjemak", 0x80u, u8(0xc0)}}) {
        SCOPED_TRACE(game);
        BoardRig board(game, numbered);
        board.out(port, latch);
        request_machine_reset();
        board.run_frames(1);
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        EXPECT_EQ(board.read(0xc000), rom[0x10000]);
        EXPECT_EQ(board.read(0xdfff), rom[0x11fff]);
    }
}

// The microcontroller waits, halted, from each machine reset until the main CPU's program raises
// bit 2 of the sound chip's port B. A reset in the middle of a game starts it like a power-on:
// the port's level that the rising edge is taken from is the power-on one again, so the program's
// same write releases it, and a second write of the same byte does not restart it.
TEST(NichibutsuWindowsProbe, EachResetHoldsTheMicrocontrollerUntilPortBBit2Rises) {
    constexpr int mcu = 1;
    BoardRig board("friskyt");
    const auto port_b = [&](u8 data) {
        board.out(0x00, 0x07);  // port B an output
        board.out(0x01, 0x80);
        board.out(0x00, 0x0f);
        board.out(0x01, data);
        board.run_frames(1);
        return cpu_is_running(mcu);
    };
    struct Step {
        const char* what;
        bool reset;
        u8 data;
        bool running;
    } const steps[] = {
        {"power-on, bit 2 low", false, 0x00, false},
        {"bit 2 rises", false, 0x04, true},
        {"a machine reset, then the program's same write", true, 0x04, true},
        {"the same byte again", false, 0x04, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.reset) {
            request_machine_reset();
            board.run_frames(1);
            EXPECT_FALSE(cpu_is_running(mcu)) << "held from the reset on";
        }
        EXPECT_EQ(port_b(s.data), s.running);
    }
}

}  // namespace
}  // namespace vesk
