// Windows and latches of the Atari Games boards that choose their memory by offset bits:
// Cyberball's two palette banks, seen by its main and its extra 68000, and its 6502's sound ROM
// window; BeatHead's video RAM latch with the copies and bulk fills that read it. Each case at its
// first and last address, with the memory behind it holding a value of its own; and Hard Drivin's
// windows into its signal processor, its main board's latches, DUART and ROM window; and the
// EEPROM, RAM and register windows of the boards from Toobin' to Relief Pitcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/cpu_interface.h"
#include "core/machine.h"
#include "core/machine_description.h"
#include "core/regions.h"
#include "core/scheduler.h"
#include "core/state_image.h"
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_pf.h"
#include "drivers/atari/atarigen.h"
#include "support/board_rig.h"
#include "support/state_entries.h"
#include "video/palette.h"

namespace vesk {
namespace {

// --- Cyberball ----------------------------------------------------------------------------------

// A word w gives red ((w >> 9) AND 0x3e), green ((w >> 4) AND 0x3e) and blue ((w << 1) AND 0x3e),
// each OR bit 15, widened as (g << 2) OR (g >> 4): 0x7c00 red 251, 0x83e0 green 255 over 4s,
// 0x001f blue 251. The left screen's 2048 colours at 0xfec000, the right screen's from 2048 at
// 0xfe8000.
TEST(AtariWindowsProbe, CyberballsPaletteBanksTakeTheirOwnColours) {
    struct Write {
        u32 address;
        u16 word;
        u32 pen;
        Rgb rgb;
    };
    const Write writes[] = {
        {0xfec000, 0x7c00, 0, {251, 0, 0}},
        {0xfecffe, 0x83e0, 2047, {4, 255, 4}},
        {0xfe8000, 0x001f, 2048, {0, 0, 251}},
        {0xfe8ffe, 0x83e0, 4095, {4, 255, 4}},
    };
    for (const int cpu : {0, 2}) {
        SCOPED_TRACE(cpu == 0 ? "the main 68000" : "the extra 68000");
        BoardRig board("cyberbal");
        for (const Write& w : writes) board.write<u16>(w.address, w.word, cpu);
        for (const Write& w : writes) {
            EXPECT_EQ(palette_get_color(w.pen), w.rgb) << std::hex << w.address;
            EXPECT_EQ(board.read<u16>(w.address, cpu), w.word) << std::hex << w.address;
            EXPECT_EQ(board.read<u16>(w.address, 2 - cpu), w.word) << std::hex << w.address;
        }
    }
}

// The 6502's window at 0x3000-0x3fff shows 4 KB of its region from 0x10000, the one that bits 6-7
// of 0x2806 choose; every byte of the region holds a value of its own.
TEST(AtariWindowsProbe, CyberballsSoundWindowShowsThePageItsBitsChoose) {
    const auto numbered = [](u32 offset) { return u8((offset * 2654435761u) >> 24); };
    constexpr int sound_cpu = 1;
    for (const u8 value : {0x09, 0x49, 0x89, 0xc9}) {
        SCOPED_TRACE(value);
        BoardRig board("cyberbal");
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU2);
        for (u32 i = 0; i < region.size(); ++i) region[i] = numbered(i);
        board.write(0x2806, value, sound_cpu);
        const u32 page = 0x10000 + u32(value >> 6) * 0x1000;
        EXPECT_EQ(board.read(0x3000, sound_cpu), numbered(page));
        EXPECT_EQ(board.read(0x3fff, sound_cpu), numbered(page + 0xfff));
    }
}

// --- Bad Lands ----------------------------------------------------------------------------------

// The 6502's I/O at 0x2800-0x2bff decodes offset AND 0x206: 0x204 (from 0x2a04 to 0x2bfd, its
// last mirror) puts the 4 KB page 0x10000 + ((data >> 6) AND 3) x 0x1000 in the window at
// 0x3000-0x3fff; 0x206, 0x200 and 0x004 leave the window as it was. Each board first shows
// `before` (the page a write at 0x2a04 of that value gives, page 0 after a reset).
TEST(AtariWindowsProbe, BadLandsSoundBankFollowsItsAddressAndDataBits) {
    const auto numbered = [](u32 offset) { return u8((offset * 2654435761u) >> 24); };
    constexpr int sound_cpu = 1;
    struct Row {
        const char* what;
        u8 before;
        u32 address;
        u8 data;
        u32 page;
    } const rows[] = {
        {"the case's first address", 0x00, 0x2a04, 0x40, 1},
        {"its next mirror", 0x00, 0x2a05, 0x80, 2},
        {"its last mirror", 0x00, 0x2bfd, 0xc0, 3},
        {"bits 0-5 do not choose", 0xc0, 0x2a04, 0x3f, 0},
        {"the first address past it (0x206)", 0x40, 0x2a06, 0xc0, 1},
        {"the address before it (0x200)", 0x40, 0x2a00, 0xc0, 1},
        {"offset 0x004", 0x40, 0x2804, 0xc0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("badlands");
        const std::span<u8> region = region_bytes(REGION_TYPE_CPU2);
        for (u32 i = 0; i < region.size(); ++i) region[i] = numbered(i);
        board.write(0x2a04, row.before, sound_cpu);
        board.write(row.address, row.data, sound_cpu);
        const u32 page = 0x10000 + row.page * 0x1000;
        EXPECT_EQ(board.read(0x3000, sound_cpu), numbered(page));
        EXPECT_EQ(board.read(0x3fff, sound_cpu), numbered(page + 0xfff));
    }
}

// --- BeatHead -----------------------------------------------------------------------------------

constexpr u32 vram = 0x8f980000, latch = 0x8f380000, copy = 0x9e280000, bulk = 0x8fb80000,
              fill = 0x8fff8000;

u32 dword_value(u32 i) { return 0x5a000000u ^ (i * 0x9e3779b9u); }

// A write to latch dword o sets the latch to (o AND 0x1ffff) x 4; one to copy dword o copies the
// 256 dwords from the latch to (o AND 0x1ffff) on. The first and last dword of each window.
TEST(AtariWindowsProbe, BeatHeadsLatchPointsTheCopyAtItsDword) {
    struct Row {
        const char* what;
        u32 latch_dword, copy_dword;
        u32 from, to;  // the video RAM dwords the copy reads and writes
    };
    const Row rows[] = {
        {"the latch's first dword", 0x00000, 0x00400, 0x00000, 0x00400},
        {"the latch's last 256 dwords", 0x1ff00, 0x01000, 0x1ff00, 0x01000},
        {"the copy's first dword", 0x02000, 0x00000, 0x02000, 0x00000},
        {"the copy's last 256 dwords", 0x02000, 0x1ff00, 0x02000, 0x1ff00},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("beathead");
        for (u32 i = 0; i < 256; ++i) board.write<u32>(vram + 4 * (row.from + i), dword_value(i));
        const u32 after = row.to + 256 < 0x20000 ? board.read<u32>(vram + 4 * (row.to + 256)) : 0;
        board.write<u32>(latch + 4 * row.latch_dword, 0);
        board.write<u32>(copy + 4 * row.copy_dword, 0);
        EXPECT_EQ(board.read<u32>(vram + 4 * row.to), dword_value(0));
        EXPECT_EQ(board.read<u32>(vram + 4 * (row.to + 255)), dword_value(255));
        if (row.to + 256 < 0x20000) {
            EXPECT_EQ(board.read<u32>(vram + 4 * (row.to + 256)), after) << "past the copy";
        }
    }
}

// A bulk write whose data sets every nibble 0x0f0f0f0f fills the four dwords of its group with
// the fill value; any other leaves them.
TEST(AtariWindowsProbe, BeatHeadsBulkWriteFillsItsFourDwords) {
    for (const u32 data : {0x0f0f0f0fu, 0x0f0f0f0eu}) {
        BoardRig board("beathead");
        for (u32 i = 0; i < 8; ++i) board.write<u32>(vram + 4 * (0x1234 + i), dword_value(i));
        board.write<u32>(fill, 0x13579bdf);
        board.write<u32>(bulk + 4 * (0x1234 + 6), data);  // the group of 0x1238-0x123b
        for (u32 i = 0; i < 8; ++i) {
            const bool filled = data == 0x0f0f0f0f && i >= 4;
            EXPECT_EQ(board.read<u32>(vram + 4 * (0x1234 + i)),
                      filled ? 0x13579bdfu : dword_value(i))
                << std::hex << data << ", dword " << i;
        }
    }
}

// The interrupt control's eight dwords: offset AND 3 = 0 (0x41000100, 0x41000110) clears the
// states and keeps the enables; 1-3 set enable k - 1 to bit 2 of the offset (0x41000104-0x4100010c
// clear, 0x41000114-0x4100011c set). 0x41000100 reads enable 0 OR enable 1 << 1 OR enable 2 << 2.
TEST(AtariWindowsProbe, BeatHeadsInterruptControlSetsTheEnableItsDwordNames) {
    struct Row {
        bool all_first;  // every enable set before the write
        u32 address;
        u32 enables;  // read back
    } const rows[] = {
        {false, 0x41000114, 1}, {false, 0x41000118, 2}, {false, 0x4100011c, 4},
        {true, 0x41000104, 6},  {true, 0x41000108, 5},  {true, 0x4100010c, 3},
        {true, 0x41000100, 7},  {true, 0x41000110, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.address);
        BoardRig board("beathead");
        EXPECT_EQ(board.read<u32>(0x41000100) & 7, 0u) << "after the reset";
        if (row.all_first) {
            for (const u32 a : {0x41000114u, 0x41000118u, 0x4100011cu}) board.write<u32>(a, 0);
        }
        board.write<u32>(row.address, 0);
        EXPECT_EQ(board.read<u32>(0x41000100) & 7, row.enables);
    }
}

// The HSYNC RAM: dword 0 the address, dword 1 the byte at it; the first and last byte each keep a
// value of its own, and an address past the 2048 bytes reaches the byte its eleven lines name.
TEST(AtariWindowsProbe, BeatHeadsHsyncRamKeepsEachByteAtItsAddress) {
    BoardRig board("beathead");
    const auto put = [&](u32 address, u32 value) {
        board.write<u32>(0x43000000, address);
        board.write<u32>(0x43000004, value);
    };
    const auto get = [&](u32 address) {
        board.write<u32>(0x43000000, address);
        return board.read<u32>(0x43000004) & 0xff;
    };
    put(0x000, 0x5a);
    put(0x7ff, 0xa5);
    put(0x001, 0x3c);
    EXPECT_EQ(get(0x000), 0x5au);
    EXPECT_EQ(get(0x7ff), 0xa5u);
    EXPECT_EQ(get(0x001), 0x3cu);
    EXPECT_EQ(get(0x800), 0x5au) << "past the end";
    EXPECT_EQ(board.read<u32>(0x43000000), 0u) << "the address dword reads 0";
}

// --- Hard Drivin'
// ---------------------------------------------------------------------------------

int signal_processor() {
    const auto& cpus = Machine->mdesc->cpus;
    for (size_t i = 0; i < cpus.size(); ++i) {
        if (cpus[i].tag == "adsp") return int(i);
    }
    return -1;
}

// The 68010's window at 0x800000 reaches the signal processor's program cells, which the
// processor's own bus shows at 0x10000 + 4 x cell (bits 0-15) and + 2 (bits 16-23). On the ADSP
// board word n is cell n >> 1, even n its top 8 bits and odd n its low 16; on the DS III board
// cell n AND 0x1fff, bit 13 clear its top bits and set its low ones. The data window at 0x808000
// reaches data word n, at 2 x n on the processor's bus. First and last cell and word, each half
// written with a value of its own.
TEST(AtariWindowsProbe, HardDrivinsWindowsReachTheSignalProcessorsCellsAndWords) {
    struct Write {
        u32 word;  // n
        u16 data;
        u32 cell;
        bool high;
    };
    const struct Board {
        const char* game;
        std::vector<Write> program;
    } boards[] = {
        {"harddriv",
         {{0x0000, 0x0012, 0x0000, true},
          {0x0001, 0x3456, 0x0000, false},
          {0x3ffe, 0x0078, 0x1fff, true},
          {0x3fff, 0x9abc, 0x1fff, false}}},
        {"steeltal",
         {{0x0000, 0x0012, 0x0000, true},
          {0x2000, 0x3456, 0x0000, false},
          {0x1fff, 0x0078, 0x1fff, true},
          {0x3fff, 0x9abc, 0x1fff, false}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const int dsp = signal_processor();
        for (const Write& w : b.program) board.write<u16>(0x800000 + 2 * w.word, w.data);
        for (const Write& w : b.program) {
            EXPECT_EQ(board.read<u16>(0x10000 + 4 * w.cell + (w.high ? 2 : 0), dsp), w.data)
                << std::hex << w.word;
            EXPECT_EQ(board.read<u16>(0x800000 + 2 * w.word), w.data) << std::hex << w.word;
        }
        for (const u32 word : {0x0000u, 0x1ffeu}) {
            board.write<u16>(0x808000 + 2 * word, u16(0xa5a5 ^ word));
            EXPECT_EQ(board.read<u16>(2 * word, dsp), u16(0xa5a5 ^ word)) << std::hex << word;
        }
    }
}

// The buffer window at 0x810000 shows buffer bank (latch 3) x 0x2000 + n: its first and last
// word in each bank keep their own values.
TEST(AtariWindowsProbe, HardDrivinsBufferWindowShowsTheBankLatch3Picks) {
    BoardRig board("harddriv");
    constexpr u32 buffer = 0x810000, latch3 = 0x818000 + 2 * 3;
    const auto bank = [&](int b) {
        board.write<u16>(latch3 + (b ? 16 : 0), 0);
        board.run_frames(1);
    };
    for (const int b : {0, 1}) {
        bank(b);
        board.write<u16>(buffer, u16(0x1000 + b));
        board.write<u16>(buffer + 2 * 0x1fff, u16(0x2000 + b));
    }
    for (const int b : {0, 1}) {
        bank(b);
        EXPECT_EQ(board.read<u16>(buffer), 0x1000 + b) << b;
        EXPECT_EQ(board.read<u16>(buffer + 2 * 0x1fff), 0x2000 + b) << b;
    }
}

// The GSP's mask window at 0x400000: word n of the cockpit board (Hard Drivin') colours the 16
// video RAM bytes from 16 n whose bits of the mask are set; of the multisync boards (the compact
// Hard Drivin', S.T.U.N. Runner) the 8 bytes from 8 n whose bit pairs 2k, 2k + 1 are not both 0.
// The window's first and last words; the colour is control-low word 0's low byte.
TEST(AtariWindowsProbe, HardDrivinsMaskWindowColoursTheBytesOfItsWord) {
    struct Row {
        const char* game;
        u32 word;
        u16 mask;
        u32 first, count;  // the bytes the word covers
        std::vector<u32> coloured;
    };
    const Row rows[] = {
        {"harddriv", 0x0000, 0x8002, 0x00000, 16, {1, 15}},
        {"harddriv", 0x7fff, 0x4001, 0x7fff0, 16, {0, 14}},
        {"harddrvc", 0x0000, 0x8004, 0x00000, 8, {1, 7}},
        {"stunrun", 0x7fff, 0x0c01, 0x3fff8, 8, {0, 5}},
    };
    constexpr int gsp = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.game) + ", word " + std::to_string(row.word));
        BoardRig board(row.game);
        board.write<u16>(0x1e800000, 0x0055, gsp);
        const u32 from = row.first == 0 ? 0 : row.first - 1;
        for (u32 at = from; at <= row.first + row.count - 1; ++at) {
            board.write<u8>(0x1ff00000 + at, 0x11, gsp);
        }
        board.write<u16>(0x400000 + 2 * row.word, row.mask, gsp);
        for (u32 k = 0; k < row.count; ++k) {
            const bool coloured = std::ranges::count(row.coloured, k) != 0;
            EXPECT_EQ(board.read<u8>(0x1ff00000 + row.first + k, gsp), coloured ? 0x55 : 0x11) << k;
        }
        if (row.first > 0) {
            EXPECT_EQ(board.read<u8>(0x1ff00000 + row.first - 1, gsp), 0x11) << "the byte before";
        }
    }
}

// The 68010's host windows into the TMS34010s: word offset n reaches host register
// ((n >> 1) XOR 1) AND 3, so words 0-1 are the address's high half, 2-3 its low half, 4-5 the
// control and 6-7 the data port, over and over through the window. An address and a word written
// through the window's first registers, and through its last, land in the GSP's memory at that
// bit address (video RAM byte 0x1ff00000 is bit address 0xff800000). Without an MSP its window
// reads 0xffff (S.T.U.N. Runner).
TEST(AtariWindowsProbe, HardDrivinsHostWindowsReachTheGraphicsProcessors) {
    struct Row {
        const char* what;
        u32 first;  // the word of the window's address-high register used
        u16 low;    // the address's low half
        u16 data;
        u32 byte;  // the GSP's byte it lands at
    };
    const Row rows[] = {{"the window's first registers", 0x0000, 0x0000, 0x1234, 0x1ff00000},
                        {"the window's last registers", 0x1ff8, 0x0010, 0x5678, 0x1ff00002}};
    constexpr int gsp = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("harddriv");
        const u32 at = 0xc00000 + 2 * row.first;
        board.write<u16>(at, 0xff80);         // address high
        board.write<u16>(at + 4, row.low);    // address low
        board.write<u16>(at + 12, row.data);  // data
        EXPECT_EQ(board.read<u16>(row.byte, gsp), row.data);
    }
    BoardRig no_msp("stunrun");
    EXPECT_EQ(no_msp.read<u16>(0xc04000), 0xffff) << "no MSP";
    EXPECT_EQ(no_msp.read<u16>(0xc07ffe), 0xffff) << "no MSP";
}

