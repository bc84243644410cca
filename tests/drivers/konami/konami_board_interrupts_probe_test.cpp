// Which of the IRQ, FIRQ and NMI lines the 6809s of Konami's 1986-1988 boards take from their
// frame's generator, and under which enable: a program that opens both masks and counts each
// line in RAM stands in for each board's own.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/scheduler.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

// Where a CPU's program counts: IRQs at `counter`, FIRQs at + 1, NMIs at + 2.
struct Counting {
    int region;
    u16 counter;
    u16 stack;
};

RomFiller counting_programs(std::vector<Counting> programs) {
    return [programs](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (const Counting& c : programs) {
            if (file.region->region == c.region)
                m6809_interrupt_counter(bytes, file.entry->offset, c.counter, c.stack);
        }
    };
}

TEST(KonamiBoardInterrupts, EachBoardsCpusTakeTheirLinesUnderTheirEnables) {
    struct Case {
        const char* game;
        const char* what;
        std::vector<Counting> programs;
        int cpu;  // whose counts are looked at
        std::vector<std::pair<u32, u8>> enables;
        std::array<u8, 3> counts;  // IRQ, FIRQ, NMI over four frames
    };
    const Counting low{REGION_TYPE_CPU1, 0x1000, 0x1f00};
    const Counting high{REGION_TYPE_CPU1, 0x4000, 0x5f00};
    // Double Dribble's first two CPUs share 0x4000-0x5fff of the first, 0x0000 on of the second.
    const std::vector<Counting> ddribble = {high, {REGION_TYPE_CPU2, 0x0100, 0x1e00}};
    const Case cases[] = {
        {"contra", "an IRQ a frame", {low}, 0, {}, {3, 0, 0}},
        {"combasc", "an IRQ a frame", {low}, 0, {}, {3, 0, 0}},
        {"mx5000", "no IRQ without register 7's bit 1", {low}, 0, {}, {0, 0, 0}},
        {"mx5000", "an IRQ a frame with it", {low}, 0, {{0x0007, 0x02}}, {3, 0, 0}},
        {"jackal", "no IRQ without 0x0004's bit 1", {low}, 0, {}, {0, 0, 0}},
        {"jackal", "an IRQ a frame with it", {low}, 0, {{0x0004, 0x02}}, {3, 0, 0}},
        {"ddribble", "no FIRQ without the first bank's register 4", ddribble, 0, {}, {0, 0, 0}},
        {"ddribble", "the first CPU's FIRQ", ddribble, 0, {{0x0004, 0x02}}, {0, 3, 0}},
        {"ddribble", "not the second's", ddribble, 1, {{0x0004, 0x02}}, {0, 0, 0}},
        {"ddribble",
         "the second CPU's FIRQ from the second bank",
         ddribble,
         1,
         {{0x0804, 0x02}},
         {0, 3, 0}},
        {"rockrage", "no IRQ without the K007342's enable", {high}, 0, {}, {0, 0, 0}},
        {"rockrage", "an IRQ a frame with it", {high}, 0, {{0x2600, 0x02}}, {3, 0, 0}},
        {"battlnts",
         "an IRQ a frame with it",
         {{REGION_TYPE_CPU1, 0x1800, 0x1f00}},
         0,
         {{0x2600, 0x02}},
         {3, 0, 0}},
        // Twice a frame: a FIRQ under the enable in the middle of the frame, then an NMI always at
        // the vertical blank (taken in the frame after it).
        {"bladestl", "an NMI a frame", {high}, 0, {}, {0, 0, 3}},
        {"bladestl", "and a FIRQ with the enable", {high}, 0, {{0x2600, 0x02}}, {0, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, counting_programs(c.programs));
        for (const auto& [address, data] : c.enables) board.write(address, data);
        board.run_frames(4);
        const u16 at = c.programs[size_t(c.cpu)].counter;
        const std::array<u8, 3> counts = {board.read(at, c.cpu), board.read(at + 1u, c.cpu),
                                          board.read(at + 2u, c.cpu)};
        EXPECT_EQ(counts, c.counts);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// What a machine reset leaves, with the counting program running: the boards whose Parts give a
// reset step put their banks and pages back, the others keep theirs, and every interrupt enable
// that no reset step names stays set. Program bytes name their bank of `1 << shift` bytes.
TEST(KonamiBoardInterrupts, AResetLeavesWhatTheBoardsResetStepsLeave) {
    struct Case {
        const char* game;
        Counting program;
        int shift;
        std::vector<std::pair<u32, u8>> writes;
        std::vector<std::pair<u32, u8>> reads;  // after the reset
        std::array<u8, 3> counts;               // over three frames after it
    };
    const Counting low{REGION_TYPE_CPU1, 0x1000, 0x1f00};
    const Counting high{REGION_TYPE_CPU1, 0x4000, 0x5f00};
    const Case cases[] = {
        // Combat School's reset: bank 0x30000, circuit 0, both pages cleared.
        {"combasc",
         low,
         14,
         {{0x0410, 0x5e}, {0x2000, 0x77}},
         {{0x4000, 0x30000 >> 14}, {0x2000, 0x00}},
         {3, 0, 0}},
        // Jackal's: bank 0x4000 and the first pages; the enable of 0x0004 stays.
        {"jackal",
         low,
         12,
         {{0x001c, 0x38}, {0x0004, 0x02}, {0x3000, 0x66}},
         {{0x4000, 0x4000 >> 12}, {0x3000, 0x00}},
         {3, 0, 0}},
        // No reset step: the bank, and the enables, stay.
        {"contra", low, 13, {{0x7000, 9}}, {{0x6000, 0x22000 >> 13}}, {3, 0, 0}},
        // (Haunted Castle's KONAMI CPU does not run the 6809's program: it counts nothing.)
        {"hcastle", low, 13, {{0x0400, 3}}, {{0x6000, 0x16000 >> 13}}, {0, 0, 0}},
        {"mx5000", low, 13, {{0x0410, 2}, {0x0007, 0x02}}, {{0x4000, 0x14000 >> 13}}, {3, 0, 0}},
        {"fastlane", low, 14, {{0x0c00, 0x08}}, {{0x4000, 0x18000 >> 14}}, {0, 0, 0}},
        {"labyrunr", low, 14, {{0x0c00, 0x03}}, {{0x4000, 0x1c000 >> 14}}, {0, 0, 0}},
        {"ddribble", high, 13, {{0x8000, 3}, {0x0004, 0x02}}, {{0x8000, 0x16000 >> 13}}, {0, 3, 0}},
        {"rockrage",
         high,
         13,
         {{0x2f40, 0x70}, {0x2600, 0x02}},
         {{0x6000, 0x1e000 >> 13}},
         {3, 0, 0}},
        {"battlnts",
         {REGION_TYPE_CPU1, 0x1800, 0x1f00},
         14,
         {{0x2e08, 0x40}},
         {{0x4000, 0x14000 >> 14}},
         {0, 0, 0}},
        {"bladestl", high, 13, {{0x2f40, 0x60}}, {{0x6000, 0x16000 >> 13}}, {0, 0, 3}},
        // Pandora's Palace's reset clears CPU A's IRQ enable; Shao-Lin's Road's NMI enable and
        // Iron Horse's enables are RAM that no reset step names.
        {"pandoras", {REGION_TYPE_CPU1, 0x0100, 0x0f00}, 16, {{0x1800, 1}}, {}, {0, 0, 0}},
        {"shaolins", {REGION_TYPE_CPU1, 0x2900, 0x2b00}, 16, {{0x0000, 0x02}}, {}, {3, 0, 24}},
        {"ironhors", {REGION_TYPE_CPU1, 0x3a00, 0x3f00}, 16, {{0x0004, 0x05}}, {}, {0, 3, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const RomFiller fill = [&c](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1) return;
            for (u32 i = 0; i < bytes.size(); ++i)
                bytes[i] = u8((file.entry->offset + i) >> c.shift);
            m6809_interrupt_counter(bytes, file.entry->offset, c.program.counter, c.program.stack);
        };
        BoardRig board(c.game, fill);
        for (const auto& [address, data] : c.writes) board.write(address, data);
        board.run_frames(1);
        request_machine_reset();
        board.run_frames(1);
        for (u16 n = 0; n < 3; ++n) board.write(c.program.counter + n, 0);
        board.run_frames(3);
        for (const auto& [address, expected] : c.reads) {
            EXPECT_EQ(board.read(address), expected) << std::hex << "at " << address;
        }
        const u16 at = c.program.counter;
        const std::array<u8, 3> counts = {board.read(at), board.read(at + 1u), board.read(at + 2u)};
        EXPECT_EQ(counts, c.counts);
    }
}

// Konami's 8-bit 6809 boards of 1984-1986: each line counted over four frames after the first,
// under each enable, against the boards' generators: Finalizer's 16 calls a frame (an IRQ at the
// last, an NMI at every odd count), Iron Horse's 8 at 30 frames a second (its IRQ is the FIRQ),
// Shao-Lin's Road's 16 with its IRQ always on, the 500 NMIs a second of Yie Ar Kung-Fu and Jail
// Break (33 or 34 in four sixtieths of a second), the sub CPU of Time Pilot '84 at its line 255,
// and Pandora's Palace's CPU A under its enable.
TEST(KonamiBoardInterrupts, EachEightBitBoardsCpusTakeTheirLinesUnderTheirEnables) {
    struct Case {
        const char* game;
        const char* what;
        Counting program;
        int cpu;
        std::vector<std::pair<u32, u8>> enables;
        std::array<u8, 3> counts;  // IRQ, FIRQ, NMI
        int nmi_spread = 0;        // an NMI count of a timer may be this many more
    };
    const Counting high{REGION_TYPE_CPU1, 0x3a00, 0x3f00};
    const Counting yiear{REGION_TYPE_CPU1, 0x5100, 0x5300};
    const Counting jailbrek{REGION_TYPE_CPU1, 0x1800, 0x1f00};
    const Case cases[] = {
        {"finalizr", "nothing without its enables", high, 0, {}, {0, 0, 0}},
        // Its vertical blank of 2500 microseconds puts each frame's IRQ after that frame's picture:
        // four frames hold three.
        {"finalizr", "an IRQ and eight NMIs a frame", high, 0, {{0x0004, 0x03}}, {3, 0, 32}},
        {"ironhors", "nothing without its enables", high, 0, {}, {0, 0, 0}},
        {"ironhors", "a FIRQ and four NMIs a frame", high, 0, {{0x0004, 0x05}}, {0, 4, 16}},
        {"shaolins", "an IRQ a frame", {REGION_TYPE_CPU1, 0x2900, 0x2b00}, 0, {}, {4, 0, 0}},
        {"shaolins",
         "and eight NMIs with 0000's bit 1",
         {REGION_TYPE_CPU1, 0x2900, 0x2b00},
         0,
         {{0x0000, 0x02}},
         {4, 0, 32}},
        {"yiear", "nothing with its control bits clear", yiear, 0, {{0x4000, 0x00}}, {0, 0, 0}},
        {"yiear", "the IRQ and the NMIs", yiear, 0, {{0x4000, 0x06}}, {4, 0, 33}, 1},
        {"jailbrek", "nothing without its enables", jailbrek, 0, {}, {0, 0, 0}},
        {"jailbrek", "the IRQ and the NMIs", jailbrek, 0, {{0x2044, 0x03}}, {4, 0, 33}, 1},
        {"tp84",
         "the sub CPU's IRQ",
         {REGION_TYPE_CPU2, 0x6100, 0x6700},
         1,
         {{0x4000, 1}},
         {4, 0, 0}},
        {"pandoras",
         "CPU A's IRQ",
         {REGION_TYPE_CPU1, 0x0100, 0x0f00},
         0,
         {{0x1800, 1}},
         {4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.what);
        BoardRig board(c.game, counting_programs({c.program}));
        for (const auto& [address, data] : c.enables) board.write(address, data, c.cpu);
        board.run_frames(1);
        const u16 at = c.program.counter;
        for (u16 n = 0; n < 3; ++n) board.write(at + n, 0, c.cpu);
        board.run_frames(4);
        std::array<u8, 3> counts = {board.read(at, c.cpu), board.read(at + 1u, c.cpu),
                                    board.read(at + 2u, c.cpu)};
        if (counts[2] > c.counts[2] && counts[2] <= c.counts[2] + c.nmi_spread)
            counts[2] = c.counts[2];
        EXPECT_EQ(counts, c.counts);
    }
}

}  // namespace
}  // namespace vesk
