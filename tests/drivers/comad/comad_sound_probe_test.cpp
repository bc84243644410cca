// Comad boards' sound: each chip at its board's level.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/channel_levels.h"

namespace vesk {
namespace {

TEST(ComadSoundProbe, EachChipAtItsBoardsLevel) {
    struct Case {
        const char* game;
        std::vector<ChannelLevel> levels;
    } const cases[] = {
        {"hotpinbl", {{"YM3812", 100}, {"OKI6295", 100}}},
        {"galspnbl", {{"YM3812", 100}, {"OKI6295", 100}}},
        {"pushman",
         {{"YM2203 #0 Ch", 40}, {"YM2203 #0 FM", 40}, {"YM2203 #1 Ch", 40}, {"YM2203 #1 FM", 40}}},
        {"zerozone", {{"OKI6295", 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game);
        expect_channel_levels(c.levels);
    }
}

}  // namespace
}  // namespace vesk
