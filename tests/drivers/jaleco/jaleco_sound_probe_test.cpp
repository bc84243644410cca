// The sound chips of the Jaleco and NMK Z80 and 68000 boards at the levels their descriptions
// give: each AY-3-8910's channels, each YM2203's FM and SSG, the Y8950, the YM2151 and the
// M6295s of the Mega System 1.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(JalecoSoundProbe, EachChipPlaysAtItsBoardsLevel) {
    const struct {
        const char* game;
        std::vector<ChannelLevel> levels;
    } boards[] = {
        {"exerion", {{"AY-8910 #0", 30}, {"AY-8910 #1", 30}}},
        // The YM2203's SSG takes the PSG number after the AY-3-8910's.
        {"citycon", {{"AY-8910 #0", 20}, {"YM2203 #0 FM", 20}, {"YM2203 #1 Ch", 20}}},
        {"pinbo", {{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}},
        {"momoko",
         {{"YM2203 #0 FM", 40}, {"YM2203 #1 FM", 40}, {"YM2203 #0 Ch", 15}, {"YM2203 #1 Ch", 15}}},
        {"argus", {{"YM2203 #0 FM", 50}, {"YM2203 #0 Ch", 15}}},
        {"valtric",
         {{"YM2203 #0 FM", 50}, {"YM2203 #1 FM", 50}, {"YM2203 #0 Ch", 15}, {"YM2203 #1 Ch", 15}}},
        {"butasan",
         {{"YM2203 #0 FM", 100},
          {"YM2203 #1 FM", 100},
          {"YM2203 #0 Ch", 30},
          {"YM2203 #1 Ch", 30}}},
        {"psychic5",
         {{"YM2203 #0 FM", 50}, {"YM2203 #1 FM", 50}, {"YM2203 #0 Ch", 15}, {"YM2203 #1 Ch", 15}}},
        {"ginganin", {{"AY-8910 #0", 10}, {"Y8950 #0", 63}}},
        {"skyfox",
         {{"YM2203 #0 FM", 80}, {"YM2203 #1 FM", 80}, {"YM2203 #0 Ch", 80}, {"YM2203 #1 Ch", 80}}},
        // Mega System 1: types A to C, D and Z.
        {"p47", {{"YM2151 #0 Ch", 80}, {"OKI6295 #0", 30}, {"OKI6295 #1", 30}}},
        {"64street", {{"YM2151 #0 Ch", 80}, {"OKI6295 #0", 30}, {"OKI6295 #1", 30}}},
        {"peekaboo", {{"OKI6295", 100}}},
        {"lomakai", {{"YM2203 #0 FM", 50}, {"YM2203 #0 Ch", 50}}},
    };
    for (const auto& board : boards) {
        SCOPED_TRACE(board.game);
        BoardRig rig(board.game);
        expect_channel_levels(board.levels);
    }
}

}  // namespace
}  // namespace vesk
