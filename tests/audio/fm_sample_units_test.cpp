// The sample players inside the Yamaha chips at the edges of their memory: where a sample ends
// when its addresses lie at, past or below the end of the ROM that the program cannot see.
#include <gtest/gtest.h>

#include <vector>

#include "audio/fm/adpcm_a.h"
#include "audio/fm/delta_t.h"

namespace vesk {
namespace {

// Samples a playing unit gives before it stops, up to `limit`.
template <typename Next>
long samples_until_stopped(Next next, long limit) {
    long count = 0;
    while (count < limit && next()) ++count;
    return count;
}

// The Delta-T unit stops when its position reaches the high nibble of its last byte: a sample of
// bytes start..end gives 2 x (end - start) nibbles, one an output sample at a pitch of 0x10000.
// Each case writes control 2 (01h) c0h, both sides; the start (02h-03h) and stop (04h-05h) in
// blocks of 2 ^ shift bytes, a stop's block taken to its last byte; DELTA-N (09h-0ah) 8000h,
// which the clock scale of 2 x nibbles a sample makes 10000h a nibble; the level (0bh) ffh; and
// the control (00h) last, 80h to start, 90h with repeat.
TEST(DeltaTEdges, ASampleEndsAtItsLastByteOrTheRomsWhicheverComesFirst) {
    const struct Case {
        const char* what;
        int address_shift;
        size_t rom_size;
        u16 start;
        u16 stop;
        double nibbles_per_sample;
        u8 control;
        long samples;  // -1: does not start
    } cases[] = {
        // Blocks of 32 bytes (YM2608, Y8950): stop 7 ends at byte 255, the ROM's last.
        {"the last block ends at the ROM's last byte", 5, 256, 0, 7, 1, 0x80, 510},
        {"one block past is held at the ROM's last byte", 5, 256, 0, 8, 1, 0x80, 510},
        {"the largest stop is held there too", 5, 256, 0, 0xffff, 1, 0x80, 510},
        {"the last block alone", 5, 256, 7, 7, 1, 0x80, 62},
        {"a start in the first block past the ROM", 5, 256, 8, 8, 1, 0x80, -1},
        {"a start at the largest address", 5, 256, 0xffff, 0xffff, 1, 0x80, -1},
        // Blocks of 256 bytes (YM2610).
        {"the YM2610's last block", 8, 0x1000, 0, 0x0f, 1, 0x80, 2 * 0xfff},
        {"the YM2610's block past the ROM", 8, 0x1000, 0x0f, 0x10, 1, 0x80, 2 * 0xff},
        {"the YM2610's start past the ROM", 8, 0x1000, 0x10, 0x10, 1, 0x80, -1},
        // A stop below the start: the 25-bit position runs on past the ROM (reading nothing of
        // it), wraps to 0 and ends at the stop. 256 nibbles an output sample: from nibble 256
        // round to nibble 126 is 0x2000000 - 256 + 126 nibbles, ended in the 131072nd sample.
        {"a stop below the start wraps round to it", 5, 256, 4, 1, 256, 0x80, 131071},
        // With repeat the sample starts again at its end and never stops.
        {"repeat plays on past the end", 5, 256, 0, 7, 1, 0x90, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> rom(c.rom_size);
        for (size_t i = 0; i < rom.size(); ++i) rom[i] = u8(0x17 * i + 0x35);
        DeltaTUnit unit;
        unit.connect({SampleRom(rom), c.address_shift, 1});
        unit.set_clock_scale(2 * c.nibbles_per_sample);
        unit.reset();
        const u8 writes[][2] = {{0x01, 0xc0},
                                {0x02, u8(c.start)},
                                {0x03, u8(c.start >> 8)},
                                {0x04, u8(c.stop)},
                                {0x05, u8(c.stop >> 8)},
                                {0x09, 0x00},
                                {0x0a, 0x80},
                                {0x0b, 0xff},
                                {0x00, c.control}};
        for (const auto& [reg, data] : writes) unit.write(reg, data);
        if (c.samples < 0) {
            EXPECT_FALSE(unit.playing());
            continue;
        }
        ASSERT_TRUE(unit.playing());
        const long limit = 2000;
        const long played = samples_until_stopped(
            [&] {
                unit.next();
                return unit.playing();
            },
            std::max(c.samples + 10, limit));
        EXPECT_EQ(played, c.control & 0x10 ? std::max(c.samples + 10, limit) : c.samples);
    }
}

// What the registers leave for a start: a reset clears the pitch, so that a start before the
// program writes DELTA-N again stays silent; a register past 0x0f is none of the unit's.
TEST(DeltaTEdges, AResetAndARegisterPastTheUnitLeaveNothingToPlay) {
    std::vector<u8> rom(256, 0x77);
    DeltaTUnit unit;
    unit.connect({SampleRom(rom), 5, 1});
    unit.set_clock_scale(2);
    unit.reset();
    for (const auto& [reg, data] :
         {std::pair{0x04, 0x07}, {0x09, 0x00}, {0x0a, 0x80}, {0x00, 0x80}}) {
        unit.write(reg, u8(data));
    }
    ASSERT_TRUE(unit.playing());

    unit.reset();
    EXPECT_FALSE(unit.playing());
    unit.write(0x04, 0x07);
    unit.write(0x00, 0x80);
    EXPECT_FALSE(unit.playing()) << "the pitch a reset cleared";

    unit.write(0x10, 0x80);
    unit.write(0x1a, 0x80);
    EXPECT_FALSE(unit.playing());
    unit.write(0x0a, 0x80);
    unit.write(0x00, 0x80);
    EXPECT_TRUE(unit.playing());
    unit.write(0x00, 0x00);
    EXPECT_TRUE(unit.playing()) << "control 0 leaves a sample playing";
    unit.write(0x00, 0x01);
    EXPECT_FALSE(unit.playing());
}

// The level register scales the running output at once: a unit switched from level 128 to 64
// between two nibbles goes on as one that played at 64 throughout, and one switched from level 0,
// which has nothing to rescale, is silent until its next nibble and then the same. A quarter of a
// nibble a sample: nibbles fall on every fourth, and the level's step a sample (level x 0.25) is
// whole at both levels, so the rescale is exact.
TEST(DeltaTEdges, TheLevelScalesTheRunningOutputAtOnce) {
    std::vector<u8> rom(256);
    for (size_t i = 0; i < rom.size(); ++i) rom[i] = u8(0x29 * i + 0x53);
    const auto started = [&](u8 level) {
        DeltaTUnit unit;
        unit.connect({SampleRom(rom), 5, 1});
        unit.set_clock_scale(0.5);
        unit.reset();
        for (const auto& [reg, data] : {std::pair{0x04, 0x07},
                                        {0x09, 0x00},
                                        {0x0a, 0x80},
                                        {0x0b, int(level)},
                                        {0x00, 0x80}}) {
            unit.write(reg, u8(data));
        }
        return unit;
    };
    DeltaTUnit throughout = started(64);
    DeltaTUnit rescaled = started(128);
    DeltaTUnit from_silence = started(0);
    for (int n = 0; n < 10; ++n) {
        throughout.next();
        rescaled.next();
        EXPECT_EQ(from_silence.next(), 0);
    }
    rescaled.write(0x0b, 64);
    from_silence.write(0x0b, 64);
    for (int n = 11; n <= 40; ++n) {
        SCOPED_TRACE(n);
        const i32 expected = throughout.next();
        ASSERT_NE(expected, 0) << "a sample that moves";
        EXPECT_EQ(rescaled.next(), expected);
        EXPECT_EQ(from_silence.next(), n < 12 ? 0 : expected);
    }
}

// The ADPCM-A channels stop when the low 21 bits of their position reach the high nibble of the
// last byte. Each row keys one channel on (its start at 0x10 + c and 0x18 + c, its end at 0x20 + c
// and 0x28 + c, its level at 0x08 + c), one nibble an output sample unless it says otherwise.
TEST(AdpcmAEdges, AChannelEndsAtItsLastByteInTwentyOneBits) {
    const struct Case {
        const char* what;
        u8 channel;
        u16 start;  // in blocks of 256 bytes
        u16 end;
        double nibbles_per_sample;
        u8 key_off;    // 0x80 keys the channel off
        long samples;  // -1: does not start
    } cases[] = {
        {"the first block", 2, 0, 0, 1, 0, 2 * 0xff},
        {"the first channel's registers", 0, 1, 1, 1, 0, 2 * 0xff},
        {"the last channel's registers", 5, 1, 2, 1, 0, 2 * 0x1ff},
        {"the ROM's last block, ending at its last byte", 2, 1, 1, 1, 0, 2 * 0xff},
        {"an end past the ROM plays on through zeros to it", 2, 1, 2, 1, 0, 2 * 0x1ff},
        {"a start at the first block past the ROM", 2, 2, 2, 1, 0, -1},
        {"a start at the largest address", 2, 0xffff, 0xffff, 1, 0, -1},
        {"bit 7 keys the channel off, not on", 2, 0, 0, 1, 0x80, -1},
        // End 0x1fffff: its position 0x3ffffe is 0x1ffffe in 21 bits, which the position from 0
        // reaches first, in the 8192nd sample at 256 nibbles a sample.
        {"the largest end, compared in 21 bits", 2, 0, 0x1fff, 256, 0, 8191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> rom(0x200);
        for (size_t i = 0; i < rom.size(); ++i) rom[i] = u8(0x29 * i + 0x13);
        AdpcmAUnit unit;
        unit.connect(SampleRom(rom), false);
        unit.set_clock_scale(3 * c.nibbles_per_sample);
        unit.reset();
        const u8 n = c.channel;
        const u8 writes[][2] = {{0x01, 0x3f},
                                {u8(0x08 + n), 0xdf},
                                {u8(0x10 + n), u8(c.start)},
                                {u8(0x18 + n), u8(c.start >> 8)},
                                {u8(0x20 + n), u8(c.end)},
                                {u8(0x28 + n), u8(c.end >> 8)},
                                {0x00, u8(c.key_off | 1 << n)}};
        for (const auto& [reg, data] : writes) unit.write(reg, data);
        if (c.samples < 0) {
            EXPECT_FALSE(unit.playing());
            continue;
        }
        ASSERT_TRUE(unit.playing());
        u8 ended = 0;
        const long played = samples_until_stopped(
            [&] {
                StereoSample sum;
                ended = unit.next(sum);
                return ended == 0;
            },
            c.samples + 10);
        EXPECT_EQ(played, c.samples);
        EXPECT_EQ(ended, 1 << n) << "the end flag of its channel alone";
        EXPECT_FALSE(unit.playing());
    }
}

// Six codes 7 from step 0: +30, +69, +165, +391, +926, +2186 take the accumulator to 3767, which
// in 12 bits is -329. The level: with attenuation s = total + channel, (15 - s % 8) x the
// accumulator >> (1 + s / 8), its low two bits clear; 63 or more silences the channel, which
// plays on.
TEST(AdpcmAEdges, TheAccumulatorWrapsInTwelveBitsAndALevelOf63Silences) {
    const struct {
        const char* what;
        u8 total_level;  // register 0x01: attenuation ~v & 0x3f
        u8 level;        // register 0x0a: attenuation ~v & 0x1f, both sides
        i32 heard;       // on each side, after the sixth code
    } cases[] = {
        {"no attenuation", 0x3f, 0xdf, (15 * -329 >> 1) & ~3},
        {"62", 0x20, 0xc0, (9 * -329 >> 8) & ~3},
        {"63", 0x1f, 0xc0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> rom(0x100, 0x77);
        AdpcmAUnit unit;
        unit.connect(SampleRom(rom), false);
        unit.set_clock_scale(3);
        unit.reset();
        for (const auto& [reg, data] : {std::pair{0x01, c.total_level}, {0x0a, c.level}}) {
            unit.write(u32(reg), data);
        }
        unit.write(0x00, 0x04);
        StereoSample sum;
        for (int n = 0; n < 6; ++n) {
            sum = {};
            unit.next(sum);
        }
        EXPECT_EQ(sum.left, c.heard);
        EXPECT_EQ(sum.right, c.heard);
        EXPECT_TRUE(unit.playing());
    }
}

}  // namespace
}  // namespace vesk
