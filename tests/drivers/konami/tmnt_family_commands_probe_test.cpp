// The sound commands of Konami's 68000 and KONAMI CPU boards of 1987-1993: each board's command
// at the sound CPU's latch, and the sound CPU's IRQ raised by the board's own trigger, on the
// edge or access its handler gives, once for each trigger. A Z80 program that counts its IRQs
// stands in for each board's own.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/machine.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "drivers/konami/sound_programs.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

struct Access {
    enum Kind { word, byte, high_byte, read_byte } kind;
    u32 address;
    u16 data = 0;
};

struct Trigger {
    const char* game;
    const char* what;
    std::vector<Access> accesses;        // by the main CPU
    int interrupts;                      // the sound CPU's IRQs they raise
    Access command = {Access::word, 0};  // a command 0x5a, where the board has a latch
    u16 latch = 0;                       // where the sound CPU reads it
};

struct SoundCpu {
    int cpu = 1, main_cpu = 0;
    int region = REGION_TYPE_CPU2;
    u16 counter = 0xf000;  // in its RAM
    u32 file_offset = 0;   // of the file whose start the sound CPU runs
};

SoundCpu sound_cpu_of(const char* game) {
    const std::string_view g(game);
    if (g == "mia" || g == "tmnt" || g == "lgtnfght" || g == "rollerg") return {.counter = 0x8000};
    if (g == "vulcan") return {0, 2, REGION_TYPE_CPU1, 0x8000};
    if (g == "prmrsocr") return {.counter = 0xc000, .file_offset = 0x10000};  // copied to 0
    if (g == "xmen" || g == "xexex" || g == "moo") return {.counter = 0xc000};
    if (g == "simpsons") return {.file_offset = 0x8000};  // its first 32 KB again at 0
    return {};
}

void access(BoardRig& board, const Access& a, int cpu) {
    switch (a.kind) {
    case Access::word: board.write<u16>(a.address, a.data, cpu); break;
    case Access::byte: board.write<u8>(a.address, u8(a.data), cpu); break;
    case Access::high_byte: board.write<u8>(a.address, u8(a.data >> 8), cpu); break;
    case Access::read_byte: board.read<u8>(a.address, cpu); break;
    }
}

