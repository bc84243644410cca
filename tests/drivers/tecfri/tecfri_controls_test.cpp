// Tecfri's boards: every coin, start, stick direction and button that a game's ports hold reaches
// a byte that its main program reads, through the Z80's ports or the AY-8910s' own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/control_probe.h"

namespace vesk {
namespace {

using Reads = std::function<std::vector<u8>(BoardRig&)>;

Reads io(std::vector<u32> ports) {
    return [ports](BoardRig& board) { return in_each(board, ports); };
}

// Registers 14 and 15 of the two chips at ports 0x04 and 0x06 are their ports A and B.
std::vector<u8> ay_ports(BoardRig& board) {
    std::vector<u8> values;
    for (const u32 chip : {0x04u, 0x06u}) {
        for (const u8 reg : {u8{14}, u8{15}}) {
            board.out(chip, reg);
            values.push_back(board.in(chip));
        }
    }
    return values;
}

struct Wiring {
    const char* game;
    Reads reads;
};

const Wiring wirings[] = {
    {"holeland", ay_ports},
    {"crzrally", ay_ports},
    {"speedbal", io({0x00, 0x10, 0x20, 0x30})},
    {"sauro", io({0x00, 0x20, 0x40, 0x60})},
};

TEST(TecfriControls, EveryControlReachesTheBytesTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        BoardRig board(wiring.game);
        const auto missed = controls_out_of_reach<u8>(board, [&] { return wiring.reads(board); });
        EXPECT_TRUE(missed.empty()) << wiring.game << ": " << testing::PrintToString(missed);
    }
}

}  // namespace
}  // namespace vesk
