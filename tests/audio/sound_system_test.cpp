/*
 * Checks the sound core through the calls a board would make: records of chips, the frame cycle,
 * the latches and commands between CPUs, and streams with their filters. Most tests start a
 * SoundMachine, write to a handler, let emulated time pass, then look at the recording, the latch
 * or the scripted CPU. The passing of time matters: a latch write is not seen until the machine
 * has run.
 */
#include "audio/sound_system.h"

#include <gmock/gmock.h>

#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/psg/sn76496.h"
#include "audio/sound_latch.h"
#include "audio/stream.h"
#include "audio/type_volume.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/scripted_cpu.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(SoundTypes, AreFoundThroughTheRecordThatNamesThem) {
    static constexpr SN76496Interface sn{.num = 2, .baseclock = {3000000, 1500000}};
    static constexpr AY8910Interface ay{.num = 2, .baseclock = 1789750};
    static constexpr DACInterface dac{.num = 3};
    MachineDescription md;
    // The reference stays on the slot named "music", so each replacement below shows through it. A
    // chip without a clock gives 0, and a type past the last gives an empty name.
    const SoundSlot& slot = *mdesc_add_sound(md, "music", sn);
    EXPECT_STREQ(sound_type_name(slot), "SN76496");
    EXPECT_EQ(sound_chip_count(slot), 2);
    EXPECT_EQ(sound_chip_clock(slot), 3000000);
    EXPECT_EQ(sound_chip_clock(slot, 1), 1500000);

    mdesc_replace_sound(md, "music", ay);  // one clock for both
    EXPECT_EQ(sound_chip_clock(slot, 1), 1789750);

    mdesc_replace_sound(md, "music", dac);
    EXPECT_STREQ(sound_type_name(slot), "DAC");
    EXPECT_EQ(sound_chip_count(slot), 3);
    EXPECT_EQ(sound_chip_clock(slot), 0);
    EXPECT_STREQ(sound_type_name({.sound_type = SOUND_TYPE_COUNT}), "");
}

TEST(SoundCycle, RunsABoardsOwnCodeAndPlaysSilenceWithoutChips) {
    // Static, so that lambdas without captures can reach it; cleared, because a repeated run in
    // the same process would find the old text.
    static std::string calls;
    calls.clear();
    {
        SoundMachine machine(CustomSoundInterface{.stop = [] { calls += "stop"; },
                                                  .update = [] { calls += "update "; }});
        machine.start();
        const Waveform played = machine.record_frames(2).left;
        EXPECT_EQ(played.samples.size(), 1470u);
        EXPECT_TRUE(played.is_silent());
    }
    EXPECT_EQ(calls, "update update stop");
}

TEST(SoundCycle, PlacesThePresentInTheFrame) {
    TestMachine machine;
    machine.start();
    ASSERT_TRUE(sound_system_start({[](bool) {}, nullptr, [] {}}));
    // Half a frame gives 735 / 2 = 367, rounded down. A frame and a half stops at 735 instead of
    // 1102, and a negative length is held likewise: -10, not -15.
    EXPECT_EQ(sound_frame_position(735), 0);
    machine.run_for(0.5 / 60);
    EXPECT_EQ(sound_frame_position(735), 367);
    machine.run_for(1.0 / 60);
    EXPECT_EQ(sound_frame_position(735), 735);
    EXPECT_EQ(sound_frame_position(-10), -10);
    sound_system_stop();
}

TEST(SoundCycle, FailsToStartWithASeventeenthChannelAndLeavesNothingBehind) {
    // Five chips of three channels take 15 of the 16, and the careless board asks for two more.
    // Its start ignores the failed allocation and returns true, so the failure has to be noticed
    // by other means than that result.
    constexpr AY8910Interface five_chips{.num = 5, .baseclock = 1000000};
    constexpr CustomSoundInterface careless{.start = [](const SoundSlot&) {
        mixer_set_channel_volume(mixer_alloc_channels(std::array{50, 50}), 100);
        return true;
    }};
    {
        LogCapture log;
        SoundMachine machine(five_chips);
        machine.add_sound(careless);
        EXPECT_FALSE(machine.try_start());
        EXPECT_THAT(log.text(), HasSubstr("Too many mixer channels (requested 17, available 16)"));
    }
    EXPECT_FALSE(SoundMachine(DACInterface{.num = MAX_DAC + 1}).try_start());
    // Fifteen channels would not fit if the failed starts had kept theirs.
    EXPECT_TRUE(SoundMachine(five_chips).try_start());
}

