/*
 * Plays one SN76477 with known components and checks its pitch, level and envelope, and the lines
 * it logs when a pin or component changes. The expected numbers follow from the resistors and
 * capacitors in `board`, so a change there moves most of them. Tests on the SN76477 fixture share
 * one machine for the length of a test, so their writes add up; the SN76477Inputs tests build a
 * new machine for each row. Modes and components are set first, and then the enable pin is taken
 * low to start the sound.
 */
#include "audio/analog/sn76477.h"

#include "audio/register_noise.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/state_entries.h"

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
// Half of 32767, truncated: 10 kilohms of feedback over 68 give a gain of 0.5, as 20 over 68 give
// 1.
constexpr int peak = 16383;

// GoogleTest builds the fixture anew for each test, so each begins with a started chip holding the
// values of `board`.
struct SN76477 : testing::Test {
    SN76477() { machine.start(); }

    Waveform play(int mixer_mode, int envelope_mode) {
        SN76477_mixer_w(0, mixer_mode);
        SN76477_envelope_w(0, envelope_mode);
        // The pin is active low: false enables the chip. It comes last so that the chip starts in
        // the modes just set.
        SN76477_enable_w(0, false);
        return machine.record(0.5).left;
    }

    SoundMachine machine{board};
};

TEST_F(SN76477, GatesTheGeneratorsOfEachMixerMode) {
    // The mixer lets sound through only while all its selected generators are high. Each is high
    // half the time, so two together give 0.25 and three 0.125.
    constexpr double time_high[] = {0.5, 0.5, 0.5, 0.25, 0.25, 0.125, 0.25};
    for (int mode = 0; const double share : time_high) {
        const Waveform sound = play(mode, 2);
        EXPECT_NEAR(sound.highest(), peak, 1) << mode;
        // The wave swings between -peak and +peak, so a mean of m x peak means it is high for (m +
        // 1) / 2 of the time: a mean of -peak / 2 gives 0.25.
        EXPECT_NEAR((sound.mean() / peak + 1) / 2, share, 0.03) << mode;
        ++mode;
    }
    EXPECT_TRUE(play(7, 2).between(0.001, 1).is_silent());
}

TEST_F(SN76477, TunesTheVcoByAVoltageOrByTheSlf) {
    // Two edges make a cycle: 2.5 V x 400 is 1000 edges a second, or 500 Hz, and the SLF's 20
    // edges are 10 Hz.
    EXPECT_NEAR(play(0, 2).pitch(), 500, 1);
    EXPECT_NEAR(play(1, 2).pitch(), 10, 0.1);
    SN76477_vco_voltage_w(0, 5);
    EXPECT_NEAR(play(0, 2).pitch(), 1000, 2);

    // From here the SLF sweeps the VCO, and the 5 V just written no longer sets the pitch, which
    // averages 500 Hz instead of 1000.
    SN76477_vco_w(0, true);
    const Waveform siren = play(0, 2);
    EXPECT_NEAR(siren.pitch(), 500, 20);
    // Tells a sweep from a steady tone: a fixed square wave at 500 Hz would have 4 / pi x peak
    // there, well above this limit.
    EXPECT_LT(siren.amplitude_at(500), peak / 2);
}

TEST_F(SN76477, AttacksUntilTheOneShotEnds) {
    // The attack lasts 100 kilohms x 1 uF = 0.1 s, the one-shot 0.2 s and the decay 200 kilohms x
    // 1 uF = 0.2 s. The level is thus half at 0.05 s, full from 0.1 to 0.2 s, half again at 0.3 s
    // and gone at 0.4 s.
    const Waveform shot = play(0, 1);
    EXPECT_NEAR(shot.between(0, 0.05).highest(), peak / 2, 300);
    EXPECT_NEAR(shot.between(0.195, 0.2).highest(), peak, 1);
    // The level only falls from here on, so the highest sample of this long window lies at its
    // start.
    EXPECT_NEAR(shot.between(0.3, 1).highest(), peak / 2, 150);
    EXPECT_TRUE(shot.between(0.401, 1).is_silent());
}

TEST_F(SN76477, LogsOnlyChanges) {
    // Opened after the fixture has started the machine, so the lines logged at the start stay out
    // of the comparison.
    LogCapture log;
    // The mixer starts in mode 7 with pin A already high, so this logs nothing; pin C, worth 4,
    // then takes it to mode 3.
    SN76477_mixer_a_w(0, true);
    SN76477_mixer_c_w(0, false);
    SN76477_slf_res_w(0, 32e3);
    SN76477_slf_cap_w(0, 2e-6);
    // A quarter of the 68 kilohms makes the gain of 0.5 into 2, twice the full range, hence the
    // clipping at 50%.
    SN76477_amplitude_res_w(0, 17e3);
    EXPECT_EQ(log.text(),
              "SN76477 #0: MIXER mode 3 [VCO/Noise]\n"
              "SN76477 #0: SLF freqency 10.000000\n"
              "SN76477 #0: volume range from -32767 to +32767 (clip at 50%)\n");
}

