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
        const auto reads = [&] {
            std::vector<u8> values;
            for (u8 port = 0; port < 3; ++port) values.push_back(board.in(port));
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
    for (const char* game : {"magicbub", "shocking"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            return std::vector<u16>{board.read<u16>(0x800000), board.read<u16>(0x800018)};
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
