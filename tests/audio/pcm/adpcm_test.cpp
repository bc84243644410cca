// The three kinds of hardware that decode OKI ADPCM.
#include "audio/pcm/adpcm.h"

#include <gmock/gmock.h>

#include "audio/adpcm_decoder.h"
#include "audio/pcm/msm5205.h"
#include "audio/pcm/okim6295.h"
#include "audio/register_noise.h"
#include "core/state_image.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// At the output rate, so that what is heard is what was decoded, one sample late.
constexpr ADPCMInterface adpcm{2, 44100, REGION_TYPE_SOUND1, {100, 100}};
constexpr OKIM6295Interface oki{1, {44100}, {REGION_TYPE_SOUND1}, {100}};

// From -2, the codes 7, 1, 0xf and 8 move the signal by 30, 12, -56 and -8.
constexpr u8 codes[] = {0x71, 0xf8};
// The signal runs 28, 40, -16, -24, times 16 to go from 12 bits to 16. The first 0 is the sample
// of delay, and the two at the end show that nothing plays after the fourth code.
constexpr i16 decoded[] = {0, 28 * 16, 40 * 16, -16 * 16, -24 * 16, 0, 0};

void put_phrase(std::span<u8> rom, int phrase, u32 first, u32 last) {
    // An entry is 8 bytes, big-endian: first in bytes 0 to 2, last in 3 to 5, then two of 0. For
    // 0x400 and 0x401 that is 00 04 00 00 04 01 00 00. Addresses have to fit in 24 bits, or last
    // would run into first.
    store_be<u64>(&rom[8 * phrase], u64{first} << 40 | u64{last} << 16);
}

std::vector<i16> first_samples(SoundMachine& machine) {
    std::vector<i16> samples = machine.record_frames(1).left.samples;
    samples.resize(std::size(decoded));
    return samples;
}

TEST(OkiAdpcm, ClimbsTheLadderAndStaysInsideTwelveBits) {
    EXPECT_THAT(std::span(adpcm_step_sizes).first(8), ElementsAre(16, 17, 19, 21, 23, 25, 28, 31));
    EXPECT_THAT(std::span(adpcm_step_sizes).last(3), ElementsAre(1282, 1411, 1552));
    OkiAdpcmDecoder decoder;
    // Twenty codes of 7 push both the signal and the step to their tops. The code 8 then moves
    // down by an eighth of the step, 1552 / 8 = 194, which shows that the step stays at the
    // table's end.
    for (int i = 0; i < 20; ++i) decoder.decode(7);
    EXPECT_EQ(decoder.signal, 2047);
    EXPECT_EQ(decoder.decode(8), 2047 - 1552 / 8);
}

TEST(ADPCM, PlaysAsManyNibblesAsAskedFor) {
    SoundMachine machine(adpcm);
    std::ranges::copy(codes, &machine.add_region(REGION_TYPE_SOUND1, 0x20)[0x10]);
    machine.start();
    ADPCM_setvol(1, 256);
    ADPCM_trigger(1, 0x10, 4);
    EXPECT_TRUE(ADPCM_playing(1));
    EXPECT_THAT(first_samples(machine), ElementsAreArray(decoded));
    EXPECT_FALSE(ADPCM_playing(1));

    LogCapture log;
    ADPCM_stop(2);
    EXPECT_EQ(log.text(),
              "error: ADPCM_stop() called with channel = 2, but only 2 channels allocated\n");
}

TEST(OKIM6295, PlaysAPhraseFromItsBankAndNotANibbleMore) {
    SoundMachine machine(oki);
    const std::span<u8> bank = machine.add_region(REGION_TYPE_SOUND1, 0x2000).subspan(0x1000);
    put_phrase(bank, 3, 0x400, 0x401);
    std::ranges::copy(codes, &bank[0x400]);
    machine.start();

    // A command is two bytes: 0x80 plus the phrase, then the voices in the high nibble and the
    // attenuation in the low one. Here 0x40 is voice 2, bit 2 of the status. The bank changes back
    // at once, and the phrase must still come from the bank it was started in.
    OKIM6295_set_rom_bank(0, 0x1000);
    OKIM6295_data_0_w(0, 0x83);
    OKIM6295_data_0_w(0, 0x40);
    OKIM6295_set_rom_bank(0, 0);
    EXPECT_EQ(OKIM6295_status_0_r(0), 0xf4);
    EXPECT_THAT(first_samples(machine), ElementsAreArray(decoded));
    EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
    EXPECT_EQ(OKIM6295_status_1_msb_r(0, 0), 0xff00);
}

