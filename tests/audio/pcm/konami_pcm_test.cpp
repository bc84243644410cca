// The 007232, 053260 and 054539.
#include "audio/pcm/k007232.h"
#include "audio/pcm/k053260.h"
#include "audio/pcm/k054539.h"
#include "audio/pcm/sample_chip.h"
#include "core/state_image.h"

namespace vesk {
namespace {

// --- 007232 -------------------------------------------------------------------------------------

int port_value = 0;
constexpr K007232Interface k007232{
    1, {sample_region}, {stereo_levels(100, 100)}, {[](int data) { port_value = data; }}};

TEST(K007232, LoopsAtItsPitchOnItsOwnSide) {
    SampleChipMachine machine(k007232, 0x30000);
    // The square starts at the banked address and has its marker right after its last byte, so a
    // pitch held for 0.3 seconds proves the loop: 320 bytes last about 0.04 seconds.
    machine.put_square(0x20100, 320, 0x50, 0x30);
    machine.put(0x20100 + 320, {0x80});
    K007232_set_bank(0, 0, 0x10000);
    K007232_write_0_w(13, 2);
    // Registers 6 to 10 set up the second channel: pitch 0x192 = 402, then start 0x10100, low byte
    // first. The bank of 0x10000 set above moves that to 0x20100, where the square lies. The run
    // stops short of register 11, so it is the read below that starts the channel.
    write_from(K007232_write_0_w, 6, {0x92, 0x01, 0x00, 0x01, 0x01});
    K007232_read_0_r(11);

    // 28160 / (512 - 402) = 256, which makes 8175 bytes a second.
    const Recording heard = machine.record(0.3);
    EXPECT_NEAR(heard.right.pitch(), 8175.0 / 32, 1);
    // A sample byte counts from 0x40, so the high half of the square, 0x50, gives 16.
    EXPECT_EQ(heard.right.highest(), 16 * 2 * 255);
    EXPECT_TRUE(heard.left.is_silent());
}

// At the highest pitch the channel passes 18 bytes for each output.
TEST(K007232, EndsAtAMarkerBetweenTwoUpdatesAndAtTheEndOfTheRom) {
    // In the large ROM the marker at 10 ends the sample; in the small one the ROM itself ends
    // there. Both must sound the same.
    for (const u32 rom_size : {0x1000, 10}) {
        SampleChipMachine machine(k007232, rom_size);
        if (rom_size > 10) machine.put(10, {0x80});
        write_from(K007232_write_0_w, 0, {0xff, 0x01, 0, 0, 0, 0});
        // One and a half output periods put the next write between the first output and the
        // second. Byte 0 gives 0 - 64 = -64 for the first; the second would come from byte 18,
        // past the end at 10, so it must be 0.
        machine.run_for(1.5 / 48000);
        K007232_write_0_w(13, 0);
        EXPECT_EQ(first(3, machine.record_frames(1).left), (Samples{-64 * 2 * 255, 0, 0}));
    }
}

// Before the program first sets a pitch the channel plays at pitch 0, as it does once a state
// that holds pitch 0 is loaded.
TEST(K007232, PlaysAtPitch0BeforeTheProgramSetsOne) {
    std::array<Waveform, 2> heard;
    for (const bool set : {false, true}) {
        SampleChipMachine machine(k007232, 0x1000);
        machine.put_square(0, 0x1000, 0x50, 0x30);
        if (set) write_from(K007232_write_0_w, 0, {0x00, 0x00});
        K007232_write_0_w(5, 0);
        heard[set] = machine.record(0.2).left;
    }
    // Two silent recordings would also be equal, so this makes sure that there is a sound to
    // compare.
    EXPECT_GT(heard[1].swing(), 0);
    EXPECT_EQ(heard[0].samples, heard[1].samples);
}

TEST(K007232, ClipsTwoLoudChannels) {
    SampleChipMachine machine(k007232, 0x1000);
    // This puts the second channel on the left beside the first. Each then gives -64 * 2 * 255 =
    // -32640, and the sum of -65280 must stop at the 16-bit limit instead of wrapping.
    K007232_set_volume(0, 1, 255, 0);
    K007232_write_0_w(5, 0);
    K007232_write_0_w(11, 0);
    EXPECT_EQ(machine.record_frames(1).left.mean(), -32768);
}

TEST(K007232, DrivesItsPortWithSoundOff) {
    SampleChipMachine machine(k007232, 1, SoundMachine::sound_off);
    K007232_write_0_w(12, 0x5a);
    EXPECT_EQ(port_value, 0x5a);
}

// --- 053260 -------------------------------------------------------------------------------------

// A rate of 4096 - 64 makes a byte for each output.
constexpr K053260Interface k053260{1, {48000 * 64}, {sample_region}, {{left_level, right_level}}};

// Channel 1, at a volume of 0x80, three eighths of it on the right.
void k053260_play(int size, int flags) {
    // Low bytes come first: rate 0x0fc0 = 4096 - 64, the size, then start 0x1234 in bank 1, which
    // is address 0x11234. The key-on in register 0x28 comes last, once all the settings are in
    // place.
    write_from(K053260_0_w, 0x10, {0xc0, 0x0f, size, 0, 0x34, 0x12, 0x01, 0x40});
    K053260_0_w(0x2a, u8(flags));
    K053260_0_w(0x2c, 3 << 3);
    K053260_0_w(0x2f, 2);
    K053260_0_w(0x28, 2);
}

TEST(K053260, PlaysPlainAndPackedSamplesOnceOrInALoop) {
    // Flag 0x02 loops and 0x20 selects packed data, where each byte makes two outputs, high half
    // first. Packed values add up from one output to the next; the loop returns to 49, so the sum
    // starts afresh instead of going on from -16.
    const std::pair<int, std::vector<int>> cases[] = {
        {0x00, {127, -126, 0, 0, 0, 0}},
        {0x02, {127, -126, 127, -126, 127, -126}},
        {0x20, {49, 46, -20, -16, 0, 0}},
        {0x22, {49, 46, -20, -16, 49, 46}},
    };
    for (const auto& [flags, expected] : cases) {
        SampleChipMachine machine(k053260, 0x20000);
        machine.put(0x11234, {0x7f, 0x82});
        k053260_play(2, flags);
        EXPECT_EQ(K053260_0_r(0x29), 2);
        const Recording heard = machine.record_frames(1);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(heard.left.samples[i], expected[i] * 32 * 5) << flags;
            EXPECT_EQ(heard.right.samples[i], expected[i] * 32 * 3) << flags;
        }
        // The bit was already set, so this is no new key-on: a sample that has ended stays ended.
        K053260_0_w(0x28, 2);
        EXPECT_EQ(K053260_0_r(0x29), flags & 2);

        K053260_0_w(0x2f, 0);
        machine.skip_frames(1);
        EXPECT_TRUE(machine.record_frames(1).left.is_silent());
    }
}

TEST(K053260, EndsASampleAtOnceWithSoundOffUnlessItLoops) {
    // With sound off no output moves the sample along. A plain one must still clear its status
    // bit, or a program waiting for its end would wait forever.
    for (const int flags : {0x00, 0x02, 0x20}) {
        SampleChipMachine machine(k053260, 0x20000, SoundMachine::sound_off);
        k053260_play(2, flags);
        EXPECT_EQ(K053260_0_r(0x29), flags & 2) << flags;
    }
}

TEST(K053260, ReadsItsRomUpToTheEndAndPlaysNothingBeyond) {
    SampleChipMachine machine(k053260, 0x102);
    machine.put(0x100, {0x11, 0x22});
    K053260_0_w(0x0d, 0x01);
    K053260_0_w(0x2f, 1);
    for (const u8 expected : {0x11, 0x22, 0}) EXPECT_EQ(K053260_0_r(0x2e), expected);

    // The mask 0xff00 shields the high byte, so 0x34 is what gets written.
    K053260_0_lsb_w(2, 0x1234, 0xff00);
    EXPECT_EQ(K053260_0_lsb_r(2, 0), 0x34);
    // The sample would start at 0x11234, far past the 0x102 bytes of ROM, so the channel does not
    // stay on.
    k053260_play(2, 0);
    EXPECT_EQ(K053260_0_r(0x29), 0);
}

// A board may list the type twice, one chip in each slot: each keeps its own state.
TEST(K053260, TwoSlotsOfTheTypeSaveApart) {
    SoundMachine machine;
    machine.add_sound(k053260);
    machine.add_sound(k053260);
    machine.start();
    K053260_write(0, 0x0d, 0x11);
    K053260_write(1, 0x0d, 0x22);
    const std::vector<u8> state = state_image_save();
    // Clearing both registers after the save means that the values read below can come only from
    // the loaded state.
    K053260_write(0, 0x0d, 0);
    K053260_write(1, 0x0d, 0);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(K053260_read(0, 0x0d), 0x11);
    EXPECT_EQ(K053260_read(1, 0x0d), 0x22);
}

// --- 054539 -------------------------------------------------------------------------------------

int interrupts = 0;
double analog_left = 0;

constexpr K054539Interface k054539{.num = 1,
                                   .clock = 48000,
                                   .region = {sample_region},
                                   .mixing_level = {{100, 100}},
                                   .apan = {[](double left, double) { analog_left = left; }},
                                   .irq = {[] { ++interrupts; }}};

// Channel 1, all on the left, from 0x100 and looping to 0x101. The echo comes 0x2000 samples later.
void k054539_play(int mode, bool loop, int echo_send = 0xff) {
    // From register 0x20: pitch 0x10000, one sample for each output; volume 0, the loudest; the
    // echo send, silent at 0xff and full at 0; and pan 0x1f. The loop address 0x101 and the start
    // 0x100 follow, low byte first.
    write_from(K054539_0_w, 0x20, {0, 0, 1, 0, echo_send, 0x1f, 0, 0, 1, 1, 0, 0, 0, 1, 0});
    write_from(K054539_0_w, 0x202, {mode, loop});
    K054539_0_w(0x22f, 1);
    K054539_0_w(0x214, 2);
}

TEST(K054539, PlaysEveryKindOfSampleUpToItsMarker) {
    struct Case {
        int mode;
        bool loop;
        std::initializer_list<int> rom;  // from 0xfd on
        Samples expected;
    };
    // The byte at 0x100 is the fourth in each list and is never heard, because the position moves
    // before each read. An 8-bit sample is scaled by 64, so 4 gives 256. Mode 0x20 reads backwards
    // and 0x04 reads 16-bit words with the marker 0x8000. Mode 0x08 adds up steps, low half first:
    // after the skipped 7, halves 2, 3 and 15 add 4, 9 and -1, which gives 4, 13 and 12 times 64.
    const Case cases[] = {
        {0x00, false, {0, 0, 0, 9, 4, -8, 0x80}, {256, -512, 0, 0}},
        {0x00, true, {0, 0, 0, 9, 4, -8, 0x80}, {256, -512, 256, -512}},
        {0x20, false, {0x80, 1, 2, 9}, {128, 64, 0, 0}},
        {0x04, false, {0, 0, 0, 9, 9, 0x34, 0x12, 0x00, 0x80}, {0x1234 / 4, 0, 0, 0}},
        {0x08, false, {0, 0, 0, 0x27, 0xf3, 0x88}, {256, 832, 768, 0}},
    };
    for (const Case& c : cases) {
        SampleChipMachine machine(k054539, 0x1000);
        machine.put(0xfd, c.rom);
        k054539_play(c.mode, c.loop);
        const Recording heard = machine.record_frames(1);
        EXPECT_EQ(first(4, heard.left), c.expected) << c.mode;
        EXPECT_TRUE(heard.right.is_silent());
        EXPECT_EQ(K054539_0_r(0x22c), c.loop ? 2 : 0);
    }
}

TEST(K054539, EndsASampleAtOnceWithSoundOffUnlessItLoops) {
    for (const bool loop : {false, true}) {
        SampleChipMachine machine(k054539, 0x1000, SoundMachine::sound_off);
        k054539_play(0, loop);
        EXPECT_EQ(K054539_0_r(0x22c), loop ? 2 : 0);
    }
}

TEST(K054539, EchoesEverySampleAlsoInLongFrames) {
    SoundMachine machine(k054539, 48000);
    // At 20 frames a second each frame holds 48000 / 20 = 2400 outputs.
    machine.md.frame_rate = 20;
    machine.make_stereo();
    std::ranges::fill(machine.add_region(sample_region, 0x10000), 4);
    machine.start();
    k054539_play(0, false, 0);
    // The channel itself is panned fully left, so the right side carries the echo alone.
    const Waveform echo = machine.record(1).right;
    EXPECT_EQ(std::ranges::count(echo.samples, 0), 0x2000);
    EXPECT_EQ(std::ranges::count(echo.samples, 256), 48000 - 0x2000);
    // Register 0x2d reads back the middle byte of the playing position, here 0xbc of 0xbc80.
    EXPECT_EQ(K054539_0_r(0x2d), high_byte(0x100 + 48000));
}

TEST(K054539, HasADataPortAPanOutputAndATimer) {
    SampleChipMachine machine(k054539, 0x20001);
    machine.put(0x20000, {0x77});
    K054539_0_w(0x22e, 1);
    EXPECT_EQ(K054539_0_r(0x22d), 0);
    // Until this write the data port reads 0. The same value also holds for the frozen key-on and
    // the timer checked further down.
    K054539_0_w(0x22f, 0xb0);
    EXPECT_EQ(K054539_0_r(0x22d), 0x77);

    K054539_0_w(0x22e, 0x80);
    // 0x4000 writes fill the memory behind the port exactly and bring its pointer back to the
    // start, so the next read finds the first value, 1.
    for (int i = 1; i <= 0x4000; ++i) K054539_0_w(0x22d, u8(i));
    EXPECT_EQ(K054539_0_r(0x22d), 1);
    const std::vector<u8> state = state_image_save();
    // This overwrites the 2 in the second place, and the next write moves the pointer. Reading 2
    // after the load shows that both the memory and the pointer came back.
    K054539_0_w(0x22d, 0);
    K054539_0_w(0x22e, 0);
    ASSERT_TRUE(state_image_load(state));
    EXPECT_EQ(K054539_0_r(0x22d), 2);

    K054539_0_w(0x214, 0xff);
    EXPECT_EQ(K054539_0_r(0x22c), 0) << "the registers are frozen";
    K054539_0_w(0x13f, 0x40);
    // 0.7071 is the square root of one half.
    EXPECT_NEAR(analog_left, 0.7071, 0.0001);
    // The counter is a global that other tests and earlier steps may have raised, so it is cleared
    // just before the timed run.
    interrupts = 0;
    machine.run_for(0.021);
    EXPECT_EQ(interrupts, 10);
}

// --- Noise --------------------------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(K007232, RegisterNoise,
                         testing::Values(NoiseRow{
                             .describe = describe_with_rom<k007232, 0x18000>,
                             .poke = poke_bytes<K007232_read_0_r, K007232_write_0_w, 20>,
                             .saves_state = true}));
INSTANTIATE_TEST_SUITE_P(K053260, RegisterNoise,
                         testing::Values(NoiseRow{
                             .describe = describe_with_rom<k053260, 0x300000>,
                             .poke = poke_bytes<K053260_0_r, K053260_0_w, 0x34>,
                             .saves_state = true}));
INSTANTIATE_TEST_SUITE_P(K054539, RegisterNoise,
                         testing::Values(NoiseRow{
                             .describe = describe_with_rom<k054539, 0x18000>,
                             .poke = poke_bytes<K054539_0_r, K054539_0_w, 0x240>,
                             .saves_state = true}));

}  // namespace
}  // namespace vesk
