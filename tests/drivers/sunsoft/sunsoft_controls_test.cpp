// Sun Electronics' boards: every coin, start, stick direction and button that a game's ports hold
// reaches the addresses or ports that its program reads them from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

// Two tests hand controls_out_of_reach a board and a sampling function and expect an empty list of
// names back. The first walks a table of each game's addresses and the kind of access they need;
// the second takes T.T. Mahjong, whose key rows need a write before each read and so do not fit
// the table.
enum class Bus { bytes, words, ports };

struct Wiring {
    const char* game;
    Bus bus;
    std::vector<u32> addresses;
};

// Arabian's 0xd7f6 flips at each read, so it is left out: two samples would differ there with no
// control moved.
const Wiring wirings[] = {
    {"shanghai", Bus::ports, {0x40, 0x44, 0x48}},
    {"shangha2", Bus::ports, {0x00, 0x10, 0x20}},
    {"shangha3", Bus::words, {0x200000, 0x200002}},
    {"heberpop", Bus::words, {0x200000, 0x200002}},
    {"blocken", Bus::words, {0x100000, 0x100002}},
    {"route16", Bus::bytes, {0x4800, 0x5000, 0x5800}},
    {"speakres", Bus::bytes, {0x4800, 0x5000, 0x5800}},
    {"fnkyfish", Bus::bytes, {0xec00, 0xed00, 0xee00}},
    {"kangaroo", Bus::bytes, {0xec00, 0xed00, 0xee00}},
    {"arabian", Bus::bytes, {0xc000, 0xd7f0, 0xd7f1, 0xd7f2, 0xd7f3, 0xd7f4}},
    {"markham", Bus::bytes, {0xe000, 0xe001, 0xe002, 0xe003, 0xe005}},
    {"strnskil", Bus::bytes, {0xd801, 0xd802, 0xd803, 0xd804, 0xd805}},
    {"ikki", Bus::bytes, {0xe001, 0xe002, 0xe003, 0xe004, 0xe005}},
    {"goindol", Bus::bytes, {0xc830, 0xc834}},
};

TEST(SunsoftControls, EveryControlReachesWhatTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        // Constructed before Machine->game is used below, and anew for each game.
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            // One value per address, in table order; u16 holds a byte as well as a word, so one
            // vector type serves all three buses.
            std::vector<u16> values;
            for (const u32 at : wiring.addresses) {
                values.push_back(wiring.bus == Bus::ports   ? board.in(at)
                                 : wiring.bus == Bus::words ? board.read<u16>(at)
                                                            : board.read(at));
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

// T.T. Mahjong's keys are read a row at a time, the select choosing the row.
TEST(SunsoftControls, TheMahjongKeysReachTheirRows) {
    BoardRig board("ttmahjng");
    const auto reads = [&] {
        std::vector<u8> values{board.read(0x5000)};
        for (const u8 row : {1, 2, 4, 8}) {
            // A write to 0x5800 selects the row that the next read there returns. Each call
            // selects all four again, so the 8 left by the call before does not matter.
            board.write(0x5800, row);
            values.push_back(board.read(0x5800));
        }
        return values;
    };
    EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
}

}  // namespace
}  // namespace vesk
