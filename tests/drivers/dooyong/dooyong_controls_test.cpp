// Dooyong's boards: every coin, start, stick direction and button that a game's ports hold reaches
// a byte or word that its program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

const std::vector<std::string> none;

TEST(DooyongControls, EveryControlReachesTheBytesTheProgramReads) {
    const std::pair<const char*, std::vector<u32>> wirings[] = {
        {"lastday", {0xc010, 0xc011, 0xc012}},  {"gulfstrm", {0xf002, 0xf003, 0xf004}},
        {"pollux", {0xf002, 0xf003, 0xf004}},   {"bluehawk", {0xc002, 0xc003, 0xc004}},
        {"sadari", {0xf820, 0xf830, 0xf840}},   {"gundl94", {0xf820, 0xf830, 0xf840}},
        {"gundealr", {0xc004, 0xc005, 0xc006}}, {"yamyam", {0xc004, 0xc005, 0xc006}},
    };
    for (const auto& [game, addresses] : wirings) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_bytes(board, addresses), none);
    }
}

TEST(DooyongControls, RSharksControlsReachTheWordsItsProgramReads) {
    BoardRig board("rshark");
    EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
    EXPECT_EQ(controls_out_of_range<u16>(board, 0x3c0004, 0x3c0008), none);
}

}  // namespace
}  // namespace vesk
