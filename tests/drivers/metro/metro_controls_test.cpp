// The Metro boards: every coin, start, stick direction, button and mahjong key that a game's ports
// hold reaches a word that its program reads, the key select written first where it scans keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

const std::vector<std::string> none;

TEST(MetroControls, EveryControlReachesTheWordsTheProgramReads) {
    for (const auto& [game, from, to] : {
             std::tuple{"karatour", 0x400002u, 0x40000eu},
             {"pangpoms", 0x800004u, 0x800010u},
             {"skyalert", 0x400004u, 0x400010u},
             {"lastfort", 0xc00004u, 0xc00010u},
             {"poitto", 0x800000u, 0x800008u},
             {"dharma", 0xc00000u, 0xc00008u},
             {"toride2g", 0x800000u, 0x800008u},
             {"daitorid", 0xc00000u, 0xc00008u},
             {"pururun", 0x400000u, 0x400008u},
             {"balcube", 0x500000u, 0x500004u},
             {"bangball", 0xd00000u, 0xd00004u},
             {"mouja", 0x478880u, 0x478886u},
             {"blzntrnd", 0xe00000u, 0xe0000au},
         }) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_range<u16>(board, from, to), none);
    }
}

// The mahjong boards: a row of keys for each low bit of the select word, and the coins beside.
TEST(MetroControls, EveryMahjongKeyReachesTheKeyPort) {
    for (const auto& [game, base] : {std::pair{"dokyusei", 0x400000u},
                                     {"dokyusp", 0x200000u},
                                     {"gakusai", 0x200000u},
                                     {"gakusai2", 0x600000u}}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&, base = base] {
            std::vector<u16> values{board.read<u16>(base + 0x78882)};
            for (u32 row = 0; row < 5; ++row) {
                board.write<u16>(base + 0x78888, u16((2u << row) ^ 0x3e));
                values.push_back(board.read<u16>(base + 0x78880));
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), none);
    }
}

}  // namespace
}  // namespace vesk