// A board that scales each kind of chip finds its channels by the slot's type.
TEST(SoundCycle, SetsTheVolumeOfOneTypeOfChipOnly) {
    SoundMachine machine(DACInterface{.num = 1, .mixing_level = {50}});
    machine.add_sound(SN76496Interface{.num = 1, .baseclock = {3000000}, .mixing_level = {50}});
    machine.start();
    // Turns off the three tones and the noise, so that the level heard is the DAC's alone.
    for (const u8 silence : {0x9f, 0xbf, 0xdf, 0xff}) SN76496_command_0_w(0, silence);
    DAC_signed_data_16bit_w(0, 0x1000);  // well below the middle
    const int loud = machine.record_frames(2).left.lowest();
    EXPECT_LT(loud, -10000);

    sound_type_set_volume(SOUND_DAC, 50);
    // One sample left at the old volume would decide lowest(), so the frame of the change is
    // skipped. The tolerance is a tenth of the target: for a loud of -14000, -7000 give or take
    // 700.
    machine.skip_frames(1);
    EXPECT_NEAR(machine.record_frames(2).left.lowest(), loud / 2, -loud / 20);
    sound_type_set_volume(SOUND_SN76496, 1000);
    machine.skip_frames(1);
    EXPECT_NEAR(machine.record_frames(2).left.lowest(), loud / 2, -loud / 20);
    sound_type_set_volume(SOUND_DAC, 0);
    machine.skip_frames(1);
    EXPECT_TRUE(machine.record_frames(2).left.is_silent());
}

TEST(SoundLatch, DeliversLaterAndWarnsOfALostCommand) {
    LogCapture log;
    SoundMachine machine;
    machine.start();
    sound_latch2_r(0);
    sound_latch2_w(0, 0x12);
    EXPECT_EQ(sound_latch2_r(0), 0);
    sound_latch2_w(0, 0x12);
    sound_latch2_w(0, 0x34);
    // Three writes are delivered here. The first 12 goes into a latch already read, the second
    // replaces an unread 12 without a warning, and 34 replaces an unread 12, which gives the one
    // warning expected.
    machine.run_for(1e-6);
    EXPECT_EQ(sound_latch2_r(0), 0x34);
    EXPECT_EQ(sound_latch_r(0), 0);
    EXPECT_EQ(log.text(),
              "Warning: sound latch 2 written before being read. Previous: 12, new: 34\n");
}

// Each latch holds its own command; a byte read gives the low byte of a word that was written,
// and a word written a byte lane at a time keeps the other lane.
TEST(SoundLatch, EachLatchKeepsItsOwnWordAndItsLanes) {
    SoundMachine machine;
    machine.start();
    const struct {
        WriteFunction<u16> write;
        ReadFunction<u16> read_word;
        ReadFunction<u8> read_byte;
        u16 word;
    } latches[] = {
        {sound_latch_word_w, sound_latch_word_r, sound_latch_r, 0x1201},
        {sound_latch2_word_w, sound_latch2_word_r, sound_latch2_r, 0x3402},
        {sound_latch3_word_w, sound_latch3_word_r, sound_latch3_r, 0x5603},
        {sound_latch4_word_w, sound_latch4_word_r, sound_latch4_r, 0x7804},
    };
    for (const auto& latch : latches) latch.write(0, latch.word, 0);
    machine.run_for(1e-6);
    for (const auto& latch : latches) {
        EXPECT_EQ(latch.read_word(0, 0), latch.word);
        EXPECT_EQ(latch.read_byte(0), latch.word & 0xff);
    }
    // A set mask bit keeps the old bit: 0xaaee under 0x00ff turns 0x5603 into 0xaa03, and 0xbbff
    // under 0xff00 turns 0x7804 into 0x78ff.
    sound_latch3_word_w(0, 0xaaee, 0x00ff);  // the high byte alone
    sound_latch4_word_w(0, 0xbbff, 0xff00);  // the low byte alone
    machine.run_for(1e-6);
    EXPECT_EQ(sound_latch3_word_r(0, 0), 0xaa03);
    EXPECT_EQ(sound_latch4_word_r(0, 0), 0x78ff);
    EXPECT_EQ(sound_latch_word_r(0, 0), 0x1201);
    EXPECT_EQ(sound_latch2_word_r(0, 0), 0x3402);
}

