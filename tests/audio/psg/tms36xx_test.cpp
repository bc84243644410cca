#include "audio/psg/tms36xx.h"

#include <array>
#include <functional>
#include <string>

#include "audio/register_noise.h"
#include "base/text.h"
#include "core/state_image.h"
#include "support/log_capture.h"
#include "support/state_entries.h"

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

// Every row of every tune, and every note, by the frequencies the voices take as the chip's state
// holds them, against the tunes written out from their own description: P(n) is pitch constant n,
// "n*" the three octaves P(n), P(n + 12), P(n + 24) of one hand (voices 0-2 the melody, 3-5 the
// bass). With a base of 1024 at octave 0 a voice's frequency is its constant. A row plays every 50
// ms, three frames, and each frame the struck group's voices are read: the row's non-zero entries
// at their constants, the others as they were (or stopped, 0, once decayed).
using OrganRow = std::array<int, 6>;

int P(int n) {
    constexpr int constants[52] = {
        1149,  1217,  1290,  1366,  1448,  1534,  1625,  1722,  1824,  1933,  2048,  2169,  2298,
        2435,  2580,  2733,  2896,  3068,  3250,  3444,  3649,  3866,  4096,  4339,  4597,  4871,
        5160,  5467,  5792,  6137,  6501,  6888,  7298,  7732,  8192,  8679,  9195,  9742,  10321,
        10935, 11585, 12274, 13003, 13777, 14596, 15464, 16384, 17358, 18390, 19484, 20642, 21870};
    return constants[n];
}

std::vector<OrganRow> tune_rows(int tune) {
    std::vector<OrganRow> rows(96);
    const auto hand = [&](int row, int first, int n) {
        for (int octave = 0; octave < 3; ++octave) rows[row][first + octave] = P(n + 12 * octave);
    };
    if (tune == 1) {
        for (int row = 0; row < 32; ++row) rows[row][0] = P(row % 2 ? 32 : 25);
        for (const auto& [row, n] : {std::pair{0, 13}, {16, 13}, {8, 37}, {24, 37}})
            rows[row][3] = P(n);
    } else if (tune == 2) {
        const int melody[44] = {27, 26, 27, 26, 27, 22, 25, 23, 20, 3,  8,  11, 15, 20, 22,
                                3,  10, 15, 19, 22, 23, 3,  8,  11, 27, 26, 27, 26, 27, 22,
                                25, 23, 20, 3,  8,  11, 15, 20, 22, 3,  10, 15, 23, 22};
        for (int row = 0; row < 44; ++row) hand(row, 0, melody[row]);
        hand(44, 3, 20);
        hand(45, 0, 3);
        hand(46, 0, 8);
    } else {
        // Row, the melody's n (0: none), the bass's n (0: none).
        const int written[][3] = {
            {0, 22, 3},  {2, 22, 0},   {4, 22, 0},   {6, 22, 10},  {8, 20, 0},   {10, 18, 0},
            {12, 18, 6}, {14, 17, 6},  {16, 15, 6},  {18, 15, 10}, {20, 18, 0},  {22, 22, 0},
            {24, 27, 3}, {26, 0, 3},   {27, 0, 6},   {28, 0, 10},  {30, 27, 3},  {32, 25, 0},
            {34, 23, 0}, {36, 23, 11}, {38, 22, 0},  {40, 20, 0},  {42, 20, 8},  {44, 22, 0},
            {46, 23, 0}, {48, 22, 10}, {50, 23, 0},  {52, 22, 0},  {54, 26, 10}, {56, 23, 0},
            {58, 22, 0}, {60, 22, 6},  {62, 20, 0},  {64, 18, 0},  {66, 18, 3},  {68, 17, 0},
            {70, 15, 0}, {72, 17, 5},  {74, 17, 0},  {76, 17, 0},  {78, 17, 11}, {80, 18, 0},
            {82, 17, 6}, {84, 15, 3},  {86, 18, 10}, {88, 22, 6},  {90, 27, 3},
        };
        for (const auto& [row, melody, bass] : written) {
            if (melody) hand(row, 0, melody);
            if (bass) hand(row, 3, bass);
        }
        rows[29] = {0, 0, 0, P(15), P(15), P(15)};
    }
    return rows;
}

struct OrganVoices {
    int row, group;
    std::array<int, 12> frequency, level;
};

