// SunA's boards: every coin, start, stick direction and button that a game's ports hold reaches a
// byte or word that its program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

const std::vector<std::string> none;

TEST(SunaControls, EveryControlReachesTheBytesTheProgramReads) {
    const std::pair<const char*, std::vector<u32>> wirings[] = {
        {"rranger", {0xc002, 0xc003}},  {"sranger", {0xc002, 0xc003}},
        {"starfigh", {0xc000, 0xc001}}, {"hardhea2", {0xc000, 0xc001}},
        {"brickzn", {0xc100, 0xc101}},
    };
    for (const auto& [game, addresses] : wirings) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_bytes(board, addresses), none);
    }
}

// Hard Head reads its four ports through one byte, after writing which it wants.
TEST(SunaControls, HardHeadsControlsReachItsSelectedPort) {
    BoardRig board("hardhead");
    const auto reads = [&] {
        std::vector<u8> values;
        for (u8 select = 0; select < 4; ++select) {
            board.write(0xda00, select);
            values.push_back(board.read(0xda00));
        }
        return values;
    };
    EXPECT_EQ(controls_out_of_reach<u8>(board, reads), none);
}

TEST(SunaControls, EveryControlReachesTheWordsTheProgramReads) {
    const WordsRead words_read[] = {{"bssoccer", 0xa00000, 0xa00008},
                                    {"uballoon", 0x600000, 0x600004}};
    EXPECT_EQ(controls_out_of_words_read(words_read), none);
}

}  // namespace
}  // namespace vesk
