// The pitches of the TMS36xx organ, and the tunes that the MM6221AA holds.
#pragma once

#include <array>

#include "audio/psg/tms36xx.h"

namespace vesk::tms36xx {

// Semitones; 1024 stands for the base frequency.
inline constexpr int tms36xx_pitch_table[] = {
    1149,  1217,  1290,  1366,  1448,  1534,  1625,  1722,  1824,  1933,  2048,  2169,  2298,
    2435,  2580,  2733,  2896,  3068,  3250,  3444,  3649,  3866,  4096,  4339,  4597,  4871,
    5160,  5467,  5792,  6137,  6501,  6888,  7298,  7732,  8192,  8679,  9195,  9742,  10321,
    10935, 11585, 12274, 13003, 13777, 14596, 15464, 16384, 17358, 18390, 19484, 20642, 21870,
};

// Shared by all the tunes so that they have one type. Rows that a tune does not fill stay 0, and
// its last notes fade out over them.
inline constexpr int tune_rows = 96;
inline constexpr int note_count = 13;

// A pitch for each footage; 0 leaves that voice as it is.
using Row = std::array<int, TMS36XX_FOOTAGES>;
using Tune = std::array<Row, tune_rows>;

// The tunes are written for two hands, each of which has three of the footages.
enum Hand { MELODY = 0, BASS = 3 };

struct Note {
    int row;
    int semitone;
};

// The semitone may be 27 at most, as 27 + 24 = 51 is the last entry of the pitch table; a higher
// one would stop the constant tunes from compiling. Semitone 10 puts 2048, 4096 and 8192 into the
// hand's three footages.
constexpr void strike_three_octaves(Tune& tune, Hand hand, Note note) {
    for (int octave = 0; octave < 3; ++octave)
        tune[note.row][hand + octave] = tms36xx_pitch_table[note.semitone + 12 * octave];
}

constexpr Tune first_tune() {
    Tune tune{};
    for (int row = 0; row < 32; ++row) {
        // Even rows take semitone 25 and odd rows 32. The bass below joins on every eighth row,
        // with 13 on rows 0 and 16 and 37 on rows 8 and 24.
        tune[row][MELODY] = tms36xx_pitch_table[row % 2 ? 32 : 25];
        if (row % 8 == 0) tune[row][BASS] = tms36xx_pitch_table[row % 16 ? 37 : 13];
    }
    return tune;
}

constexpr Tune second_tune() {
    constexpr int melody[] = {27, 26, 27, 26, 27, 22, 25, 23, 20, 3,  8,  11, 15, 20, 22,
                              3,  10, 15, 19, 22, 23, 3,  8,  11, 27, 26, 27, 26, 27, 22,
                              25, 23, 20, 3,  8,  11, 15, 20, 22, 3,  10, 15, 23, 22};
    Tune tune{};
    // The place in the list is the row: 44 notes fill rows 0 to 43, and the strikes below carry on
    // from 44, so a change in the list's length has to move them.
    for (int row = 0; const int semitone : melody)
        strike_three_octaves(tune, MELODY, {row++, semitone});
    strike_three_octaves(tune, BASS, {44, 20});
    strike_three_octaves(tune, MELODY, {45, 3});
    strike_three_octaves(tune, MELODY, {46, 8});
    return tune;
}

constexpr Tune third_tune() {
    constexpr Note melody[] = {
        {0, 22},  {2, 22},  {4, 22},  {6, 22},  {8, 20},  {10, 18}, {12, 18}, {14, 17}, {16, 15},
        {18, 15}, {20, 18}, {22, 22}, {24, 27}, {30, 27}, {32, 25}, {34, 23}, {36, 23}, {38, 22},
        {40, 20}, {42, 20}, {44, 22}, {46, 23}, {48, 22}, {50, 23}, {52, 22}, {54, 26}, {56, 23},
        {58, 22}, {60, 22}, {62, 20}, {64, 18}, {66, 18}, {68, 17}, {70, 15}, {72, 17}, {74, 17},
        {76, 17}, {78, 17}, {80, 18}, {82, 17}, {84, 15}, {86, 18}, {88, 22}, {90, 27},
    };
    constexpr Note bass[] = {
        {0, 3},  {6, 10},  {12, 6},  {14, 6},  {16, 6}, {18, 10}, {24, 3},  {26, 3},
        {27, 6}, {28, 10}, {30, 3},  {36, 11}, {42, 8}, {48, 10}, {54, 10}, {60, 6},
        {66, 3}, {72, 5},  {78, 11}, {82, 6},  {84, 3}, {86, 10}, {88, 6},  {90, 3},
    };
    Tune tune{};
    for (const Note note : melody) strike_three_octaves(tune, MELODY, note);
    for (const Note note : bass) strike_three_octaves(tune, BASS, note);
    // Row 29 is in neither list, so nothing is overwritten. All three footages get 2733, where
    // strike_three_octaves() would spread them.
    for (int i = 0; i < 3; ++i) tune[29][BASS + i] = tms36xx_pitch_table[15];  // in unison
    return tune;
}

// A lookup table in the shape of a tune: row n holds note n, and strike() plays just that row. The
// highest index is 12 + 36 = 48, within the 52 pitches.
constexpr Tune single_notes() {
    constexpr int semitones_above[TMS36XX_FOOTAGES] = {0, 12, 16, 24, 28, 36};
    Tune tune{};
    for (int note = 0; note < note_count; ++note) {
        for (int footage = 0; footage < TMS36XX_FOOTAGES; ++footage)
            tune[note][footage] = tms36xx_pitch_table[note + semitones_above[footage]];
    }
    return tune;
}

inline constexpr int no_tune = 0;
inline constexpr int single_note_tune = 4;
// The position is the tune's number, so the empty tune must stay at no_tune and the single notes
// at single_note_tune.
inline constexpr Tune tms36xx_tunes[] = {
    {}, first_tune(), second_tune(), third_tune(), single_notes(),
};

}  // namespace vesk::tms36xx
