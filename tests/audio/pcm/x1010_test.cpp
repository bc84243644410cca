#include "audio/pcm/x1010.h"

#include "audio/pcm/sample_chip.h"

namespace vesk {
namespace {

constexpr X1010Interface x1010{};
constexpr u32 one_megabyte = 0x100000;

// Channel 3 plays 0x2000 bytes from 0x10000 at the given volume and step.
void key_on_channel_3(u8 volume, u8 step, u8 control = 0x01) {
    write_from(x1010_reg_w, 3 * 8 + 1, {volume, step, 0, 0x10, 0x100 - 0x12});
    x1010_reg_w(3 * 8, control);
}

TEST(X1010, PlaysAVoiceAtItsStep) {
    // A square of 32 bytes; the step is in units of 2 kHz at 16 MHz, and 0 plays as 4.
    const std::pair<u8, double> cases[] = {{4, 8000.0 / 32}, {0, 8000.0 / 32}, {2, 4000.0 / 32}};
    for (const auto& [step, pitch] : cases) {
        SampleChipMachine machine(x1010, one_megabyte);
        machine.put_square(0x10000, 0x2000, 0x40, 0xc0);
        key_on_channel_3(0x0f, step);
        EXPECT_EQ(x1010_reg_r(3 * 8), 0x01) << "playing";
        const Recording heard = machine.record(0.1);
        EXPECT_NEAR(heard.left.pitch(), pitch, pitch / 50) << int(step);
        EXPECT_EQ(heard.left.samples, heard.right.samples);
    }
}

// The louder of the two levels, out of 15: 0x3a plays at 66 of 100.
TEST(X1010, PlaysAtTheLouderOfItsTwoLevels) {
    const auto level = [](u8 volume) {
        SampleChipMachine machine(x1010, one_megabyte);
        machine.put_square(0x10000, 0x2000, 0x40, 0x40);
        key_on_channel_3(volume, 4);
        return machine.record(0.1).left.highest();
    };
    const int loudest = level(0x0f);
    EXPECT_GT(loudest, 0);
    EXPECT_EQ(level(0xf0), loudest);
    // The mixer scales a channel of level 13 in steps of about 3 in 100.
    EXPECT_NEAR(level(0x3a), loudest * 66 / 100, loudest * 4 / 100);
    EXPECT_NEAR(level(0x52), loudest * 33 / 100, loudest * 4 / 100);
}

TEST(X1010, PlaysOnceAndReportsTheEnd) {
    SampleChipMachine machine(x1010, one_megabyte);
    machine.put_square(0x10000, 0x2000, 0x40, 0xc0);
    key_on_channel_3(0x0f, 4);
    machine.skip_frames(70);  // 0x2000 bytes at 8 kHz last a little over a second
    EXPECT_EQ(x1010_reg_r(3 * 8), 0x00);
    EXPECT_TRUE(machine.record(0.05).left.is_silent());

    key_on_channel_3(0x0f, 4);
    x1010_reg_w(3 * 8, 0x01);  // a key-on while playing stops the channel
    EXPECT_EQ(x1010_reg_r(3 * 8), 0x00);
}

TEST(X1010, RefusesSamplesOutsideTheRomAndWaveTableVoices) {
    struct Case {
        u32 rom_size;
        u8 start, end, control;
        bool plays;
    };
    const Case cases[] = {
        {one_megabyte, 0xf0, 0x00, 0x01, true},   // ends at the top of a megabyte
        {0x80000, 0x70, 0x00, 0x01, false},       // beyond a shorter ROM
        {one_megabyte, 0x20, 0xe0, 0x01, false},  // starts at its end
        {one_megabyte, 0x10, 0x00, 0x07, false},  // a wave-table voice
    };
    for (const Case& c : cases) {
        SampleChipMachine machine(x1010, c.rom_size);
        write_from(x1010_reg_w, 5 * 8 + 1, {0x0f, 4, 0, c.start, c.end});
        x1010_reg_w(5 * 8, c.control);
        EXPECT_EQ(x1010_reg_r(5 * 8), (c.control & ~1) | c.plays) << int(c.start);
        EXPECT_EQ(x1010_reg_r(5 * 8 + 4), c.start);
    }
}

TEST(X1010, KeepsRegistersWithSoundOffAndIgnoresWhatLiesPastThem) {
    SampleChipMachine machine(x1010, one_megabyte, SoundMachine::sound_off);
    key_on_channel_3(0x0f, 4, 0x05);
    EXPECT_EQ(x1010_reg_r(3 * 8), 0x04);
    EXPECT_EQ(x1010_reg_r(3 * 8 + 2), 4);
    x1010_reg_w(0x80, 0x12);
    EXPECT_EQ(x1010_reg_r(0x80), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(X1010, RegisterNoise, testing::Values(
    NoiseRow{describe_with_rom<x1010, 0xc0000>, poke_bytes<x1010_reg_r, x1010_reg_w, 0x90>, true,
             true}));
// clang-format on

}  // namespace
}  // namespace vesk
