// The Gee Bee and Warp & Warp sound circuits against their description: the voice's pitch by its
// latch, the exponential decay after each write, and Warp & Warp's music clock.
#include <gtest/gtest.h>

#include <cmath>

#include "drivers/namco/geebee_audio.h"
#include "support/sound_machine.h"

namespace vesk {
namespace {

// An 8 kHz clock steps the counter; latch 0-3 takes its bit 2-5, a square of 8000 / 8, / 16, /
// 32, / 64 Hz.
TEST(GeeBeeSoundProbe, TheLatchChoosesTheCountersBit) {
    SoundMachine machine(geebee_custom_interface, 48000);
    machine.start();
    for (const auto& [latch, hertz] :
         {std::pair{0x00, 1000.0}, {0x01, 500.0}, {0x02, 250.0}, {0x03, 125.0}}) {
        geebee_sound_w(u8(latch));
        EXPECT_NEAR(machine.record(0.1).left.between(0.0, 0.05).pitch(), hertz, hertz * 0.03)
            << "latch " << latch;
    }
}

// After a write the level is 32767 / exp(i / 4096) after i steps of 8.868 microseconds (4.290
// with bit 3): it falls by e in 4096 steps, 36.3 or 17.6 ms.
TEST(GeeBeeSoundProbe, EachWriteDecaysFromFullVolume) {
    for (const auto& [data, tau] :
         {std::pair{0x00, 4096 * 8.868408203125e-6}, {0x08, 4096 * 4.2901611328125e-6}}) {
        SoundMachine machine(geebee_custom_interface, 48000);
        machine.start();
        machine.record(0.05);
        geebee_sound_w(u8(data));
        const Waveform played = machine.record(0.2).left;
        // The frame of the write starts the recording; find the loudest stretch.
        double start = 0;
        int loudest = 0;
        for (double t = 0; t < 0.05; t += 0.001) {
            const int swing = played.between(t, t + 0.002).swing();
            if (swing > loudest) loudest = swing, start = t;
        }
        const double later = played.between(start + tau, start + tau + 0.002).swing();
        EXPECT_NEAR(later / loudest, std::exp(-1.0), 0.05) << "data " << data;
    }
}

// The music voice counts at 48000 / (64 - frequency) Hz; with control 0x0e it sounds on the
// counter's bit 0: a square of half that.
TEST(GeeBeeSoundProbe, WarpAndWarpsMusicClock) {
    SoundMachine machine(warpwarp_custom_interface, 48000);
    machine.start();
    for (const auto& [frequency, hertz] : {std::pair{0, 375.0}, {32, 750.0}, {48, 1500.0}}) {
        warpwarp_music1_w(0, u8(frequency));
        warpwarp_music2_w(0, 0x0e);
        EXPECT_NEAR(machine.record(0.1).left.between(0.0, 0.08).pitch(), hertz, hertz * 0.03)
            << "frequency " << frequency;
    }
}

}  // namespace
}  // namespace vesk
