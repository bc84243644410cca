/*
 * Plays known waveforms through the mixer on a simulated machine and measures what is heard:
 * level, pitch, silence, or the samples one by one. A mixer test starts its SoundMachine,
 * allocates channels, starts samples on them and lets time pass; a recording also holds the time
 * already run with run_for. Several tests save the state, change or damage it and load it again.
 * The filter and the rate converter are also tried without a machine, and random calls close the
 * file.
 */
#include "audio/mixer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <numeric>

#include "audio/filter.h"
#include "audio/rate_converter.h"
#include "audio/register_noise.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/run_options.h"
#include "core/state_image.h"
#include "support/scratch_directory.h"
#include "support/sound_machine.h"
#include "support/state_entries.h"

namespace vesk {
namespace {

using testing::ElementsAre;

// One second of it.
std::vector<i16> sine(double frequency, int rate) {
    // The length equals the rate, so a whole number of cycles fits and a looped tone has no jump
    // at its seam: 500 Hz at 8000 is 500 cycles of 16 samples.
    std::vector<i16> samples(rate);
    for (int i = 0; i < rate; ++i)
        samples[i] = i16(10000 * std::sin(2 * std::numbers::pi * frequency * i / rate));
    return samples;
}

class Mixer : public testing::Test {
protected:
    Mixer() { machine.start(); }
    // The options are global, and one test here switches resamplefilter off; without this reset
    // the tests after it would run with its choice.
    ~Mixer() override { run_options = {}; }

