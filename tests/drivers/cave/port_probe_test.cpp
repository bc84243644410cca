// Every input port of the Cave, Kyugo, VIC Dual and Blockade boards, each holding a value of its
// own, read where the board's handler reads it: the address or port and the bits that are the
// port's, less those the handler puts something else in (the EEPROM's data, a latch, the beam).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "support/colors_changed.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

enum Bus { WORD, BYTE, PORT, AY_A, AY_B };

struct PortRead {
    const char* game;
    int cpu;
    Bus bus;
    u32 address;
    int port;
    u16 mask;  // the bits that are the port's
};

// clang-format off
const PortRead port_reads[] = {
    // Cave: IN0, and IN1 with the EEPROM's data at bit 11 (bit 7 on Guwange).
    {"dfeveron", 0, WORD, 0xb00000, 0, 0xffff}, {"dfeveron", 0, WORD, 0xb00002, 1, 0xf7ff},
    {"ddonpach", 0, WORD, 0xd00000, 0, 0xffff}, {"ddonpach", 0, WORD, 0xd00002, 1, 0xf7ff},
    {"donpachi", 0, WORD, 0xc00000, 0, 0xffff}, {"donpachi", 0, WORD, 0xc00002, 1, 0xf7ff},
    {"esprade",  0, WORD, 0xd00000, 0, 0xffff}, {"esprade",  0, WORD, 0xd00002, 1, 0xf7ff},
    {"uopoko",   0, WORD, 0x900000, 0, 0xffff}, {"uopoko",   0, WORD, 0x900002, 1, 0xf7ff},
    {"guwange",  0, WORD, 0xd00010, 0, 0xffff}, {"guwange",  0, WORD, 0xd00012, 1, 0xff7f},
    {"hotdogst", 0, WORD, 0xc80000, 0, 0xffff}, {"hotdogst", 0, WORD, 0xc80002, 1, 0xf7ff},
    {"mazinger", 0, WORD, 0x800000, 0, 0xffff}, {"mazinger", 0, WORD, 0x800002, 1, 0xf7ff},
    {"metmqstr", 0, WORD, 0xc80000, 0, 0xffff}, {"metmqstr", 0, WORD, 0xc80002, 1, 0xf7ff},
    {"sailormn", 0, WORD, 0x600000, 0, 0xffff}, {"sailormn", 0, WORD, 0x600002, 1, 0xf7ff},
    {"agallet",  0, WORD, 0x600000, 0, 0xffff}, {"agallet",  0, WORD, 0x600002, 1, 0xf7ff},
    {"pwrinst2", 0, WORD, 0x500000, 0, 0xffff}, {"pwrinst2", 0, WORD, 0x500002, 1, 0xffff},
    // Kyugo: IN0 and IN1 through the first AY-3-8910's ports, IN2-IN4 on the sub CPU's bus.
    {"gyrodine", 1, AY_A, 0x00, 0, 0xff}, {"gyrodine", 1, AY_B, 0x00, 1, 0xff},
    {"gyrodine", 1, BYTE, 0x8080, 2, 0xff}, {"gyrodine", 1, BYTE, 0x8040, 3, 0xff},
    {"gyrodine", 1, BYTE, 0x8000, 4, 0xff},
    {"sonofphx", 1, BYTE, 0xc080, 2, 0xff}, {"sonofphx", 1, BYTE, 0xc040, 3, 0xff},
    {"sonofphx", 1, BYTE, 0xc000, 4, 0xff},
    {"flashgal", 1, BYTE, 0xc080, 2, 0xff}, {"flashgal", 1, BYTE, 0xc000, 4, 0xff},
    {"airwolf",  1, AY_A, 0x80, 0, 0xff}, {"airwolf",  1, AY_B, 0x80, 1, 0xff},
    {"airwolf",  1, BYTE, 0xf400, 2, 0xff}, {"airwolf",  1, BYTE, 0xf401, 3, 0xff},
    {"airwolf",  1, BYTE, 0xf402, 4, 0xff},
    // VIC Dual: two, three or four ports; Depth Charge's IN1 has the beam's line bit 6 in bit 0.
    {"frogs",    0, PORT, 0x01, 0, 0xff}, {"frogs",    0, PORT, 0x08, 1, 0xff},
    {"depthch",  0, PORT, 0x01, 0, 0xff}, {"depthch",  0, PORT, 0x08, 1, 0xfe},
    {"sspaceat", 0, PORT, 0x01, 0, 0xff}, {"sspaceat", 0, PORT, 0x04, 1, 0xff},
    {"sspaceat", 0, PORT, 0x08, 2, 0xff},
    {"invinco",  0, PORT, 0x01, 0, 0xff}, {"invinco",  0, PORT, 0x04, 1, 0xff},
    {"invinco",  0, PORT, 0x08, 2, 0xff},
    {"samurai",  0, PORT, 0x00, 0, 0xff}, {"samurai",  0, PORT, 0x01, 1, 0xff},
    {"samurai",  0, PORT, 0x02, 2, 0xff}, {"samurai",  0, PORT, 0x03, 3, 0xff},
    {"pulsar",   0, PORT, 0x00, 0, 0xff}, {"pulsar",   0, PORT, 0x03, 3, 0xff},
    {"carnival", 0, PORT, 0x01, 1, 0xff}, {"carnival", 0, PORT, 0x02, 2, 0xff},
    {"safari",   0, PORT, 0x03, 0, 0xff}, {"safari",   0, PORT, 0x08, 1, 0xff},
    // Blockade: IN0's low seven bits with the coin latch in bit 7, IN1, IN2.
    {"blockade", 0, PORT, 0x01, 0, 0x7f}, {"blockade", 0, PORT, 0x02, 1, 0xff},
    {"blockade", 0, PORT, 0x04, 2, 0xff},
    {"hustle",   0, PORT, 0x01, 0, 0x7f}, {"hustle",   0, PORT, 0x02, 1, 0xff},
    {"hustle",   0, PORT, 0x04, 2, 0xff},
};
// clang-format on