// The main board's latches: a write-0 latch's number is the word offset's bits 0-2 and its value
// bit 3, whatever the offset's higher bits; the EEPROM takes a write only while latch 4 is 0 and
// latch 5 is 1. 0x608000, the first word past the latches, sets none of them.
TEST(AtariWindowsProbe, HardDrivinsWriteZeroLatchesTakeTheirNumberAndValueFromTheOffset) {
    constexpr u32 eeprom = 0xff4000;
    struct Row {
        const char* what;
        u32 latch4_at, latch5_at;  // where latches 4 and 5 are written, in that order
        bool written;
    };
    const Row rows[] = {
        {"the first words: 4 = 0, 5 = 1", 0x604000 + 2 * 4, 0x604000 + 2 * 13, true},
        {"the last words: 4 = 0, 5 = 1", 0x604000 + 2 * 0x1ff4, 0x604000 + 2 * 0x1ffd, true},
        {"latch 4 = 1 (bit 3 of the offset)", 0x604000 + 2 * 12, 0x604000 + 2 * 13, false},
        {"latch 5 = 0 (bit 3 of the offset)", 0x604000 + 2 * 4, 0x604000 + 2 * 0x1ff5, false},
        {"0x604010 + 4 and 5: latch 4 = 0 again, 5 = 0", 0x604000 + 2 * 0x14, 0x604000 + 2 * 0x15,
         false},
    };
    u16 value = 0x2000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("harddriv");
        board.write<u16>(row.latch4_at, 0xffff);
        board.write<u16>(row.latch5_at, 0xffff);
        board.write<u16>(eeprom + 0x40, ++value);
        EXPECT_EQ(board.read<u16>(eeprom + 0x40) == value, row.written);
    }
    BoardRig board("harddriv");
    board.write<u16>(0x604000 + 2 * 4, 0);
    board.write<u16>(0x604000 + 2 * 13, 0);
    board.write<u16>(0x608000 + 2 * 12, 0);  // would be latch 4 = 1
    board.write<u16>(0x608000 + 2 * 5, 0);   // would be latch 5 = 0
    board.write<u16>(eeprom, 0x1357);
    board.write<u16>(eeprom + 0xffe, 0x2468);
    EXPECT_EQ(board.read<u16>(eeprom), 0x1357) << "the EEPROM's first word";
    EXPECT_EQ(board.read<u16>(eeprom + 0xffe), 0x2468) << "the EEPROM's last word, all 16 bits";
}

