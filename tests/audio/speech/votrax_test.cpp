/*
 * Plays one written recording through votrax_w and measures what comes out of the mixer. The
 * recording goes into a scratch directory before the machine starts; writes then start or stop a
 * phoneme, and votrax_status_r tells whether one sounds. The state test carries a phoneme in
 * mid-play over to a second machine, and the noise row writes random bytes.
 */
#include "audio/speech/votrax.h"

#include <filesystem>

#include "audio/register_noise.h"
#include "audio/wav_writer.h"
#include "core/state_image.h"
#include "support/scratch_directory.h"

namespace vesk {
namespace {

constexpr CustomSoundInterface interface {
    .start =
        [](const SoundSlot&) {
            votrax_start(mixer_alloc_channel(100));
            return true;
        },
    .stop = votrax_stop,
};

// The phoneme "M" as a square wave.
void write_recording() {
    std::filesystem::create_directories("samples/votrax");
    std::vector<i16> square(1600);
    // A period is 32 samples, which at the file's 22050 Hz would be 689 Hz. The test expects 8256
    // / 32 = 258 Hz: the playing rate comes from the written byte, not from the file.
    for (size_t i = 0; i < square.size(); ++i) square[i] = i % 32 < 16 ? 1000 : -1000;
    auto file = wav_open("samples/votrax/M.wav", 22050, 1);
    ASSERT_TRUE(file && wav_add_data_16(*file, square) && wav_close(std::move(file)));
}

TEST(Votrax, PlaysASixteenBitRecordingAtThePitchOfItsIntonation) {
    ScratchDirectory directory;
    write_recording();

    SoundMachine machine(interface);
    machine.start();
    votrax_w(11);
    EXPECT_FALSE(votrax_status_r());

    votrax_w(0x40 | 12);
    // At 8256 samples a second the 1600 last 0.19 s, so after 0.1 s the status still reads true.
    const Waveform wave = machine.record(0.1).left;
    EXPECT_NEAR(wave.pitch(), 8256 / 32, 1);
    EXPECT_NEAR(wave.rms(), 2330, 150);
    EXPECT_TRUE(votrax_status_r());

    votrax_w(0xff);
    EXPECT_FALSE(votrax_status_r());
}

TEST(Votrax, SpeaksOnFromALoadedStateAsTheSavedMachineDid) {
    ScratchDirectory directory;
    write_recording();
    std::vector<u8> state;
    Recording after_saving;
    {
        SoundMachine machine(interface);
        machine.start();
        votrax_w(0x40 | 12);
        machine.record_frames(1);
        state = state_image_save();
        after_saving = machine.record_frames(3);
    }
    SoundMachine machine(interface);
    machine.start();
    ASSERT_TRUE(state_image_load(state));
    EXPECT_TRUE(votrax_status_r());
    // Two silent recordings would compare equal as well, so the saved machine must have been
    // heard.
    EXPECT_FALSE(after_saving.left.is_silent());
    EXPECT_EQ(machine.record_frames(3).left.samples, after_saving.left.samples);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(interface); },
    .poke = [](Noise& noise) { votrax_w(u8(noise.next())); },
    .audible = false,
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Votrax, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