OrganVoices organ_voices() {
    const std::vector<u8> state = state_image_save();
    OrganVoices voices{state_entry<int>(state, "TMS36XX 0 tune_row"),
                       state_entry<int>(state, "TMS36XX 0 group"),
                       {},
                       {}};
    for (int v = 0; v < 12; ++v) {
        voices.frequency[v] =
            state_entry<int>(state, string_printf("TMS36XX 0 voice %d frequency", v));
        voices.level[v] = state_entry<int>(state, string_printf("TMS36XX 0 voice %d level", v));
    }
    return voices;
}

constexpr TMS36XXInterface every_footage{.num = 1,
                                         .mixing_level = {100},
                                         .subtype = {TMS36XX_SUBTYPE_MM6221AA},
                                         .basefreq = {1024},
                                         .decay = {{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}},
                                         .speed = {0.05}};

TEST(TMS36XX, PlaysEveryRowOfEveryTuneIntoItsVoices) {
    for (int tune = 1; tune <= 3; ++tune) {
        SCOPED_TRACE(testing::Message() << "tune " << tune);
        const std::vector<OrganRow> rows = tune_rows(tune);
        SoundMachine machine(every_footage);
        machine.start();
        TMS36XX_select_tune(0, tune);
        OrganVoices before = organ_voices();
        int rows_seen = 0;
        for (int frame = 0; frame < 96 * 3 + 6; ++frame) {
            machine.skip_frames(1);
            const OrganVoices now = organ_voices();
            if (now.row == before.row) {
                before = now;
                continue;
            }
            ASSERT_EQ(now.row, before.row + 1) << "one row a frame at most";
            const int row = now.row - 1;
            for (int entry = 0; entry < 6; ++entry) {
                const int voice = 6 * now.group + entry;
                const int heard = now.frequency[voice];
                if (rows[row][entry]) {
                    EXPECT_EQ(heard, rows[row][entry]) << "row " << row << ", entry " << entry;
                } else if (heard != 0) {
                    EXPECT_EQ(heard, before.frequency[voice])
                        << "row " << row << ", entry " << entry;
                }
            }
            EXPECT_EQ(now.group, 1 - before.group) << "row " << row;
            ++rows_seen;
            before = now;
        }
        EXPECT_EQ(rows_seen, 96);
    }
}

// A note is tune 4's row: P(k), P(k + 12), P(k + 16), P(k + 24), P(k + 28), P(k + 36) on the six
// footages, times 2^octave. Each footage j then decays 32767 / (0.1 (j + 1)) levels a second, on
// both its voices, down to 0. (A level that steps past 0 stops the voice, its frequency 0; one that
// lands on 0 keeps its frequency, and adds 0.)
TEST(TMS36XX, StrikesEveryNoteOnEveryFootageAndDecaysEachAtItsRate) {
    for (int note = 0; note <= 12; ++note) {
        SCOPED_TRACE(testing::Message() << "note " << note);
        SoundMachine machine(every_footage);
        machine.start();
        const int octave = note % 4;
        TMS36XX_note_w(0, octave, note);
        machine.skip_frames(1);
        const OrganVoices struck = organ_voices();
        const int above[6] = {0, 12, 16, 24, 28, 36};
        for (int entry = 0; entry < 6; ++entry) {
            EXPECT_EQ(struck.frequency[6 * struck.group + entry], P(note + above[entry]) << octave)
                << "entry " << entry;
        }
    }
    // Once into voices 6-11, and once more, after all have stopped, into voices 0-5.
    SoundMachine machine(every_footage);
    machine.start();
    for (int strike = 0; strike < 2; ++strike) {
        TMS36XX_note_w(0, 0, 0);
        for (int frames = 3; frames <= 39; frames += 6) {
            machine.skip_frames(frames == 3 ? 3 : 6);
            const OrganVoices voices = organ_voices();
            const double seconds = frames / 60.0;
            for (int footage = 0; footage < 6; ++footage) {
                const int voice = 6 * voices.group + footage;
                const int rate = int(32767 / (0.1 * (footage + 1)));
                const double left = 32767 - rate * seconds;
                SCOPED_TRACE(testing::Message()
                             << "footage " << footage << " after " << frames << " frames");
                if (left > 2) {
                    EXPECT_NEAR(voices.level[voice], left, rate / 44100 + 2);  // a sample
                    EXPECT_NE(voices.frequency[voice], 0);
                } else if (left < -2) {
                    EXPECT_EQ(voices.level[voice], 0);  // and silent, whatever its frequency
                }
            }
        }
        machine.skip_frames(30);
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
