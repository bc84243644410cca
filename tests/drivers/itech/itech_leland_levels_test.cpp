// Each sound chip of the Incredible Technologies and Leland boards at the level its board gives it.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

// Gives expect_games_channel_levels one table, which pairs a game with its mixer channels by name
// and the level expected of each. Games stand in for their boards, so a board with other sound
// chips needs an entry of its own.
TEST(ItechLelandLevels, EachChannelHasItsBoardsLevel) {
    // The YM2203 has two entries because its two parts can differ in level: 7 against 75 on
    // wfortune, 40 for both on capbowl.
    expect_games_channel_levels({
        {"wfortune", {{"OKI6295 #0", 75}, {"YM2203 #0 Ch", 7}, {"YM2203 #0 FM", 75}}},
        {"hstennis", {{"OKI6295 #0", 75}, {"YM3812 #0", 75}}},
        {"capbowl", {{"YM2203 #0 Ch", 40}, {"YM2203 #0 FM", 40}, {"DAC #0", 100}}},
        {"timekill", {{"ES5506 #0", 100}}},
        {"mayhem", {{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"Onboard DACs", 50}}},
        {"quarterb",
         {{"AY-8910 #0", 25},
          {"AY-8910 #1", 25},
          {"80186 DMA-driven DACs", 100},
          {"80186 manually-driven DACs", 100}}},
        {"wsf",
         {{"80186 DMA-driven DACs", 100},
          {"80186 manually-driven DACs", 100},
          {"80186 externally-driven DACs", 100},
          {"YM2151 #0", 40}}},
        {"ataxx", {{"80186 DMA-driven DACs", 100}, {"80186 manually-driven DACs", 100}}},
    });
}

}  // namespace
}  // namespace vesk
