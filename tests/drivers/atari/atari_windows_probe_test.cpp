// Windows and latches of the Atari Games boards that choose their memory by offset bits:
// Cyberball's two palette banks, seen by its main and its extra 68000, and its 6502's sound ROM
// window; BeatHead's video RAM latch with the copies and bulk fills that read it. Each case at its
// first and last address, with the memory behind it holding a value of its own; and Hard Drivin's
// windows into its signal processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/machine.h"
#include "core/machine_description.h"
#include "core/regions.h"
#include "support/board_rig.h"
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

}  // namespace
}  // namespace vesk
