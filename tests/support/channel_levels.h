// Checks each mixer channel of the running machine against the level its board gives it:
//
//     BoardRig rig("flicky");
//     expect_channel_levels({{"SN76496 #0", 50}, {"SN76496 #1", 50}});
//
// A channel is matched by the start of its name, so "YM2151 #0 Ch" stands for both of its sides;
// a channel that no entry names fails the check.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/mixer.h"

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

}  // namespace vesk
