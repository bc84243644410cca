// The GA20's, C140's, Sega PCM's, RF5C68's, QSound's and BSMT2000's registers at their offsets, and
// their addresses and banks at the ends of their widths.
#include <tuple>
#include <utility>
#include <vector>

#include "audio/pcm/bsmt2000.h"
#include "audio/pcm/c140.h"
#include "audio/pcm/ga20.h"
#include "audio/pcm/qsound.h"
#include "audio/pcm/rf5c68.h"
#include "audio/pcm/sample_chip.h"
#include "audio/pcm/sega_pcm.h"

namespace vesk {
namespace {

using Writes = std::vector<std::pair<u32, int>>;  // offset, value

// --- GA20 ---------------------------------------------------------------------------------------

// A step of 64 / 256 of a byte for each output; every channel plays at volume 127, a byte as
// (byte - 128) x 127 / 4 on both sides.
constexpr GA20Interface ga20{48000 * 64, sample_region, {left_level, right_level}};

struct GA20Row {
    const char* name;
    Writes writes;
    int byte;  // heard first, or 0x80 for nothing
};

TEST(GA20Probe, EachChannelsRegistersAtTheirOffsetsAndTheEndShortOfItsLast32Bytes) {
    const GA20Row rows[] = {
        {"channel 0: start 0x12340 from 0x34 at +0 (bits 4-11) and 0x12 at +2 (bits 12-19)",
         {{0x00, 0x34}, {0x02, 0x12}, {0x04, 0x00}, {0x06, 0x13}, {0x0c, 1}},
         0xc0},
        {"channel 1 at 0x10-0x1c: start 0x05670",
         {{0x10, 0x67}, {0x12, 0x05}, {0x14, 0x00}, {0x16, 0x06}, {0x1c, 1}},
         0xa0},
        {"channel 2: the odd offsets +1, +3, +5 and +7 are stored only",
         {{0x20, 0x34},
          {0x22, 0x12},
          {0x24, 0x00},
          {0x26, 0x13},
          {0x21, 0xff},
          {0x23, 0xff},
          {0x25, 0xff},
          {0x27, 0xff},
          {0x2c, 1}},
         0xc0},
        {"an end 0x20 past the start stops the channel before its first byte",
         {{0x00, 0x34}, {0x02, 0x12}, {0x04, 0x36}, {0x06, 0x12}, {0x0c, 1}},
         0x80},
        {"an end 0x30 past the start plays it",
         {{0x00, 0x34}, {0x02, 0x12}, {0x04, 0x37}, {0x06, 0x12}, {0x0c, 1}},
         0xc0},
        {"an end below 0x20 stops it whatever the start",
         {{0x00, 0x00}, {0x02, 0x00}, {0x04, 0x01}, {0x06, 0x00}, {0x0c, 1}},
         0x80},
        {"offsets 0x40-0x4c, past the four channels, start none",
         {{0x40, 0x34}, {0x42, 0x12}, {0x44, 0x00}, {0x46, 0x13}, {0x4c, 1}},
         0x80},
        {"a key of 0 stops it",
         {{0x00, 0x34}, {0x02, 0x12}, {0x04, 0x00}, {0x06, 0x13}, {0x0c, 1}, {0x0c, 0}},
         0x80},
        {"a start written after the key leaves the position where the key put it",
         {{0x00, 0x34},
          {0x02, 0x12},
          {0x04, 0x00},
          {0x06, 0x13},
          {0x0c, 1},
          {0x02, 0x05},
          {0x00, 0x67}},
         0xc0},
    };
    for (const GA20Row& row : rows) {
        SampleChipMachine machine(ga20, 0x20000);
        std::ranges::fill(machine.rom, 0x80);
        machine.put(0x12340, {0xc0});
        machine.put(0x05670, {0xa0});
        machine.put(0x00000, {0x90});
        for (const auto& [offset, value] : row.writes) GA20_w(offset, u8(value));
        const Recording heard = machine.record_frames(1);
        const int expected = (row.byte - 128) * 127 / 4;
        EXPECT_EQ(heard.left.samples.at(0), expected) << row.name;
        EXPECT_EQ(heard.right.samples.at(0), expected) << row.name;
    }
}

// --- C140 ---------------------------------------------------------------------------------------

constexpr C140Interface c140{48000, sample_region, 100};

struct C140Voice {
    u32 base;  // of the voice's 16 registers
    int right, left, pitch, bank, start, end, mode;
};

Writes c140_voice(const C140Voice& v) {
    return {{v.base + 0, v.right},        {v.base + 1, v.left},     {v.base + 2, v.pitch >> 8},
            {v.base + 3, v.pitch & 0xff}, {v.base + 4, v.bank},     {v.base + 6, v.start >> 8},
            {v.base + 7, v.start & 0xff}, {v.base + 8, v.end >> 8}, {v.base + 9, v.end & 0xff},
            {v.base + 5, v.mode}};
}

struct C140Row {
    const char* name;
    C140Voice voice;
    int left, right;  // the byte heard on each side, or 0 for nothing
};

// At pitch 0x8000 a linear voice moves one byte for each output and holds its fraction at 0, so
// the second output is the byte after the start. A volume of 24 makes a gain of 24 x 32 / 24 = 32,
// so a linear voice adds the byte x 32 >> 5, the byte itself, heard x 8 at the output. The bank's
// address is bank << 16 + start with bits 19 and 20 dropped and bit 21 taken to bit 19.
TEST(C140Probe, EachVoicesRegistersAtTheirOffsetsAndItsBankFolded) {
    const C140Row rows[] = {
        {"bank bits 3 and 4 are not wired: 0x18 is bank 0",
         {0x00, 0, 24, 0x8000, 0x18, 0x1000, 0x2000, 0x80},
         0x11,
         0},
        {"bank bits 0-2 and 5 give address bits 16-19: 0xc2 is 0x20000",
         {0x00, 0, 24, 0x8000, 0xc2, 0x1000, 0x2000, 0x80},
         0x22,
         0},
        {"bank bit 5 alone is 0x80000", {0x00, 0, 24, 0x8000, 0x20, 0x1000, 0x2000, 0x80}, 0x33, 0},
        {"voice 1 at 0x10, its right volume at +0",
         {0x10, 24, 0, 0x8000, 0, 0x1000, 0x2000, 0x80},
         0,
         0x11},
        {"the block at 0x180, past the 24 voices, keys none",
         {0x180, 24, 24, 0x8000, 0, 0x1000, 0x2000, 0x80},
         0,
         0},
        {"offsets 0x200 on are the registers again: voice 0",
         {0x200, 0, 24, 0x8000, 0, 0x1000, 0x2000, 0x80},
         0x11,
         0},
        {"the pitch's high byte comes first: 0x0080 barely moves",
         {0x00, 0, 24, 0x0080, 0, 0x1000, 0x2000, 0x80},
         0,
         0},
        {"an end before the start stops it at once",
         {0x00, 0, 24, 0x8000, 0, 0x1000, 0x0fff, 0x80},
         0,
         0},
        {"a mode without bit 7 keys nothing", {0x00, 0, 24, 0x8000, 0, 0x1000, 0x2000, 0x7f}, 0, 0},
    };
    for (const C140Row& row : rows) {
        SampleChipMachine machine(c140, 0x92000);
        machine.put(0x01001, {0x11});
        machine.put(0x21001, {0x22});
        machine.put(0x81001, {0x33});
        machine.put(0x19001, {0x44});  // were bits 3 and 4 wired
        for (const auto& [offset, value] : c140_voice(row.voice)) C140_w(offset, u8(value));
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(heard.left.samples.at(1), row.left * 8) << row.name;
        EXPECT_EQ(heard.right.samples.at(1), row.right * 8) << row.name;
    }
}

TEST(C140Probe, EveryRegisterReadsBackAndTheWindowRepeatsEvery0x200) {
    SampleChipMachine machine(c140, 0x1000);
    for (const auto& [offset, value] :
         {std::pair{0x000u, 0x5a}, {0x17fu, 0x21}, {0x180u, 0x3c}, {0x1ffu, 0x96}}) {
        C140_w(offset, u8(value));
        EXPECT_EQ(C140_r(offset), value) << offset;
        EXPECT_EQ(C140_r(offset + 0x200), value) << offset;
    }
    C140_w(0x3fe, 0x77);
    EXPECT_EQ(C140_r(0x1fe), 0x77);
}

// --- Sega PCM -----------------------------------------------------------------------------------

// Banks of 4 KB pages: the control byte AND 0x70, shifted left by 12.
constexpr SegaPCMInterface sega_pcm{SEGAPCM_MODE_15K, 12, sample_region, 100};

struct SegaPcmRow {
    const char* name;
    Writes writes;
    int byte;  // the first byte heard, or 0x80 for nothing
};

// Left volume 0x7f and right 0 give gains 284 and 55: with s = (0x7f + 0) >> 2 = 31, the left
// gain is (0x7f + s) x 9 / 5 and the right (0 + s) x 9 / 5, in whole numbers. The first byte
// v - 128 passes the filter as half of itself.
Writes sega_pcm_channel(u32 base, int address, int end_page, int control) {
    return {{base + 2, 0x7f},         {base + 3, 0},        {base + 4, address & 0xff},
            {base + 5, address >> 8}, {base + 6, end_page}, {base + 0x86, control}};
}

TEST(SegaPcmProbe, EachChannelsRegistersAtTheirOffsetsAndItsBankThroughTheMask) {
    const auto with = [](Writes a, const Writes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const SegaPcmRow rows[] = {
        {"channel 0, bank 0x10 of the control byte: 0x11234",
         sega_pcm_channel(0x00, 0x1234, 0x20, 0x10), 0xc0},
        {"channel 15 at 0x7a-0x7f and 0xfe: bank 0x20", sega_pcm_channel(0x78, 0x1234, 0x20, 0x20),
         0xa0},
        {"control bits 2, 3 and 7 lie outside the bank mask",
         sega_pcm_channel(0x00, 0x1234, 0x20, 0x9c), 0xc0},
        {"bank 0x70, the mask's top", sega_pcm_channel(0x00, 0x1234, 0x20, 0x70), 0x90},
        {"control bit 0 keeps the channel off", sega_pcm_channel(0x00, 0x1234, 0x20, 0x11), 0x80},
        {"offset 0x100 on reaches the channels by its bits 0-6 and 7 as well",
         sega_pcm_channel(0x100, 0x1234, 0x20, 0x10), 0xc0},
        {"the address's high byte at +5, its low at +4",
         with(sega_pcm_channel(0x00, 0x1234, 0x20, 0x01),
              {{0x04, 0x12}, {0x05, 0x34}, {0x86, 0x10}}),
         0x88},
    };
    for (const SegaPcmRow& row : rows) {
        SampleChipMachine machine(sega_pcm, 0x80000);
        std::ranges::fill(machine.rom, 0x80);
        machine.put(0x11234, {0xc0});
        machine.put(0x21234, {0xa0});
        machine.put(0x71234, {0x90});
        machine.put(0x13412, {0x88});
        machine.put(0x01234, {0xf0});  // were the bank bits not masked out
        for (const auto& [offset, value] : row.writes) SEGAPCM_w(offset, u8(value));
        const Recording heard = machine.record_frames(1);
        const int filtered = (row.byte - 128) - (row.byte - 128) / 2;
        EXPECT_EQ(heard.left.samples.at(0), 284 * filtered) << row.name;
        EXPECT_EQ(heard.right.samples.at(0), 55 * filtered) << row.name;
    }
}

// A step of 15800 / 48000 of a byte: two frames pass 526 bytes. The end is the last byte of the
// end page, in the next 64 KB when the end page is not above the address's high byte.
TEST(SegaPcmProbe, AnEndPageNotAboveTheStartLiesInTheNext64K) {
    struct Case {
        int address, end_page, control_after;
    };
    const Case cases[] = {
        // Control bit 0 set again (0x11) is the channel stopped at its end; two frames take the
        // address to 0x138e from 0x1180 and to 0x148e from 0x1280.
        {0x1180, 0x12, 0x11},  // ends at 0x12ff, reached
        {0x1280, 0x12, 0x10},  // the same page: ends at 0x212ff
        {0x1280, 0x11, 0x10},  // a page below: ends at 0x211ff
        {0x1280, 0x20, 0x10},  // ends at 0x20ff, not reached
    };
    for (const Case& c : cases) {
        SampleChipMachine machine(sega_pcm, 0x30000);
        for (const auto& [offset, value] : sega_pcm_channel(0x08, c.address, c.end_page, 0x10))
            SEGAPCM_w(offset, u8(value));
        machine.skip_frames(2);
        EXPECT_EQ(SEGAPCM_r(0x8e), c.control_after) << c.address << " " << c.end_page;
        EXPECT_EQ(SEGAPCM_r(0x88e), c.control_after) << "the window repeats every 0x800";
    }
}

// --- RF5C68 -------------------------------------------------------------------------------------

constexpr RF5C68Interface rf5c68{8000000, 100};

struct Rf5c68Row {
    const char* name;
    Writes writes;    // register, value
    int value;        // the sign-magnitude byte's value that the channel settles on
    int left, right;  // the pan's nibbles
};

// Pages 0x20, 0x30 and 0x40 of the wave RAM hold runs of +16, +32 and -16, each followed by the
// loop marker; page 0x50 holds 0x80 (+0), page 0x60 nothing but markers. Envelope 0x10: the
// filtered value v comes out as v x nibble x 16 >> 4.
TEST(Rf5c68Probe, EachChannelIsSelectedSwitchedOnAndEnabledByItsOwnBits) {
    const auto channel = [](int select, int page, int pan) {
        return Writes{{7, select & 0x7f}, {0, 0x10}, {1, pan},  {2, 0x00},  {3, 0x08},
                      {4, 0x00},          {5, page}, {6, page}, {7, select}};
    };
    const auto with = [](Writes a, const Writes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Rf5c68Row rows[] = {
        {"channel 0, on by register 8's bit 0 clear", with(channel(0x80, 0x20, 0x0f), {{8, 0xfe}}),
         16, 15, 0},
        {"channel 7 by 0x87, on by bit 7 clear", with(channel(0x87, 0x30, 0x0f), {{8, 0x7f}}), 32,
         15, 0},
        {"channel 7 stays off while its bit is set", with(channel(0x87, 0x30, 0x0f), {{8, 0xfe}}),
         0, 15, 0},
        {"a select without bit 7 does not enable", with(channel(0x07, 0x30, 0x0f), {{8, 0x00}}), 0,
         15, 0},
        {"bits 3-5 of the select are not the channel's: 0xb8 is channel 0",
         with(channel(0xb8, 0x20, 0x0f), {{8, 0xfe}}), 16, 15, 0},
        {"pan 0xf0: all on the right", with(channel(0x80, 0x20, 0xf0), {{8, 0xfe}}), 16, 0, 15},
        {"pan 0x3c: 12 on the left and 3 on the right",
         with(channel(0x80, 0x20, 0x3c), {{8, 0xfe}}), 16, 12, 3},
        {"0x10 is -16", with(channel(0x80, 0x40, 0x0f), {{8, 0xfe}}), -16, 15, 0},
        {"0x80 is +0", with(channel(0x80, 0x50, 0x0f), {{8, 0xfe}}), 0, 15, 0},
        {"a loop address on a marker stops it", with(channel(0x80, 0x60, 0x0f), {{8, 0xfe}}), 0, 15,
         0},
    };
    for (const Rf5c68Row& row : rows) {
        SampleChipMachine machine(rf5c68, 1);
        for (const auto& [page, byte] :
             {std::pair{0x20, 0x90}, {0x30, 0xa0}, {0x40, 0x10}, {0x50, 0x80}}) {
            RF5C68_reg_w(7, u8(page >> 4));
            for (u32 i = 0; i < 0xfff; ++i) RF5C68_w(i, u8(byte));
        }
        for (const auto& [reg, value] : row.writes) RF5C68_reg_w(u32(reg), u8(value));
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(heard.left.samples.at(100), row.value * row.left * 0x10 >> 4) << row.name;
        EXPECT_EQ(heard.right.samples.at(100), row.value * row.right * 0x10 >> 4) << row.name;
    }
}

// A CPU offset reaches the wave RAM from (register 7 AND 0x0f) x 0x1000, or with bit 6 from the
// selected channel's start page.
TEST(Rf5c68Probe, TheWindowLiesWhereRegister7PutsIt) {
    SampleChipMachine machine(rf5c68, 1);
    RF5C68_reg_w(7, 0x0f);
    RF5C68_w(0x0ff, 0x5a);
    RF5C68_reg_w(7, 0x0e);
    RF5C68_w(0xf00, 0x3c);
    RF5C68_reg_w(7, 0x03);
    RF5C68_reg_w(6, 0xef);
    RF5C68_reg_w(7, 0x43);
    EXPECT_EQ(RF5C68_r(0x000), 0x3c) << "channel 3's start page 0xef: RAM 0xef00";
    EXPECT_EQ(RF5C68_r(0x1ff), 0x5a) << "0xf0ff";
    RF5C68_reg_w(7, 0x42);
    EXPECT_EQ(RF5C68_r(0x000), 0xff) << "channel 2's start page 0, unwritten";
    RF5C68_reg_w(7, 0x0e);
    EXPECT_EQ(RF5C68_r(0xf00), 0x3c);
    EXPECT_EQ(RF5C68_r(0x10ff), 0x5a) << "an offset reaches on past the 4 KB, to 0xf0ff";
}

// --- QSound -------------------------------------------------------------------------------------

constexpr QSoundInterface qsound{4000000, sample_region, {100, 100}};

struct QSoundRow {
    const char* name;
    Writes commands;          // command, data
    int byte;                 // heard once the channel is well into its run of equal bytes
    int left_pan, right_pan;  // the pan gains, from trunc(sqrt(p) x 256 / sqrt(32))
};

// A channel's registers at 8 x n, its bank in the register before them (channel 0's at 0x78), its
// pan at 0x80 + n. At volume 0x1000 a byte b comes out as b x (0x1000 x pan gain >> 8) >> 6.
TEST(QSoundProbe, EachChannelsCommandsAndItsBankFromTheChannelBefore) {
    const auto channel = [](u32 n, int bank, int pan) {
        const u32 r = 8 * n;
        return Writes{{(r + 0x78) % 0x80, bank}, {r + 1, 0x1000}, {r + 2, 0x1000},
                      {r + 5, 0x2000},           {r + 6, 0x1000}, {0x80 + n, pan}};
    };
    const auto with = [](Writes a, const Writes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const QSoundRow rows[] = {
        {"channel 0, its bank at 0x78", channel(0, 1, 0x10), 0x10, 256, 0},
        {"channel 15 at 0x79-0x7e, its bank at 0x70, its pan at 0x8f", channel(15, 2, 0x10), 0x20,
         256, 0},
        {"the bank keeps bits 0-6", channel(0, 0x81, 0x10), 0x10, 256, 0},
        {"command 0x00 is channel 1's bank, not channel 0's",
         with(channel(0, 1, 0x10), {{0x00, 2}}), 0x10, 256, 0},
        {"pan 0x30 all to the right", channel(0, 1, 0x30), 0x10, 0, 256},
        {"pan 0x20 in the middle", channel(0, 1, 0x20), 0x10, 181, 181},
        {"pan 0x0f: (0x0f - 0x10) AND 0x3f is past 32, so 32", channel(0, 1, 0x0f), 0x10, 0, 256},
        {"pan 0x50: (0x50 - 0x10) AND 0x3f is 0", channel(0, 1, 0x50), 0x10, 256, 0},
        {"command 0x90, past the pans, is none of them", with(channel(0, 1, 0x10), {{0x90, 0x30}}),
         0x10, 256, 0},
        {"commands 3 and 7 change nothing",
         with(channel(0, 1, 0x10), {{0x03, 0xffff}, {0x07, 0xffff}}), 0x10, 256, 0},
        {"a bank past the ROM is silent", channel(0, 0x7f, 0x10), 0, 256, 0},
        {"a pitch of 0 stops the channel", with(channel(0, 1, 0x10), {{0x02, 0}}), 0, 256, 0},
    };
    for (const QSoundRow& row : rows) {
        SampleChipMachine machine(qsound, 0x30000);
        std::fill_n(machine.rom.begin() + 0x01000, 0x200, 0x30);  // were the bank not taken
        std::fill_n(machine.rom.begin() + 0x11000, 0x200, 0x10);
        std::fill_n(machine.rom.begin() + 0x21000, 0x200, 0x20);
        for (const auto& [command, data] : row.commands) QSOUND_set_command(u8(command), u16(data));
        const Recording heard = machine.record_frames(1);
        const auto level = [&](int pan) { return i8(row.byte) * (0x1000 * pan >> 8) >> 6; };
        EXPECT_EQ(heard.left.samples.at(100), level(row.left_pan)) << row.name;
        EXPECT_EQ(heard.right.samples.at(100), level(row.right_pan)) << row.name;
    }
}

// --- BSMT2000 -----------------------------------------------------------------------------------

// Eleven voices: offset o is register o / 11 of voice o % 11, a ninth group the right volumes
// again, and 109-120 the compressed voice's.
constexpr BSMT2000Interface bsmt2000{1, {24000000}, {11}, {sample_region}, {100}};

struct BsmtRow {
    const char* name;
    std::vector<std::tuple<u32, int, int>> writes;  // offset, data, mem_mask
    int byte;                                       // the one the voice stands on
    int left_volume, right_volume;
};

// Every voice plays from the start, at rate 0 on the byte at its position: a voice left at 0 in
// bank 0 is silent, since that byte is 0. A standing byte b comes out as b x volume >> 9.
TEST(Bsmt2000Probe, EachVoicesRegistersAtTheirGroupsAndItsBankWithinTheRom) {
    const auto voice = [](u32 v, int position, int bank, int left, int right) {
        return std::vector<std::tuple<u32, int, int>>{
            {v, position, 0}, {55 + v, bank, 0}, {77 + v, left, 0}, {66 + v, right, 0}};
    };
    const auto with = [](auto a, const std::vector<std::tuple<u32, int, int>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const BsmtRow rows[] = {
        {"voice 0: position at 0, bank at 55, volumes at 77 and 66",
         voice(0, 0x1234, 1, 0x1000, 0x0800), 0x10, 0x1000, 0x0800},
        {"voice 10 at 10, 65, 87 and 76", voice(10, 0x1234, 2, 0x1000, 0x0800), 0x20, 0x1000,
         0x0800},
        {"group 8 sets the right volume again: offset 88 is voice 0's",
         with(voice(0, 0x1234, 1, 0x1000, 0x0800), {{88, 0x0400, 0}}), 0x10, 0x1000, 0x0400},
        {"offsets 99-108 change nothing",
         with(voice(0, 0x1234, 1, 0x1000, 0x0800), {{99, 0xffff, 0},
                                                    {100, 0xffff, 0},
                                                    {103, 0xffff, 0},
                                                    {106, 0xffff, 0},
                                                    {108, 0xffff, 0}}),
         0x10, 0x1000, 0x0800},
        {"offsets of 109-120 that the compressed voice has not change nothing",
         with(voice(0, 0x1234, 1, 0x1000, 0x0800), {{110, 0xffff, 0},
                                                    {112, 0xffff, 0},
                                                    {115, 0xffff, 0},
                                                    {118, 0xffff, 0},
                                                    {119, 0xffff, 0}}),
         0x10, 0x1000, 0x0800},
        {"a bank at the ROM's bank count is silent", voice(0, 0x1234, 3, 0x1000, 0x0800), 0, 0x1000,
         0x0800},
        {"bank 0xffff is silent", voice(0, 0x1234, 0xffff, 0x1000, 0x0800), 0, 0x1000, 0x0800},
        {"the low byte alone of the bank: 0x0102 under mask 0xff00 is bank 2",
         with(voice(0, 0x1234, 0, 0x1000, 0x0800), {{55, 0x0102, 0xff00}}), 0x20, 0x1000, 0x0800},
    };
    for (const BsmtRow& row : rows) {
        SampleChipMachine machine(bsmt2000, 0x30000);
        machine.put(0x01234, {0x30, 0x30});
        machine.put(0x11234, {0x10, 0x10});
        machine.put(0x21234, {0x20, 0x20});
        for (const auto& [offset, data, mask] : row.writes)
            BSMT2000_data_0_w(offset, u16(data), u16(mask));
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(heard.left.samples.at(100), row.byte * row.left_volume >> 9) << row.name;
        EXPECT_EQ(heard.right.samples.at(100), row.byte * row.right_volume >> 9) << row.name;
    }
}

}  // namespace
}  // namespace vesk
