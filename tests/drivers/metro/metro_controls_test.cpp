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

const WordsRead words_read[] = {
    {"karatour", 0x400002, 0x40000e}, {"pangpoms", 0x800004, 0x800010},
    {"skyalert", 0x400004, 0x400010}, {"lastfort", 0xc00004, 0xc00010},
    {"poitto", 0x800000, 0x800008},   {"dharma", 0xc00000, 0xc00008},
    {"toride2g", 0x800000, 0x800008}, {"daitorid", 0xc00000, 0xc00008},
    {"pururun", 0x400000, 0x400008},  {"balcube", 0x500000, 0x500004},
    {"bangball", 0xd00000, 0xd00004}, {"mouja", 0x478880, 0x478886},
    {"blzntrnd", 0xe00000, 0xe0000a},
};

TEST(MetroControls, EveryControlReachesTheWordsTheProgramReads) {
    EXPECT_EQ(controls_out_of_words_read(words_read), none);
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
