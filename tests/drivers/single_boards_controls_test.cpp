// Boards of one or two games each: every coin, start, stick direction and button that a game's
// ports hold reaches what its program reads, be it a memory byte, an I/O port or a sound chip's
// input port.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

using Reads = std::function<std::vector<u32>(BoardRig&)>;

struct Wiring {
    const char* game;
    Reads reads;
};

Reads bytes(std::vector<u32> addresses) {
    return [addresses](BoardRig& board) {
        std::vector<u32> values;
        for (const u32 address : addresses) values.push_back(board.read(address));
        return values;
    };
}

Reads words(std::vector<u32> addresses) {
    return [addresses](BoardRig& board) {
        std::vector<u32> values;
        for (const u32 address : addresses) values.push_back(board.read<u16>(address));
        return values;
    };
}

Reads ports(std::vector<u32> numbers) {
    return [numbers](BoardRig& board) {
        std::vector<u32> values;
        for (const u32 number : numbers) values.push_back(board.in(number));
        return values;
    };
}

// An AY-8910's input ports, registers 14 and 15, read through its select and data ports.
u32 ay_port(BoardRig& board, u32 select, u32 data, u8 reg) {
    board.out(select, reg);
    return board.in(data);
}

const Wiring wirings[] = {
    {"ambush",
     [](BoardRig& board) {
         return std::vector<u32>{ay_port(board, 0x00, 0x00, 14), ay_port(board, 0x80, 0x80, 14)};
     }},
    {"starcrus", ports({0x00, 0x01, 0x03})},
    {"aztarac", words({0x027004})},
    {"mole", bytes({0x8d40, 0x8d80, 0x8dc0})},
    {"thehand", bytes({0x6000, 0x6001, 0x6002})},
    {"mrjong", ports({0x00, 0x01})},
    {"polyplay", ports({0x84})},
    {"btoads", words({0x04000000, 0x04000010, 0x04000020, 0x04000040})},
    {"royalmah",
     [](BoardRig& board) {
         board.out(0x11, 0x00);  // every row of keys
         return std::vector<u32>{ay_port(board, 0x03, 0x01, 14), ay_port(board, 0x03, 0x01, 15),
                                 board.in(0x11)};
     }},
    {"mermaid", bytes({0xe800, 0xf000})},
    {"amspdwy", bytes({0xa800, 0xac00, 0xb400})},
    {"dynamski", bytes({0xe800, 0xe801, 0xe802, 0xe803})},
    {"chinhero", bytes({0xb800, 0xb801, 0xb802, 0xb803})},
    {"shangkid", bytes({0xb800, 0xb801, 0xb802, 0xb803})},
    {"othldrby", words({0x700004, 0x700008, 0x70000c, 0x700010, 0x70001c})},
};

// Star Cruiser, Poly-Play and American Speedway have no start button: a player's button starts.
bool takes_coin(const GameRecord& game) {
    return std::ranges::any_of(game.input_port_list, [](const InputPortDef& row) {
        const u32 t = input_type(row.type);
        return t >= IPT_COIN1 && t <= IPT_COIN4;
    });
}

TEST(SingleBoardControls, EveryControlReachesWhatTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(takes_coin(*Machine->game));
        const auto reads = [&] { return wiring.reads(board); };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