TEST(TmntFamilyCommands, EachTriggerRaisesTheSoundCpusIrqOnceAndTheCommandReachesIt) {
    using A = Access;
    const Trigger triggers[] = {
        // Bit 3 of 0a0000 falling, its low byte written; the latch at 0a0008.
        {"mia",
         "bit 3 set, then clear",
         {{A::word, 0x0a0000, 0x08}, {A::word, 0x0a0000, 0}},
         1,
         {A::word, 0x0a0008, 0x5a},
         0xa000},
        {"tmnt",
         "bit 3 set, then clear",
         {{A::word, 0x0a0000, 0x08}, {A::word, 0x0a0000, 0}},
         1,
         {A::word, 0x0a0008, 0x5a},
         0xa000},
        {"tmnt", "clear twice", {{A::word, 0x0a0000, 0}, {A::word, 0x0a0000, 0}}, 0},
        {"tmnt",
         "the high byte alone",
         {{A::word, 0x0a0000, 0x08}, {A::high_byte, 0x0a0000, 0}},
         0},
        // Bit 2 of 0a0020 falling.
        {"punkshot",
         "bit 2 set, then clear",
         {{A::word, 0x0a0020, 0x04}, {A::word, 0x0a0020, 0}},
         1},
        // Bit 2 of 0a0018 rising.
        {"lgtnfght", "bit 2 rising", {{A::word, 0x0a0018, 0x04}, {A::word, 0x0a0018, 0x04}}, 1},
        {"lgtnfght", "bit 2 falling", {{A::word, 0x0a0018, 0x04}, {A::word, 0x0a0018, 0}}, 1},
        // Bit 5 of 500100 rising.
        {"thndrx2", "bit 5 rising", {{A::word, 0x500100, 0x20}, {A::word, 0x500100, 0x20}}, 1},
        {"blswhstl", "a write of 780604", {{A::word, 0x780604, 0}}, 1},
        {"ssriders", "a write of 5c0604", {{A::word, 0x5c0604, 0}}, 1},
        {"glfgreat", "a write of 125002", {{A::word, 0x125002, 0}}, 1},
        {"prmrsocr",
         "a write of 123000",
         {{A::word, 0x123000, 0}},
         1,
         {A::word, 0x12100c, 0x5a},
         0xf002},
        // CPU A's register bit 3 rising; the latch at 0a0008.
        {"vulcan",
         "bit 3 rising",
         {{A::word, 0x0a0000, 0x08}, {A::word, 0x0a0000, 0x08}},
         1,
         {A::word, 0x0a0008, 0x5a},
         0xa000},
        {"xmen",
         "a write of 10804e",
         {{A::word, 0x10804e, 0}},
         1,
         {A::word, 0x10804c, 0x5a},
         0xf002},
        {"simpsons", "a read of 1fc4", {{A::read_byte, 0x1fc4}}, 1},
        {"vendetta", "a read of 5fe4", {{A::read_byte, 0x5fe4}}, 1},
        {"vendetta", "a write of 5fe4", {{A::byte, 0x5fe4, 0}}, 1},
        {"parodius", "a write of 3fc8", {{A::byte, 0x3fc8, 0}}, 1},
        {"rollerg", "a write of 0040", {{A::byte, 0x0040, 0}}, 1},
        {"xexex",
         "a write of 0d4000",
         {{A::word, 0x0d4000, 0}},
         1,
         {A::word, 0x0d600c, 0x5a},
         0xf002},
        {"asterix", "a write of 380300", {{A::word, 0x380300, 0}}, 1},
        {"gijoe",
         "a write of 1d0000",
         {{A::word, 0x1d0000, 0}},
         1,
         {A::word, 0x1c000c, 0x5a},
         0xfc02},
        {"moo",
         "a write of 0d4000",
         {{A::word, 0x0d4000, 0}},
         1,
         {A::word, 0x0d600c, 0x5a},
         0xf002},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(testing::Message() << t.game << ": " << t.what);
        const SoundCpu s = sound_cpu_of(t.game);
        const RomFiller fill = [&s](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            if (file.region->region != s.region || file.entry->offset != s.file_offset) return;
            // Premier Soccer's K054539 pulses the NMI, which the program counts apart.
            konami_z80_counters(s.counter).put_into(bytes);
        };
        BoardRig board(t.game, fill);
        board.run_frames(1);
        const u8 counted = board.read(s.counter, s.cpu);
        if (t.latch) access(board, t.command, s.main_cpu);
        for (const Access& a : t.accesses) {
            access(board, a, s.main_cpu);
            board.run_frames(1);
        }
        EXPECT_EQ(board.read(s.counter, s.cpu), u8(counted + t.interrupts)) << "its interrupts";
        if (t.latch) {
            EXPECT_EQ(board.read(t.latch, s.cpu), 0x5a) << "the command";
        }
    }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The Simpsons' Z80 sees its ROM's banks at 8000-bfff, bank n at region offset 0x8000 + n x
// 0x4000; the machine reset points the window at 0x10000 (the ROM's second 32 KB, which follows
// on from the fixed 32 KB below it), until the program selects a bank.
TEST(TmntFamilyCommands, TheSimpsonsSoundBankStartsAt0x10000AtEachReset) {
    BoardRig board("simpsons");
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU2);
    rom[0x10000] = 0xa5;
    rom[0x8000] = 0x5a;
    EXPECT_EQ(board.read(0x8000, 1), 0xa5);
    board.write(0xfe00, 0, 1);
    EXPECT_EQ(board.read(0x8000, 1), 0x5a);
    request_machine_reset();
    board.run_frames(1);
    EXPECT_EQ(board.read(0x8000, 1), 0xa5);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// With the sound off nothing answers in the sound chip's registers: each board reads what its
// handler gives so that the game does not wait. Premier Soccer answers its commands 0xfe and
// 0xfc in latch 3 itself.
TEST(TmntFamilyCommands, WithTheSoundOffEachStatusReadsWhatItsHandlerGives) {
    struct Case {
        const char* game;
        u32 address;
        bool word;
        u16 value;
        std::vector<u16> commands = {};  // to 12100c first
    };
    const Case cases[] = {
        {"punkshot", 0x0a0040, true, 0x80},       {"punkshot", 0x0a0042, true, 0x80},
        {"lgtnfght", 0x0a0020, true, 0x80},       {"thndrx2", 0x400002, true, 0x80},
        {"blswhstl", 0x780600, true, 0x00},       {"blswhstl", 0x780602, true, 0xfe},
        {"tmnt2", 0x5c0600, true, 0x80},          {"tmnt2", 0x5c0602, true, 0x00},
        {"ssriders", 0x5c0602, true, 0x80},       {"glfgreat", 0x125000, true, 0x00},
        {"parodius", 0x3fcc, false, 0x80},        {"parodius", 0x3fcd, false, 0x00},
        {"rollerg", 0x0030, false, 0x00},         {"prmrsocr", 0x121014, true, 15, {0xfe}},
        {"prmrsocr", 0x121014, true, 16, {0xfc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game);
        const int sample_rate = std::exchange(Machine->audio_sample_rate, 0);
        for (const u16 command : c.commands) board.write<u16>(0x12100c, command);
        if (!c.commands.empty()) {
            Machine->audio_sample_rate = sample_rate;
            board.run_frames(1);  // where the latch takes it
            Machine->audio_sample_rate = 0;
        }
        const u16 read = c.word ? board.read<u16>(c.address) : board.read<u8>(c.address);
        Machine->audio_sample_rate = sample_rate;
        EXPECT_EQ(read, c.value);
    }
}

}  // namespace
}  // namespace vesk
