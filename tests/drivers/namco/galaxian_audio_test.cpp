// The Galaxian sound circuit.
#include "drivers/namco/galaxian_audio.h"

#include <gtest/gtest.h>

#include "support/sound_machine.h"

namespace vesk {
namespace {

// The waveform steps once every 256 - pitch sixteenths of a 96 kHz sample, sixteen steps a period
// (in the third volume's row, which does not repeat within them).
TEST(GalaxianSound, TheTonesPitchIsTheCountersAndAllOnesSilencesIt) {
    SoundMachine machine(galaxian_custom_sound, 48000);
    machine.start();
    galaxian_tone_volume_w(1, 1);
    galaxian_tone_pitch_w(0, 0x00);
    EXPECT_NEAR(machine.record(0.2).left.between(0.05, 0.2).pitch(), 375, 4);
    galaxian_tone_pitch_w(0, 0x80);
    EXPECT_NEAR(machine.record(0.2).left.between(0.05, 0.2).pitch(), 750, 8);
    galaxian_tone_pitch_w(0, 0xff);
    EXPECT_LT(machine.record(0.2).left.between(0.05, 0.2).swing(), 400);
}

// Without the recording the noise plays at full volume while bit 0 is set, and dies away in
// some thirty steps of 27 ms after it is cleared.
TEST(GalaxianSound, TheNoiseDecaysOnceItsBitIsCleared) {
    SoundMachine machine(galaxian_custom_sound, 48000);
    machine.start();
    galaxian_tone_pitch_w(0, 0xff);
    galaxian_noise_w(0, 1);
    const double loud = machine.record(0.2).left.between(0.05, 0.2).rms();
    galaxian_noise_w(0, 0);
    const Recording decay = machine.record(1.5);
    EXPECT_GT(loud, 1000);
    EXPECT_LT(decay.left.between(0.0, 0.1).rms(), loud * 1.05);
    EXPECT_LT(decay.left.between(1.2, 1.5).rms(), loud / 20);

    // A 1 during the decay brings it back to full volume.
    galaxian_noise_w(0, 1);
    EXPECT_GT(machine.record(0.2).left.between(0.05, 0.2).rms(), loud / 2);
}

}  // namespace
}  // namespace vesk
