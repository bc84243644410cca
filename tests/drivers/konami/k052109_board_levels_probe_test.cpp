// The mixing level of each sound channel of the Konami boards of 1986-1992 with the K052109,
// K051316 and racing chips, as their descriptions give them: each side of a YM2151, each K007232's
// channels, the uPD7759s, the YM3812, the K053260s, the M6295 and the K051649; and the levels
// their 68000s take at each interrupt of a frame.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/scheduler.h"
#include "core/state_image.h"
#include "cpu/konami/konami.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"
#include "support/interrupt_log.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

TEST(K052109BoardLevels, EveryChannelHasItsBoardsLevel) {
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    const Board boards[] = {
        {"ajax",
         {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}, {"007232 #0", 20}, {"007232 #1", 50}}},
        {"scontra", {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}, {"007232 #0", 20}}},
        {"thunderx", {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}}},
        {"mainevt", {{"007232 #0", 20}, {"uPD7759 #0", 50}}},
        {"devstors", {{"YM2151 #0 Ch", 30}, {"007232 #0", 20}}},
        {"88games", {{"YM2151 #0 Ch", 75}, {"uPD7759 #0", 30}, {"uPD7759 #1", 30}}},
        {"bottom9", {{"007232 #0", 40}, {"007232 #1", 40}}},
        {"gbusters", {{"YM2151 #0 Ch", 60}, {"007232 #0", 30}}},
        {"crimfght", {{"YM2151 #0 Ch", 50}, {"007232 #0", 20}}},
        {"spy", {{"YM3812 #0", 100}, {"007232 #0", 40}, {"007232 #1", 40}}},
        {"blockhl", {{"YM2151 #0 Ch", 60}}},
        {"aliens", {{"YM2151 #0 Ch", 60}, {"007232 #0", 20}}},
        // WEC Le Mans 24's YM2151 plays on its left output only.
        {"wecleman", {{"YM2151 #0 Ch1", 80}, {"YM2151 #0 Ch2", 0}, {"007232 #0", 20}}},
        {"hotchase", {{"007232 #0", 33}, {"007232 #1", 33}, {"007232 #2", 33}}},
        {"chqflag", {{"YM2151 #0 Ch", 80}, {"007232 #0", 20}, {"007232 #1", 20}}},
        {"overdriv", {{"YM2151 #0 Ch", 100}, {"053260 #0", 70}, {"053260 #1", 70}}},
        {"gradius3", {{"YM2151 #0 Ch", 100}, {"007232 #0", 20}}},
        {"ultraman", {{"YM2151 #0 Ch", 100}, {"OKI6295 #0", 50}}},
        {"hexion", {{"OKI6295 #0", 100}, {"K051649", 100}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Which interrupt levels the main 68000 of each board takes, in their order within a frame: a
// program that opens every level logs each one. WEC Le Mans 24 takes level 5 at the first five
// of its six interrupts a frame and 4 at the last, at the vertical blank; Over Drive 5 at three
// and 4 at the fourth; Hot Chase and Ultraman 4 once; Gradius III level 2 once its control word's
// bit 13 (the high byte's bit 5) opens it.
TEST(K052109BoardInterrupts, EachMainCpuTakesItsLevelsInTheirOrder) {
    struct Case {
        const char* game;
        InterruptLog log;
        std::vector<u16> levels;
        u16 control = 0;  // Gradius III's 0c0000
    };
    const Case cases[] = {
        {"wecleman", {0x043ff0, 0x040000}, {5, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 4}},
        {"overdriv", {0x043ff0, 0x040000}, {5, 5, 5, 4, 5, 5, 5, 4}},
        {"hotchase", {0x043ff0, 0x040000}, {4, 4, 4}},
        {"ultraman", {0x08fff0, 0x080000}, {4, 4, 4}},
        {"gradius3", {0x043ff0, 0x040000}, {2, 2, 2}, 0x2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, c.log.split_program());
        if (c.control) board.write<u16>(0x0c0000, c.control);
        board.run_frames(4);
        EXPECT_EQ(c.log.taken(board, c.levels.size()), c.levels);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A machine reset in the middle of a run, with the second 68000 released: Gradius III's and Over
// Drive's resets hold it in reset again; Gradius III's also closes the first CPU's interrupt, while
// its graphics RAM and Over Drive's second control word keep what the program wrote.
TEST(K052109BoardInterrupts, AResetHoldsTheSecondCpuAgain) {
    {
        SCOPED_TRACE("gradius3");
        const InterruptLog log{0x043ff0, 0x040000};
        BoardRig board("gradius3", log.split_program());
        board.write<u16>(0x0c0000, 0x2800);  // interrupt on, CPU B released
        board.write<u16>(0x180000, 0x1234);
        board.run_frames(2);
        ASSERT_FALSE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        ASSERT_EQ(log.entry(board, 0), 2);
        request_machine_reset();
        board.run_frames(1);
        for (u32 n = 0; n < 8; ++n) board.write<u16>(0x040000 + 2 * n, 0);
        board.run_frames(2);
        EXPECT_TRUE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        EXPECT_EQ(log.entry(board, 0), 0);
        EXPECT_EQ(board.read<u16>(0x180000), 0x1234);
    }
    {
        SCOPED_TRACE("overdriv");
        BoardRig board("overdriv");
        board.write<u16>(0x1f0000, 0x0001);
        board.write<u16>(0x128000, 0x5a01, 1);
        board.run_frames(1);
        ASSERT_FALSE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        request_machine_reset();
        board.run_frames(1);
        EXPECT_TRUE(cpu_is_suspended(1, SUSPEND_REASON_RESET));
        EXPECT_EQ(board.read<u16>(0x128000, 1), 0x5a01);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Where a 6809's counting program counts: IRQs at `counter`, FIRQs at + 1, NMIs at + 2.
struct Counter {
    int region;
    u16 counter, stack;
};

RomFiller counting(Counter c) {
    return [c](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region == c.region)
            m6809_interrupt_counter(bytes, file.entry->offset, c.counter, c.stack);
    };
}

// The 6809 boards' lines over four frames, by a program that opens both masks and counts: The Main
// Event's, Bottom of the Ninth's and S.P.Y.'s IRQ a frame only under the K052109's enable (0x1d00
// bit 2), Devastators' NMI a frame only under 0x1fb2; Ajax's second CPU a FIRQ for each write to
// the first CPU's 0x0000, while 0x1800 bit 4 allows it, as a machine reset does again.
TEST(K052109BoardInterrupts, EachSixEightZeroNineTakesItsLinesUnderItsEnables) {
    struct Case {
        const char* game;
        Counter program;
        int cpu;
        std::vector<std::pair<u32, u8>> writes;  // on the CPU
        std::array<u8, 3> counts;                // IRQ, FIRQ, NMI
    };
    const Counter main_ram{REGION_TYPE_CPU1, 0x4000, 0x5d00};
    const Counter spy_ram{REGION_TYPE_CPU1, 0x1000, 0x1a00};
    const Counter ajax_shared{REGION_TYPE_CPU2, 0x2000, 0x3f00};
    const Case cases[] = {
        {"mainevt", main_ram, 0, {}, {0, 0, 0}},
        {"mainevt", main_ram, 0, {{0x1d00, 0x04}}, {3, 0, 0}},
        {"bottom9", main_ram, 0, {{0x1d00, 0x04}}, {3, 0, 0}},
        {"spy", spy_ram, 0, {}, {0, 0, 0}},
        {"spy", spy_ram, 0, {{0x3d00, 0x04}}, {3, 0, 0}},
        {"devstors", main_ram, 0, {{0x1d00, 0x04}}, {0, 0, 0}},
        {"devstors", main_ram, 0, {{0x1fb2, 0x01}}, {0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, counting(c.program));
        for (const auto& [address, data] : c.writes) board.write(address, data, c.cpu);
        board.run_frames(4);
        const u16 at = c.program.counter;
        const std::array<u8, 3> counts = {board.read(at, c.cpu), board.read(at + 1u, c.cpu),
                                          board.read(at + 2u, c.cpu)};
        EXPECT_EQ(counts, c.counts);
    }

    BoardRig board("ajax", counting(ajax_shared));
    const auto firqs_after_a_write = [&] {
        const u8 before = board.read(0x2001, 1);
        board.write(0x0000, 0x00, 0);
        board.run_frames(1);
        return board.read(0x2001, 1) - before;
    };
    board.run_frames(1);
    EXPECT_EQ(firqs_after_a_write(), 1);
    board.write(0x1800, 0x00, 1);
    EXPECT_EQ(firqs_after_a_write(), 0);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(firqs_after_a_write(), 1);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each K007232's two channels' volumes on its two outputs, as the board's port callback (or
// register) sets them from a write of 0x5a, and each chip's two sample banks from a write to the
// board's bank latch: read back from the chips' saved state.
TEST(K052109BoardLevels, EachK007232TakesItsVolumesAndBanksFromTheBoardsWrites) {
    struct Volume {
        u32 address;  // on the sound CPU
        int chip;
        char channel;
        std::array<u8, 2> volume;
    };
    struct Bank {
        int chip;
        std::array<u32, 2> banks;
    };
    struct Case {
        const char* game;
        int cpu;
        std::vector<Volume> volumes;
        u32 bank_latch;
        u8 bank_data;
        std::vector<Bank> banks;
    };
    // The high nibble on channel 0's first output, the low on channel 1's second.
    const auto high_first = [](u32 at, int chip) {
        return std::vector<Volume>{{at, chip, 'A', {0x55, 0x00}}, {at, chip, 'B', {0x00, 0xaa}}};
    };
    const auto plus = [](std::vector<Volume> a, const std::vector<Volume>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        // Ajax: chip 1's channel 1 halves its nibbles (the high one on the second output), and
        // 0xb80c sets its channel 0 on both outputs from the low nibble, halved.
        {"ajax",
         2,
         plus(high_first(0xa00c, 0),
              {{0xb00c, 1, 'B', {0x55, 0x2a}}, {0xb80c, 1, 'A', {0x55, 0x55}}}),
         0x9000,
         0x36,
         {{0, {0x20000, 0}}, {1, {0x60000, 0x20000}}}},
        {"scontra", 1, high_first(0xb00c, 0), 0xf000, 0x36, {{0, {0x40000, 0x20000}}}},
        {"mainevt", 1, high_first(0xb00c, 0), 0xf000, 0x36, {{0, {0x40000, 0x20000}}}},
        {"devstors", 1, high_first(0xb00c, 0), 0xf000, 0x36, {{0, {0x40000, 0x20000}}}},
        {"bottom9",
         1,
         plus(high_first(0xa00c, 0), high_first(0xb00c, 1)),
         0x9000,
         0x51,
         {{0, {0x20000, 0}}, {1, {0x20000, 0x20000}}}},
        {"gbusters", 1, high_first(0xb00c, 0), 0xf000, 0x01, {{0, {0x20000, 0}}}},
        {"spy",
         1,
         plus(high_first(0xa00c, 0), high_first(0xb00c, 1)),
         0x9000,
         0x51,
         {{0, {0x20000, 0}}, {1, {0x20000, 0x20000}}}},
        // Crime Fighters and Aliens: the low nibble first.
        {"crimfght", 1, {{0xe00c, 0, 'A', {0xaa, 0}}, {0xe00c, 0, 'B', {0, 0x55}}}, 0, 0, {}},
        {"aliens", 1, {{0xe00c, 0, 'A', {0xaa, 0}}, {0xe00c, 0, 'B', {0, 0x55}}}, 0, 0, {}},
        // Chequered Flag: chip 0 the low nibble first; chip 1 both nibbles halved, on channel 0
        // from its port and on channel 1 from 0xa01c.
        {"chqflag",
         1,
         {{0xa00c, 0, 'A', {0xaa, 0}},
          {0xa00c, 0, 'B', {0, 0x55}},
          {0xb00c, 1, 'A', {0x55, 0x2a}},
          {0xa01c, 1, 'B', {0x55, 0x2a}}},
         0x9000,
         0x36,
         {{0, {0x60000, 0}}, {1, {0x40000, 0x20000}}}},
        {"gradius3", 2, high_first(0xf02c, 0), 0xf000, 0x36, {{0, {0x40000, 0x20000}}}},
        // Hot Chase's sound register 6: chip 0's channels by bits 1 and 3, chip 1's by 2 and 4;
        // register 7 chip 2's, both channels, by bits 0-2.
        {"hotchase", 2, {}, 0x4006, 0x0a, {{0, {0x20000, 0x20000}}, {1, {0, 0}}}},
        {"hotchase", 2, {}, 0x4006, 0x14, {{0, {0, 0}}, {1, {0x20000, 0x20000}}}},
        {"hotchase", 2, {}, 0x4007, 0x05, {{2, {0xa0000, 0xa0000}}}},
        // The sound bank latches of the boards before these: Haunted Castle's and City Bomber's
        // bits 0-1 and 2-3; Fast Lane's bit 4 (on its one CPU) banks its second chip by 0x40000;
        // WEC Le Mans 24's bit 0 gives channel B the first bank, clear the second.
        {"hcastle", 1, {}, 0xc000, 0x36, {{0, {0x40000, 0x20000}}}},
        {"hcastle", 1, {}, 0xc000, 0xc9, {{0, {0x20000, 0x40000}}}},
        {"citybomb", 1, {}, 0xc000, 0x36, {{0, {0x40000, 0x20000}}}},
        {"citybomb", 1, {}, 0xc000, 0xc9, {{0, {0x20000, 0x40000}}}},
        {"fastlane", 0, {}, 0x0c00, 0x10, {{1, {0x40000, 0x40000}}}},
        {"wecleman", 2, {}, 0xf000, 0x01, {{0, {0, 0}}}},
        {"wecleman", 2, {}, 0xf000, 0xfe, {{0, {0, 0x20000}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const Volume& v : c.volumes) board.write(v.address, 0x5a, c.cpu);
        if (c.bank_latch) board.write(c.bank_latch, c.bank_data, c.cpu);
        const std::vector<u8> image = state_image_save();
        for (const Volume& v : c.volumes) {
            const std::string entry =
                "K007232 " + std::to_string(v.chip) + " " + v.channel + ".volume";
            EXPECT_EQ((state_entry<std::array<u8, 2>>(image, entry)), v.volume) << entry;
        }
        for (const Bank& b : c.banks) {
            const std::string entry = "K007232 " + std::to_string(b.chip) + " bank";
            EXPECT_EQ((state_entry<std::array<u32, 2>>(image, entry)), b.banks) << entry;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A KONAMI CPU program that loads its stack, opens both masks and waits, counting its IRQs at
// `counter`, its FIRQs at + 1 and its NMIs at + 2, from 0xf000 with the vectors. Each file of the
// program's region takes the code its CPU addresses hold; Chequered Flag's second file holds its
// fixed window in its second half, where its own CPU addresses lie.
RomFiller konami_counting(u16 counter, u16 stack) {
    return [=](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_CPU1) return;
        const bool folded = file.region->length == 0x58800 && file.entry->offset == 0x50000;
        const u32 offset = folded ? 0 : file.entry->offset;
        const u8 hi = u8(counter >> 8), lo = u8(counter);
        // lds #stack; andcc #0; bra *; each handler an inc of its count (extended) and an rti
        put_code(bytes, offset, 0xf000, {0x48, u8(stack >> 8), u8(stack), 0x3c, 0x00, 0x60, 0xfe});
        put_code(bytes, offset, 0xf010, {0x8b, 0x07, hi, lo, 0x9f});
        put_code(bytes, offset, 0xf018, {0x8b, 0x07, hi, u8(lo + 1), 0x9f});
        put_code(bytes, offset, 0xf020, {0x8b, 0x07, hi, u8(lo + 2), 0x9f});
        put_code(bytes, offset, 0xfff6, {0xf0, 0x18, 0xf0, 0x10});  // FIRQ, IRQ
        put_code(bytes, offset, 0xfffc, {0xf0, 0x20, 0xf0, 0x00});  // NMI, reset
    };
}

// The KONAMI CPU boards' lines over four frames: an IRQ a frame under the K052109's enable (0x1d00
// bit 2 in each board's window), Block Hole's only while the lines hold ROM bank 0; under the
// K051937's IRQ enable (register 0 bit 0) on Ajax and Aliens; Crime Fighters' always; Chequered
// Flag's IRQ a frame under the K051937's bit 0 and eight NMIs under its bit 2.
TEST(K052109BoardInterrupts, EachKonamiCpuTakesItsLinesUnderItsEnables) {
    struct Case {
        const char* game;
        u16 counter, stack;
        std::function<void(BoardRig&)> setup;
        std::array<int, 3> counts;  // IRQ, FIRQ, NMI
    };
    const auto write = [](u32 at, u8 v) { return [=](BoardRig& b) { b.write(at, v); }; };
    const auto nothing = [](BoardRig&) {};
    const Case cases[] = {
        {"scontra", 0x4000, 0x5700, nothing, {0, 0, 0}},
        {"scontra", 0x4000, 0x5700, write(0x1d00, 0x04), {4, 0, 0}},
        {"thunderx", 0x4000, 0x5700, write(0x1d00, 0x04), {4, 0, 0}},
        {"88games", 0x2000, 0x2f00, write(0x5d00, 0x04), {4, 0, 0}},
        {"gbusters", 0x4000, 0x5700, write(0x1d00, 0x04), {4, 0, 0}},
        {"crimfght", 0x1000, 0x1f00, nothing, {4, 0, 0}},
        {"blockhl",
         0x4000,
         0x5700,
         [](BoardRig& b) {
             b.write(0x1d00, 0x04);
             konami_line_control_callback(0x80);
         },
         {4, 0, 0}},
        {"blockhl",
         0x4000,
         0x5700,
         [](BoardRig& b) {
             b.write(0x1d00, 0x04);
             konami_line_control_callback(0x81);
         },
         {0, 0, 0}},
        {"aliens", 0x1000, 0x1f00, write(0x5d00, 0x04), {0, 0, 0}},
        {"aliens", 0x1000, 0x1f00, write(0x7800, 0x01), {4, 0, 0}},
        {"ajax", 0x4000, 0x5f00, write(0x0800, 0x01), {4, 0, 0}},
        {"chqflag", 0x0800, 0x0f00, write(0x2000, 0x01), {4, 0, 0}},
        {"chqflag", 0x0800, 0x0f00, write(0x2000, 0x04), {0, 0, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game, konami_counting(c.counter, c.stack));
        c.setup(board);
        board.run_frames(1);
        const auto counts = [&] {
            return std::array<int, 3>{board.read(c.counter), board.read(c.counter + 1u),
                                      board.read(c.counter + 2u)};
        };
        const std::array<int, 3> before = counts();
        board.run_frames(4);
        const std::array<int, 3> after = counts();
        EXPECT_EQ(
            (std::array<int, 3>{after[0] - before[0], after[1] - before[1], after[2] - before[2]}),
            c.counts);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Crime Fighters and Aliens bank their samples through the YM2151's output port, the top two bits
// of its register 0x1b: bit 7 (CT2) gives channel A the second 0x20000 bytes, bit 6 (CT1) channel
// B. The register's other bits and the registers beside it bank nothing.
TEST(K052109BoardLevels, CrimeFightersAndAliensBankTheirSamplesThroughTheYm2151sPort) {
    struct Case {
        u8 reg, data;
        std::array<u32, 2> banks;
    };
    const Case cases[] = {
        {0x1b, 0x80, {0x20000, 0}}, {0x1b, 0x40, {0, 0x20000}}, {0x1b, 0xc0, {0x20000, 0x20000}},
        {0x1b, 0x3f, {0, 0}},       {0x1a, 0xc0, {0, 0}},       {0x1c, 0xc0, {0, 0}}};
    for (const char* game : {"crimfght", "aliens"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game) + " register " + std::to_string(c.reg) + " = " +
                         std::to_string(c.data));
            BoardRig board(game);
            board.write(0xa000, c.reg, 1);
            board.write(0xa001, c.data, 1);
            const std::vector<u8> image = state_image_save();
            EXPECT_EQ((state_entry<std::array<u32, 2>>(image, "K007232 0 bank")), c.banks);
        }
    }
}

}  // namespace
}  // namespace vesk