class OKIM6295Tone : public testing::Test {
protected:
    // Phrase 1 is a second of triangle wave, eight nibbles long, at 8,000 Hz.
    OKIM6295Tone() {
        const std::span<u8> rom = machine.add_region(REGION_TYPE_SOUND1, 0x2000);
        put_phrase(rom, 1, 0x400, 0x400 + 3999);
        put_phrase(rom, 2, 0x400, 0x40000);
        // Two bytes of code 3 and two of 0xb are four steps up and four down, so a cycle takes
        // eight nibbles: 8000 / 8 = 1000 Hz. The fill starts at 0x400 to leave the phrase table
        // alone.
        for (size_t i = 0x400; i < rom.size(); ++i) rom[i] = i & 2 ? 0xbb : 0x33;
        machine.start();
        OKIM6295_set_frequency(0, 8000);
    }

    void play(u8 phrase, u8 voices_and_attenuation) {
        OKIM6295_data_0_w(0, 0x80 | phrase);
        OKIM6295_data_0_w(0, voices_and_attenuation);
    }

    SoundMachine machine{oki};
};

TEST_F(OKIM6295Tone, FollowsFrequencyAndAttenuation) {
    play(1, 0x10);
    const Waveform loud = machine.record(0.1).left;
    EXPECT_NEAR(loud.pitch(), 1000, 5);

    OKIM6295_set_frequency(0, 6000);
    // Voice 0 is still playing its first phrase, and the new command must take over. 6000 / 8 is
    // 750 Hz, and an attenuation of 2 halves the level.
    play(1, 0x12);
    const Waveform quiet = machine.record(0.1).left.between(0.01, 1);
    EXPECT_NEAR(quiet.pitch(), 750, 5);
    EXPECT_NEAR(quiet.rms() / loud.rms(), 0.5, 0.02);
}

TEST_F(OKIM6295Tone, IsBusyUntilTheEndAStopOrAnInvalidPhrase) {
    play(1, 0xf0);
    // Without bit 7, and with no phrase waiting, a byte stops voices, bit 3 being voice 0. The
    // invalid phrase then ends voice 3, which leaves voices 1 and 2, status 0xf6, until their
    // second is over.
    OKIM6295_data_0_w(0, 0x08);
    play(2, 0x80);
    machine.run_for(0.995);
    EXPECT_EQ(OKIM6295_status_0_r(0), 0xf6);
    machine.run_for(0.01);
    EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
}

TEST_F(OKIM6295Tone, ResumesFromASavedState) {
    play(1, 0x10);
    machine.skip_frames(2);
    // The state is saved between the two bytes of a command, so the waiting phrase must be in it:
    // carry_on sends just the second byte.
    OKIM6295_data_0_w(0, 0x81);
    const std::vector<u8> state = state_image_save();
    const auto carry_on = [&] {
        OKIM6295_data_0_w(0, 0x23);
        return machine.record_frames(2).left.between(0.001, 1).samples;
    };
    const std::vector<i16> expected = carry_on();
    OKIM6295_data_0_w(0, 0x78);
    machine.skip_frames(1);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(carry_on(), expected);
}

