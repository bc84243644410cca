/*
 * Plays tones and noise on a two-chip machine and measures the recorded pitch and level, then
 * pokes the registers at random.
 */
#include "audio/psg/astrocade.h"

#include "audio/register_noise.h"
#include "core/cpu_interface.h"
#include "cpu/z80/z80.h"

namespace vesk {
namespace {

// 40 clocks to a sample.
constexpr AstrocadeInterface two_chips{.num = 2, .baseclock = 1764000, .volume = {100, 100}};

TEST(Astrocade, DividesItsTonesFromAMasterThatVibratoBends) {
    SoundMachine machine(two_chips);
    machine.start();
    // The master is 40 and tone B 49, so the divider is 40 x 49 / 40 = 49 and a half wave lasts 50
    // samples: 44100 / 100 = 441 Hz.
    astrocade_chip1_w(0, 39);
    astrocade_chip1_w(2, 48);
    astrocade_chip1_w(6, 0xa0);
    const Waveform steady = machine.record(0.2).left;
    EXPECT_NEAR(steady.pitch(), 441, 1);
    EXPECT_EQ(steady.swing(), 2 * 10 * 256);

    // Depth 20 halves the master in one half of the vibrato: 20 x 49 / 40 = 24, or 25 samples to a
    // half wave, 882 Hz. The check accepts either half first.
    astrocade_chip1_w(4, 0xc0 | 20);  // each half lasts 6554 samples
    const Waveform bent = machine.record(0.3).left;
    const auto [low, high] =
        std::minmax({bent.between(0.01, 0.14).pitch(), bent.between(0.16, 0.29).pitch()});
    EXPECT_NEAR(low, 441, 1);
    EXPECT_NEAR(high, 882, 2);
}

TEST(Astrocade, TakesABlockWritesRegisterFromB) {
    SoundMachine machine(two_chips);
    machine.add_cpu(CPU_Z80);
    machine.add_region(REGION_TYPE_CPU1, 0x10000);
    machine.start();
    astrocade_chip0_w(7, 0x60);
    cpu_context_push(0);
    // B is 0x0d, whose low three bits pick register 5; the CPU context must be pushed while the
    // write reads it.
    activecpu_set_reg(Z80_REG_BC, 0x0d18);
    astrocade_chip0_w(8, 0x20);  // noise on
    cpu_context_pop();
    const Waveform noise = machine.record(0.1).left;
    EXPECT_EQ(noise.highest(), 6 * 256);
    EXPECT_NEAR(noise.mean(), 3 * 256, 50);
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(two_chips); },
    .poke =
        [](Noise& noise) {
            const u32 value = noise.next();
            astrocade_register_w(value % 3, value >> 28, u8(noise.next()));
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Astrocade, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