// The DUART's sixteen registers on the upper byte of 0xff0000-0xff001f: the mode registers
// (offsets 0 and 8) read back the last byte written to them, the others read their own read
// register (0 at the start), each as (byte << 8) | 0xff; a write to the lower byte stores
// nothing.
TEST(AtariWindowsProbe, HardDrivinsDuartRegistersAnswerOnTheUpperByte) {
    BoardRig board("harddriv");
    board.write<u16>(0xff0000, 0x5a00);  // offset 0, mode register
    board.write<u16>(0xff0010, 0xa500);  // offset 8, mode register
    board.write<u16>(0xff0002, 0x3300);  // offset 1: a write register, not read back
    board.write<u16>(0xff001a, 0x7700);  // offset 13
    EXPECT_EQ(board.read<u16>(0xff0000), 0x5aff);
    EXPECT_EQ(board.read<u16>(0xff0010), 0xa5ff);
    EXPECT_EQ(board.read<u16>(0xff0002), 0x00ff);
    EXPECT_EQ(board.read<u16>(0xff001a), 0x00ff);
    board.write<u8>(0xff0001, 0x12);  // the lower byte of offset 0
    EXPECT_EQ(board.read<u16>(0xff0000), 0x5aff);
    board.write<u8>(0xff0000, 0x6b);  // the upper byte alone
    EXPECT_EQ(board.read<u16>(0xff0000), 0x6bff);
}

