// Checks each mixer channel of the running machine against the level its board gives it:
//
//     BoardRig rig("flicky");
//     expect_channel_levels({{"SN76496 #0", 50}, {"SN76496 #1", 50}});
//
// or for a table of games, each started in turn:
//
//     expect_games_channel_levels({{"tapper", {{"AY-8910", 33}}}, {"rampage", {{"DAC", 100}}}});
//
// A channel is matched by the start of its name, so "YM2151 #0 Ch" stands for both of its sides;
// a channel that no entry names fails the check.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/mixer.h"
#include "support/board_rig.h"

namespace vesk {

struct ChannelLevel {
    const char* channel;  // the start of its name
    int level;
};

inline void expect_channel_levels(std::span<const ChannelLevel> levels) {
    std::vector<std::string> unexpected;
    for (int channel = 0; channel < MIXER_MAX_CHANNELS; ++channel) {
        const char* const name = mixer_get_channel_name(channel);
        if (!name) continue;
        const std::string_view named(name);
        const auto level = std::ranges::find_if(
            levels, [&](const ChannelLevel& l) { return named.starts_with(l.channel); });
        if (level == levels.end()) {
            unexpected.emplace_back(name);
            continue;
        }
        EXPECT_EQ(mixer_get_default_channel_level(channel), level->level) << name;
    }
    EXPECT_EQ(unexpected, std::vector<std::string>{});
}

// Each game's mixer channels at the levels its board gives them, each game started in turn.
struct GameLevels {
    const char* game;
    std::vector<ChannelLevel> levels;
};

inline void expect_games_channel_levels(std::initializer_list<GameLevels> games) {
    for (const GameLevels& game : games) {
        SCOPED_TRACE(game.game);
        BoardRig board(game.game);
        expect_channel_levels(game.levels);
    }
}

}  // namespace vesk
