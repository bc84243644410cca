// The mixing level of each sound channel of Data East's boards, as their descriptions give them:
// the AY-3-8910s of the 6502 boards and the cassette system, YM2203 tone and FM, the OPL chips,
// the MSM5205s, YM2151 left and right, each OKI M6295, the BSMT2000, and Astro Fighter's samples.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/mixer.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

// A game and the levels expected of its channels. The unnamed namespace keeps this type apart from
// the layout test's Board, whose second member differs; with external linkage the two would break
// the one definition rule.
struct Board {
    const char* game;
    // A YM2203 takes two entries, since its tones ("Ch") and its FM part can be mixed apart:
    // stadhero has 95 for the one and 40 for the other.
    std::vector<ChannelLevel> levels;
};

// The 6809 boards: a YM2203 at 23 for its tones and 20 for FM, and an OPL chip at 35.
std::vector<ChannelLevel> dec8_board(const char* opl) {
    // The OPL chip is named by the caller because the boards carry either of two, a YM3812 as in
    // cobracom or a YM3526 as in gondo. Csilver has the same three levels plus an MSM5205, so it
    // is written out in the table.
    return {{"YM2203 #0 Ch", 23}, {"YM2203 #0 FM", 20}, {opl, 35}};
}

// Six boards share this list, so a number changed here changes the expectation for all of them.
// Madmotor has the same chips at other levels and needs a row of its own, and the two M6295s
// differ as well: 75 for the first, 60 for the second.
std::vector<ChannelLevel> standard_board() {
    return {{"YM2203 #0 Ch", 60},
            {"YM2203 #0 FM", 60},
            {"YM2151 #0 Ch", 45},
            {"OKI6295 #0", 75},
            {"OKI6295 #1", 60}};
}

// Filled before the tests run, with the two functions above called for the shared rows. Boards
// that look alike may still differ in one chip: captaven's first M6295 is at 95, that of supbtime
// at 50.
const Board boards[] = {
    {"kchamp", {{"AY-8910 #0", 30}, {"AY-8910 #1", 30}, {"DAC", 50}}},
    {"kchampvs", {{"AY-8910 #0", 30}, {"AY-8910 #1", 30}, {"MSM5205 #0", 100}}},
    {"firetrap", {{"YM3526", 100}, {"MSM5205 #0", 60}}},
    {"brkthru", {{"YM2203 #0 Ch", 10}, {"YM2203 #0 FM", 50}, {"YM3526", 50}}},
    {"darwin", {{"YM2203 #0 Ch", 10}, {"YM2203 #0 FM", 50}, {"YM3526", 50}}},
    {"shootout", {{"YM2203 #0 Ch", 50}, {"YM2203 #0 FM", 50}}},
    {"shootouj", {{"YM2203 #0 Ch", 50}, {"YM2203 #0 FM", 50}}},
    {"sidepckt", {{"YM2203 #0 Ch", 25}, {"YM2203 #0 FM", 25}, {"YM3526", 25}}},
    {"exprraid", {{"YM2203 #0 Ch", 30}, {"YM2203 #0 FM", 30}, {"YM3526", 30}}},
    {"pcktgal", {{"YM2203 #0 Ch", 60}, {"YM2203 #0 FM", 60}, {"YM3812", 50}, {"MSM5205 #0", 70}}},
    {"actfancr", {{"YM2203 #0 Ch", 90}, {"YM2203 #0 FM", 50}, {"YM3812", 45}, {"OKI6295 #0", 85}}},
    {"btime", {{"AY-8910 #0", 23}, {"AY-8910 #1", 23}}},
    {"ctsttape", {{"AY-8910 #0", 40}, {"AY-8910 #1", 40}}},
    {"cobracom", dec8_board("YM3812")},
    {"ghostb", dec8_board("YM3812")},
    {"srdarwin", dec8_board("YM3812")},
    {"gondo", dec8_board("YM3526")},
    {"oscar", dec8_board("YM3526")},
    {"lastmisn", dec8_board("YM3526")},
    {"shackled", dec8_board("YM3526")},
    {"garyoret", dec8_board("YM3526")},
    {"csilver", {{"YM2203 #0 Ch", 23}, {"YM2203 #0 FM", 20}, {"YM3526", 35}, {"MSM5205 #0", 88}}},
    {"karnov", {{"YM2203 #0 Ch", 30}, {"YM2203 #0 FM", 30}, {"YM3526", 60}}},
    {"battlera", {{"YM2203 #0 Ch", 40}, {"YM2203 #0 FM", 40}, {"MSM5205 #0", 85}}},
    {"astrof", {{"Sample #", 25}}},
    {"tomahawk", {{"Sample #", 25}}},
    {"robocop", {{"YM2203 #0 Ch", 90}, {"YM2203 #0 FM", 35}, {"YM3812", 40}, {"OKI6295 #0", 80}}},
    {"slyspy", {{"YM2203 #0 Ch", 90}, {"YM2203 #0 FM", 35}, {"YM3812", 40}, {"OKI6295 #0", 80}}},
    {"stadhero", {{"YM2203 #0 Ch", 95}, {"YM2203 #0 FM", 40}, {"YM3812", 40}, {"OKI6295 #0", 80}}},
    {"madmotor",
     {{"YM2203 #0 Ch", 40},
      {"YM2203 #0 FM", 40},
      {"YM2151 #0 Ch", 45},
      {"OKI6295 #0", 50},
      {"OKI6295 #1", 25}}},
    {"vaportra", standard_board()},
    {"cbuster", standard_board()},
    {"darkseal", standard_board()},
    {"cninja", standard_board()},
    {"edrandy", standard_board()},
    {"robocop2", standard_board()},
    {"stoneage", {{"YM2151 #0 Ch", 50}, {"OKI6295 #0", 75}}},
    {"supbtime", {{"YM2151 #0 Ch", 45}, {"OKI6295 #0", 50}}},
    {"tumblep", {{"YM2151 #0 Ch", 45}, {"OKI6295 #0", 50}}},
    {"tumblepb", {{"OKI6295 #0", 70}}},
    {"funkyjet", {{"YM2151 #0 Ch", 45}, {"OKI6295 #0", 50}}},
    {"lemmings", {{"YM2151 #0 Ch", 45}, {"OKI6295 #0", 50}}},
    {"captaven", {{"YM2151 #0 Ch", 45}, {"OKI6295 #0", 95}, {"OKI6295 #1", 60}}},
    {"fghthist", {{"YM2151 #0 Ch", 45}, {"OKI6295 #0", 95}, {"OKI6295 #1", 60}}},
    {"tattass", {{"BSMT2000 #0", 100}}},
};

TEST(DecoLevels, EachChannelHasItsBoardsLevel) {
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        // Built before the check and kept until the end of the pass, as expect_channel_levels is
        // given the expected levels but no rig.
        BoardRig rig(board.game);
        expect_channel_levels(board.levels);
    }
}

}  // namespace
}  // namespace vesk