u16 read_at(BoardRig& board, const PortRead& row) {
    switch (row.bus) {
    case WORD: return board.read<u16>(row.address, row.cpu);
    case BYTE: return board.read<u8>(row.address, row.cpu);
    case PORT: return board.in(row.address, row.cpu);
    case AY_A:
    case AY_B:  // the chip's register select port, and its read port two on
        board.out(row.address, row.bus == AY_A ? 14 : 15, row.cpu);
        return board.in(row.address + 2, row.cpu);
    }
    return 0;
}

TEST(PortProbe, EveryPortReadsWhereItsHandlerReadsIt) {
    std::string game;
    std::unique_ptr<BoardRig> board;
    std::vector<u16> ports;
    for (const PortRead& row : port_reads) {
        if (game != row.game) {
            game = row.game;
            board.reset();
            board = std::make_unique<BoardRig>(row.game);
            for (int cpu = 0; cpu < cpu_count; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
            }
            ports = ports_of_their_own(5);
        }
        EXPECT_EQ(read_at(*board, row) & row.mask, ports[size_t(row.port)] & row.mask)
            << row.game << " at " << std::hex << row.address << " port " << row.port;
    }
}

// The interrupt causes, read active low as they were before the read cleared one: form A bit 0
// the vertical blank (cleared by word 2), bit 1 the third cause (cleared by word 3); form B 7 less
// the blank, cleared by word 0; form C as A, its words past 3 reading 0; form D as A with bit 2 of
// word 0 set outside the blank.
TEST(CaveIrqCauses, EachFormReadsAndClearsItsCauses) {
    struct Read {
        u32 word;
        u16 value;
    };
    struct Case {
        const char* game;
        u32 causes;
        std::vector<Read> after_blank;
    };
    // clang-format off
    const Case cases[] = {
        {"dfeveron", 0x800000, {{0, 2}, {1, 2}, {2, 2}, {0, 3}}},
        {"mazinger", 0x300000, {{0, 0}, {3, 0}, {0, 2}, {2, 2}, {0, 3}}},
        {"ddonpach", 0x800000, {{1, 6}, {0, 6}, {0, 7}}},
        {"donpachi", 0x900000, {{4, 0}, {0, 2}, {2, 2}, {0, 3}}},
        {"sailormn", 0xb80000, {{1, 2}, {2, 2}, {1, 3}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);  // its empty program reads no cause
        board.run_frames(1);
        for (const Read& read : c.after_blank) {
            EXPECT_EQ(board.read<u16>(c.causes + 2 * read.word), read.value)
                << "word " << read.word;
        }
    }
}

// Each form of the EEPROM write drives the 93C46's data, select and clock lines from its own bits
// (the select asserted while its bit is clear, Hotdog Storm's clock inverted, Guwange's on the low
// byte), and the chip's data comes back in its bit of the input word: a read of word 0 through
// them gives the first two bytes of the game's factory image.
TEST(CaveEeprom, EachFormReadsTheFactoryImageThroughItsLines) {
    struct Case {
        const char* game;
        u32 write, read;
        int data, select, clock;
        bool inverted;
        int out;  // the data's bit in the word read
        u16 word0;
    };
    // clang-format off
    const Case cases[] = {
        {"dfeveron", 0xc00000, 0xb00002, 11, 9, 10, false, 11, 0x000c},
        {"mazinger", 0x900000, 0x800002, 11, 9, 10, false, 11, 0xedff},
        {"sailormn", 0x700000, 0x600002, 11, 9, 10, false, 11, 0xa500},
        {"hotdogst", 0xd00000, 0xc80002, 11, 9, 10, true,  11, 0xf3fe},
        {"guwange",  0xd00010, 0xd00012,  7, 5,  6, false,  7, 0x000c},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        const auto lines = [&](bool data, bool selected, bool clock) {
            const bool clock_bit = clock != c.inverted;
            board.write<u16>(c.write, u16(0xc000 | data << c.data | !selected << c.select |
                                          clock_bit << c.clock));
        };
        const auto send = [&](bool data) {
            lines(data, true, false);
            lines(data, true, true);
        };
        lines(false, false, false);
        for (const char digit : std::string_view("110000000")) send(digit == '1');
        u16 word = 0;
        for (int i = 0; i < 16; ++i) {
            send(false);
            word = u16(word << 1 | ((board.read<u16>(c.read) >> c.out) & 1));
        }
        EXPECT_EQ(word, c.word0);
    }
}

// Each 16 KB page of the Z80's program holds its own number.
void numbered_z80_pages(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_CPU2) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8(i / 0x4000);
}