TEST(SoundLatch, KeepsACommandInASavedState) {
    SoundMachine machine;
    machine.start();
    sound_latch2_w(0, 0x12);
    machine.run_for(1e-6);
    const std::vector<u8> state = state_image_save();
    sound_latch2_w(0, 0x34);
    machine.run_for(1e-6);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(sound_latch2_r(0), 0x12);
}

TEST(SoundLatch, MergesWordsClearsAndIsEmptyForTheNextMachine) {
    // The second run would not read 0 at its start if the first run's latch outlived its machine.
    for (int run = 0; run < 2; ++run) {
        SoundMachine machine;
        machine.start();
        EXPECT_EQ(sound_latch_word_r(0, 0), 0);
        sound_latch_word_w(0, 0x1234, 0);
        // Neither write has been delivered yet, so this one has to merge with the one before it,
        // not with the 0 still in the latch: 0x12cd, where the other way would give 0x00cd.
        sound_latch_word_w(0, 0xffcd, 0xff00);
        machine.run_for(1e-6);
        EXPECT_EQ(sound_latch_word_r(0, 0), 0x12cd);
        sound_latch_set_cleared_value(0xff);
        sound_latch_clear_w(0, 0);
        EXPECT_EQ(sound_latch_r(0), 0xff);
    }
}

// The main CPU's command interrupts the sound CPU with the board's vector, and the sound CPU
// takes it once.
TEST(SoundCommand, InterruptsWithTheBoardsVectorAndIsTakenOnce) {
    SoundMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80, 1'000'000));
    machine.start();
    constexpr SoundCommand command{.cpu = 0, .vector = 0xd7};
    command_w<command>(0, 0x42);
    machine.run_for(1e-4);
    EXPECT_EQ(scripted_registers(0).interrupts, 1u);
    EXPECT_EQ(scripted_registers(0).last_vector, 0xd7);
    EXPECT_EQ(take_command_r<command>(0), 0x42);
    EXPECT_EQ(take_command_r<command>(0), 0);
}

// Acknowledging drops the line and leaves the command in the latch; taking reads the command and
// drops the line in one access. Time runs before each look at the line, so that the change can
// reach the CPU.
TEST(SoundCommand, AnAssertedLineStaysUntilTheSoundCpuAnswers) {
    SoundMachine machine;
    make_scripted(machine.add_cpu(CPU_Z80, 1'000'000));
    machine.start();
    constexpr SoundCommand command{.cpu = 0, .state = LINE_ASSERT};
    command_w<command>(0, 0x42);
    machine.run_for(1e-4);
    EXPECT_TRUE(scripted_registers(0).irq_line);
    EXPECT_EQ(acknowledge_command_r<command>(0), 0);
    machine.run_for(1e-4);
    EXPECT_FALSE(scripted_registers(0).irq_line);
    EXPECT_EQ(sound_latch_r(0), 0x42);  // still there to be read

    command_w<command>(0, 0x43);
    machine.run_for(1e-4);
    EXPECT_EQ(take_command_r<command>(0), 0x43);
    machine.run_for(1e-4);
    EXPECT_FALSE(scripted_registers(0).irq_line);
}

// A polling sound CPU sees the command over a bit that says one waits, until it clears the latch.
TEST(SoundCommand, AFlaggedCommandIsPolledAndCleared) {
    SoundMachine machine;
    machine.start();
    constexpr SoundCommand command{.latch = 2, .flagged = true};
    // The command moves up a bit to make room for the flag in bit 0: 0x81 becomes 0x103, of which
    // 0x03 is kept. Reading does not clear it.
    command_w<command>(0, 0x81);
    machine.run_for(1e-6);
    EXPECT_EQ(sound_latch2_r(0), 0x03);  // the latch has eight bits
    EXPECT_EQ(sound_latch2_r(0), 0x03);
    EXPECT_EQ(clear_command_r<command>(0), 0);
    EXPECT_EQ(sound_latch2_r(0), 0);
}

// A stream of one level, which notes the length of every call.
struct Source {
    void render(StreamBuffer buffer) {
        lengths.push_back(buffer.size());
        std::ranges::fill(buffer, level);
    }
    // The stream is given a pointer to this object, so the tests declare the Source before the
    // machine, which is then destroyed first. A failed ASSERT_TRUE returns from create, not from
    // the test that called it.
    void create(int rate) { ASSERT_TRUE(stream.create<&Source::render>(this, {"", 100}, rate)); }

