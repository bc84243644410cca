// The mixing level of each sound channel of Konami's 1985-1993 boards, as their descriptions give
// them: each side of a YM2151 (Contra's right first, The Simpsons' right at 0), the YM2203s' tones
// and FM, the K007232s' two channels, the AY-3-8910 pair, the 005289, the K051649, the YM3812s,
// the uPD7759, TMNT's title music, the K053260's and K054539's two sides and the VLM5030 (whose
// unnamed second channel goes with it).
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

// Goes through a table of games, builds a board for each and hands that game's expected levels to
// the checker. A new game needs only a row in the table, since the loop at the end holds no case
// for a single game.
TEST(KonamiBoardLevels, EveryChannelHasItsBoardsLevel) {
    // The list's length varies by game, from the one entry of surpratk to the five of salamand.
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    // Shared by nemesis, konamigt and gradius, so a change here changes what is expected of all
    // three. The two AY-8910s are listed apart because their levels differ, 35 and 30.
    const std::vector<ChannelLevel> wave_sound = {
        {"AY-8910 #0", 35}, {"AY-8910 #1", 30}, {"K005289", 20}};
    // The first list is taken by value, so the shared one stays as it was for the next row:
    // nemesis gets 3 + 2 = 5 entries, and konamigt after it still gets 3.
    const auto plus = [](std::vector<ChannelLevel> a, std::initializer_list<ChannelLevel> b) {
        a.insert(a.end(), b);
        return a;
    };
    // The name stops at "Ch", with no channel number or side. Rows that tell the two sides apart,
    // such as simpsons with 70 and 0, spell out both names instead.
    const auto ym2151 = [](int level) { return ChannelLevel{"YM2151 #0 Ch", level}; };
    // Boards with another K053260 level, such as vendetta at 75 or rollerg at 100, write their own
    // entry.
    const ChannelLevel k053260_70{"053260 #0 Ch", 70}, k054539{"054539.0", 100};
    const Board boards[] = {
        {"contra", {{"YM2151 #0 Ch1 (Rt)", 60}, {"YM2151 #0 Ch2 (Lt)", 60}}},
        {"combasc", {{"YM2203 #0 Ch", 20}, {"YM2203 #0 FM", 20}, {"uPD7759 #0", 70}}},
        {"hcastle",
         {{"007232 #0 Ch A", 44}, {"007232 #0 Ch B", 50}, {"YM3812 #0", 35}, {"K051649", 45}}},
        {"mx5000", {{"YM2151 #0 Ch1 (Lt)", 100}, {"YM2151 #0 Ch2 (Rt)", 100}, {"007232 #0", 50}}},
        {"fastlane",
         {{"007232 #0 Ch", 50}, {"007232 #1 Ch A (Lt)", 50}, {"007232 #1 Ch B (Rt)", 50}}},
        {"labyrunr",
         {{"YM2203 #0 Ch", 40}, {"YM2203 #1 Ch", 40}, {"YM2203 #0 FM", 80}, {"YM2203 #1 FM", 80}}},
        {"jackal", {{"YM2151 #0 Ch1 (Lt)", 50}, {"YM2151 #0 Ch2 (Rt)", 50}}},
        {"ddribble",
         {{"YM2203 #0 Ch", 25}, {"YM2203 #0 FM", 25}, {"VLM5030", 100}, {"<channel", 100}}},
        {"nemesis", plus(wave_sound, {{"VLM5030", 40}, {"<channel", 40}})},
        {"konamigt", wave_sound},
        {"gradius", plus(wave_sound, {{"VLM5030", 40}, {"<channel", 40}})},
        {"salamand",
         {{"VLM5030", 70},
          {"<channel", 70},
          {"007232 #0", 15},
          {"YM2151 #0 Ch1 (Lt)", 45},
          {"YM2151 #0 Ch2 (Rt)", 45}}},
        {"blkpnthr", {{"007232 #0", 15}, {"YM2151 #0 Ch1 (Lt)", 45}, {"YM2151 #0 Ch2 (Rt)", 45}}},
        {"citybomb", {{"007232 #0", 15}, {"YM3812 #0", 35}, {"K051649", 45}}},
        {"kittenk", {{"007232 #0", 15}, {"YM3812 #0", 35}, {"K051649", 45}}},
        {"rockrage",
         {{"YM2151 #0 Ch1 (Lt)", 60},
          {"YM2151 #0 Ch2 (Rt)", 60},
          {"VLM5030", 60},
          {"<channel", 60}}},
        {"battlnts", {{"YM3812 #0", 50}, {"YM3812 #1", 50}}},
        {"bladestl", {{"uPD7759 #0", 60}, {"YM2203 #0 Ch", 45}, {"YM2203 #0 FM", 45}}},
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
        // Set before the rig is built, so that a failure during its construction also carries the
        // game's name.
        SCOPED_TRACE(b.game);
        // The checker is given only the levels, not the rig. The rig has to be a named variable to
        // last through that call; a temporary would be gone at the end of its own statement. It is
        // destroyed before the next game's is built.
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
    }
}

}  // namespace
}  // namespace vesk
