// The Konami PCM chips' registers at their offsets and their addresses at the ends of their widths.
#include <utility>
#include <vector>

#include "audio/pcm/k007232.h"
#include "audio/pcm/sample_chip.h"

namespace vesk {
namespace {

// --- 007232 -------------------------------------------------------------------------------------

constexpr K007232Interface k007232{1, {sample_region}, {stereo_levels(100, 100)}, {}};

// At the start volumes channel A plays only on the left and B only on the right, each byte as
// ((byte AND 0x7f) - 64) x 2 x 255.
constexpr int k007232_level(int byte) { return ((byte & 0x7f) - 64) * 2 * 255; }

struct K007232Row {
    const char* name;
    u32 rom_size;
    std::pair<u32, u32> banks;                // of channels A and B
    std::vector<std::pair<u32, int>> writes;  // register, value
    std::vector<u32> reads;                   // offsets read, after the writes
    size_t at;                                // the output sample looked at
    int left;                                 // channel A's byte there, or 0 for nothing
    int right;                                // channel B's
};

// The ROM holds 0x40 (silence) but for a byte of its own at each address a row aims at. Pitch 0
// makes a step of 149 / 4096 of a byte for each output at 48 kHz; pitch 511, 28160 from the
// table, a step of 76739 / 4096: the second output plays the byte 18 on.
TEST(K007232Probe, EachRegisterAtItsOffsetAndEachAddressAtTheEndsOfItsWidth) {
    const K007232Row rows[] = {
        {"A's start from registers 2-4, of register 4 its bit 0 alone",
         0x20000,
         {0, 0},
         {{2, 0x34}, {3, 0x12}, {4, 0xff}},
         {5},
         0,
         0x50,
         0},
        {"B's start from registers 8-10, keyed by a write to 11",
         0x20000,
         {0, 0},
         {{8, 0x78}, {9, 0x56}, {10, 0x01}, {11, 0}},
         {},
         0,
         0,
         0x44},
        {"A's start at the top of its 17 bits",
         0x20000,
         {0, 0},
         {{2, 0xff}, {3, 0xff}, {4, 0x01}},
         {5},
         0,
         0x7f,
         0},
        {"a start past the end of the ROM plays nothing",
         0x18000,
         {0, 0},
         {{2, 0xff}, {3, 0xff}, {4, 0x01}},
         {5},
         0,
         0,
         0},
        {"pitch 511 from 0xff in registers 0 and 1: the second output 18 bytes on",
         0x20000,
         {0, 0},
         {{2, 0x00}, {3, 0x01}, {0, 0xff}, {1, 0xff}},
         {5},
         1,
         0x58,
         0},
        {"register 1 keeps its bit 0 alone: 0xfe gives pitch 0, the first byte again",
         0x20000,
         {0, 0},
         {{2, 0x00}, {3, 0x01}, {0, 0x00}, {1, 0xfe}},
         {5},
         1,
         0x50,
         0},
        {"registers 14 to 17, past the channels' and the port's, reach no channel",
         0x20000,
         {0, 0},
         {{2, 0x34}, {3, 0x12}, {4, 0x01}, {14, 0xff}, {15, 0xff}, {16, 0xff}, {17, 0xff}},
         {5},
         0,
         0x50,
         0},
        {"reads of 12, 13, 17 and 23 key on neither channel",
         0x20000,
         {0, 0},
         {{2, 0x34}, {3, 0x12}, {4, 0x01}, {8, 0x78}, {9, 0x56}, {10, 0x01}},
         {12, 13, 17, 23},
         0,
         0,
         0},
        {"a read of 11 keys on channel B alone",
         0x20000,
         {0, 0},
         {{2, 0x34}, {3, 0x12}, {4, 0x01}, {8, 0x78}, {9, 0x56}, {10, 0x01}},
         {11},
         0,
         0,
         0x44},
        {"register 13's bit 0 loops A alone: A plays on past its marker, B stops",
         0x20000,
         {0, 0},
         {{2, 0x00}, {3, 0x02}, {8, 0x00}, {9, 0x03}, {13, 0x01}, {11, 0}},
         {5},
         40,
         0x50,
         0},
        {"register 13's bits 2-7 loop neither",
         0x20000,
         {0, 0},
         {{2, 0x00}, {3, 0x02}, {8, 0x00}, {9, 0x03}, {13, 0xfc}, {11, 0}},
         {5},
         40,
         0,
         0},
        {"a bank moves the start: 0x1234 in a bank at 0x10000",
         0x20000,
         {0x10000, 0x10000},
         {{2, 0x34}, {3, 0x12}, {4, 0x00}},
         {5},
         0,
         0x50,
         0},
        {"a bank past the end of the ROM plays nothing",
         0x20000,
         {0x30000, 0x20000},
         {{2, 0x34}, {3, 0x12}, {4, 0x00}, {11, 0}},
         {5},
         0,
         0,
         0},
    };
    for (const K007232Row& row : rows) {
        SampleChipMachine machine(k007232, row.rom_size);
        std::ranges::fill(machine.rom, 0x40);
        const auto put = [&](u32 address, std::initializer_list<int> bytes) {
            if (address < row.rom_size) machine.put(address, bytes);
        };
        put(0x11234, {0x50});
        put(0x01234, {0x48});
        put(0x15678, {0x44});
        put(0x05678, {0x4c});
        put(0x1ffff, {0x7f});
        put(0x0ffff, {0x70});
        put(0x100, {0x50});
        put(0x112, {0x58});
        put(0x200, {0x50, 0x80});
        put(0x300, {0x50, 0x80});
        K007232_set_bank(0, row.banks.first, row.banks.second);
        for (const auto& [reg, value] : row.writes) K007232_write_0_w(reg, u8(value));
        for (const u32 offset : row.reads) K007232_read_0_r(offset);
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(heard.left.samples.at(row.at), row.left ? k007232_level(row.left) : 0)
            << row.name;
        EXPECT_EQ(heard.right.samples.at(row.at), row.right ? k007232_level(row.right) : 0)
            << row.name;
    }
}

}  // namespace
}  // namespace vesk
