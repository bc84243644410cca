#include "audio/psg/ay8910.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "audio/psg/ay8910_chip.h"
#include "audio/register_noise.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using testing::ElementsAre;

constexpr AY8910Interface one_chip{.num = 1, .baseclock = 1600000, .mixing_level = {100}};
constexpr u8 all_off = 0x3f;

void set(u8 number, u8 data) {
    AY8910_select_0_w(0, number);
    AY8910_data_0_w(0, data);
}

TEST(AY8910, PlaysEachChannelAtItsPeriod) {
    for (const u8 channel : {0, 1, 2}) {
        SoundMachine machine(one_chip);
        machine.start();
        set(2 * channel, 0x90);
        set(2 * channel + 1, 0xf1);  // 400; the high nibble is not there
        set(7, all_off & ~(1 << channel));
        set(8 + channel, 15);
        const Waveform tone = machine.record(0.2).left;
        EXPECT_NEAR(tone.pitch(), 250, 1);
        EXPECT_EQ(tone.swing(), 32767);
    }
}

TEST(AY8910, HoldsTheVolumeOfAChannelWithNeitherToneNorNoise) {
    SoundMachine machine(one_chip);
    machine.start();
    set(7, all_off);
    for (const auto& [volume, level] : {std::pair{15, 32767}, {14, 23197}, {0, 0}}) {
        set(8, u8(volume));
        EXPECT_EQ(machine.record_frames(1).left.samples[100], level);
    }
}

TEST(AY8910, MakesNoiseThatIsHighHalfTheTime) {
    SoundMachine machine(one_chip);
    machine.start();
    set(6, 20);
    set(7, all_off & ~0x08);
    set(8, 15);
    const Waveform noise = machine.record(0.5).left;
    EXPECT_NEAR(noise.mean(), 16384, 1500);
    EXPECT_NEAR(noise.pitch(), 10000 / 4, 400);  // a quarter of the shifts are rises
}

// At 16 ticks a sample and a shift every tick, each sample is the share of 16 shifts of the noise
// that were high; the register moves down a place at each, a 1 leaving at the bottom flips bits 17
// and 15 on its way, and the output flips wherever the two lowest bits differ. The noise runs on
// while nothing is heard, so that it comes back where it would have been.
TEST(AY8910, ItsNoiseAtManyShiftsASampleFollowsTheRegisterShiftByShift) {
    constexpr int ticks_in_a_sample = 16;
    constexpr AY8910Interface fast_chip{
        .num = 1, .baseclock = 8 * ticks_in_a_sample * 44100, .mixing_level = {100}};
    for (const int silent_frames : {0, 3}) {
        SoundMachine machine(fast_chip);
        machine.start();
        set(6, 1);
        set(7, all_off & ~0x08);
        const size_t silent_samples = machine.record_frames(silent_frames).left.samples.size();
        set(8, 15);
        const std::vector<i16> played = machine.record(0.1).left.samples;

        u32 shift = 1;  // as a reset leaves it, with the output high
        bool high = true;
        std::vector<i16> expected;
        for (size_t sample = 0; expected.size() < played.size(); ++sample) {
            int ticks_high = 0;
            for (int tick = 0; tick < ticks_in_a_sample; ++tick) {
                ticks_high += high;
                high ^= bit(shift, 0) != bit(shift, 1);
                shift = (shift ^ bit(shift, 0) * 0x28000) >> 1;
            }
            if (sample >= silent_samples) expected.push_back(i16(ticks_high * 32767 / 16));
        }
        // The mixer had the first sample before the volume came up.
        EXPECT_TRUE(std::equal(played.begin() + 1, played.end(), expected.begin() + 1))
            << silent_frames;
    }
}

TEST(AY8910, WalksEveryEnvelopeShape) {
    // Three ramps of each: falling, rising, silent or loud.
    constexpr const char* shapes[] = {"F__", "F__", "F__", "F__", "R__", "R__", "R__", "R__",
                                      "FFF", "F__", "FRF", "F^^", "RRR", "R^^", "RFR", "R__"};
    SoundMachine machine(one_chip);
    machine.start();
    set(7, all_off);
    set(8, 0x10);
    set(11, 100);  // 16 ms to a ramp
    for (u8 shape = 0; shape < 16; ++shape) {
        set(13, shape);
        const Waveform played = machine.record(0.05).left;
        std::string heard;
        for (const double start : {0.0, 0.016, 0.032}) {
            const Waveform ramp = played.between(start + 0.001, start + 0.015);
            const int rise = ramp.samples.back() - ramp.samples.front();
            heard += rise < 0 ? 'F' : rise > 0 ? 'R' : ramp.is_silent() ? '_' : '^';
        }
        EXPECT_EQ(heard, shapes[shape]) << int(shape);
    }
}

TEST(AY8910, DrivesAndReadsItsPortsByTheirDirection) {
    static std::vector<int> written;
    written.clear();
    AY8910Interface wired = one_chip;
    wired.portAwrite[0] = [](u32, u8 data) { written.push_back(data); };
    wired.portAread[0] = wired.portBread[0] = [](u32) { return u8{0x5a}; };
    SoundMachine machine(wired);
    machine.start();

    LogCapture log;
    set(14, 0x11);
    set(7, 0x40);
    set(7, 0x47);
    set(14, 0x22);
    EXPECT_EQ(AY8910_data_0_r(0), 0x22);
    set(7, 0x00);
    EXPECT_THAT(written, ElementsAre(0xff, 0x11, 0x22, 0xff));
    EXPECT_EQ(log.text(),
              "warning: write to 8910 #0 Port A set as input - ignored\n"
              "warning: read from 8910 #0 Port A set as output\n");

    AY8910_select_0_msb_w(0, 0x0f00, 0x00ff);
    AY8910_select_0_lsb_w(0, 0x0000, 0x00ff);
    EXPECT_EQ(AY8910_data_0_msb_r(0, 0), 0x5a00);
}

TEST(AY8910, ServesAsTheSsgOfAnFmChipAfterThoseThatStandAlone) {
    SoundMachine machine(one_chip);
    machine.add_sound(CustomSoundInterface{
        .start =
            [](const SoundSlot& slot) { return AY8910_fm_start(slot, ssg_interface_of(one_chip)); },
        .stop = AY8910_fm_stop});
    machine.start();
    EXPECT_STREQ(mixer_get_channel_name(4), "Custom #1 Ch B");

    AY8910Chip& ssg = AY8910_ssg(0);
    ssg.set_clock(800000);
    for (const auto& [number, data] : {std::pair<u8, u8>{0, 100}, {7, 0x3e}, {8, 15}}) {
        ssg.select(number);
        ssg.write(data);
    }
    EXPECT_EQ(AY8910_data_1_r(0), 15);
    AY8910_set_volume(1, AY8910_ALL_CHANNELS, 50);
    const Waveform tone = machine.record(0.2).left;
    EXPECT_NEAR(tone.pitch(), 500, 2);
    EXPECT_EQ(tone.highest(), 16383);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(one_chip); },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(2));
            const u32 value = noise.next();
            AY8910_write(chip, value >> 8, u8(value));
            AY8910_read(chip);
            if (noise.below(100) == 0) AY8910_set_clock(chip, int(noise.below(4000000)));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(AY8910, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
