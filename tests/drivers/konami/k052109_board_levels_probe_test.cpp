// The mixing level of each sound channel of the Konami boards of 1986-1992 with the K052109,
// K051316 and racing chips, as their descriptions give them: each side of a YM2151, each K007232's
// channels, the uPD7759s, the YM3812, the K053260s, the M6295 and the K051649.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(K052109BoardLevels, EveryChannelHasItsBoardsLevel) {
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    const Board boards[] = {
        {"ajax",
         {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}, {"007232 #0", 20}, {"007232 #1", 50}}},
        {"scontra", {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}, {"007232 #0", 20}}},
        {"thunderx", {{"YM2151 #0 Ch1", 100}, {"YM2151 #0 Ch2", 100}}},
        {"mainevt", {{"007232 #0", 20}, {"uPD7759 #0", 50}}},
        {"devstors", {{"YM2151 #0 Ch", 30}, {"007232 #0", 20}}},
        {"88games", {{"YM2151 #0 Ch", 75}, {"uPD7759 #0", 30}, {"uPD7759 #1", 30}}},
        {"bottom9", {{"007232 #0", 40}, {"007232 #1", 40}}},
        {"gbusters", {{"YM2151 #0 Ch", 60}, {"007232 #0", 30}}},
        {"crimfght", {{"YM2151 #0 Ch", 50}, {"007232 #0", 20}}},
        {"spy", {{"YM3812 #0", 100}, {"007232 #0", 40}, {"007232 #1", 40}}},
        {"blockhl", {{"YM2151 #0 Ch", 60}}},
        {"aliens", {{"YM2151 #0 Ch", 60}, {"007232 #0", 20}}},
        // WEC Le Mans 24's YM2151 plays on its left output only.
        {"wecleman", {{"YM2151 #0 Ch1", 80}, {"YM2151 #0 Ch2", 0}, {"007232 #0", 20}}},
        {"hotchase", {{"007232 #0", 33}, {"007232 #1", 33}, {"007232 #2", 33}}},
        {"chqflag", {{"YM2151 #0 Ch", 80}, {"007232 #0", 20}, {"007232 #1", 20}}},
        {"overdriv", {{"YM2151 #0 Ch", 100}, {"053260 #0", 70}, {"053260 #1", 70}}},
        {"gradius3", {{"YM2151 #0 Ch", 100}, {"007232 #0", 20}}},
        {"ultraman", {{"YM2151 #0 Ch", 100}, {"OKI6295 #0", 50}}},
        {"hexion", {{"OKI6295 #0", 100}, {"K051649", 100}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
    }
}

}  // namespace
}  // namespace vesk
