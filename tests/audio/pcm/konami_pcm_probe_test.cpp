// The Konami PCM chips' registers at their offsets and their addresses at the ends of their widths.
#include <utility>
#include <vector>

#include "audio/pcm/k007232.h"
#include "audio/pcm/k053260.h"
#include "audio/pcm/k054539.h"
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

// The ROM holds 0x40 (silence) but for a byte of its own at each address a row aims at. The step
// is 7850 / 48000 x 0.004545... x table[p] x 3665.92 in 4096ths of a byte for each output at
// 48 kHz, table[p] = 28160 / (512 - p): pitch 0 (table 55) makes 149 / 4096; pitch 511 (28160)
// 76739 / 4096, so the second output plays the byte 18 on.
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

// --- 053260 -------------------------------------------------------------------------------------

// Rate 0xfc0 makes f = clock / 64 = the output rate: a byte for each output.
constexpr K053260Interface k053260{1, {48000 * 64}, {sample_region}, {{left_level, right_level}}};

using Writes = std::vector<std::pair<u32, int>>;

// Channel n's eight registers, the rate's high byte as given.
Writes k053260_channel(u32 n, int rate_high, int size, int start, int bank, int volume) {
    const u32 base = 0x08 + 8 * n;
    return {{base + 0, 0xc0},      {base + 1, rate_high},    {base + 2, size & 0xff},
            {base + 3, size >> 8}, {base + 4, start & 0xff}, {base + 5, start >> 8},
            {base + 6, bank},      {base + 7, volume}};
}

Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct K053260Row {
    const char* name;
    u32 rom_size;
    Writes writes;
    std::vector<int> bytes;  // the signed bytes heard, one for each output
    int volume, pan;         // the volume as the chip keeps it
    int status;              // read at once after the writes
};

TEST(K053260Probe, EachChannelsRegistersAtTheirOffsetsAndItsSampleWithinTheRom) {
    const K053260Row rows[] = {
        {"channel 0 at 0x08-0x0f, rate bits 8-11 from 0xff's bits 0-3, bank 1, pan 0",
         0x40000,
         k053260_channel(0, 0xff, 3, 0x1234, 0x01, 0x40) + Writes{{0x28, 0x01}},
         {127, -126, 16},
         0x80,
         0,
         0x01},
        {"channel 3 at 0x20-0x27, bank 2, pan 7 from 0x2d bits 3-5, volume 0x7f as 0xff",
         0x40000,
         k053260_channel(3, 0x0f, 2, 0x1234, 0x02, 0x7f) + Writes{{0x2d, 7 << 3}, {0x28, 0x08}},
         {64, 32, 0},
         0xff,
         7,
         0x08},
        {"channel 2, pan 3 from 0x2d bits 0-2",
         0x40000,
         k053260_channel(2, 0x0f, 3, 0x1234, 0x01, 0x40) + Writes{{0x2d, 3}, {0x28, 0x04}},
         {127, -126, 16},
         0x80,
         3,
         0x04},
        {"0x2a's bits 0-2 loop the other channels, not channel 3",
         0x40000,
         k053260_channel(3, 0x0f, 2, 0x1234, 0x02, 0x40) + Writes{{0x2a, 0x07}, {0x28, 0x08}},
         {64, 32, 0, 0},
         0x80,
         0,
         0x08},
        {"0x2a's bit 3 loops channel 3",
         0x40000,
         k053260_channel(3, 0x0f, 2, 0x1234, 0x02, 0x40) + Writes{{0x2a, 0x08}, {0x28, 0x08}},
         {64, 32, 64, 32},
         0x80,
         0,
         0x08},
        {"0x2a's bits 4-6 pack the other channels, not channel 3",
         0x40000,
         k053260_channel(3, 0x0f, 2, 0x1234, 0x02, 0x40) + Writes{{0x2a, 0x70}, {0x28, 0x08}},
         {64, 32, 0},
         0x80,
         0,
         0x08},
        {"writes past 0x2f are refused: 0x30-0x37 reach no channel",
         0x40000,
         k053260_channel(0, 0x0f, 3, 0x1234, 0x01, 0x40) + Writes{{0x30, 0xff},
                                                                  {0x31, 0xff},
                                                                  {0x32, 0xff},
                                                                  {0x33, 0xff},
                                                                  {0x36, 0xff},
                                                                  {0x37, 0xff},
                                                                  {0x28, 0x01}},
         {127, -126, 16},
         0x80,
         0,
         0x01},
        {"a start past the ROM is refused",
         0x30000,
         k053260_channel(0, 0x0f, 3, 0x1234, 0x03, 0x40) + Writes{{0x28, 0x01}},
         {0, 0},
         0x80,
         0,
         0x00},
        {"an end past the ROM leaves the size its last offset less the start",
         0x11236,
         k053260_channel(0, 0x0f, 3, 0x1234, 0x01, 0x40) + Writes{{0x28, 0x01}},
         {127, 0, 0},
         0x80,
         0,
         0x01},
        {"mode bit 2 alone keeps the output off",
         0x40000,
         k053260_channel(0, 0x0f, 3, 0x1234, 0x01, 0x40) + Writes{{0x28, 0x01}, {0x2f, 0x04}},
         {0, 0, 0},
         0x80,
         0,
         0x01},
    };
    for (const K053260Row& row : rows) {
        SampleChipMachine machine(k053260, row.rom_size);
        const auto put = [&](u32 address, std::initializer_list<int> bytes) {
            for (const int byte : bytes) {
                if (address < row.rom_size) machine.rom[address] = u8(byte);
                ++address;
            }
        };
        put(0x11234, {0x7f, 0x82, 0x10});
        put(0x21234, {0x40, 0x20});
        put(0x01234, {0x08, 0x08, 0x08});  // were the bank ignored
        K053260_0_w(0x2f, 2);
        for (const auto& [reg, value] : row.writes) K053260_0_w(reg, u8(value));
        EXPECT_EQ(K053260_0_r(0x29), row.status) << row.name;
        const Recording heard = machine.record_frames(1);
        for (size_t i = 0; i < row.bytes.size(); ++i) {
            const int sample = row.bytes[i];
            EXPECT_EQ(heard.left.samples.at(i), sample * row.volume * (8 - row.pan) >> 2)
                << row.name << " " << i;
            EXPECT_EQ(heard.right.samples.at(i), sample * row.volume * row.pan >> 2)
                << row.name << " " << i;
        }
    }
}