    SoundStream stream;
    std::vector<size_t> lengths;
    i16 level = 0;
};

TEST(Stream, RendersOnlyWhatIsOwed) {
    Source source;
    SoundMachine machine;
    machine.start();
    source.create(44100);

    // 0.251 x 735 = 184.5, so 184 samples are owed. The four calls come to two renderings, of 184
    // and of 0, as time stands still between them. The new level holds from sample 184 on: the
    // first frame's end renders 552, one more than the 551 left in it, and the next frame 735.
    machine.run_for(0.251 / 60);
    source.stream.catch_up(5000);
    source.stream.catch_up();
    source.stream.catch_up();
    source.stream.catch_up(-1);
    source.level = 1000;
    const Waveform played = machine.record_frames(2).left;
    EXPECT_THAT(source.lengths, ElementsAre(184, 0, 552, 735));
    EXPECT_EQ(played.samples[183], 0);
    EXPECT_EQ(played.between(184.0 / 44100, 1).lowest(), 1000);
}

TEST(Stream, LeavesNoGapsAtAnyRateOnceUnderWay) {
    // From a third of a sample in a frame to about 45 for each output sample. The source is
    // constant, so a gap would show as a swing; the start, before 0.02 s, is left out.
    for (const int rate : {20, 7001, 44100, 48828, 96000, 2000000}) {
        Source source{.level = 10000};
        SoundMachine machine;
        machine.start();
        source.create(rate);
        const Waveform played = machine.record(0.3).left.between(0.02, 1);
        EXPECT_EQ(played.swing(), 0) << rate;
        EXPECT_NEAR(played.mean(), 10000, rate < 1000 ? 1000 : 20) << rate;  // taps round down
    }
}

TEST(Stream, ChargesItsRcFilterAcrossFrames) {
    Source source{.level = 20000};
    SoundMachine machine;
    machine.start();
    source.create(44100);

    // 10 kilohms into 2 microfarads: 63 % after 20 ms, less what rounding holds back.
    stream_set_rc_filter(source.stream.channel(), 20000, 15000, 5000, 2000000);
    // 10000 ohms x 2e-6 farads is 0.02 s, or 882 samples, where 20000 x (1 - 1/e) = 12642. That
    // sample lies in the second frame of 735, so the charge has to survive the end of the first.
    EXPECT_NEAR(machine.record(0.05).left.samples[882], 12642, 400);
}

TEST(Stream, KeepsItsRcFilterInASavedState) {
    Source source{.level = 20000};
    SoundMachine machine;
    machine.start();
    source.create(44100);
    stream_set_rc_filter(source.stream.channel(), 20000, 15000, 5000, 2000000);
    machine.record_frames(1);

    const std::vector<u8> state = state_image_save();
    const std::vector<i16> charging = machine.record_frames(2).left.samples;
    // The program switches the filter out, and the capacitor drains.
    stream_set_rc_filter(source.stream.channel(), 0, 0, 0, 0);
    source.level = -20000;
    machine.record_frames(1);
    ASSERT_TRUE(state_image_load(state));
    // The level belongs to the test and not to the saved state, so it is put back by hand. The
    // filter is not set again: the load has to restore its values and its charge.
    source.level = 20000;
    EXPECT_EQ(machine.record_frames(2).left.samples, charging);
}

TEST(Stream, GivesEachOutputItsOwnChannel) {
    SoundMachine machine;
    machine.make_stereo();
    machine.start();
    const MixerInput outputs[] = {{"a", mixer_level(100, MIXER_PAN_RIGHT)},
                                  {"b", mixer_level(50, MIXER_PAN_LEFT)}};
    // The 400 reaches the callback as its level: 100 % on the right leaves 400, 50 % on the left
    // gives 200.
    stream_create_multi(outputs, 44100, 400, [](int level, StreamBuffers buffers) {
        for (const StreamBuffer buffer : buffers) std::ranges::fill(buffer, level);
    });
    const Recording played = machine.record_frames(2);
    EXPECT_EQ(played.left.mean(), 200);
    EXPECT_EQ(played.right.mean(), 400);
    EXPECT_STREQ(mixer_get_channel_name(1), "b (Lt)");
}

}  // namespace
}  // namespace vesk
