// Comad boards' sound: each chip at its board's level.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(ComadSoundProbe, EachChipAtItsBoardsLevel) {
    expect_games_channel_levels({
        {"hotpinbl", {{"YM3812", 100}, {"OKI6295", 100}}},
        {"galspnbl", {{"YM3812", 100}, {"OKI6295", 100}}},
        {"pushman",
         {{"YM2203 #0 Ch", 40}, {"YM2203 #0 FM", 40}, {"YM2203 #1 Ch", 40}, {"YM2203 #1 FM", 40}}},
        {"zerozone", {{"OKI6295", 100}}},
    });
}

}  // namespace
}  // namespace vesk
