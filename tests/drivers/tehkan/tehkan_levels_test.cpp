// The mixing level of each sound channel of the Tecmo 8-bit and 68000 boards, Bomb Jack and
// Senjyo, as their descriptions give them.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

// Table-driven: each row builds its own board and compares the listed channels. The table also
// covers later boards such as tehkanwc and fstarfrc, beyond those named at the top.
TEST(TehkanLevels, EachChannelHasItsBoardsLevel) {
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    // A channel is picked out by its name, so the spelling and the chip number matter. A YM2203 or
    // YM2608 has separate rows for its "Ch" and "FM" outputs, since their levels can differ: 15
    // against 60 on gaiden, but 25 for both on wc90b.
    const Board boards[] = {
        {"rygar", {{"YM3812", 80}, {"MSM5205 #0", 80}}},
        {"gemini", {{"YM3812", 80}, {"MSM5205 #0", 80}}},
        {"gaiden",
         {{"YM2203 #0 Ch", 15},
          {"YM2203 #0 FM", 60},
          {"YM2203 #1 Ch", 15},
          {"YM2203 #1 FM", 60},
          {"OKI6295 #0", 20}}},
        {"bombjack", {{"AY-8910 #0", 13}, {"AY-8910 #1", 13}, {"AY-8910 #2", 13}}},
        {"starforc", {{"SN76496 #0", 50}, {"SN76496 #1", 50}, {"SN76496 #2", 50}, {"Tone", 15}}},
        {"tehkanwc", {{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"MSM5205 #0", 25}}},
        {"wc90", {{"YM2608 #0 Ch", 50}, {"YM2608 #0 FM", 50}}},
        {"wc90b",
         {{"YM2203 #0 Ch", 25}, {"YM2203 #0 FM", 25}, {"YM2203 #1 Ch", 25}, {"YM2203 #1 FM", 25}}},
        {"solomon", {{"AY-8910 #0", 12}, {"AY-8910 #1", 12}, {"AY-8910 #2", 12}}},
        {"pbaction", {{"AY-8910 #0", 25}, {"AY-8910 #1", 25}, {"AY-8910 #2", 25}}},
        {"spbactn", {{"YM3812", 100}, {"OKI6295 #0", 100}}},
        {"fstarfrc", {{"YM2151", 60}, {"OKI6295 #0", 40}}},
    };
    for (const Board& board : boards) {
        SCOPED_TRACE(board.game);
        // The rig must be built before the check and outlive it: expect_channel_levels is handed
        // only the levels, not the board.
        BoardRig rig(board.game);
        expect_channel_levels(board.levels);
    }
}

}  // namespace
}  // namespace vesk
