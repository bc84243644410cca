// The mixing level of each sound channel of Konami's 8-bit boards of 1982-1986 and of Kaneko's
// Fast Freddie, as their descriptions give them: the Time Pilot sound board's two AY-3-8910s,
// the Track & Field sound board's DAC, SN76496 and VLM5030 (whose unnamed second channel goes with
// it), and each board's own chips.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(Konami8BoardLevels, EveryChannelHasItsBoardsLevel) {
    struct Board {
        const char* game;
        std::vector<ChannelLevel> levels;
    };
    const std::vector<ChannelLevel> timeplt = {{"AY-8910 #0", 30}, {"AY-8910 #1", 30}};
    const std::vector<ChannelLevel> trackfld = {
        {"DAC", 80}, {"SN76496", 100}, {"VLM5030", 100}, {"<channel", 100}};
    const Board boards[] = {
        {"timeplt", timeplt},
        {"pooyan", timeplt},
        {"rocnrope", timeplt},
        {"tutankhm", timeplt},
        {"junofrst", {{"AY-8910 #0", 30}, {"DAC", 50}}},
        {"trackfld", trackfld},
        {"hyprolyb", {{"DAC", 80}, {"SN76496", 100}, {"ADPCM", 100}}},
        {"hyperspt", trackfld},
        // Road Fighter's volume of 255 is above the mixer's 100, which takes it as 255 x 25 / 255.
        {"roadf", {{"DAC", 80}, {"SN76496", 100}, {"VLM5030", 25}, {"<channel", 25}}},
        {"sbasketb", trackfld},
        {"mikie", {{"SN76496 #0", 60}, {"SN76496 #1", 60}}},
        {"yiear", {{"SN76496", 100}, {"VLM5030", 100}, {"<channel", 100}}},
        {"circusc", {{"SN76496 #0", 100}, {"SN76496 #1", 100}, {"DAC", 100}}},
        {"tp84", {{"SN76496 #0", 75}, {"SN76496 #1", 75}, {"SN76496 #2", 75}}},
        {"megazone", {{"AY-8910 #0", 30}, {"DAC", 50}}},
        {"gberet", {{"SN76496", 100}}},
        {"jailbrek", {{"SN76496", 100}, {"VLM5030", 100}, {"<channel", 100}}},
        {"finalizr", {{"SN76496", 75}, {"DAC", 65}}},
        {"ironhors", {{"YM2203 #0 Ch", 40}, {"YM2203 #0 FM", 40}}},
        {"pingpong", {{"SN76496", 100}}},
        {"shaolins", {{"SN76496 #0", 100}, {"SN76496 #1", 100}}},
        {"gyruss",
         {{"AY-8910 #0", 10},
          {"AY-8910 #1", 10},
          {"AY-8910 #2", 20},
          {"AY-8910 #3", 20},
          {"AY-8910 #4", 20},
          {"DAC", 50}}},
        {"pandoras", {{"AY-8910 #0", 40}, {"DAC", 25}}},
        {"fastfred", {{"AY-8910 #0", 25}, {"AY-8910 #1", 25}}},
        {"jumpcoas", {{"AY-8910 #0", 25}}},
        // The Scramble board's two AYs, Frogger's one, and Triple Punch's on the main CPU.
        {"scramble", {{"AY-8910 #0", 16}, {"AY-8910 #1", 16}}},
        {"frogger", {{"AY-8910 #0", 80}}},
        {"triplep", {{"AY-8910 #0", 50}}},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        expect_channel_levels(b.levels);
    }
}

}  // namespace
}  // namespace vesk
