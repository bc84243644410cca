// The Yun Sung boards: every coin, start, stick direction and button reaches the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

TEST(YunsungControls, EveryControlReachesTheProgram) {
    for (const char* game : {"cannball", "magix"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_ports(board, {0x00, 0x01, 0x02}), std::vector<std::string>{});
    }
    for (const char* game : {"magicbub", "shocking"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_words(board, {0x800000, 0x800018}), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