// Race Drivin's and Steel Talons' window at 0x0e0000-0x0fffff reads word (bank x 0x4000 + (word
// offset AND 0x3fff)) of the ROM at 0x0e0000, bank 0 while no device picks another; the words
// just before and past it are the ROM's own.
TEST(AtariWindowsProbe, TheRacingBoardsRomWindowShowsBankZeroFourTimes) {
    for (const char* game : {"racedriv", "steeltal"}) {
        SCOPED_TRACE(game);
        // Each program chip's bytes differ within every 16 KB.
        BoardRig board(game, [](const RomFile& file, std::span<u8> bytes) {
            patterned_rom(file, bytes);
            for (u32 i = 0; i < bytes.size(); ++i) {
                bytes[i] = u8((i ^ (i >> 8) ^ (i >> 13)) * 3 + file.entry->offset * 5 + 1);
            }
        });
        const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
        const auto rom_word = [&](u32 offset) {
            u16 word = 0;
            std::memcpy(&word, &rom[offset], 2);
            return word;
        };
        ASSERT_NE(rom_word(0x0e8000), rom_word(0x0e0000)) << "the ROM's words are its own";
        ASSERT_NE(rom_word(0x0ffffe), rom_word(0x0e7ffe)) << "the ROM's words are its own";
        EXPECT_EQ(board.read<u16>(0x0dfffe), rom_word(0x0dfffe)) << "before the window";
        EXPECT_EQ(board.read<u16>(0x100000), rom_word(0x100000)) << "past the window";
        const struct {
            u32 word_offset;
            u32 rom;
        } rows[] = {{0x0000, 0x0e0000}, {0x0001, 0x0e0002}, {0x3fff, 0x0e7ffe},
                    {0x4000, 0x0e0000}, {0x8001, 0x0e0002}, {0xffff, 0x0e7ffe}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.word_offset);
            EXPECT_EQ(board.read<u16>(0x0e0000 + 2 * row.word_offset), rom_word(row.rom));
        }
    }
}

// Cyberball's two 68000s share the video RAM of both screens and four banks of RAM: a word
// written by either at the first and last address of each writer's range (playfield, text and
// objects of the right screen and then the left, banks 2 and 4, bank 5 written by the extra CPU,
// bank 6 by the main one) reads back the same on both. A main CPU's write to bank 5 and an extra
// CPU's write to bank 6 are dropped.
TEST(AtariWindowsProbe, CyberballsCpusShareEachVideoRamAndBank) {
    BoardRig board("cyberbal");
    constexpr int main = 0, extra = 2;
    const struct {
        u32 at;
        int writer;
    } words[] = {{0xff0000, main},  {0xff1ffe, extra}, {0xff2000, main}, {0xff2ffe, extra},
                 {0xff3000, main},  {0xff37fe, extra}, {0xff3800, main}, {0xff3ffe, extra},
                 {0xff4000, main},  {0xff5ffe, extra}, {0xff6000, main}, {0xff6ffe, extra},
                 {0xff7000, main},  {0xff77fe, extra}, {0xff7800, main}, {0xff9ffe, extra},
                 {0xffa000, extra}, {0xffbffe, extra}, {0xffc000, main}, {0xfffffe, main}};
    u16 value = 0x0101;
    for (const auto& w : words) board.write<u16>(w.at, value += 0x0203, w.writer);
    value = 0x0101;
    for (const auto& w : words) {
        value += 0x0203;
        EXPECT_EQ(board.read<u16>(w.at, main), value) << std::hex << w.at;
        EXPECT_EQ(board.read<u16>(w.at, extra), value) << std::hex << w.at;
    }
    board.write<u16>(0xffa002, 0x1357, extra);
    board.write<u16>(0xffa002, 0x2468, main);
    EXPECT_EQ(board.read<u16>(0xffa002, main), 0x1357) << "bank 5 is the extra CPU's to write";
    board.write<u16>(0xffc002, 0x3579, main);
    board.write<u16>(0xffc002, 0x468a, extra);
    EXPECT_EQ(board.read<u16>(0xffc002, extra), 0x3579) << "bank 6 is the main CPU's to write";
}