TEST(K053260Probe, ThePlainRegistersReadBackAndThosePastTheBlockReadNothing) {
    SampleChipMachine machine(k053260, 0x100);
    for (u32 reg = 0; reg < 8; ++reg) K053260_0_w(reg, u8(0x11 * (reg + 1)));
    K053260_0_w(0x2b, 0x5a);
    K053260_0_w(0x30, 0xa5);
    for (u32 reg = 0; reg < 8; ++reg) EXPECT_EQ(K053260_0_r(reg), 0x11 * (reg + 1)) << reg;
    EXPECT_EQ(K053260_0_r(0x2b), 0x5a);
    EXPECT_EQ(K053260_0_r(0x30), 0);
    EXPECT_EQ(K053260_0_r(0x2f), 0) << "nothing written past the block lands in it";
}

// --- 054539 -------------------------------------------------------------------------------------

constexpr K054539Interface k054539{
    .num = 1, .clock = 48000, .region = {sample_region}, .mixing_level = {{100, 100}}};

struct K054539Voice {
    u32 n = 0;
    int pitch = 0x010000;  // a sample for each output
    int start = 0x100;
    int loop = 0;
    int volume = 0;
    int pan = 0x1f;  // all on the left
    int mode = 0;    // 0x200 + 2n
    int loops = 0;   // 0x201 + 2n
    int control = 0x01;
    int keys = -1;  // bit n
    int delay = 0;  // of the echo
};