// Page p of the bank register lies at p * 0x4000 for p below 2 and at (p + 2) * 0x4000 above
// (Power Instinct 2: (p + 1) * 0x4000 above 2), within the register's bits; a loaded state brings
// the saved page back.
TEST(CaveZ80Banks, EachRegisterPutsItsPageInTheWindow) {
    struct Case {
        const char* game;
        u32 port, window;
        u8 data;
        u8 page;
    };
    // clang-format off
    const Case cases[] = {
        {"hotdogst", 0x00, 0x4000, 1, 1},  {"hotdogst", 0x00, 0x4000, 5, 7},
        {"hotdogst", 0x00, 0x4000, 0x1d, 15},
        {"mazinger", 0x00, 0x4000, 0x0b, 5},
        {"metmqstr", 0x00, 0x4000, 0x0d, 15},
        {"sailormn", 0x00, 0x4000, 0x23, 5},
        {"pwrinst2", 0x80, 0x8000, 2, 2},  {"pwrinst2", 0x80, 0x8000, 3, 4},
        {"pwrinst2", 0x80, 0x8000, 0x0e, 7},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << int(c.data));
        BoardRig board(c.game, numbered_z80_pages);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        board.out(c.port, c.data, 1);
        EXPECT_EQ(board.read(c.window, 1), c.page);
        const std::vector<u8> image = state_image_save();
        board.out(c.port, 0, 1);
        ASSERT_TRUE(state_image_load(image));
        EXPECT_EQ(board.read(c.window, 1), c.page) << "after a load";
    }
}

// Every byte of the sample ROMs its own.
void distinct_samples(const RomFile& file, std::span<u8> bytes) {
    patterned_rom(file, bytes);
    if (file.region->region != REGION_TYPE_SOUND1 && file.region->region != REGION_TYPE_SOUND2)
        return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = u8((i * 0x9e3779b1u) >> 13 ^ i >> 8);
}