// Each pin and component at the ends of its range and past it, by what the chip logs of the values
// it derives (the chip's own log lines) and by what it plays. The mixer's and the envelope's modes
// are the pins' three and two bits: a mode past them keeps only those bits.
TEST_F(SN76477, LogsWhatEachSetterDerivesAtTheEndsOfItsRange) {
    // The rows run in order on one chip and lean on each other: the pin rows start from the mode
    // left by the row before, and the 40 in the VCO voltage row comes from the 1 uF capacitor just
    // above it. Moving or inserting a row can change the lines expected further down.
    const struct {
        const char* name;
        void (*write)();
        const char* logged;
    } rows[] = {
        {"mixer 7 again: as it starts", [] { SN76477_mixer_w(0, 7); }, ""},
        {"mixer 8: bits 0-2", [] { SN76477_mixer_w(0, 8); }, "SN76477 #0: MIXER mode 0 [VCO]\n"},
        {"mixer 0x16", [] { SN76477_mixer_w(0, 0x16); }, "SN76477 #0: MIXER mode 6 [SLF/VCO]\n"},
        {"pins C low, B high, A high from 6: each change logged",
         [] {
             // Mode 6 loses 4 and becomes 2. Pin B is already high and logs nothing, and pin A
             // makes it 3, so three writes give two lines.
             SN76477_mixer_c_w(0, false);
             SN76477_mixer_b_w(0, true);
             SN76477_mixer_a_w(0, true);
         },
         "SN76477 #0: MIXER mode 2 [Noise]\nSN76477 #0: MIXER mode 3 [VCO/Noise]\n"},
        {"envelope 4: bits 0-1", [] { SN76477_envelope_w(0, 4); },
         "SN76477 #0: ENVELOPE mode 0 [VCO]\n"},
        {"envelope pin 1 high, pin 2 low from 0",
         [] {
             SN76477_envelope_1_w(0, true);
             SN76477_envelope_2_w(0, false);
         },
         "SN76477 #0: ENVELOPE mode 1 [One-Shot]\n"},
        {"the VCO from the SLF", [] { SN76477_vco_w(0, true); },
         "SN76477 #0: VCO select 1 [Internal (SLF)]\n"},
        {"filter resistor 0: no frequency", [] { SN76477_filter_res_w(0, 0); }, ""},
        {"filter resistor below 0", [] { SN76477_filter_res_w(0, -1); }, ""},
        {"filter 2 ohms into 0.32 F, the capacitor first: 1.28 / 0.64",
         [] {
             // The resistor is still -1 from the row before, so this write derives no frequency.
             // With the resistor first, a line for the old 1 nF capacitor would come out too.
             SN76477_filter_cap_w(0, 0.32);
             SN76477_filter_res_w(0, 2);
         },
         "SN76477 #0: NOISE FILTER freqency 2\n"},
        {"decay resistor 0", [] { SN76477_decay_res_w(0, 0); },
         "SN76477 #0: DECAY time is 0.000000s\n"},
        {"attack 1 ohm into 1 uF", [] { SN76477_attack_res_w(0, 1); },
         "SN76477 #0: ATTACK time is 0.000001s\n"},
        {"SLF resistor 0: no frequency", [] { SN76477_slf_res_w(0, 0); }, ""},
        {"VCO capacitor 1 uF", [] { SN76477_vco_cap_w(0, 1e-6); },
         "SN76477 #0: VCO freqency 40.000000\n"},
        {"VCO voltage past 5 V", [] { SN76477_vco_voltage_w(0, 5.5); },
         "SN76477 #0: VCO ext. voltage 5.500000 (40.000000 * -1.000000 = -40.000000 Hz)\n"},
        {"pitch voltage past 5 V", [] { SN76477_pitch_voltage_w(0, 6); },
         "SN76477 #0: VCO pitch voltage 6.000000 (0% duty cycle)\n"},
        {"one-shot resistor 0", [] { SN76477_oneshot_res_w(0, 0); },
         "SN76477 #0: ONE-SHOT time 0.000000s\n"},
        {"feedback 20 kilohms over 68: a gain of 1, entry 32767 x 32767 / 32768",
         [] { SN76477_feedback_res_w(0, 20e3); },
         "SN76477 #0: volume range from -32766 to +32766 (clip at 0%)\n"},
    };
    for (const auto& row : rows) {
        // A new capture for each row keeps the lines of earlier rows out of the comparison.
        LogCapture log;
        row.write();
        EXPECT_EQ(log.text(), row.logged) << row.name;
    }
}

