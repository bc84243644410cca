// Each sound chip of the B, Z, H, Asuka, World Grand Prix, Slap Shot and multi-monitor boards at
// the level its board gives it: the YM2610's SSG at 25 and its FM at 100 a side, the YM2203's SSG
// at 25 and its FM at 80 beside two OKIM6295s at 50 and 65, the Asuka boards' YM2151 at 50 a side
// and their sample player at 60. The SSG's channels are named A to C.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(TaitoSoundLevelsProbe, EachChipPlaysAtItsBoardsLevel) {
    const std::vector<ChannelLevel> ym2610 = {{"YM2610 #0 Ch ", 25}, {"YM2610 #0 Ch", 100}};
    const std::vector<ChannelLevel> ym2610b = {{"YM2610B #0 Ch ", 25}, {"YM2610B #0 Ch", 100}};
    const std::vector<ChannelLevel> ym2203 = {{"YM2203 #0 Ch ", 25}, {"YM2203", 80}};
    const std::vector<ChannelLevel> ym2203_oki = {
        {"YM2203 #0 Ch ", 25}, {"YM2203", 80}, {"OKI6295 #0", 50}, {"OKI6295 #1", 65}};
    const std::vector<ChannelLevel> ym2151 = {{"YM2151 #0 Ch", 50}, {"ADPCM", 60}};
    expect_games_channel_levels({
        {"nastar", ym2610},       {"rambo3", ym2610},    {"pbobble", ym2610b},
        {"sbm", ym2610b},         {"masterw", ym2203},   {"hitice", ym2203_oki},
        {"viofight", ym2203_oki}, {"contcirc", ym2610},  {"chasehq", ym2610},
        {"bshark", ym2610},       {"spacegun", ym2610},  {"bonzeadv", ym2610},
        {"cadash", ym2151},       {"eto", ym2151},       {"syvalion", ym2610},
        {"dleague", ym2610},      {"wgp", ym2610},       {"slapshot", ym2610b},
        {"ninjaw", ym2610},       {"warriorb", ym2610b}, {"darius2d", ym2610},
    });
}

}  // namespace
}  // namespace vesk
