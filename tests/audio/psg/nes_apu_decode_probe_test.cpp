// The N2A03's sound registers by their offsets: each channel's four at a quarter of the block, the
// ones only stored (0x09, 0x0d, 0x14, 0x16, 0x17) changing nothing, a read giving back the byte
// last written, and nothing past 0x17; the square's period at the ends the silencing rule leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/psg/nes_apu.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

constexpr NESInterface one_chip{.num = 1, .region = {REGION_TYPE_CPU1}, .volume = {100}};
constexpr double cpu_clock = 1789772.727;

using Writes = std::vector<std::pair<u32, u8>>;

struct DecodeCase {
    std::string name;
    u8 enables;  // 0x15, written first: only the channel under test
    Writes writes;
    double pitch;  // Hz; 0 for silence
};

// A square of period P steps through 16 steps of P + 1 clocks; the triangle through 32. Duty 2
// (half low), constant volume 15 and the length held: 0xbf. The triangle's control bit set and
// its linear load at its top (0xff): its counters never start, so it sounds for as long as it is
// enabled. A period whose P + 1 is above 1023 (the limit for a sweep shift of 0, negate clear) or
// below 4 is silent.
const DecodeCase decode_cases[] = {
    {"square 0 at 0x00-0x03",
     0x01,
     {{0x00, 0xbf}, {0x01, 0x00}, {0x02, 0xfd}, {0x03, 0x08}},
     cpu_clock / (16 * 254)},
    {"square 1 at 0x04-0x07",
     0x02,
     {{0x04, 0xbf}, {0x05, 0x00}, {0x06, 0x7b}, {0x07, 0x09}},
     cpu_clock / (16 * 380)},
    {"triangle at 0x08, 0x0a and 0x0b",
     0x04,
     {{0x08, 0xff}, {0x0a, 0xfd}, {0x0b, 0x08}},
     cpu_clock / (32 * 254)},
    {"the triangle's 0x09, only stored",
     0x04,
     {{0x08, 0xff}, {0x0a, 0xfd}, {0x0b, 0x08}, {0x09, 0x07}},
     cpu_clock / (32 * 254)},
    {"square 0 with 0x14, 0x16 and 0x17 written, only stored",
     0x01,
     {{0x00, 0xbf},
      {0x01, 0x00},
      {0x02, 0xfd},
      {0x03, 0x08},
      {0x14, 0xff},
      {0x16, 0xff},
      {0x17, 0xff}},
     cpu_clock / (16 * 254)},
    {"square 0 at period 1022, P + 1 at the limit",
     0x01,
     {{0x00, 0xbf}, {0x02, 0xfe}, {0x03, 0x0b}},
     cpu_clock / (16 * 1023)},
    {"square 0 at period 1023, past the limit",
     0x01,
     {{0x00, 0xbf}, {0x02, 0xff}, {0x03, 0x0b}},
     0},
    {"square 0 at period 0x7ff, the largest", 0x01, {{0x00, 0xbf}, {0x02, 0xff}, {0x03, 0x0f}}, 0},
    {"square 0 at period 2, below 4", 0x01, {{0x00, 0xbf}, {0x02, 0x02}, {0x03, 0x08}}, 0},
};

TEST(NesApuDecodeProbe, EachChannelAtItsOffsets) {
    for (const DecodeCase& row : decode_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(one_chip);
        machine.add_region(REGION_TYPE_CPU1, 0x10000);
        machine.start();
        NESAPU_0_w(0x15, row.enables);
        for (const auto& [offset, data] : row.writes) NESAPU_0_w(offset, data);
        machine.skip_frames(2);
        const Waveform tone = machine.record(0.5).left;
        if (row.pitch == 0) {
            EXPECT_TRUE(tone.is_silent());
        } else {
            EXPECT_NEAR(tone.pitch(), row.pitch, row.pitch / 100);
        }
    }
}

TEST(NesApuDecodeProbe, AReadGivesTheByteLastWrittenAndNothingLiesPast0x17) {
    SoundMachine machine(one_chip);
    machine.add_region(REGION_TYPE_CPU1, 0x10000);
    machine.start();
    for (u32 offset = 0; offset < 0x18; ++offset) NESAPU_0_w(offset, u8(0xa0 + offset));
    NESAPU_0_w(0x18, 0x55);
    for (u32 offset = 0; offset < 0x18; ++offset) {
        SCOPED_TRACE(testing::Message() << "offset 0x" << std::hex << offset);
        EXPECT_EQ(NESAPU_0_r(offset), 0xa0 + offset);
    }
    EXPECT_EQ(NESAPU_0_r(0x18), 0);
}

// The DPCM's address is 0xc000 + 64 x register 0x12 and its length 16 x register 0x13 + 1 bytes.
// From level 0 (register 0x11 at 64) the first seven bits come from the empty shift register (7
// down); then each byte's bit 7 arrives with its fetch and bits 0-6 after it; the level is held to
// -64..63 and heard as level / 2 x 256.
TEST(NesApuDecodeProbe, TheSamplesAddressAndLengthAtTheirEnds) {
    struct SampleCase {
        const char* name;
        u8 address;
        u8 length;
        int highest;
        int last;
    };
    const SampleCase sample_cases[] = {
        // One byte of 0xff: 7 down, 1 up; the first bit falls in the first sample (-1 / 2 is -1).
        {"length 0: one byte from 0xd000", 0x40, 0x00, -1 * 256, -3 * 256},
        // 64 bytes of 0xff up to 0xffff take the level to its top; the 4,017 bytes past the end of
        // memory read 0 and take it to its bottom.
        {"the last address, 0xffc0, for 4,081 bytes", 0xff, 0xff, 31 * 256, -32 * 256},
    };
    for (const SampleCase& row : sample_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(one_chip);
        const std::span<u8> memory = machine.add_region(REGION_TYPE_CPU1, 0x10000);
        memory[0xd000] = 0xff;
        std::fill(memory.begin() + 0xffc0, memory.end(), 0xff);
        machine.start();
        for (const auto& [offset, data] :
             Writes{{0x10, 0x0f}, {0x11, 64}, {0x12, row.address}, {0x13, row.length}})
            NESAPU_0_w(offset, data);
        NESAPU_0_w(0x15, 0x10);
        const Waveform played = machine.record(1.2).left;
        EXPECT_EQ(played.highest(), row.highest);
        EXPECT_EQ(played.samples.back(), row.last);
    }
}

}  // namespace
}  // namespace vesk