    SoundMachine machine;
};

TEST(Filter, HasTheTapsOfAWindowedSinc) {
    // The list runs from the middle tap outwards. Counted with its mirror image it sums to 16410 +
    // 2 * 8178 = 32766, close to 1 << 15, which is a gain of 1 in 15-bit fixed point. At a cut-off
    // of a quarter of the rate the sinc is 0 at every second tap.
    EXPECT_THAT(
        filter_lowpass_create(0.25).half_coefficients,
        ElementsAre(16410, 10341, 0, -3176, 0, 1608, 0, -877, 0, 461, 0, -220, 0, 96, 0, -55));
    EXPECT_EQ(filter_lowpass_create(0.2).tap_count, 29);
    EXPECT_EQ(filter_lowpass_create(0.5).tap_count, 1);
}

// A silent run is passed over by moving the filter's place at once, which must leave it where the
// pushes of 0 one by one would, from any place and however long the run.
TEST(Filter, TakesARunOfZerosAtOnceAsOneByOne) {
    for (const unsigned places : {0u, 1u, 5u, 31u, 32u}) {
        for (const unsigned zeros : {0u, 1u, 31u, 32u, 33u, 1000u}) {
            FirState one_by_one;
            for (unsigned i = 0; i < places; ++i) one_by_one.push(0);
            // The copy is taken after the first pushes, so both start from the same place. As
            // nothing but 0 has gone in, that place is all they can come to differ in.
            FirState at_once = one_by_one;
            for (unsigned i = 0; i < zeros; ++i) one_by_one.push(0);
            at_once.push_zeros(zeros);
            EXPECT_TRUE(at_once == one_by_one) << places << " " << zeros;
            EXPECT_TRUE(at_once.holds_only_zeros());
        }
    }
    FirState sounding;
    sounding.push(1);
    EXPECT_FALSE(sounding.holds_only_zeros());
}

TEST_F(Mixer, ClipsInsteadOfWrappingAlsoInsideTheFilter) {
    const std::array<i16, 1> loud = {32767};
    // One sample looped is a steady level. This channel is converted from 8000 and amplified as
    // well, and the next, at the output's own rate, is added on top. A wrapped sum would show as a
    // low sample, so the lowest is checked, after a first millisecond for the filter to fill.
    mixer_start_sample_16(mixer_alloc_channel(mixer_level(100, MIXER_PAN_BOTH, 3)), loud, 8000,
                          true);
    mixer_start_sample_16(mixer_alloc_channel(100), loud, 44100, true);
    EXPECT_EQ(machine.record(0.05).left.between(0.001, 1).lowest(), 32767);
}

TEST_F(Mixer, LoopsAndRunsOnUnheardWhileDisabled) {
    std::array<i8, 100> ramp;
    std::iota(ramp.begin(), ramp.end(), i8{0});
    mixer_start_sample_8(mixer_alloc_channel(100), ramp, 44100, true);
    // The half sample keeps the switch away from a sample's edge, so rounding of the time can't
    // move it: 250 samples are heard, 120 are not, and sound is back at sample 370.
    machine.run_for(250.5 / 44100);
    mixer_set_sound_enable(false);
    machine.run_for(120.0 / 44100);
    mixer_set_sound_enable(true);

    const Waveform played = machine.record_frames(2).left;
    // Two frames are 2 * 735 samples, and an 8-bit value is heard times 256. Sample 370 must be 70
    // * 256, since the loop moved on through the gap; a paused channel would go on from 50 * 256.
    for (int i = 0; i < 1470; ++i)
        ASSERT_EQ(played.samples[i], i >= 250 && i < 370 ? 0 : i % 100 * 256) << i;
}

TEST_F(Mixer, KeepsWhetherTheBoardSilencedItInASavedState) {
    const std::array<i16, 1> level = {8000};
    mixer_start_sample_16(mixer_alloc_channel(100), level, 44100, true);
    mixer_set_sound_enable(false);
    machine.skip_frames(1);
    const std::vector<u8> state = state_image_save();
    mixer_set_sound_enable(true);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_TRUE(machine.record_frames(2).left.is_silent());
}

TEST_F(Mixer, StartsASampleAtThePresentAndLetsItsFilterDieAway) {
    const std::vector<i16> level(100, 8000);
    const int channel = mixer_alloc_channel(100);
    machine.run_for(0.01);
    // 100 samples at 10000 last 10 ms, from 10 ms to 20 ms on the machine's clock. So the channel
    // still plays at 19 ms and has ended at 21 ms, by which time the filter must have run out too.
    mixer_start_sample_16(channel, level, 10000, false);
    machine.run_for(0.009);
    EXPECT_TRUE(mixer_is_channel_playing(channel));
    machine.run_for(0.002);
    EXPECT_FALSE(mixer_is_channel_playing(channel));

    const Waveform played = machine.record(0.05).left;
    EXPECT_TRUE(played.between(0, 0.0099).is_silent());
    EXPECT_NEAR(played.between(0.011, 0.0201).mean(), 8000, 20);
    EXPECT_TRUE(played.between(0.021, 1).is_silent());
}

TEST_F(Mixer, EndsAnEmptyLoopAndSurvivesAbsurdRates) {
    const int channel = mixer_alloc_channel(100);
    // A loop without samples has nothing to go back to, so the channel must stop by itself instead
    // of circling for ever.
    mixer_start_sample_8(channel, {}, 8000, true);
    machine.skip_frames(1);
    EXPECT_FALSE(mixer_is_channel_playing(channel));

    const std::array<i8, 2> square = {-100, 100};
    for (const int frequency : {0, 1, -5, 0x7fffffff}) {
        mixer_start_sample_8(channel, square, frequency, true);
        machine.skip_frames(1);
        EXPECT_TRUE(mixer_is_channel_playing(channel));
    }
}

TEST_F(Mixer, KeepsThePitchAtEveryRateWithAndWithoutTheFilter) {
    const int channel = mixer_alloc_channel(100);
    for (const bool filtered : {true, false}) {
        for (const int rate : {8000, 44100, 96000}) {
            run_options.resamplefilter = filtered;
            const std::vector<i16> tone = sine(500, rate);
            mixer_start_sample_16(channel, tone, rate, true);
            EXPECT_NEAR(machine.record(0.2).left.amplitude_at(500), 10000, 200) << rate;
            mixer_set_channel_frequency(channel, rate * 2);
            EXPECT_NEAR(machine.record(0.2).left.pitch(), 1000, 10) << rate;
            mixer_stop_channel(channel);
        }
    }
}

TEST_F(Mixer, FiltersOutAliasesAndWhatIsAboveTheCutOff) {
    const int channel = mixer_alloc_channel(100);
    // Above half the output rate, 40000 Hz would fold to 44100 - 40000 = 4100 Hz, which is where
    // the tone is looked for. The limit is a hundredth of its amplitude of 10000.
    const std::vector<i16> too_high = sine(40000, 96000);
    mixer_start_sample_16(channel, too_high, 96000, true);
    EXPECT_LT(machine.record(0.1).left.amplitude_at(4100), 100);

    const std::vector<i16> treble = sine(10000, 44100);
    mixer_set_channel_lowpass(channel, 3000);
    mixer_start_sample_16(channel, treble, 44100, true);
    EXPECT_LT(machine.record(0.1).left.amplitude_at(10000), 100);
}

// The filter of a loaded state holds no more than the loudest channel's inputs can make, however
// far a damaged state puts them: inputs of half the 32-bit range would wrap as the taps add them
// in pairs, and start the loudest sound at the most negative level.
TEST_F(Mixer, ALoadedFilterHoldsNoMoreThanTheLoudestInputs) {
    const int channel = mixer_alloc_channel(mixer_level(100, MIXER_PAN_BOTH, 3));
    mixer_set_left_right_volume(channel, 1000, 1000);
    const std::array<i16, 1> silence{};
    mixer_start_sample_16(channel, silence, 8000, true);
    machine.skip_frames(1);

    std::vector<u8> image = state_image_save();
    const size_t history = state_entry_offset(image, "mixer 0 left.history");
    constexpr size_t history_length = 2 * (FILTER_MAX_TAPS + 1);
    for (size_t i = 0; i < history_length; ++i) {
        // Two of these make 1 << 31, one more than an i32 can hold.
        const i32 half_range = 1 << 30;
        std::memcpy(&image.at(history + i * sizeof half_range), &half_range, sizeof half_range);
    }
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(machine.record_frames(1).left.samples.at(0), 32767);
}

// A damaged state's step into the next input is bounded by the fastest rate an input may have, not
// by the rate the state holds, which the channel's owner then puts back: a state saved after such a
// load loads as it was saved.
TEST_F(Mixer, ALoadedStepIntoTheNextInputIsBoundedByTheFastestRate) {
    const int channel = mixer_alloc_channel(mixer_level(100, MIXER_PAN_BOTH, 0));
    const std::vector<i16> wave = sine(440, 8000);
    mixer_start_sample_16(channel, wave, 8000, true);
    machine.skip_frames(1);

    std::vector<u8> image = state_image_save();
    set_state_entry(image, "mixer 0 frequency", std::numeric_limits<int>::max());
    set_state_entry(image, "mixer 0 left.step fraction", std::numeric_limits<u64>::max());
    ASSERT_TRUE(state_image_load(image));
    mixer_set_channel_frequency(channel, 8000);  // as its owner's own state has it
    const std::vector<u8> saved = state_image_save();
    // The step counts inputs per output with 16 bits of fraction, so the bound is the fastest
    // input rate over the output's rate in that form.
    EXPECT_LE(state_entry<u64>(saved, "mixer 0 left.step fraction"),
              (u64{MIXER_MAX_INPUT_RATE} << 16) / u64(Machine->audio_sample_rate));
    ASSERT_TRUE(state_image_load(saved));
    EXPECT_EQ(state_image_save(), saved);
}

// A frame is its share of the output rate, with the fraction carried on; a loaded state goes on
// with the lengths of the run that saved it, wherever the run that loads it stood.
TEST(MixerFrames, CarryTheFractionAndALoadedStateGoesOnWithItsOwn) {
    // 22050 / 57 is about 386.84, so no single frame length will do: 48 frames of 387 and 9 of 386
    // make 22050.
    SoundMachine machine(22050);
    machine.md.frame_rate = 57;
    machine.start();
    const auto lengths = [&](int frames) {
        std::vector<int> seen;
        for (int frame = 0; frame < frames; ++frame) {
            seen.push_back(mixer_frame_sample_count());
            machine.skip_frames(1);
        }
        return seen;
    };
    const std::vector<int> second = lengths(57);
    EXPECT_EQ(std::accumulate(second.begin(), second.end(), 0), 22050);
    for (const int length : second) EXPECT_TRUE(length == 386 || length == 387) << length;

    const std::vector<u8> image = state_image_save();
    const std::vector<int> saved_run = lengths(10);
    // Thirteen frames have now passed since the save, and 13 * 48 = 624 leaves 54 over when
    // divided by 57. The run thus stands at another fraction than the saved one, which the load
    // has to replace.
    machine.skip_frames(3);
    ASSERT_TRUE(state_image_load(image));
    EXPECT_EQ(lengths(10), saved_run);
}

TEST(MixerSides, FollowPanAndVolumeOnlyInStereo) {
    const std::array<i16, 1> level = {1024};
    for (const bool stereo : {false, true}) {
        SoundMachine machine;
        if (stereo) machine.make_stereo();
        machine.start();
        mixer_alloc_channels(std::array{mixer_level(100, MIXER_PAN_RIGHT), mixer_level(50)});
        mixer_set_left_right_volume(1, 50, 100);
        for (const int channel : {0, 1}) mixer_start_sample_16(channel, level, 44100, true);

        const Recording played = machine.record_frames(1);
        // In stereo the left has channel 1 alone: 1024 at level 50 and volume 50 is 256. The right
        // has 1024 + 512. Mono ignores the pan and takes channel 1's left volume, which gives 1024
        // + 256 = 1280.
        EXPECT_EQ(played.left.mean(), stereo ? 256 : 1280);
        EXPECT_EQ(played.right.mean(), stereo ? 1536 : 0);
        EXPECT_STREQ(mixer_get_channel_name(0), "<channel #0> (Rt)");
        EXPECT_EQ(mixer_get_channel_name(2), nullptr);
    }
}

// A channel heard on both sides sounds on each as a channel heard on that side alone would, also
// while its sides' volumes part and meet again, at rates above, at and below the output's.
TEST(MixerSides, SoundOnEachSideAsAChannelOfThatSideAlone) {
    for (const int rate : {8000, 44100, 200000}) {
        const std::vector<i16> tone = sine(700, rate);
        std::array<Recording, 3> both;
        std::array<Recording, 3> apart;
        for (const bool together : {true, false}) {
            SoundMachine machine;
            machine.make_stereo();
            machine.start();
            const int first =
                together ? mixer_alloc_channel(mixer_level(100))
                         : mixer_alloc_channels(std::array{mixer_level(100, MIXER_PAN_LEFT),
                                                           mixer_level(100, MIXER_PAN_RIGHT)});
            const int channels = together ? 1 : 2;
            for (int c = first; c < first + channels; ++c)
                mixer_start_sample_16(c, tone, rate, true);
            std::array<Recording, 3>& played = together ? both : apart;
            for (size_t step = 0; step < played.size(); ++step) {
                // The right volume drops in the middle step and comes back, so the sides are
                // equal, differ and are equal again without a restart of the sample.
                const int right = step == 1 ? 40 : 100;
                for (int c = first; c < first + channels; ++c)
                    mixer_set_left_right_volume(c, 100, right);
                played[step] = machine.record_frames(2);
            }
        }
        for (size_t step = 0; step < both.size(); ++step) {
            EXPECT_EQ(both[step].left.samples, apart[step].left.samples) << rate << " " << step;
            EXPECT_EQ(both[step].right.samples, apart[step].right.samples) << rate << " " << step;
        }
    }
}

TEST(MixerLevels, AreRestoredOnlyForTheBoardThatSavedThem) {
    ScratchDirectory directory;
    {
        SoundMachine machine;
        machine.start();
        mixer_alloc_channels(std::array{40, 255});
        mixer_set_channel_level(0, 77);
        FileHandle file = osd_fopen("test", "", FT_CONFIG, FOR_WRITING);
        mixer_save_levels(*file);
        ASSERT_TRUE(osd_fclose(std::move(file)));
    }
    std::vector<u8> saved = read_file("cfg/test.cfg");
    ASSERT_EQ(saved.size(), 32u);
    // The first 16 bytes are the levels the channels were allocated with, the other 16 the levels
    // in use. The 255 asked for channel 1 is kept as 25, while the 255 in third place belongs to a
    // channel that was not allocated.
    EXPECT_THAT(std::span(saved).first(3), ElementsAre(40, 25, 255));
    EXPECT_THAT(std::span(saved).subspan(16, 3), ElementsAre(77, 25, 255));

    const auto first_level_with = [&](int second_default) {
        SoundMachine machine;
        mixer_load_levels(*osd_fopen_memory(saved));
        machine.start();
        mixer_alloc_channels(std::array{40, second_default});
        return mixer_get_channel_level(0);
    };
    EXPECT_EQ(first_level_with(25), 77);
    // Channel 0's own default of 40 still matches, yet the differing default of channel 1 is
    // enough to drop channel 0's saved level.
    EXPECT_EQ(first_level_with(26), 40);
    saved[16] = 200;
    EXPECT_EQ(first_level_with(25), 100);
    saved.resize(16);
    EXPECT_EQ(first_level_with(25), 40);
}

TEST(RateConverter, DrawsLinesAndTakesWhatItSaidItWould) {
    RateConverter<> converter;
    converter.set_rates(1000, 4000);
    i16 level = 0;
    std::array<i16, 6> outputs;
    converter.render(outputs, [&] { return level += 400; });
    EXPECT_THAT(outputs, ElementsAre(0, 100, 200, 300, 400, 500));

    RateConverter<StereoSample> fast;
    fast.set_rates(250000, 5000);
    std::vector<StereoSample> many(1000);
    // At 50 inputs to an output, output n falls on input 50 * n, and the counter gives input n the
    // value n, so the last of 1000 outputs is 49950. The number told beforehand must be exactly
    // the number drawn.
    const size_t needed = fast.samples_needed(many.size());
    int taken = 0;
    fast.render(many, [&] { return StereoSample{++taken, -7}; });
    EXPECT_EQ(size_t(taken), needed);
    EXPECT_EQ(many.back().left, 999 * 50);
    EXPECT_EQ(many.back().right, -7);
}

// A silent run passed over at once leaves the position where drawing it from 0s would.
TEST(RateConverter, PassesOverSilenceAsItWouldDrawIt) {
    for (const double chip_rate : {1000.0, 44100.0, 250000.0, 1e7}) {
        for (const size_t length : {0, 1, 7, 735, 8192}) {
            RateConverter<> drawn;
            drawn.set_rates(chip_rate, 44100);
            drawn.source_pos = 12345;
            RateConverter<> passed = drawn;
            std::vector<i16> outputs(length, 1);
            drawn.render(outputs, [] { return i16{0}; });
            std::vector<i16> silence(length, 1);
            passed.pass_over_silence(silence);
            EXPECT_EQ(passed.source_pos, drawn.source_pos) << chip_rate << " " << length;
            EXPECT_TRUE(silence == outputs);
        }
    }
}

// What the sample player and a board's own sound code can ask of the mixer.
void poke_mixer(Noise& noise) {
    static const std::vector<i16> tone = sine(50, 1000);
    // The numbers run from -1 to 4 while the board has channels 0 to 3, so channels just outside
    // either end are asked for too.
    const int channel = int(noise.below(6)) - 1;
    const u32 random = noise.next();
    // The shift by 0 to 31 bits gives values of very different sizes and both signs, where plain
    // random numbers would nearly all be huge. ~value has the other sign, so one of the two
    // volumes below is negative.
    const int value = int(random) >> noise.below(32);
    const auto sample = std::span(tone).first(noise.below(1000));
    switch (noise.below(5)) {
    case 0: mixer_start_sample_16(channel, sample, value % 200000, random % 2); break;
    case 1: mixer_set_channel_frequency(channel, value % 200000); break;
    case 2: mixer_set_left_right_volume(channel, value, ~value); break;
    case 3: mixer_set_channel_lowpass(channel, value); break;
    default: mixer_stop_channel(channel);
    }
}

bool allocate_loud_channels(const SoundSlot&) {
    for (const int pan : {0, 1, 2, 3}) mixer_alloc_channel(mixer_level(100, MixerPan(pan), 3));
    return true;
}

constexpr NoiseRow noise_row{
    .describe =
        [](SoundMachine& machine) {
            machine.make_stereo();
            machine.add_sound(CustomSoundInterface{.start = allocate_loud_channels});
        },
    .poke = poke_mixer,
};
INSTANTIATE_TEST_SUITE_P(Samples, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
