#include "audio/psg/tms36xx.h"

#include <functional>
#include <string>

#include "audio/register_noise.h"
#include "support/log_capture.h"

namespace vesk {
namespace {

// With this base a pitch constant is twice the frequency.
constexpr TMS36XXInterface organ{.num = 1,
                                 .mixing_level = {100},
                                 .subtype = {TMS36XX_SUBTYPE_TMS3617},
                                 .basefreq = {1024},
                                 .decay = {{0.5}},
                                 .speed = {0.6}};

TEST(TMS36XX, StrikesANoteThatFadesInAStraightLine) {
    SoundMachine machine(organ);
    machine.start();
    TMS36XX_note_w(0, 1, 10);
    TMS36XX_note_w(0, 0, 13);  // no such note
    const Waveform note = machine.record(1).left;
    EXPECT_NEAR(note.between(0, 0.05).pitch(), 2048, 10);
    EXPECT_NEAR(note.highest(), 16383, 30);
    EXPECT_NEAR(note.between(0.25, 0.3).highest(), 8192, 30);
    EXPECT_TRUE(note.between(0.51, 1).is_silent());
}

TEST(TMS36XX, HoldsAFootageThatHasNoDecay) {
    SoundMachine machine(organ);
    machine.start();
    LogCapture log;
    TMS36XX_voice_enable(0, 0x08);
    TMS36XX_note_w(0, 0, 0);
    const Waveform note = machine.record(1).left.between(0.8, 1);
    EXPECT_NEAR(note.pitch(), 4597 / 2.0, 10);
    EXPECT_NEAR(note.highest(), 16383, 1);

    TMS36XX_voice_enable(0, 0x40);
    EXPECT_TRUE(machine.record(0.05).left.between(0.001, 1).is_silent());
    EXPECT_EQ(log.text(),
              "TMS3617 #0 enable voices 4'\nTMS3617 #0 octave:0 note:0\n"
              "TMS3617 #0 enable voices none\n");
}

TEST(TMS36XX, PlaysEachTuneRowByRow) {
    constexpr double first_rows[3][3] = {{4871, 7298, 4871}, {5467, 5160, 5467}, {4096, 0, 4096}};
    for (int tune = 1; tune <= 3; ++tune) {
        SoundMachine machine(organ);
        machine.start();
        for (const double pitch : first_rows[tune - 1]) {
            TMS36XX_select_tune(0, tune);  // does not start it again
            EXPECT_NEAR(machine.record(0.6).left.between(0.01, 0.06).pitch(), pitch / 2, 10);
        }
    }
}

// The tune and note selects by their bits: the tune number keeps two (5 is tune 1, 4 is tune 0,
// which is silence), the octave two and the note four (26 is note 10). With a base of 1024 a
// voice's square wave toggles at its pitch constant times 2^octave a second, so it sounds at half
// that; only the 16' voices (0 and 6, the footage with a decay) are heard.
struct SelectCase {
    std::string name;
    std::function<void()> select;
    double pitch;  // Hz; 0 for silence
};

// Tune 1's row 0 gives voice 0 of the next group pitch constant 25 (4871); note k's row gives
// voice 0 constant k (note 10: 2048).
const SelectCase select_cases[] = {
    {"tune 5 is tune 1", [] { TMS36XX_select_tune(0, 5); }, 4871 / 2.0},
    {"tune 4 is tune 0, silence", [] { TMS36XX_select_tune(0, 4); }, 0},
    {"octave 5 is octave 1", [] { TMS36XX_note_w(0, 5, 10); }, 2048 * 2 / 2.0},
    {"note 26 is note 10", [] { TMS36XX_note_w(0, 0, 26); }, 2048 / 2.0},
};

TEST(Tms36xxSelectProbe, EachSelectKeepsItsOwnBits) {
    for (const SelectCase& row : select_cases) {
        SCOPED_TRACE(row.name);
        SoundMachine machine(organ);
        machine.start();
        row.select();
        const Waveform played = machine.record(0.1).left;
        if (row.pitch == 0) {
            EXPECT_TRUE(played.is_silent());
        } else {
            EXPECT_NEAR(played.between(0, 0.05).pitch(), row.pitch, row.pitch / 100);
        }
    }
}

constexpr NoiseRow noise_row{
    .describe = [](SoundMachine& machine) { machine.add_sound(organ); },
    .poke =
        [](Noise& noise) {
            const int chip = int(noise.below(2));
            const int value = int(noise.next());
            TMS36XX_voice_enable(chip, int(noise.next()));
            TMS36XX_select_tune(chip, value);
            if (noise.below(2)) TMS36XX_note_w(chip, value, value >> 2);
        },
    .saves_state = true,
};
INSTANTIATE_TEST_SUITE_P(TMS36XX, RegisterNoise, testing::Values(noise_row));

}  // namespace
}  // namespace vesk
