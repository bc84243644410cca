// The Gottlieb games: every coin, start, stick direction and button that a game's ports hold
// reaches the addresses that its program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    u32 ports;                     // the first of the five addresses that read the controls
    std::vector<u8> selects = {};  // Three Stooges' stick multiplexer, written to ports + 3
};

const Wiring wirings[] = {
    {"reactor", 0x7000},
    {"mplanets", 0x5800},
    {"qbert", 0x5800},
    {"insector", 0x5800},
    {"krull", 0x5800},
    {"mach3", 0x5800},
    {"3stooges", 0x5800, {0x00, 0x20, 0x40}},
    {"screwloo", 0x5800},
    {"curvebal", 0x5800},
};

TEST(GottliebControls, EveryControlReachesTheAddressesTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            std::vector<u8> values;
            const auto read_all = [&] {
                for (u32 n = 0; n < 5; ++n) values.push_back(board.read(wiring.ports + n));
            };
            read_all();
            for (const u8 select : wiring.selects) {
                board.write(wiring.ports + 3, select);
                read_all();
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
