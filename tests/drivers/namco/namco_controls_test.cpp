// Namco's System 1, System 2, NA-1, NB-1 and ND-1 boards: every coin, start, stick direction and
// button that a game's ports hold reaches what its program reads, through the MCU's addresses, the
// multiplexers in front of them, or the mailbox words that the board writes for an MCU it does not
// run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "cpu/m6800/m6800.h"
#include "drivers/namco/namco_boards.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

using Reads = std::function<std::vector<u16>(BoardRig&)>;

struct Wiring {
    const char* game;
    Reads reads;  // leaves any multiplexer as it found it
    bool has_start = true;
};

constexpr int system1_mcu = 3;
constexpr int system2_mcu = 3;

// The MCU's two player addresses, read in pairs as often as the multiplexer needs to come round,
// and its port of coins.
Reads system1(int pairs) {
    return [pairs](BoardRig& board) {
        std::vector<u16> values;
        for (int n = 0; n < pairs; ++n) {
            values.push_back(board.read(0x1400, system1_mcu));
            values.push_back(board.read(0x1401, system1_mcu));
        }
        values.push_back(board.in(M6801_PORT1, system1_mcu));
        return values;
    };
}

// Beraboh Man's first address steps through the starts and the four pads; a pad's reading grows
// while its first contact is held.
std::vector<u16> berabohm_reads(BoardRig& board) {
    std::vector<u16> values;
    for (int n = 0; n < 5 * 70; ++n) values.push_back(board.read(0x1400, system1_mcu));
    for (int n = 0; n < 2; ++n) values.push_back(board.read(0x1401, system1_mcu));
    values.push_back(board.in(M6801_PORT1, system1_mcu));
    return values;
}

std::vector<u16> system2_reads(BoardRig& board) {
    std::vector<u16> values;
    for (const u32 address : {0x0001u, 0x0002u, 0x0007u, 0x3000u, 0x3001u, 0x3002u, 0x3003u}) {
        values.push_back(board.read(address, system2_mcu));
    }
    return values;
}

// The mailbox words of the players and of the coins, and the word of both players at once.
std::vector<u16> na1_reads(BoardRig& board) {
    std::vector<u16> values;
    for (const u32 word : {1u, 2u, 3u, 4u, 10u, 11u}) {
        values.push_back(board.read<u16>(0xfc0 + 2 * word));
    }
    values.push_back(board.read<u16>(0xffc));
    return values;
}

// The words of the shared RAM that a drawn frame fills.
std::vector<u16> nb1_reads(BoardRig& board) {
    board.draw();
    std::vector<u16> values;
    for (const u32 address : {0x206000u, 0x206004u, 0x20601cu}) {
        const u32 value = board.read<u32>(address);
        values.push_back(u16(value >> 16));
        values.push_back(u16(value));
    }
    return values;
}

std::vector<u16> nd1_reads(BoardRig& board) {
    board.write<u16>(0xc3ff0a, 1);  // the MCU runs
    std::vector<u16> values;
    for (const u32 word : {1u, 2u, 3u, 12u, 13u}) {
        values.push_back(board.read<u16>(0x400000 + 2 * word));
    }
    return values;
}

const Wiring wirings[] = {
    {"shadowld", system1(1)},
    {"dspirit", system1(1)},
    {"quester", system1(4)},
    {"faceoff", system1(6)},
    {"berabohm", berabohm_reads},
    {"marvland", system2_reads},
    {"assault", system2_reads},
    {"metlhawk", system2_reads},
    {"finallap", system2_reads},
    // Its shifter takes the start buttons' bit.
    {"dirtfoxj", system2_reads, false},
    {"cgangpzl", na1_reads},
    {"bkrtmaq", na1_reads},
    {"tinklpit", na1_reads},
    {"knckhead", na1_reads},
    {"nebulray", nb1_reads},
    {"ptblank", nb1_reads},
    {"ncv1", nd1_reads},
};

TEST(NamcoControls, EveryControlReachesWhatTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        StoppedBoard board(wiring.game);
        EXPECT_EQ(ports_take_coin_and_start(*Machine->game), wiring.has_start);
        const auto reads = [&] { return wiring.reads(board); };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
