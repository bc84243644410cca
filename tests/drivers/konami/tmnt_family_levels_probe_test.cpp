// The mixing level of each sound channel of Konami's 68000 and KONAMI CPU boards of 1987-1993, as
// their descriptions give them: each side of a YM2151 (The Simpsons' right at 0), the K007232's
// two channels, the uPD7759 and TMNT's title music, the K053260's and the K054539's two sides,
// Rollergames' YM3812.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(TmntFamilyLevels, EveryChannelHasItsBoardsLevel) {
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    const auto ym2151 = [](int level) { return ChannelLevel{"YM2151 #0 Ch", level}; };
    const ChannelLevel k053260_70{"053260 #0 Ch", 70}, k054539{"054539.0", 100};
    const Board boards[] = {
        {"mia", {ym2151(100), {"007232 #0 Ch", 20}}},
        {"tmnt", {ym2151(100), {"007232 #0 Ch", 20}, {"uPD7759 #0", 60}, {"Sample #0", 25}}},
        {"punkshot", {ym2151(100), k053260_70}},
        {"lgtnfght", {ym2151(100), k053260_70}},
        {"blswhstl", {ym2151(100), k053260_70}},
        {"glfgreat", {{"053260 #0 Ch", 100}}},
        {"tmnt2", {ym2151(100), k053260_70}},
        {"ssriders", {ym2151(100), k053260_70}},
        {"thndrx2", {ym2151(100), k053260_70}},
        {"prmrsocr", {k054539}},
        {"vulcan", {ym2151(100), {"007232 #0 Ch", 20}, {"uPD7759 #0", 20}}},
        {"fround", {ym2151(100), {"007232 #0 Ch", 20}, {"uPD7759 #0", 20}}},
        {"xmen", {ym2151(50), k054539}},
        {"simpsons", {{"YM2151 #0 Ch1", 70}, {"YM2151 #0 Ch2", 0}, {"053260 #0 Ch", 75}}},
        {"vendetta", {ym2151(35), {"053260 #0 Ch", 75}}},
        {"surpratk", {ym2151(100)}},
        {"parodius", {ym2151(100), k053260_70}},
        {"rollerg", {{"YM3812 #0", 80}, {"053260 #0 Ch", 100}}},
        {"xexex", {ym2151(50), k054539}},
        {"asterix", {ym2151(50), k053260_70}},
        {"gijoe", {ym2151(50), k054539}},
        {"moo", {ym2151(50), k054539}},
        {"bucky", {ym2151(50), k054539}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
    }
}

}  // namespace
}  // namespace vesk