// The echo lies 0x2000 samples behind, past the frame looked at; the chip runs at the output rate.
Writes k054539_voice(const K054539Voice& v) {
    const u32 base = 0x20 * v.n;
    const auto three = [](u32 reg, int value) {
        return Writes{{reg, value & 0xff}, {reg + 1, value >> 8 & 0xff}, {reg + 2, value >> 16}};
    };
    return three(base + 0x00, v.pitch) + three(base + 0x08, v.loop) + three(base + 0x0c, v.start) +
           Writes{{base + 0x03, v.volume},
                  {base + 0x04, 0},
                  {base + 0x05, v.pan},
                  {base + 0x06, v.delay & 0xff},
                  {base + 0x07, v.delay >> 8},
                  {0x200 + 2 * v.n, v.mode},
                  {0x201 + 2 * v.n, v.loops},
                  {0x22f, v.control},
                  {0x214, v.keys < 0 ? 1 << v.n : v.keys}};
}

struct K054539Row {
    const char* name;
    u32 rom_size;
    K054539Voice voice;
    int left, right;  // the first output, from the chip's gains worked out apart
    int active;       // 0x22c after the frame
};

// The ROM's bytes are the high bytes of 8-bit samples: 0x10 is 0x1000, times 0.25 at volume 0
// (attenuation 0) and times sqrt(p / 14) for pan p. A channel moves before its first output, so
// that is the sample after the start. It plays on through the ROM until it meets a marker: one lies
// at 0x301, within a frame of 0x100. So the rows hear, from the bytes put below: 0x101's 0x10,
// 0x1000 x 0.25 = 1024; 0x201's 0x18, 1536; 0x10101's 0x28, 2560; at two samples an output
// 0x102's 0x20, 2048; backwards 0x0ff's 0x30, 3072; past the marker 0x10310's 0x48, 4608, or
// through the 4 KB mask 0x310's 0x38, 3584; in the middle 1024 x sqrt(7 / 14) = 724; 9 dB down
// 1024 x 10 ^ (-9 / 20) = 363; and the 16-bit sample 0x1678 from 0x402-0x403 x 0.25 = 1438.
TEST(K054539Probe, EachChannelsRegistersAtTheirOffsetsAndItsAddressesThroughTheRomMask) {
    const K054539Row rows[] = {
        {"channel 0: pitch 0x010000 low byte first, start 0x100", 0x20000, {}, 1024, 0, 0x00},
        {"channel 7 at 0xe0-0xee, its modes at 0x20e and 0x20f, key bit 7",
         0x20000,
         {.n = 7, .start = 0x200},
         1536,
         0,
         0x00},
        {"the start's bits 16-23 at +0x0e", 0x20000, {.start = 0x010100}, 2560, 0, 0x01},
        {"the start through the ROM's mask: 0x10100 in 4 KB is 0x100",
         0x1000,
         {.start = 0x010100},
         1024,
         0,
         0x00},
        {"pitch 0x020000: two samples for each output",
         0x20000,
         {.pitch = 0x020000},
         2048,
         0,
         0x00},
        {"pitch 1 barely moves", 0x20000, {.pitch = 0x000001}, 0, 0, 0x01},
        {"pan 0x11 sends nothing to the left", 0x20000, {.pan = 0x11}, 0, 1024, 0x00},
        {"pan 0x10, outside 0x11-0x1f, is the middle", 0x20000, {.pan = 0x10}, 724, 724, 0x00},
        {"pan 0x20, outside 0x11-0x1f, is the middle", 0x20000, {.pan = 0x20}, 724, 724, 0x00},
        {"volume 0x10 attenuates by 9 dB", 0x20000, {.volume = 0x10}, 363, 0, 0x00},
        {"mode bit 5 plays backwards", 0x20000, {.mode = 0x20}, 3072, 0, 0x01},
        {"mode bits 2-3 as 4: 16-bit samples, low byte first",
         0x20000,
         {.start = 0x400, .mode = 0x04},
         1438,
         0,
         0x01},
        {"a marker with the loop bit goes on at the loop address, 24 bits",
         0x20000,
         {.start = 0x300, .loop = 0x010310, .loops = 1},
         4608,
         0,
         0x01},
        {"the loop address through the ROM's mask",
         0x1000,
         {.start = 0x300, .loop = 0x010310, .loops = 1},
         3584,
         0,
         0x01},
        {"a marker without the loop bit ends the channel", 0x20000, {.start = 0x300}, 0, 0, 0x00},
        {"keys while the registers are frozen start nothing",
         0x20000,
         {.control = 0x81},
         0,
         0,
         0x00},
        {"with the chip off (0x22f bit 0) nothing plays", 0x20000, {.control = 0x00}, 0, 0, 0x01},
        {"another channel's key starts none of this one", 0x20000, {.keys = 0x02}, 0, 0, 0x02},
    };
    for (const K054539Row& row : rows) {
        SampleChipMachine machine(k054539, row.rom_size);
        const auto put = [&](u32 address, std::initializer_list<int> bytes) {
            for (const int byte : bytes) {
                if (address < row.rom_size) machine.rom[address] = u8(byte);
                ++address;
            }
        };
        put(0x0ff, {0x30, 0x00, 0x10, 0x20, 0x20, 0x20});
        put(0x201, {0x18, 0x18});
        put(0x301, {0x80});
        put(0x310, {0x38, 0x38});
        put(0x402, {0x78, 0x16, 0x78, 0x16});
        put(0x10101, {0x28, 0x28});
        put(0x10310, {0x48, 0x48});
        for (const auto& [reg, value] : k054539_voice(row.voice)) K054539_0_w(reg, u8(value));
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(heard.left.samples.at(0), row.left) << row.name;
        EXPECT_EQ(heard.right.samples.at(0), row.right) << row.name;
        EXPECT_EQ(K054539_0_r(0x22c), row.active) << row.name;
    }
}