TEST(MSM5205, AsksForCodesAtItsModesRateAlsoWithSoundOff) {
    static int ticks;
    for (const int sample_rate : {44100, SoundMachine::sound_off}) {
        SoundMachine machine(
            MSM5205Interface{1, 384000, {[](int) { ++ticks; }}, {MSM5205_SELECT_48_4BIT}, {100}},
            sample_rate);
        machine.start();
        // 384000 divided by 48, 96 and 64 gives the three rates, and mode 7 asks for nothing. Mode
        // 5 is not written because the interface has chosen it, so the first pass checks the clock
        // as it starts.
        for (const auto& [mode, rate] : {std::pair{5, 8000}, {4, 4000}, {2, 6000}, {7, 0}}) {
            if (mode != 5) MSM5205_mode_w(0, mode);
            ticks = 0;
            machine.run_for(0.1);
            EXPECT_NEAR(ticks, rate / 10, 1);
        }
    }
}

TEST(MSM5205, DecodesOnTheFallingEdgeAsASlave) {
    SoundMachine machine(MSM5205Interface{1, 384000, {}, {MSM5205_SELECT_SLAVE_4BIT}, {100}});
    machine.start();
    const auto signal_after = [&](int code) {
        MSM5205_nibble_w(0, code);
        for (const bool level : {true, true, false, false}) MSM5205_vclk_w(0, level);
        return machine.record_frames(1).left.samples.back() / 16;
    };
    EXPECT_EQ(signal_after(7), 30);
    EXPECT_EQ(signal_after(1), 42);
    MSM5205_reset_w(0, true);
    EXPECT_EQ(signal_after(7), 0);
    MSM5205_reset_w(0, false);
    MSM5205_mode_w(0, MSM5205_SELECT_SLAVE_3BIT);
    // The 3-bit code 5 moves the signal as the 4-bit 0xa does: down by 16 / 2 + 16 / 8 = 10 at the
    // smallest step, to which the reset has returned.
    EXPECT_EQ(signal_after(5), -10);
}

constexpr NoiseRow adpcm_row{
    .describe =
        [](SoundMachine& machine) {
            machine.add_region(REGION_TYPE_SOUND1, 0x1000);
            machine.add_sound(adpcm);
        },
    .poke =
        [](Noise& noise) {
            const int channel = int(noise.below(3));
            const u32 offset = noise.below(2) ? noise.next() : noise.below(0x1000);
            ADPCM_trigger(channel, offset, int(noise.next()));
            ADPCM_setvol(channel, int(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(ADPCM, RegisterNoise, testing::Values(adpcm_row));

// Noise hardly ever makes a valid phrase, so this writes some as it goes.
constexpr NoiseRow oki_row{
    .describe =
        [](SoundMachine& machine) {
            machine.add_region(REGION_TYPE_SOUND1, 0x20000);
            machine.add_sound(oki);
        },
    .poke =
        [](Noise& noise) {
            const u32 value = noise.next();
            const u32 first = noise.below(0x40000);
            put_phrase(region_bytes(REGION_TYPE_SOUND1), value & 0x7f, first, noise.below(0x40000));
            // When bit 7 is set, this byte names the phrase just written. Its addresses reach up
            // to 0x40000 in a ROM of 0x20000, and last may lie before first. Chip 1 is not on the
            // board.
            OKIM6295_data_w(bit(value, 8), u8(value));
            OKIM6295_status_r(bit(value, 9));
            if (noise.below(50) == 0) OKIM6295_set_rom_bank(0, bit(value, 10) ? noise.next() : 0);
            if (noise.below(50) == 0) OKIM6295_set_frequency(0, int(noise.next()));
        },
};
INSTANTIATE_TEST_SUITE_P(OKIM6295, RegisterNoise, testing::Values(oki_row));

constexpr NoiseRow msm_row{
    .describe =
        [](SoundMachine& machine) {
            machine.add_sound(
                MSM5205Interface{.num = 2, .baseclock = 384000, .mixing_level = {50, 50}});
        },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(MAX_MSM5205));
            const u32 value = noise.next();
            MSM5205_nibble_w(chip, low_byte(value));
            MSM5205_mode_w(chip, high_byte(value));
            MSM5205_vclk_w(chip, bit(value, 16));
            // Held about one time in 20, as a reset held more often would keep the signal at 0 and
            // leave little decoding to try.
            MSM5205_reset_w(chip, noise.below(20) == 0);
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(MSM5205, RegisterNoise, testing::Values(msm_row));

}  // namespace
}  // namespace vesk