// --- The boards from Toobin' to Relief Pitcher ----------------------------------------------

// Each EEPROM window from its first word to its last, after the enable (written at the first or the
// last word of its range): one write each, kept in
// the low byte (Relief Pitcher's in the high byte), read with the other byte all ones. A write to
// the first word past the window reaches no EEPROM cell, and so leaves the unlock for the next.
TEST(AtariWindowsProbe, EachEepromWindowHoldsItsCellsFromItsFirstWordToItsLast) {
    const struct Board {
        const char* game;
        u32 enable, first, last;
        bool upper;
    } boards[] = {
        {"toobin", 0xff8500, 0xffa000, 0xffaffe, false},
        {"vindictr", 0x1f0000, 0x0e0000, 0x0e0ffe, false},
        {"klax", 0x1ffffe, 0x0e0000, 0x0e0ffe, false},
        {"blstroid", 0xff8600, 0xffb000, 0xffb3fe, false},
        {"xybots", 0xffe8fe, 0xffd000, 0xffdffe, false},
        {"skullxbo", 0xff0ffe, 0xff6000, 0xff6ffe, false},
        {"rampart", 0x5afffe, 0x500000, 0x500ffe, false},
        {"thunderj", 0x1f0000, 0x0e0000, 0x0e0ffe, false},
        {"batman", 0x260060, 0x120000, 0x120ffe, false},
        {"relief", 0x1c0030, 0x180000, 0x180ffe, true},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        const auto cell = [&](u16 v) { return b.upper ? u16(v | 0x00ff) : u16(v | 0xff00); };
        board.write<u16>(b.enable, 0);
        board.write<u16>(b.first, 0x1281);
        board.write<u16>(b.enable, 0);
        board.write<u16>(b.last, 0x3443);
        EXPECT_EQ(board.read<u16>(b.first), cell(0x1281)) << "first word";
        EXPECT_EQ(board.read<u16>(b.last), cell(0x3443)) << "last word";
        board.write<u16>(b.enable, 0);
        board.write<u16>(b.last + 2, 0x5665);  // past the window
        EXPECT_EQ(board.read<u16>(b.first), cell(0x1281)) << "the past write wrapped";
        board.write<u16>(b.first, 0x7887);
        EXPECT_EQ(board.read<u16>(b.first), cell(0x7887)) << "the unlock kept for the cell";
        board.write<u16>(b.last, 0x9aa9);
        EXPECT_EQ(board.read<u16>(b.last), cell(0x3443)) << "one write for one unlock";
    }
}

// Video and work RAM windows at their edges: each first and last word, and the first past it
// (the next window's first), written with a value of its own and read back. Vindicators' four
// blocks answer at 0x3f0000 and again at 0xff8000: each word is written at one place and read at
// the other. The windows that only store (Batman's and Relief Pitcher's replay RAM inside the
// text RAM, their SLIP RAM) read the words written.
TEST(AtariWindowsProbe, EachRamWindowReadsItsOwnWordsAtItsEdges) {
    struct Word {
        u32 written, read;
    };
    const auto here = [](std::initializer_list<u32> at) {
        std::vector<Word> words;
        for (const u32 a : at) words.push_back({a, a});
        return words;
    };
    const struct Board {
        const char* game;
        std::vector<Word> words;
    } boards[] = {
        {"vindictr",
         {{0x3f0000, 0xff8000},
          {0xff9ffe, 0x3f1ffe},
          {0x3f2000, 0xffa000},
          {0xffbffe, 0x3f3ffe},
          {0x3f4000, 0xffc000},
          {0xffcf7e, 0x3f4f7e},
          {0x3f4f80, 0xffcf80},
          {0xffcffe, 0x3f4ffe},
          {0x3f5000, 0xffd000},
          {0xfffffe, 0x3f7ffe}}},
        {"klax", here({0x3f0000, 0x3f0f7e, 0x3f0f80, 0x3f0ffe, 0x3f1000, 0x3f1ffe, 0x3f2000,
                       0x3f27fe, 0x3f2800, 0x3f3ffe})},
        {"xybots", here({0xff8000, 0xff8ffe, 0xff9000, 0xffadfe, 0xffae00, 0xffaffe, 0xffb000,
                         0xffbffe, 0xffc000, 0xffc7fe})},
        {"skullxbo", here({0xff8000, 0xff9ffe, 0xffa000, 0xffbffe, 0xffc000, 0xffcf7e, 0xffcf80,
                           0xffcffe, 0xffd000, 0xffdffe, 0xffe000, 0xfffffe})},
        {"batman", here({0x3f6000, 0x3f7ffe, 0x3f8000, 0x3f8efe, 0x3f8f00, 0x3f8fee, 0x3f8ff0,
                         0x3f8ffe, 0x3f9000, 0x3ffffe})},
        {"relief", here({0xff6000, 0xff67fe, 0xff6800, 0xff8efe, 0xff8f00, 0xff8f7e, 0xff8f80,
                         0xff8ffe, 0xff9000, 0xfffffe})},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        u16 value = 0x1101;
        for (const Word& w : b.words) board.write<u16>(w.written, value += 0x1111);
        value = 0x1101;
        for (const Word& w : b.words) {
            EXPECT_EQ(board.read<u16>(w.read), value += 0x1111)
                << std::hex << "written at 0x" << w.written << ", read at 0x" << w.read;
        }
    }
}

// Skull & Crossbones' registers: the object bank is bit 9 of the word offset in 0xff0000-0xff07ff
// (0 below 0xff0400, 1 from it), from the next line; 0xff0800 is the next register's. The x
// scroll register (half the scroll in bits 7-15) answers at 0xff1c80-0xff1cff and again at
// 0xff1e80-0xff1eff; the playfield latch's words just before it and the interrupt
// acknowledge's just after leave the scroll alone.
TEST(AtariWindowsProbe, SkullAndCrossbonesRegistersAnswerOverTheirWholeRanges) {
    BoardRig board("skullxbo");
    const struct {
        u32 at;
        int bank;
    } banks[] = {{0xff0400, 1}, {0xff0000, 0}, {0xff07fe, 1}, {0xff03fe, 0}, {0xff0402, 1}};
    for (const auto& row : banks) {
        board.write<u16>(row.at, 0);
        EXPECT_EQ(atarimo_get_bank(0), row.bank) << std::hex << row.at;
    }
    board.write<u16>(0xff0800, 0);
    EXPECT_EQ(atarimo_get_bank(0), 1) << "past the bank's range";

    const struct {
        u32 at;
        u16 data;
        int scroll;
    } scrolls[] = {{0xff1c80, 0x0a00, 40}, {0xff1cfe, 0x1400, 80}, {0xff1e80, 0x2800, 160},
                   {0xff1efe, 0x0080, 2},  {0xff1c7e, 0x3c00, 2},  {0xff1d00, 0x3c00, 2},
                   {0xff1e7e, 0x3c00, 2},  {0xff1f00, 0x3c00, 2}};
    for (const auto& row : scrolls) {
        board.write<u16>(row.at, row.data);
        EXPECT_EQ(ataripf_get_xscroll(0), row.scroll) << std::hex << row.at;
    }
}