// The echo of each output is added into the ring ((delay >> 3) - 0x2000) samples from where the
// ring is being read, so that it is heard that many samples later, modulo the ring's 0x4000. With
// pan 0x1f the right side hears the echo alone: 0x400 x 0.25 = 256 from a ROM of 4s.
TEST(K054539Probe, TheEchoDelayAtTheEndsOfItsRegister) {
    const std::pair<int, int> delays[] = {
        {0x0000, 0x2000}, {0x0007, 0x2000}, {0x0008, 0x2001}, {0x8000, 0x3000}, {0xffff, 0x3fff}};
    for (const auto& [delay, later] : delays) {
        SoundMachine machine(k054539, 48000);
        machine.md.frame_rate = 20;
        machine.make_stereo();
        std::ranges::fill(machine.add_region(sample_region, 0x10000), 4);
        machine.start();
        for (const auto& [reg, value] : k054539_voice({.delay = delay}))
            K054539_0_w(reg, u8(value));
        const Waveform echo = machine.record(1).right;
        EXPECT_EQ(std::ranges::count(echo.samples, 0), later) << delay;
        EXPECT_EQ(std::ranges::count(echo.samples, 256), 48000 - later) << delay;
    }
}

// A window on ROM shows 0x20000 bytes from its number times 0x20000 and takes no writes, though
// they move the pointer; reads need 0x22f bit 4.
TEST(K054539Probe, TheDataPortsWindowsAtTheirEnds) {
    SampleChipMachine machine(k054539, 0x40000);
    machine.put(0x20000, {0x11, 0x22, 0x33});
    machine.put(0x3ffff, {0x44});
    K054539_0_w(0x22f, 0x10);
    K054539_0_w(0x22e, 0x01);
    K054539_0_w(0x22d, 0x99);
    EXPECT_EQ(K054539_0_r(0x22d), 0x22) << "the write moved the pointer on";
    EXPECT_EQ(machine.rom[0x20000], 0x11) << "and stored nothing";
    for (int i = 2; i < 0x1ffff; ++i) K054539_0_r(0x22d);
    EXPECT_EQ(K054539_0_r(0x22d), 0x44) << "the window's last byte";
    EXPECT_EQ(K054539_0_r(0x22d), 0x11) << "and round to its first";
    K054539_0_w(0x22e, 0x02);
    EXPECT_EQ(K054539_0_r(0x22d), 0) << "a window past the ROM";
    K054539_0_w(0x22f, 0x00);
    K054539_0_w(0x22e, 0x01);
    EXPECT_EQ(K054539_0_r(0x22d), 0) << "reads disabled";
    K054539_0_w(0x22f, 0x10);
    EXPECT_EQ(K054539_0_r(0x22d), 0x11) << "and the pointer left where it was";
}

}  // namespace
}  // namespace vesk
