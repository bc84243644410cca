// Gaelco's 68000 boards: every coin, start, stick direction and button that a game's ports hold
// reaches a word of its input ports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 from, to;  // the words that hold the controls
};

const Wiring wirings[] = {
    {"splash", 0x840000, 0x840008},
    {"bigkarnk", 0x700000, 0x70000a},
    {"biomtoy", 0x700000, 0x700008},
};

TEST(GaelcoControls, EveryControlReachesTheWordsTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_range<u16>(board, wiring.from, wiring.to),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
