// The mixing level of each sound channel of Data East's 16-bit and ARM boards, as their
// descriptions give them: YM2203 tone and FM, YM3812, YM2151 left and right, each OKI M6295, the
// BSMT2000.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/mixer.h"
#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

struct Board {
    const char* game;
    std::vector<ChannelLevel> levels;
};

std::vector<ChannelLevel> standard_board() {
    return {{"YM2203 #0 Ch", 60},
            {"YM2203 #0 FM", 60},
            {"YM2151 #0 Ch", 45},
            {"OKI6295 #0", 75},
            {"OKI6295 #1", 60}};
}

const Board boards[] = {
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
        BoardRig rig(board.game);
        expect_channel_levels(board.levels);
    }
}

}  // namespace
}  // namespace vesk
