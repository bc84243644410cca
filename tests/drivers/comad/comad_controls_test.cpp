// The Comad boards: every coin, start, stick direction and button that a game's ports hold reaches
// a word that its 68000 reads, and the bits that no control uses read as released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::vector<u32> words;  // the 68000's addresses that read the controls
};

const Wiring wirings[] = {
    {"hotpinbl", {0xa80000, 0xa80010, 0xa80020}},
    {"galspnbl", {0xa80000, 0xa80010, 0xa80020}},
    {"pushman", {0xfe4000, 0xfe4002}},
    {"zerozone", {0x080000, 0x080002}},
};

TEST(ComadControls, EveryControlReachesTheWordsTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_words(board, wiring.words), std::vector<std::string>{});
    }
}

// Zero Zone's coin and start port reads 1s on its unknown bits too, as its other ports do.
TEST(ComadControls, AtRestZeroZoneReadsNoControlHeld) {
    BoardRig board("zerozone");
    EXPECT_EQ(board.read<u16>(0x080000) & 0xff, 0xff);
}

}  // namespace
}  // namespace vesk