// Escape's latch at 0x360010 acts on its low byte only: the second 68000 held while data bit 0
// is 0 and let go when it is 1; a byte written to the high half alone changes nothing.
TEST(AtariWindowsProbe, EscapesLatchTakesTheSecondCpuFromItsLowByte) {
    BoardRig board("eprom");
    board.run_frames(1);
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_HALT);
    const auto runs = [&] {
        const u32 pc = cpunum_get_reg(1, REG_PC);
        board.run_frames(2);
        return cpunum_get_reg(1, REG_PC) != pc;
    };
    EXPECT_FALSE(runs()) << "held from the start";
    const struct {
        const char* what;
        u32 at;
        bool word;
        u16 data;
        bool running;
    } steps[] = {
        {"the high byte alone, 0x01", 0x360010, false, 0x01, false},
        {"the low byte, 0x01", 0x360011, false, 0x01, true},
        {"the high byte alone, 0x00", 0x360010, false, 0x00, true},
        {"the word 0x0100: low bit 0", 0x360010, true, 0x0100, false},
        {"the word 0xffff", 0x360010, true, 0xffff, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.word) {
            board.write<u16>(step.at, step.data);
        } else {
            board.write<u8>(step.at, u8(step.data));
        }
        EXPECT_EQ(runs(), step.running);
    }
}

// Escape's two 68000s poll one word of their shared RAM at 0x16cc00: each CPU reads there what
// either wrote, each word of its own: so do the words on each side of it and the RAM's ends.
TEST(AtariWindowsProbe, EscapesSyncWordIsTheSharedRamsWordForBothCpus) {
    BoardRig board("eprom");
    const struct {
        u32 at;
        int writer, reader;
        u16 data;
    } rows[] = {{0x16cbfe, 0, 1, 0x1221},
                {0x16cc00, 1, 0, 0x3443},
                {0x16cc02, 0, 1, 0x5665},
                {0x160000, 1, 0, 0x9aa9},
                {0x16fffe, 0, 1, 0xbccb}};
    for (const auto& row : rows) board.write<u16>(row.at, row.data, row.writer);
    for (const auto& row : rows) {
        EXPECT_EQ(board.read<u16>(row.at, row.reader), row.data) << std::hex << row.at;
        EXPECT_EQ(board.read<u16>(row.at, row.writer), row.data) << std::hex << row.at;
    }
    board.write<u16>(0x16cc00, 0x7887, 0);
    EXPECT_EQ(board.read<u16>(0x16cc00, 1), 0x7887) << "the first CPU's write";
    board.write<u8>(0x16cc01, 0x55, 1);
    EXPECT_EQ(board.read<u16>(0x16cc00, 0), 0x7855) << "a byte merged into the word";
}

// Tetris: the 16 KB window at 0x4000-0x7fff shows bank 0 (the program's first 16 KB, at 0x10000
// in its region) through both its halves, and 0x8000 on the fixed ROM; the palette's first and
// last bytes are colours 0 and 255; the NVRAM's first and last bytes each take the one write an
// enable lets through, and a write past it (0x2600) leaves the enable for the next.
TEST(AtariWindowsProbe, TetrisWindowPaletteAndNvramAtTheirEdges) {
    BoardRig board("atetris", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8((i ^ (i >> 8) ^ (i >> 13)) * 3 + 1);
    });
    cpu_suspend_for_reason(0, true, SUSPEND_REASON_HALT);
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU1);
    ASSERT_NE(rom[0x10000], rom[0x8000]) << "the ROM's bytes are their own";
    ASSERT_NE(rom[0x12000], rom[0x10000]) << "the ROM's bytes are their own";
    const struct {
        u32 at, rom;
    } window[] = {{0x4000, 0x10000}, {0x5fff, 0x11fff}, {0x6000, 0x12000},
                  {0x7fff, 0x13fff}, {0x8000, 0x8000},  {0xffff, 0xffff}};
    for (const auto& w : window) EXPECT_EQ(board.read(w.at), rom[w.rom]) << std::hex << w.at;

    board.write(0x2000, 0x03);  // blue alone
    board.write(0x20ff, 0xe0);  // red alone
    board.write(0x2100, 0xff);  // past the palette
    EXPECT_EQ(palette_get_color(0).red, 0);
    EXPECT_NE(palette_get_color(0).blue, 0);
    EXPECT_NE(palette_get_color(255).red, 0);
    EXPECT_EQ(palette_get_color(255).blue, 0);

    board.write(0x3400, 0);
    board.write(0x25ff, 0xa5);
    EXPECT_EQ(board.read(0x25ff), 0xa5) << "the last byte";
    board.write(0x3400, 0);
    board.write(0x2600, 0x11);  // past the NVRAM
    board.write(0x2400, 0x5a);
    EXPECT_EQ(board.read(0x2400), 0x5a) << "the first byte, on the enable kept";
    board.write(0x25ff, 0x00);
    EXPECT_EQ(board.read(0x25ff), 0xa5) << "one write for one enable";
}