// What a bank write copies into an OKI's window: by halves from the nibbles (Hotdog Storm and
// Mazinger 3 banks a nibble, Metamoqester 7, Sailor Moon 15), or by slots of 64 KB with each
// slot's 256 bytes of the phrase table (Power Instinct 2's slot 0 leaving its first 1 KB but for
// its own 256 bytes; DonPachi's table moving only on its second chip; register r at word r).
TEST(CaveSampleBanks, EachWriteCopiesWhereTheBoardSays) {
    struct Copy {
        u32 to, from, length;
    };
    struct Case {
        const char* game;
        int cpu;
        u32 address;
        bool port;
        u8 data;
        int region;
        std::vector<Copy> copies;
    };
    // clang-format off
    const Case cases[] = {
        {"hotdogst", 1, 0x70, true, 0x21, REGION_TYPE_SOUND1,
         {{0, 0x40000 + 1 * 0x20000, 0x20000}, {0x20000, 0x40000 + 2 * 0x20000, 0x20000}}},
        {"mazinger", 1, 0x74, true, 0x12, REGION_TYPE_SOUND1,
         {{0, 0x40000 + 2 * 0x20000, 0x20000}, {0x20000, 0x40000 + 1 * 0x20000, 0x20000}}},
        {"metmqstr", 1, 0x90, true, 0x5e, REGION_TYPE_SOUND2,
         {{0, 0x40000 + 6 * 0x20000, 0x20000}, {0x20000, 0x40000 + 5 * 0x20000, 0x20000}}},
        {"sailormn", 1, 0xc0, true, 0xe3, REGION_TYPE_SOUND2,
         {{0, 0x40000 + 3 * 0x20000, 0x20000}, {0x20000, 0x40000 + 14 * 0x20000, 0x20000}}},
        {"pwrinst2", 1, 0x12, true, 0x03, REGION_TYPE_SOUND1,
         {{0x20000, 0x40000 + 0x30000, 0x10000}}},
        {"pwrinst2", 1, 0x10, true, 0x05, REGION_TYPE_SOUND1,
         {{0x400, 0x40400 + 0x50000, 0xfc00}, {0, 0x40000 + 0x50000, 0x100}}},
        {"pwrinst2", 1, 0x17, true, 0x02, REGION_TYPE_SOUND2,
         {{0x30000, 0x40000 + 0x20000, 0x10000}, {0x300, 0x40000 + 0x20000 + 0x300, 0x100}}},
        {"donpachi", 0, 0xb00022, false, 0x03, REGION_TYPE_SOUND1,
         {{0x10000, 0x40000 + 0x30000, 0x10000}}},
        {"donpachi", 0, 0xb0002c, false, 0x02, REGION_TYPE_SOUND2,
         {{0x20000, 0x40000 + 0x20000, 0x10000}, {0x200, 0x40000 + 0x20000 + 0x200, 0x100}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << std::hex << c.address);
        BoardRig board(c.game, distinct_samples);
        for (int cpu = 0; cpu < cpu_count; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        }
        if (c.port) {
            board.out(c.address, c.data, c.cpu);
        } else {
            board.write<u16>(c.address, c.data, c.cpu);
        }
        const std::span<const u8> samples = region_bytes(c.region);
        for (const Copy& copy : c.copies) {
            EXPECT_TRUE(std::equal(samples.begin() + copy.to,
                                   samples.begin() + copy.to + copy.length,
                                   samples.begin() + copy.from))
                << "to " << copy.to;
        }
    }
}

// DonPachi's second chip takes each slot's 256 bytes of the phrase table with the slot's bank:
// slot 0 filled after slot 2 leaves slot 2's part of the table as slot 2's bank had it.
TEST(CaveSampleBanks, DonPachisSecondChipKeepsEachSlotsPartOfTheTable) {
    BoardRig board("donpachi", distinct_samples);
    for (int cpu = 0; cpu < cpu_count; ++cpu)
        cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
    board.write<u16>(0xb0002c, 0x02);  // chip 1, slot 2: bank 2
    board.write<u16>(0xb00028, 0x05);  // chip 1, slot 0: bank 5
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND2);
    for (const auto& [to, from, length] : {std::tuple{0x000u, 0x40000u + 0x50000, 0x100u},
                                           {0x200u, 0x40000u + 0x20000 + 0x200, 0x100u},
                                           {0x400u, 0x40000u + 0x50000 + 0x400, 0xfc00u},
                                           {0x20000u, 0x40000u + 0x20000, 0x10000u}}) {
        EXPECT_TRUE(
            std::equal(samples.begin() + to, samples.begin() + to + length, samples.begin() + from))
            << std::hex << "at " << to;
    }
}

