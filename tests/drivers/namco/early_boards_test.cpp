// Namco's early boards and their copies: a game whose ports hold no coin cannot be played, and
// its record must say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/game_record.h"
#include "core/input_code.h"

namespace vesk {
namespace {

bool takes_a_coin(const GameRecord& game) {
    return std::ranges::any_of(game.input_port_list, [](const InputPortDef& def) {
        const u32 type = input_type(def.type);
        return type >= IPT_COIN1 && type <= IPT_COIN4;
    });
}

TEST(EarlyNamcoRecords, AGameThatTakesNoCoinIsFlaggedNotWorking) {
    constexpr std::string_view files[] = {
        "galaxian.cpp", "rallyx.cpp",   "locomotn.cpp", "geebee.cpp",
        "warpwarp.cpp", "tankbatt.cpp", "polepos.cpp",
    };
    int seen = 0;
    for (const GameRecord* game : game_list()) {
        const std::string_view source = game->source_file();
        if (!source.starts_with("src/drivers/namco/")) continue;
        if (std::ranges::none_of(files, [&](std::string_view f) { return source.ends_with(f); }))
            continue;
        ++seen;
        if (!takes_a_coin(*game)) {
            EXPECT_TRUE(game->flags & GAMEFLAG_NOT_WORKING) << game->name << " takes no coin";
        }
    }
    EXPECT_EQ(seen, 56 + 3 + 6 + 6 + 5 + 1 + 8);
}

}  // namespace
}  // namespace vesk