// The text banks that a latch chooses: ThunderJaws' from data bits 2-4 of a write that covers
// the low byte (from either 68000), a write to the high byte alone changing nothing; Batman's from
// bits 12-14 of a latch word that takes whichever bytes are written, each half keeping the other.
// The bank is the field shifted 16 places.
TEST(AtariWindowsProbe, ALatchChoosesTheTextBankFromItsOwnBits) {
    struct Write {
        u32 at;
        bool word;
        u16 data;
        int cpu;
        int bank;
    };
    const struct Board {
        const char* game;
        std::vector<Write> writes;
    } boards[] = {
        {"thunderj",
         {{0x360010, true, 0x001d, 0, 7 << 16},
          {0x360010, false, 0xff, 0, 7 << 16},
          {0x360011, false, 0x25, 0, 1 << 16},
          {0x360010, true, 0xffe1, 0, 0},
          {0x360010, true, 0x0009, 1, 2 << 16}}},
        {"batman",
         {{0x260050, true, 0x7010, 0, 7 << 16},
          {0x260051, false, 0x00, 0, 7 << 16},
          {0x260050, false, 0x9f, 0, 1 << 16},
          {0x260050, false, 0x8f, 0, 0}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const Write& w : b.writes) {
            if (w.word) {
                board.write<u16>(w.at, w.data, w.cpu);
            } else {
                board.write<u8>(w.at, u8(w.data), w.cpu);
            }
            EXPECT_EQ(atarian_get_bank(0), w.bank) << std::hex << w.at << " " << w.data;
        }
    }
}

// Rampart's bitmap: 256 words a row, two pixels a word (the high byte on the left), of which the
// first 172 words make the 344 pixels of a row, 4-339 visible (words 2-169); the rest of a row is
// not shown, neither at the row's end nor at the next row's start. Both games, each word of its
// own, on rows 0 and 239.
TEST(AtariWindowsProbe, RampartsBitmapShowsTheFirstWordsOfEachRow) {
    for (const char* game : {"rampart", "arcadecl"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const auto word_at = [](u32 row, u32 column) {
            return 0x200000 + 2 * (row * 256 + column);
        };
        board.write<u16>(word_at(0, 2), 0x1234);
        board.write<u16>(word_at(0, 169), 0x5678);
        board.write<u16>(word_at(0, 170), 0x1111);  // outside the visible columns
        board.write<u16>(word_at(0, 172), 0xdef0);  // past the row's pixels
        board.write<u16>(word_at(0, 255), 0xcdef);
        board.write<u16>(word_at(239, 20), 0x4321);
        board.write<u16>(word_at(239, 169), 0x9abc);
        board.write<u16>(word_at(240, 2), 0xfedc);  // below the rows
        board.draw();
        const struct {
            int x, y;
            u32 pen;
        } pixels[] = {{4, 0, 0x12},    {5, 0, 0x34},     {6, 0, 0},        {338, 0, 0x56},
                      {339, 0, 0x78},  {4, 1, 0},        {339, 1, 0},      {40, 239, 0x43},
                      {41, 239, 0x21}, {338, 239, 0x9a}, {339, 239, 0xbc}, {337, 239, 0}};
        for (const auto& p : pixels)
            EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << p.x << ", " << p.y;
    }
}

// Toobin's palette: the word at 0xc10000 is colour 0 and the one at 0xc107fe colour 1023, each
// gun (five bits) x 7, plus 0x26 when not 0; a write past it (0xc10800) reaches no colour.
TEST(AtariWindowsProbe, ToobinsPaletteRunsFromColour0ToColour1023) {
    BoardRig board("toobin");
    board.write<u16>(0xc10000, 0x7c00);  // red 31
    board.write<u16>(0xc107fe, 0x83e1);  // green 31, blue 1, full brightness
    board.write<u16>(0xc10800, 0x001f);  // would be colour 0 again, blue
    EXPECT_EQ(palette_get_color(0), (Rgb{255, 0, 0}));
    EXPECT_EQ(palette_get_color(1023), (Rgb{0, 255, 7 + 0x26}));
}

// Rampart's window at 0x140000-0x147fff shows the program's bytes 0x40000-0x47fff, copied there at
// the start (no device banks it), from its first word to its last.
TEST(AtariWindowsProbe, RampartsWindowShowsItsCopyOfTheProgram) {
    BoardRig board("rampart", [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8((i ^ (i >> 8) ^ (i >> 13)) * 3 + 1);
    });
    for (const u32 offset : {0x0000u, 0x0002u, 0x4000u, 0x7ffeu}) {
        SCOPED_TRACE(offset);
        ASSERT_NE(board.read<u16>(0x040000 + offset), board.read<u16>(0x140000 + (offset ^ 0x4000)))
            << "the program's words are their own";
        EXPECT_EQ(board.read<u16>(0x140000 + offset), board.read<u16>(0x040000 + offset));
    }
}

// The video-control registers, 32 words from 0x3effc0 (and on Relief Pitcher again from 0xfeffc0,
// the same registers): registers 1 and 31, which only store, read back what was written there,
// at either place.
TEST(AtariWindowsProbe, TheVideoControlRegistersAnswerAtEachOfTheirPlaces) {
    const struct Board {
        const char* game;
        u32 written, read;  // the registers' first words
    } boards[] = {{"thunderj", 0x3effc0, 0x3effc0},
                  {"batman", 0x3effc0, 0x3effc0},
                  {"relief", 0xfeffc0, 0x3effc0},
                  {"relief", 0x3effc0, 0xfeffc0}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        board.write<u16>(b.written + 2 * 1, 0x1234);
        board.write<u16>(b.written + 2 * 31, 0x5678);
        EXPECT_EQ(board.read<u16>(b.read + 2 * 1), 0x1234) << std::hex << b.read;
        EXPECT_EQ(board.read<u16>(b.read + 2 * 31), 0x5678) << std::hex << b.read;
    }
}

// Xybots' command latch to the sound board answers over 0xffe900-0xffe9ff: a byte written at its
// first or last word waits for the 6502 (held here), which port 1 shows by its bit 9 turned over; a
// write to the words just before (the EEPROM enable's) and past it (the watchdog's) sends none.
TEST(AtariWindowsProbe, XybotsSoundCommandAnswersOverItsWholeRange) {
    const struct {
        u32 at;
        bool sent;
    } rows[] = {{0xffe900, true}, {0xffe9fe, true}, {0xffe8fe, false}, {0xffea00, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        BoardRig board("xybots");
        for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        const u16 before = board.read<u16>(0xffe200);
        board.write<u16>(row.at, 0x0042);
        board.run_frames(1);  // the latch takes the byte at the next scheduling point
        const u16 after = board.read<u16>(0xffe200);
        // bit 10 turns over at every read
        EXPECT_EQ((before ^ after) & 0x0200, row.sent ? 0x0200 : 0);
    }
}

// ThunderJaws' two 68000s share the 64 KB at 0x160000-0x16ffff: a word written by either at its
// first, middle and last address reads the same on both.
TEST(AtariWindowsProbe, ThunderJawsCpusShareTheirRamFromItsFirstWordToItsLast) {
    BoardRig board("thunderj");
    const struct {
        u32 at;
        int writer;
        u16 data;
    } words[] = {{0x160000, 0, 0x1221},
                 {0x160002, 1, 0x3443},
                 {0x168000, 0, 0x5665},
                 {0x16fffc, 1, 0x7887},
                 {0x16fffe, 0, 0x9aa9}};
    for (const auto& w : words) board.write<u16>(w.at, w.data, w.writer);
    for (const auto& w : words) {
        for (const int cpu : {0, 1})
            EXPECT_EQ(board.read<u16>(w.at, cpu), w.data) << std::hex << w.at;
    }
}

// Xybots' video interrupt, raised at each vertical blank, is acknowledged by a write anywhere in
// 0xffeb00-0xffebff; the words just before (the watchdog's) and past it leave it raised.
TEST(AtariWindowsProbe, XybotsVideoInterruptAcknowledgeAnswersOverItsWholeRange) {
    const struct {
        u32 at;
        bool acknowledged;
    } rows[] = {{0xffeb00, true}, {0xffebfe, true}, {0xffeafe, false}, {0xffec00, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        BoardRig board("xybots");
        for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        atarisvc_video_int_raise();  // as the vertical blank does
        ASSERT_EQ(atarisvc_video_int_state(), 1);
        board.write<u16>(row.at, 0);
        EXPECT_EQ(atarisvc_video_int_state(), row.acknowledged ? 0 : 1);
    }
}

// Rampart's YM2413 takes its register number at 0x480000 and the register's value at 0x480002,
// each on the upper byte; Relief Pitcher's at 0x140000 and 0x140002 on the lower byte. A byte on
// the other lane, or a word past the range, reaches neither port. Seen in the chip's own address
// and register 0x20 (a channel's key and block, which plays nothing while its volume is 0).
TEST(AtariWindowsProbe, EachYm2413TakesItsSelectAndDataAtItsOwnWordsAndLane) {
    struct Board {
        const char* game;
        u32 select;      // the range's first word; the data port is the next
        bool high_byte;  // the lane the chip hangs on
    } const boards[] = {{"rampart", 0x480000, true}, {"relief", 0x140000, false}};
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (int cpu = 0; cpu < cpu_count; ++cpu)
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        const u32 lane = b.high_byte ? 0 : 1, other = 1 - lane;
        const auto chip = [] {
            const std::vector<u8> image = state_image_save();
            const auto registers = state_entry<std::array<u8, 0x39>>(image, "YM2413 0 registers");
            return std::pair{state_entry<u8>(image, "YM2413 0 address"), registers[0x20]};
        };
        board.write<u8>(b.select + lane, 0x20);
        board.write<u8>(b.select + other, 0x30);
        EXPECT_EQ(chip(), std::pair(u8(0x20), u8(0))) << "selected; the other lane selects nothing";
        board.write<u8>(b.select + 2 + lane, 0x15);
        EXPECT_EQ(chip(), std::pair(u8(0x20), u8(0x15))) << "the value at the second word";
        board.write<u8>(b.select + 2 + other, 0x07);
        EXPECT_EQ(chip(), std::pair(u8(0x20), u8(0x15))) << "the other lane of the second word";
        board.write<u16>(b.select + 4, 0x3030);
        EXPECT_EQ(chip(), std::pair(u8(0x20), u8(0x15))) << "the word past the range";
    }
}

// Xybots: a write anywhere in 0xffee00-0xffeeff resets the sound board's side, clearing the
// response the 6502 left and its interrupt; a write anywhere in 0xffea00-0xffeaff kicks the
// watchdog, armed by it for three seconds. The words beside each range do neither.
TEST(AtariWindowsProbe, XybotsSoundResetAndWatchdogAnswerOverTheirWholeRanges) {
    const struct {
        u32 at;
        bool sound_reset, kicked;
    } rows[] = {{0xffee00, true, false},  {0xffeefe, true, false}, {0xffedfe, false, false},
                {0xffef00, false, false}, {0xffea00, false, true}, {0xffeafe, false, true},
                {0xffe9fe, false, false}, {0xffeb00, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        BoardRig board("xybots");
        for (const int cpu : {0, 1}) cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_DISABLE);
        atarisvc_6502_sound_w(0, 0x42);  // the 6502's response
        board.run_frames(1);
        ASSERT_EQ(atarisvc_sound_int_state(), 1);
        board.write<u16>(row.at, 0);
        const int watchdog = state_entry<int>(state_image_save(), "cpu 0 watchdog count");
        board.run_frames(1);  // the reset lands at the next scheduling point
        EXPECT_EQ(atarisvc_sound_int_state(), row.sound_reset ? 0 : 1);
        EXPECT_EQ(atarisvc_sound_to_cpu_ready(), row.sound_reset ? 0 : 1);
        EXPECT_EQ(watchdog, row.kicked ? 3 * 60 : -1);
    }
}

// Klax's OKI answers at 0x270000 alone: its status in the low byte over 0xff, its commands from
// the low byte; the word past it reaches nothing. The latch at 0x260000 does nothing: port 0
// reads the same after it, and the chip hears nothing from it.
TEST(AtariWindowsProbe, KlaxsOkiAndLatchAtTheirWords) {
    const RomFiller phrase = [](const RomFile& file, std::span<u8> bytes) {
        patterned_rom(file, bytes);
        if (file.region->region != REGION_TYPE_SOUND1 || file.entry->offset != 0) return;
        std::ranges::fill(bytes, 0x08);
        const u8 table[] = {0x00, 0x04, 0x00, 0x00, 0x08, 0x00};  // phrase 1: 0x400-0x800
        std::ranges::copy(table, bytes.begin() + 8);
    };
    const struct {
        const char* what;
        u32 at;
        u16 status;  // read at 0x270000 after the commands 0x81 then 0x10 (voice 0)
    } rows[] = {{"the OKI's word", 0x270000, 0xff01},
                {"the word past it", 0x270002, 0xff00},
                {"the latch", 0x260000, 0xff00}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BoardRig board("klax", phrase);
        cpu_suspend_for_reason(0, true, SUSPEND_REASON_HALT);
        const u16 port0 = board.read<u16>(0x260000);
        for (const u16 command : {0x0081, 0x0010}) board.write<u16>(row.at, command);
        EXPECT_EQ(board.read<u16>(0x270000) & 0xff0f, row.status);
        EXPECT_EQ(board.read<u16>(0x260000), port0);
    }
}

}  // namespace
}  // namespace vesk
