// The sound commands of Konami's 1985-1988 boards: the byte the main CPU writes where its map puts
// the latch reaches the sound CPU where its map reads it, and the write (or a second one) raises
// the sound CPU's IRQ once, which a program that counts its interrupts takes.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/cabinet.h"
#include "core/state_image.h"
#include "cpu/i8039/i8039.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

struct Command {
    const char* game;
    std::vector<u32> writes;  // the latch, then the trigger where it is another address
    bool words;               // the 68000's
    u32 latch;                // where the sound CPU reads it
    bool z80;
    u16 counter;  // RAM of the sound CPU
    int cpu = 1;  // the sound CPU
};

TEST(KonamiBoardCommands, EachCommandReachesTheSoundCpuAndRaisesItsIrq) {
    const Command commands[] = {
        {"contra", {0x001c, 0x001a}, false, 0x0000, false, 0x6000},
        {"combasc", {0x0414, 0x0418}, false, 0xd000, true, 0x8000},
        {"hcastle", {0x0404, 0x0408}, false, 0xd000, true, 0x8000},
        {"mx5000", {0x0414, 0x0418}, false, 0xa000, true, 0x8000},
        {"rockrage", {0x2e80}, false, 0x5000, false, 0x7000},
        {"battlnts", {0x2e14, 0x2e18}, false, 0xe000, true, 0x8000},
        {"bladestl", {0x2e80}, false, 0x6000, false, 0x0000},
        {"nemesis", {0x05c000}, true, 0xe001, true, 0x4000},
        {"konamigt", {0x05c000}, true, 0xe001, true, 0x4000},
        {"salamand", {0x0c0000}, true, 0xa000, true, 0x8000},
        {"blkpnthr", {0x0c0000}, true, 0xa000, true, 0x8000},
        {"citybomb", {0x0f0010}, true, 0xd000, true, 0x8000},
        {"kittenk", {0x070010}, true, 0xd000, true, 0x8000},
        // The 8-bit boards of 1983-1986: the Track & Field sound board's trigger on a rise from
        // 0, the others' on every write; Time Pilot '84's, Gyruss's and Pandora's Palace's sound
        // CPU is the third.
        {"trackfld", {0x1100, 0x1081}, false, 0x6000, true, 0x4000},
        {"hyperspt", {0x1500, 0x1481}, false, 0x6000, true, 0x4000},
        {"sbasketb", {0x3d00, 0x3d80}, false, 0x6000, true, 0x4000},
        {"circusc", {0x0800, 0x0c00}, false, 0x6000, true, 0x4000},
        {"tp84", {0x3a00, 0x3800}, false, 0x6000, true, 0x4000, 2},
        {"gyruss", {0xc100, 0xc080}, false, 0x8000, true, 0x6000, 2},
        {"ironhors", {0x0800, 0x0900}, false, 0x8000, true, 0x4000},
        {"pandoras", {0x1e00, 0x1c00}, false, 0x4000, true, 0x2000, 2},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.game);
        const RomFiller fill = [&c](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != REGION_TYPE_CPU1 + c.cpu) return;
            if (c.z80) {
                if (file.entry->offset == 0) konami_z80_counters(c.counter).put_into(bytes);
            } else {
                m6809_interrupt_counter(bytes, file.entry->offset, c.counter,
                                        u16(c.counter + 0x100));
            }
        };
        BoardRig board(c.game, fill);
        board.run_frames(1);
        const u8 counted = board.read(c.counter, c.cpu);
        for (const u32 address : c.writes) {
            if (c.words) {
                board.write<u16>(address, 0xa55a);
            } else {
                board.write(address, 0x5a);
            }
        }
        board.run_frames(1);
        EXPECT_EQ(board.read(c.latch, c.cpu), 0x5a) << "the command";
        EXPECT_EQ(board.read(c.counter, c.cpu), u8(counted + 1)) << "its interrupt";
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Each board's coin counters, at the address and bits its handler gives: a pulse of one bit
// counts a coin on its counter alone.
TEST(KonamiBoardCommands, EachCoinCounterBitCountsOnItsOwnCounter) {
    constexpr u32 none = ~0u;
    struct Counters {
        const char* game;
        u32 address;
        u8 bits[2];
        int cpu = 0;
        u32 second_address = none;  // the second counter's, where it has its own
    };
    const Counters boards[] = {
        {"contra", 0x0018, {0x01, 0x02}},
        {"combasc", 0x0408, {0x01, 0x02}},
        {"hcastle", 0x0410, {0x40, 0x80}},
        {"mx5000", 0x0410, {0x08, 0x10}},
        {"fastlane", 0x0c00, {0x01, 0x02}},
        {"labyrunr", 0x0c00, {0x08, 0x10}},
        {"jackal", 0x001c, {0x01, 0x02}},
        {"ddribble", 0x3400, {0x01, 0x02}, 1},
        {"rockrage", 0x2f40, {0x01, 0x02}},
        {"battlnts", 0x2e08, {0x10, 0x20}},
        {"bladestl", 0x2f40, {0x01, 0x02}},
        // The 8-bit boards of 1982-1986, many with a latch of its own for each counter:
        // Tutankham's offset ^ 1, Mega Zone's 1 - offset.
        {"timeplt", 0xc30a, {0x01, 0x01}, 0, 0xc30c},
        {"tutankhm", 0x8203, {0x01, 0x01}, 0, 0x8202},
        {"junofrst", 0x8031, {0x01, 0x01}, 0, 0x8032},
        {"hyperspt", 0x1483, {0x01, 0x01}, 0, 0x1484},
        {"sbasketb", 0x3c83, {0x01, 0x01}, 0, 0x3c84},
        {"mikie", 0x2000, {0x01, 0x01}, 0, 0x2001},
        {"circusc", 0x0003, {0x01, 0x01}, 0, 0x0004},
        {"megazone", 0x0001, {0x01, 0x01}, 0, 0x0000},
        {"pandoras", 0x1802, {0x01, 0x01}, 0, 0x1803},
        {"yiear", 0x4000, {0x08, 0x10}},
        {"gberet", 0xf000, {0x01, 0x02}},
        {"mrgoemon", 0xf000, {0x01, 0x02}},
        {"finalizr", 0x0819, {0x01, 0x02}},
        {"ironhors", 0x0a00, {0x10, 0x20}},
        {"pingpong", 0xa000, {0x01, 0x02}},
        // Strategy X: b006-b008, the counter by offset bit 1, so b006 and b007 drive the first
        // and b008, the last, the second.
        {"stratgyx", 0xb006, {0x01, 0x01}, 0, 0xb008},
        {"stratgyx", 0xb007, {0x01, 0x01}, 0, 0xb008},
    };
    for (const Counters& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (int counter = 0; counter < 2; ++counter) {
            const std::array<u32, 2> before{coin_counts[0], coin_counts[1]};
            const u32 address =
                counter == 1 && b.second_address != none ? b.second_address : b.address;
            board.write(address, b.bits[counter], b.cpu);
            board.write(address, 0x00, b.cpu);
            EXPECT_EQ(coin_counts[size_t(counter)] - before[size_t(counter)], 1u) << counter;
            EXPECT_EQ(coin_counts[size_t(1 - counter)] - before[size_t(1 - counter)], 0u)
                << counter;
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Where each channel of a K007232 takes its samples, as a state holds it.
std::array<u32, 2> k007232_banks(int chip) {
    return state_entry<std::array<u32, 2>>(state_image_save(),
                                           "K007232 " + std::to_string(chip) + " bank");
}

// The K007232's sample banks from each board's writes: Haunted Castle's and City Bomber's sound
// CPU at 0xc000 picks channel A's 128 KB bank by bits 0-1 and B's by bits 2-3; Fast Lane's bank
// register gives its second chip's both channels the half of their ROM that bit 4 names; MX5000's
// reset gives its channels the first and second quarter.
TEST(KonamiBoardCommands, EachSampleBankWriteSetsItsK007232sBanks) {
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u8>> writes;
        int cpu, chip;
        std::array<u32, 2> banks;
    };
    const Case cases[] = {
        {"hcastle", {{0xc000, 0x0d}}, 1, 0, {0x20000, 0x60000}},
        {"citybomb", {{0xc000, 0x0d}}, 1, 0, {0x20000, 0x60000}},
        {"kittenk", {{0xc000, 0x06}}, 1, 0, {0x40000, 0x20000}},
        {"fastlane", {{0x0c00, 0x10}}, 0, 1, {0x40000, 0x40000}},
        {"fastlane", {{0x0c00, 0x10}, {0x0c00, 0x0c}}, 0, 1, {0, 0}},
        {"mx5000", {}, 0, 0, {0, 0x20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const auto& [address, data] : c.writes) board.write(address, data, c.cpu);
        EXPECT_EQ(k007232_banks(c.chip), c.banks);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The uPD7759's lines and bank from each board's sound CPU: Combat School's start line in bit 1
// of 0x9000; Blades of Steel's in bit 1 of 0x3000, and its bank, 128 KB times bits 3-5 of the
// YM2203's port B.
TEST(KonamiBoardCommands, TheSoundCpusWritesReachTheUpd7759sLinesAndBank) {
    struct Case {
        const char* game;
        std::vector<std::pair<u32, u8>> writes;
        const char* entry;
        u32 value;
    };
    const Case cases[] = {
        {"combasc", {{0x9000, 0x02}}, "start line", 1},
        {"combasc", {{0x9000, 0x02}, {0x9000, 0xfd}}, "start line", 0},
        {"bladestl", {{0x3000, 0x02}}, "start line", 1},
        {"bladestl", {{0x3000, 0x01}}, "start line", 0},
        // Register 7's bit 7 makes port B an output; register 15 is the port.
        {"bladestl",
         {{0x1000, 7}, {0x1001, 0xc0}, {0x1000, 15}, {0x1001, 0x18}},
         "bank base",
         0x60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.entry);
        BoardRig board(c.game);
        for (const auto& [address, data] : c.writes) board.write(address, data, 1);
        const std::vector<u8> image = state_image_save();
        const std::string entry = std::string("uPD7759 0 ") + c.entry;
        const u32 value =
            c.value > 1 ? state_entry<u32>(image, entry) : state_entry<u8>(image, entry);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

u8 vlm5030_pin(const char* pin) {
    return state_entry<u8>(state_image_save(), std::string("VLM5030 0 ") + pin);
}

// The VLM5030's lines from each board's sound CPU, as the chip holds them: Rock 'n Rage's reset in
// bit 1 and start in bit 0 of 0x4000; Double Dribble's reset, start and VCU in bits 6, 5 and 4 of
// the YM2203's port A.
TEST(KonamiBoardCommands, TheSoundCpusWritesReachTheVlm5030sLines) {
    struct Case {
        const char* game;
        int cpu;
        std::vector<std::pair<u32, u8>> writes;
        u8 reset, start, vcu;
    };
    const std::vector<std::pair<u32, u8>> port_a_output = {
        {0x1000, 7}, {0x1001, 0x40}, {0x1000, 14}};
    const auto port_a = [&](u8 data) {
        auto writes = port_a_output;
        writes.push_back({0x1001, data});
        return writes;
    };
    const Case cases[] = {
        {"rockrage", 1, {{0x4000, 0x02}}, 1, 0, 0}, {"rockrage", 1, {{0x4000, 0x01}}, 0, 1, 0},
        {"ddribble", 2, port_a(0x40), 1, 0, 0},     {"ddribble", 2, port_a(0x20), 0, 1, 0},
        {"ddribble", 2, port_a(0x10), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (const auto& [address, data] : c.writes) board.write(address, data, c.cpu);
        EXPECT_EQ(vlm5030_pin("reset"), c.reset);
        EXPECT_EQ(vlm5030_pin("start"), c.start);
        EXPECT_EQ(vlm5030_pin("vcu"), c.vcu);
    }
}

// What the sound CPUs read of their chips' lines: Rock 'n Rage's busy line at 0x3000 (1 while the
// VLM5030 speaks); Salamander's toggle at 0xe000, 1 and 0 in turn; the first AY-3-8910's port A on
// the Nemesis boards, the cycle counter's bits 0-3 and 5 with bits 4, 6 and 7 set, and bit 5 too
// while the speech chip is busy (Gradius's starts at 0xe030).
TEST(KonamiBoardCommands, TheSoundCpusReadTheirChipsLines) {
    {
        BoardRig board("rockrage");
        EXPECT_EQ(board.read(0x3000, 1), 0);
        board.write(0x4000, 0x01, 1);
        EXPECT_EQ(board.read(0x3000, 1), 1) << "busy from the start line";
    }
    {
        BoardRig board("salamand");
        for (const u8 expected : {1, 0, 1, 0}) EXPECT_EQ(board.read(0xe000, 1), expected);
    }
    for (const char* game : {"nemesis", "gradius"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const auto port_a = [&] {
            board.write(0xe006, 14, 1);
            return board.read(0xe086, 1);
        };
        EXPECT_EQ(port_a() & 0xd0, 0xd0);
        if (std::string(game) == "gradius") {
            board.write(0xe030, 0, 1);
            EXPECT_EQ(port_a() & 0xf0, 0xf0) << "while it speaks";
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The 8039's status as the Z80 reads it through the AY-3-8910's port A: Juno First's and Mega
// Zone's bits 4-6 of its port P2 in bits 0-2, Pandora's Palace's bit 5 in bit 0.
TEST(KonamiBoardCommands, TheZ80ReadsThe8039sStatusThroughItsAyPortA) {
    struct Case {
        const char* game;
        int z80, i8039;
        u32 select, data;  // the AY's, in the Z80's memory or (Mega Zone) its ports
        bool ports;
        u8 p2, mask, status;
    };
    const Case cases[] = {
        {"junofrst", 1, 2, 0x4000, 0x4001, false, 0x50, 0x07, 5},
        {"megazone", 1, 2, 0x00, 0x02, true, 0x30, 0x07, 3},
        {"pandoras", 2, 3, 0x6000, 0x6001, false, 0x20, 0x01, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        board.out(MCS48_PORT_P2, c.p2, c.i8039);
        if (c.ports) {
            board.out(c.select, 14, c.z80);
            EXPECT_EQ(board.in(c.data, c.z80) & c.mask, c.status);
        } else {
            board.write(c.select, 14, c.z80);
            EXPECT_EQ(board.read(c.data, c.z80) & c.mask, c.status);
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Pandora's Palace's interrupt control at 1800-1807, by the offset's low three bits: 0 opens CPU
// A's IRQ, 6 CPU B's, 7 pulses CPU B's NMI; 1 and 4 only log, and 1808 lies past it. Each CPU runs
// a program that counts its IRQs and NMIs in RAM (CPU A's at 0x6010 in the second shared RAM, CPU
// B's at 0x0010 in the first), and each row's writes come before three frames: an open IRQ is
// taken at least once in them, a closed one never; the NMI once.
TEST(KonamiBoardCommands, PandorasPalacesInterruptControlTakesEachOffsetsLine) {
    struct Row {
        const char* what;
        std::vector<std::pair<u32, u8>> writes;
        bool irq_a, irq_b;  // whether the frames add to each IRQ count
        u8 nmi_b;           // what they add to CPU B's NMIs
    };
    const Row rows[] = {
        {"offset 0 opens CPU A's IRQ", {{0x1800, 1}}, true, false, 0},
        {"offset 6 opens CPU B's IRQ", {{0x1806, 1}}, false, true, 0},
        {"offset 7 pulses CPU B's NMI", {{0x1807, 1}}, false, false, 1},
        {"offset 0 closes it again", {{0x1800, 1}, {0x1800, 0}}, false, false, 0},
        {"offsets 1 and 4 only log", {{0x1801, 1}, {0x1804, 1}}, false, false, 0},
        {"1808 past the window", {{0x1808, 1}}, false, false, 0},
    };
    const RomFiller fill = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        const int region = file.region->region;
        if (region == REGION_TYPE_CPU1) m6809_interrupt_counter(bytes, 0x8000, 0x6010, 0x6700);
        if (region == REGION_TYPE_CPU2) m6809_interrupt_counter(bytes, 0xe000, 0x0010, 0x0f00);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("pandoras", fill);
        board.run_frames(1);
        const u8 irq_a = board.read(0x6010), irq_b = board.read(0x0010), nmi_b = board.read(0x0012);
        for (const auto& [address, data] : row.writes) board.write(address, data);
        board.run_frames(3);
        EXPECT_EQ(board.read(0x6010) != irq_a, row.irq_a) << "CPU A's IRQs";
        EXPECT_EQ(board.read(0x0010) != irq_b, row.irq_b) << "CPU B's IRQs";
        EXPECT_EQ(u8(board.read(0x0012) - nmi_b), row.nmi_b) << "CPU B's NMIs";
        EXPECT_EQ(board.read(0x6012), 0) << "CPU A's NMIs";
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The control latches that open a board's interrupts: Jail Break's at 2044 (bit 0 the frame's
// IRQ, bit 1 the timed NMIs, bit 3 the flip and neither), Green Beret's at e044 (bit 0 the NMIs
// of every other interrupt call, bit 3 the flip; the frame's IRQ comes whatever it holds) and Yie
// Ar Kung-Fu's at 4000 (bit 1 the timed NMIs, bit 2 the frame's IRQ; bit 0 the flip and bits 3-4
// the coin counters open neither). A program that counts its IRQs and NMIs in RAM runs two
// frames after each write, and its counts are taken over the next three.
TEST(KonamiBoardCommands, EachControlLatchOpensEachInterruptByItsOwnBit) {
    struct Row {
        const char* game;
        u8 control;
        bool irqs, nmis;
    };
    struct Board {
        u32 control, irqs, nmis;  // the latch, and where the program counts
        RomFiller fill;
    };
    // A 6809 program in CPU1 that counts its interrupts from `counter` on.
    const auto m6809_counting = [](u16 counter, u16 stack) -> RomFiller {
        return [=](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region == REGION_TYPE_CPU1) {
                m6809_interrupt_counter(bytes, file.entry->offset, counter, stack);
            }
        };
    };
    const Z80Counters gberet_counters{.stack = 0xdf00, .nmi = 0xd203, .irq = 0xd200};
    const std::map<std::string, Board> boards{
        {"jailbrek", {0x2044, 0x1100, 0x1102, m6809_counting(0x1100, 0x1f00)}},
        {"yiear", {0x4000, 0x5100, 0x5102, m6809_counting(0x5100, 0x5f00)}},
        {"gberet",
         {0xe044, 0xd200, 0xd203,
          [&](const RomFile& file, std::span<u8> bytes) {
              patterned_rom(file, bytes);
              if (file.region->region == REGION_TYPE_CPU1 && file.entry->offset == 0) {
                  gberet_counters.put_into(bytes);
              }
          }}},
    };
    const Row rows[] = {
        {"jailbrek", 0x00, false, false}, {"jailbrek", 0x01, true, false},
        {"jailbrek", 0x02, false, true},  {"jailbrek", 0x08, false, false},
        {"jailbrek", 0x03, true, true},   {"gberet", 0x00, true, false},
        {"gberet", 0x01, true, true},     {"gberet", 0x08, true, false},
        {"gberet", 0xfe, true, false},    {"yiear", 0x00, false, false},
        {"yiear", 0x02, false, true},     {"yiear", 0x04, true, false},
        {"yiear", 0x19, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game) + " " + std::to_string(row.control));
        const Board& b = boards.at(row.game);
        BoardRig board(row.game, b.fill);
        board.write(b.control, row.control);
        // An IRQ held at the end of the frame before is still taken in the next.
        board.run_frames(2);
        const u8 irqs = board.read(b.irqs), nmis = board.read(b.nmis);
        board.run_frames(3);
        EXPECT_EQ(board.read(b.irqs) != irqs, row.irqs) << "IRQs";
        EXPECT_EQ(board.read(b.nmis) != nmis, row.nmis) << "NMIs";
    }
}

}  // namespace
}  // namespace vesk
