/*
 * Checks the YMZ280B at two levels. The first tests run the decoder directly on a voice and a
 * small ROM; positions count nibbles, and the voice carries its position, signal and step from one
 * call to the next. The later tests write the chip's registers on a machine and watch a global
 * that the interrupt callback sets.
 */
#include "audio/pcm/ymz280b.h"

#include "audio/pcm/sample_chip.h"
#include "audio/pcm/ymz280b_voice.h"
#include "core/state_image.h"

namespace vesk {
namespace {

using Mode = YMZ280BVoice::Mode;

// The decoder returns how many samples it left unfilled, so the result holds just those it made.
Samples decode(YMZ280BVoice& voice, const std::vector<u8>& rom, size_t count) {
    Samples out(count);
    out.resize(count - YMZ280B_decode(voice, SampleRom(rom), out));
    return out;
}

TEST(YMZ280B, DecodesEveryModeUpToTheStopAddressAndNoFurther) {
    // Four nibbles make four ADPCM samples, two 8-bit ones or one 16-bit one. ADPCM takes the high
    // nibble first: 0x70 gives 127 x 15 / 8 = 238, then adds 304 / 8 = 38 to reach 276. Past the
    // one-byte ROM the codes read as 0, adding 15 each.
    const std::tuple<Mode, std::vector<u8>, Samples> cases[] = {
        {Mode::adpcm, {0x70, 0x8f}, {238, 276, 242, -217}},
        {Mode::adpcm, {0x80}, {-15, 0, 15, 30}},
        {Mode::pcm8, {0x12, 0xff}, {0x1200, -0x100}},
        {Mode::pcm16, {0x34, 0x12}, {0x1234}},
    };
    for (const auto& [mode, rom, expected] : cases) {
        YMZ280BVoice voice{.mode = mode, .stop = 4};
        EXPECT_EQ(decode(voice, rom, expected.size()), expected);
        EXPECT_TRUE(voice.is_at_end());
        EXPECT_EQ(decode(voice, rom, 1), Samples{});
    }
}

TEST(YMZ280B, LimitsItsSignalAndStep) {
    YMZ280BVoice voice{.mode = Mode::adpcm, .stop = 100};
    EXPECT_EQ(decode(voice, std::vector<u8>(10, 0x77), 20).back(), 32767);
    EXPECT_EQ(voice.step, 0x6000);
}

TEST(YMZ280B, RepeatsALoopExactlyUntilTheKeyIsLetGo) {
    const std::vector<u8> rom = {0x77, 0x64, 0x3d, 0x11};
    YMZ280BVoice voice{.keyon = true,
                       .looping = true,
                       .mode = Mode::adpcm,
                       .stop = 8,
                       .loop_start = 2,
                       .loop_end = 6};
    // Two samples reach the loop start. ADPCM codes build on the signal and step before them, so
    // the passes match only if each jump also puts back the values held at the loop start.
    decode(voice, rom, 2);
    const Samples pass = decode(voice, rom, 4);
    EXPECT_EQ(decode(voice, rom, 4), pass);
    EXPECT_EQ(decode(voice, rom, 4), pass);
    EXPECT_EQ(voice.loop_count, 3u);
    // The third jump left the position at 2; with the key up, the voice runs through the loop end
    // to the stop, 8 - 2 = 6 samples.
    voice.keyon = false;
    EXPECT_EQ(decode(voice, rom, 100).size(), 6u);
}

// A held key's loop against the stop, in nibbles: the jump test comes before the end test, and
// the end test is made against the position jumped to.
TEST(YMZ280B, ALoopEndsOrRunsOnByWhereItsStartAndEndLieAgainstTheStop) {
    const std::vector<u8> rom = {0x77, 0x64, 0x3d, 0x11};
    const struct Case {
        const char* what;
        u32 position, stop, loop_start, loop_end;
        size_t count;
        size_t made;
        u32 position_after;
        u32 passes;
    } cases[] = {
        {"no samples asked for", 0, 8, 2, 6, 0, 0, 0, 0},
        {"a loop start at the stop ends right after the jump", 0, 4, 6, 2, 10, 2, 6, 1},
        {"a stop below the loop end ends there", 0, 4, 2, 6, 10, 4, 4, 0},
        {"a loop end at the stop loops on", 0, 6, 2, 6, 20, 20, 4, 4},
        {"a position past a lowered loop end jumps back after one sample", 5, 8, 1, 3, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        YMZ280BVoice voice{.keyon = true,
                           .looping = true,
                           .mode = Mode::adpcm,
                           .stop = c.stop,
                           .loop_start = c.loop_start,
                           .loop_end = c.loop_end,
                           .position = c.position};
        // With the loop end at the stop, 20 samples jump after 6, 10, 14 and 18, and the last two
        // move the position from 2 to 4.
        EXPECT_EQ(decode(voice, rom, c.count).size(), c.made);
        EXPECT_EQ(voice.position, c.position_after);
        EXPECT_EQ(voice.loop_count, c.passes);
    }
}

int irq_line = 0;
constexpr YMZ280BInterface interface {
    1, {16934400}, {sample_region}, {stereo_levels(100, 100)}, {
        [](int state) { irq_line = state; }
    }
};

void write_register(u32 reg, u8 data) {
    YMZ280B_register_0_w(0, u8(reg));
    YMZ280B_data_0_w(0, data);
}

TEST(YMZ280B, PlaysAVoiceToItsEndAndInterrupts) {
    SampleChipMachine machine(interface, 0x20000);
    machine.put_square(0x10100, 0x1000, 0x40, 0xc0);
    write_from(write_register, 0xfe, {0x04, 0x90});
    // Voice 2 runs from 0x10100 to 0x11100: 4096 samples at 22050 a second last about 0.186 s, so
    // the end falls 0.036 s into the second recording.
    write_from(write_register, 0x28, {0x01, 0, 0, 0x01});
    write_from(write_register, 0x48, {0x01, 0, 0, 0x11});
    write_from(write_register, 0x08, {0x7f, 0xc0, 0x80, 12});
    const std::vector<u8> state = state_image_save();

    for (int pass = 0; pass < 2; ++pass) {
        const Recording heard = machine.record(0.15);
        EXPECT_NEAR(heard.right.pitch(), 22050.0 / 32, 2);
        EXPECT_EQ(heard.right.highest(), 0x4000 / 2);
        EXPECT_EQ(heard.left.highest(), 0x4000 / 2 * 3 / 8);
        EXPECT_EQ(irq_line, 0);

        const Waveform end = machine.record(0.05).right;
        EXPECT_NEAR(end.between(0.0365, 0.0366).mean(), -2500, 1500) << "it dies away";
        EXPECT_EQ(end.samples.back(), 0);
        EXPECT_EQ(irq_line, 1);
        // Reading the status clears it and drops the interrupt line, so a second read gives 0.
        EXPECT_EQ(YMZ280B_status_0_r(0), 0x04);
        EXPECT_EQ(irq_line, 0);
        EXPECT_EQ(YMZ280B_status_0_r(0), 0);

        // A changed pitch register makes the second pass depend on the load restoring it.
        write_register(0x08, 0x10);
        ASSERT_TRUE(state_image_load(state));
    }
}

TEST(YMZ280B, EndsAVoiceAtOnceWithSoundOffUnlessAHeldKeyLoopsIt) {
    SampleChipMachine machine(interface, 0x20000, SoundMachine::sound_off);
    write_from(write_register, 0xfe, {0x03, 0x90});
    // Voice 1 has its loop bit, 0x10, set and voice 0 does not; writing 0x50 later clears voice
    // 1's key bit alone, which lets it end too.
    write_register(0x05, 0xd0);
    EXPECT_EQ(irq_line, 0) << "held in its loop";
    write_register(0x01, 0xc0);
    EXPECT_EQ(irq_line, 1);
    write_register(0x05, 0x50);
    EXPECT_EQ(YMZ280B_status_0_r(0), 0x03);
    EXPECT_EQ(irq_line, 0);
}

INSTANTIATE_TEST_SUITE_P(YMZ280B, RegisterNoise,
                         testing::Values(NoiseRow{
                             .describe = describe_with_rom<interface, 0x300000>,
                             .poke = poke_bytes<YMZ280B_status_0_r, write_register, 0x100>,
                             .saves_state = true}));

}  // namespace
}  // namespace vesk