// The 68000's sound command on each Z80 board: a 16-bit latch written under the byte lanes, read by
// the Z80 as its low and its high byte at the board's two ports (Power Instinct 2's high byte
// first, Mazinger's low byte only); the replies Sailor Moon's Z80 writes at port 0x10, read by the
// 68000 oldest first and as 0xff once none is held, with the flags reading 2 only then.
TEST(CaveSoundLink, EachBoardsCommandAndRepliesAtTheirPorts) {
    constexpr int z80 = 1;
    const struct {
        const char* game;
        u32 command;
        int low_port, high_port;  // -1: none
    } boards[] = {
        {"hotdogst", 0xa8006e, 0x30, 0x40}, {"mazinger", 0x30006e, 0x30, -1},
        {"metmqstr", 0xa8006e, 0x30, 0x40}, {"pwrinst2", 0xe00000, 0x70, 0x60},
        {"sailormn", 0xb8006e, 0x30, 0x40},
    };
    for (const auto& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const auto expect_latch = [&](u16 value) {
            board.run_frames(1);
            EXPECT_EQ(board.in(u32(b.low_port), z80), value & 0xff);
            if (b.high_port >= 0) {
                EXPECT_EQ(board.in(u32(b.high_port), z80), value >> 8);
            }
        };
        board.write<u16>(b.command, 0x1234);
        expect_latch(0x1234);
        board.write(b.command, 0xab);  // the high byte alone
        expect_latch(0xab34);
        board.write(b.command + 1, 0xcd);  // the low byte alone
        expect_latch(0xabcd);
    }

    BoardRig board("sailormn");
    EXPECT_EQ(board.read<u16>(0xb8006c), 2);
    board.out(0x10, 0x11, z80);
    board.out(0x10, 0x22, z80);
    EXPECT_EQ(board.read<u16>(0xb8006c), 0);
    EXPECT_EQ(board.read<u16>(0xb8006e), 0x11);
    EXPECT_EQ(board.read<u16>(0xb8006e), 0x22);
    EXPECT_EQ(board.read<u16>(0xb8006c), 2);
    EXPECT_EQ(board.read<u16>(0xb8006e), 0xff);
}