// Heard through the VCO alone (400 edges a second for each volt: a pitch of 200 x volts) in the
// envelope's "mixer only" mode, so that the level is full at once.
TEST(SN76477Inputs, PlayEachAtTheEndsOfItsRange) {
    const struct {
        const char* name;
        void (*write)();
        int mixer;
        double pitch;  // 0: silent; -1: a level that stands
    } rows[] = {
        {"2.5 V", [] {}, 0, 500},
        {"5 V", [] { SN76477_vco_voltage_w(0, 5); }, 0, 1000},
        {"past 5 V, 5.5 V", [] { SN76477_vco_voltage_w(0, 5.5); }, 0, 1100},
        {"0 V: the VCO stands", [] { SN76477_vco_voltage_w(0, 0); }, 0, -1},
        {"below 0 V: the VCO stands", [] { SN76477_vco_voltage_w(0, -1); }, 0, -1},
        {"mixer 8 is mode 0", [] {}, 8, 500},
        {"mixer 15 is mode 7, inhibit", [] {}, 15, 0},
        {"no amplitude resistor: silence", [] { SN76477_amplitude_res_w(0, 0); }, 0, 0},
        {"an amplitude resistor below 0: silence", [] { SN76477_amplitude_res_w(0, -1); }, 0, 0},
        {"no VCO capacitor: the VCO stands", [] { SN76477_vco_cap_w(0, 0); }, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new machine for each row, so that no component set by one row reaches the next.
        SoundMachine fresh{board};
        fresh.start();
        row.write();
        SN76477_mixer_w(0, row.mixer);
        SN76477_envelope_w(0, 2);
        SN76477_enable_w(0, false);
        const Waveform sound = fresh.record(0.5).left;
        if (row.pitch == 0) {
            EXPECT_TRUE(sound.between(0.001, 1).is_silent());
        } else if (row.pitch < 0) {
            // A VCO that stands leaves a constant level other than 0, which sets it apart from
            // silence; the first 0.01 s is left out.
            EXPECT_EQ(sound.between(0.01, 1).swing(), 0);
            EXPECT_NE(sound.between(0.01, 1).highest(), 0);
        } else {
            EXPECT_NEAR(sound.pitch(), row.pitch, row.pitch / 200);
            EXPECT_NEAR(sound.highest(), peak, 1);
        }
    }
}

// The envelope's modes by the attack phase the chip's state holds each tenth of a second from 0.07
// s after the chip is enabled: "VCO" toggles it every VCO period (vco_res x vco_cap / 0.64: 100
// kilohms into 1.6 uF, 0.25 s), "VCO with alternating Polarity" every two; with no VCO capacitor
// either toggles once at once; "One-Shot" attacks at once and decays after the one-shot time (250
// kilohms x 1 uF x 0.8 = 0.2 s); "Mixer only" never toggles.
TEST(SN76477Inputs, EachEnvelopeModeTogglesAtItsPace) {
    // With toggles every 0.25 s, the phase changes at 0.25, 0.5, 0.75 and 1 s, giving two readings
    // of decay, three of attack and so on; every 0.5 s gives runs of five.
    const struct {
        const char* name;
        int mode;
        double vco_cap;
        const char* attacking;  // at 0.07, 0.17 ... 1.17 s
    } rows[] = {
        {"VCO", 0, 1.6e-6, "--+++--+++--"},
        {"VCO with alternating polarity", 3, 1.6e-6, "-----+++++--"},
        {"VCO without a capacitor", 0, 0, "++++++++++++"},
        {"alternating, without a capacitor", 3, 0, "++++++++++++"},
        {"One-Shot", 1, 1.6e-6, "++----------"},
        {"Mixer only", 2, 1.6e-6, "------------"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SoundMachine machine{board};
        machine.start();
        SN76477_vco_res_w(0, 100e3);
        SN76477_vco_cap_w(0, row.vco_cap);
        SN76477_mixer_w(0, 0);
        SN76477_envelope_w(0, row.mode);
        // Time passes before the enable to show that the pace counts from the enable. Counted from
        // the start, the second toggle would come 0.45 s after the enable and change the reading
        // at 0.47 s.
        machine.run_for(0.05);
        SN76477_enable_w(0, false);
        std::string seen;
        for (int tenth = 0; tenth < 12; ++tenth) {
            // Starting at 0.07 s keeps each reading at least 0.02 s from a toggle or from the end
            // of the one-shot.
            machine.run_for(tenth ? 0.1 : 0.07);
            seen += state_entry<bool>(state_image_save(), "SN76477 0 attacking") ? '+' : '-';
        }
        EXPECT_EQ(seen, row.attacking);
    }
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(board); },
    .poke =
        [](Noise& noise) {
            // `board` has one chip, so a draw of 1 writes to a chip number past it.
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
