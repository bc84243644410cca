#include "audio/analog/sn76477.h"

#include "audio/register_noise.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// The VCO makes 400 edges a second for each volt, the SLF 20.
constexpr SN76477Interface board{
    .num = 1,
    .mixing_level = {100},
    .noise_res = {47e3},
    .filter_res = {128e3},
    .filter_cap = {1e-9},
    .decay_res = {200e3},
    .attack_decay_cap = {1e-6},
    .attack_res = {100e3},
    .amplitude_res = {68e3},
    .feedback_res = {10e3},
    .vco_voltage = {2.5},
    .vco_cap = {1e-7},
    .vco_res = {16e3},
    .slf_res = {32e3},
    .slf_cap = {1e-6},
    .oneshot_cap = {1e-6},
    .oneshot_res = {250e3},
};
constexpr int peak = 16383;

struct SN76477 : testing::Test {
    SN76477() { machine.start(); }

    Waveform play(int mixer_mode, int envelope_mode) {
        SN76477_mixer_w(0, mixer_mode);
        SN76477_envelope_w(0, envelope_mode);
        SN76477_enable_w(0, false);
        return machine.record(0.5).left;
    }

    SoundMachine machine{board};
};

TEST_F(SN76477, GatesTheGeneratorsOfEachMixerMode) {
    constexpr double time_high[] = {0.5, 0.5, 0.5, 0.25, 0.25, 0.125, 0.25};
    for (int mode = 0; const double share : time_high) {
        const Waveform sound = play(mode, 2);
        EXPECT_NEAR(sound.highest(), peak, 1) << mode;
        EXPECT_NEAR((sound.mean() / peak + 1) / 2, share, 0.03) << mode;
        ++mode;
    }
    EXPECT_TRUE(play(7, 2).between(0.001, 1).is_silent());
}

TEST_F(SN76477, TunesTheVcoByAVoltageOrByTheSlf) {
    EXPECT_NEAR(play(0, 2).pitch(), 500, 1);
    EXPECT_NEAR(play(1, 2).pitch(), 10, 0.1);
    SN76477_vco_voltage_w(0, 5);
    EXPECT_NEAR(play(0, 2).pitch(), 1000, 2);

    SN76477_vco_w(0, true);
    const Waveform siren = play(0, 2);
    EXPECT_NEAR(siren.pitch(), 500, 20);
    EXPECT_LT(siren.amplitude_at(500), peak / 2);
}

TEST_F(SN76477, AttacksUntilTheOneShotEnds) {
    const Waveform shot = play(0, 1);
    EXPECT_NEAR(shot.between(0, 0.05).highest(), peak / 2, 300);
    EXPECT_NEAR(shot.between(0.195, 0.2).highest(), peak, 1);
    EXPECT_NEAR(shot.between(0.3, 1).highest(), peak / 2, 150);
    EXPECT_TRUE(shot.between(0.401, 1).is_silent());
}

TEST_F(SN76477, LogsOnlyChanges) {
    LogCapture log;
    SN76477_mixer_a_w(0, true);
    SN76477_mixer_c_w(0, false);
    SN76477_slf_res_w(0, 32e3);
    SN76477_slf_cap_w(0, 2e-6);
    SN76477_amplitude_res_w(0, 17e3);
    EXPECT_EQ(log.text(),
              "SN76477 #0: MIXER mode 3 [VCO/Noise]\n"
              "SN76477 #0: SLF freqency 10.000000\n"
              "SN76477 #0: volume range from -32767 to +32767 (clip at 50%)\n");
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(board); },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(2));
            for (const auto pin :
                 {SN76477_enable_w, SN76477_mixer_a_w, SN76477_mixer_b_w, SN76477_mixer_c_w,
                  SN76477_envelope_1_w, SN76477_envelope_2_w, SN76477_vco_w, SN76477_noise_clock_w})
                pin(chip, noise.below(2));
            for (const auto resistor :
                 {SN76477_filter_res_w, SN76477_attack_res_w, SN76477_amplitude_res_w,
                  SN76477_slf_res_w, SN76477_vco_res_w, SN76477_oneshot_res_w})
                resistor(chip, noise.below(8) * 10e3);
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(Sn76477, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