// The plain RAM rows of the Cave maps at their first and last words: each keeps a value of its own,
// and a write to the word past (or before) it changes neither: Sailor Moon's work RAM, its single
// words and its RAM beside the palette; Dangun Feveron's RAM after its palette, of which only
// 0x710c00-0x710fff takes writes, the rest reading what it holds; every board's work RAM and its
// two sprite RAM blocks, and Metamoqester's RAM after each layer's VRAM.
TEST(CaveRam, EachRamRowFromItsFirstWordToItsLast) {
    const struct {
        const char* game;
        u32 first, last;
        std::initializer_list<u32> outside;  // words that are not this RAM
        bool writable = true;
    } rows[] = {
        {"sailormn", 0x100000, 0x10fffe, {0x110002}},
        {"sailormn", 0x110000, 0x110000, {0x110002}},
        {"sailormn", 0x400000, 0x407ffe, {}},
        {"sailormn", 0x40c000, 0x40fffe, {0x410002}},
        {"sailormn", 0x410000, 0x410000, {0x410002}},
        {"sailormn", 0x510000, 0x510000, {0x510002, 0x50fffe}},
        {"sailormn", 0x908000, 0x908000, {0x908002}},
        {"dfeveron", 0x710c00, 0x710ffe, {0x711000}},
        {"dfeveron", 0x710000, 0x710bfe, {}, false},
        // Every board's work RAM, and its sprite RAM with the second block after it.
        {"dfeveron", 0x100000, 0x10fffe, {0x110000}},
        {"dfeveron", 0x400000, 0x40fffe, {0x410000, 0x3ffffe}},
        {"ddonpach", 0x100000, 0x10fffe, {0x110000}},
        {"ddonpach", 0x400000, 0x40fffe, {0x410000, 0x3ffffe}},
        {"donpachi", 0x100000, 0x10fffe, {0x110000}},
        {"donpachi", 0x500000, 0x50fffe, {0x510000, 0x4ffffe}},
        {"esprade", 0x100000, 0x10fffe, {0x110000}},
        {"esprade", 0x400000, 0x40fffe, {0x410000, 0x3ffffe}},
        {"guwange", 0x200000, 0x20fffe, {0x210000, 0x1ffffe}},
        {"guwange", 0x400000, 0x40fffe, {0x410000, 0x3ffffe}},
        {"hotdogst", 0x300000, 0x30fffe, {0x310000, 0x2ffffe}},
        {"hotdogst", 0xf00000, 0xf0fffe, {0xf10000, 0xeffffe}},
        {"mazinger", 0x100000, 0x10fffe, {0x110000}},
        {"mazinger", 0x200000, 0x20fffe, {0x210000, 0x1ffffe}},
        {"metmqstr", 0xf00000, 0xf0fffe, {0xf10000, 0xeffffe}},
        {"pwrinst2", 0x400000, 0x40fffe, {0x410000, 0x3ffffe}},
        {"pwrinst2", 0xa00000, 0xa1fffe, {0xa20000, 0x9ffffe}},
        {"uopoko", 0x100000, 0x10fffe, {0x110000}},
        {"uopoko", 0x400000, 0x40fffe, {0x410000, 0x3ffffe}},
        // Metamoqester's RAM after each layer's 0x8000 bytes of VRAM.
        {"metmqstr", 0x988000, 0x98fffe, {0x990000}},
        {"metmqstr", 0x908000, 0x90fffe, {0x910000}},
        {"metmqstr", 0x888000, 0x88fffe, {0x890000}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.game << " 0x" << std::hex << r.first);
        BoardRig board(r.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const u16 first = board.read<u16>(r.first), last = board.read<u16>(r.last);
        board.write<u16>(r.first, 0x1357);
        if (r.last != r.first) board.write<u16>(r.last, 0x2468);
        for (const u32 outside : r.outside) board.write<u16>(outside, 0x7777);
        EXPECT_EQ(board.read<u16>(r.first), r.writable ? 0x1357 : first);
        if (r.last != r.first) {
            EXPECT_EQ(board.read<u16>(r.last), r.writable ? 0x2468 : last);
        }
    }
}

// Each Cave board's palette window, one colour a word: the first word writes colour 0, the last the
// window's last colour, and the words just before and past the window write none.
TEST(CavePalette, EachWindowFromItsFirstColourToItsLast) {
    const struct {
        const char* game;
        u32 first, last;  // the window's first and last byte
    } windows[] = {
        {"dfeveron", 0x708000, 0x708fff}, {"ddonpach", 0xc00000, 0xc0ffff},
        {"donpachi", 0xa08000, 0xa08fff}, {"esprade", 0xc00000, 0xc0ffff},
        {"guwange", 0xc00000, 0xc0ffff},  {"hotdogst", 0x408000, 0x408fff},
        {"mazinger", 0xc08000, 0xc0ffff}, {"metmqstr", 0x408000, 0x408fff},
        {"pwrinst2", 0xf00000, 0xf04fff}, {"sailormn", 0x408000, 0x40bfff},
        {"uopoko", 0x800000, 0x80ffff},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.game);
        BoardRig board(w.game);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_DISABLE);
        const u32 last_color = (w.last + 1 - w.first) / 2 - 1;
        // Black, then white: whatever the colour held before, the second write changes it.
        const auto write = [&](u32 address) {
            board.write<u16>(address, 0x0000);
            return colors_changed_by([&] { board.write<u16>(address, 0x7fff); });
        };
        EXPECT_EQ(write(w.first), (std::set<u32>{0}));
        EXPECT_EQ(write(w.last - 1), (std::set<u32>{last_color}));
        EXPECT_EQ(write(w.first - 2), (std::set<u32>{}));
        EXPECT_EQ(write(w.last + 1), (std::set<u32>{}));
    }
}

}  // namespace
}  // namespace vesk
