// The Technos boards: every coin, start, stick direction and button that a game's ports hold
// reaches a byte that its main program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::vector<u32> addresses;  // the main CPU's bytes that hold the controls
    u32 command = 0;             // nonzero: a byte written here first has the controls sampled
};

std::vector<u32> span(u32 from, u32 to) {
    std::vector<u32> addresses;
    for (u32 a = from; a <= to; ++a) addresses.push_back(a);
    return addresses;
}

const Wiring wirings[] = {
    {"ddragon", span(0x3800, 0x3804)},
    {"ddragon2", span(0x3800, 0x3804)},
    {"ddragon3", span(0x100000, 0x100007)},
    {"ddrago3b", span(0x180000, 0x180007)},
    {"ctribe", span(0x180000, 0x180007)},
    {"dommy", span(0x4000, 0x4003)},
    {"scregg", span(0x2000, 0x2003)},
    {"bigprowr", span(0x2000, 0x2003)},
    {"ssozumo", {0x4000, 0x4010, 0x4020, 0x4030}},
    {"mystston", {0x2000, 0x2010, 0x2020, 0x2030}},
    {"bogeyman", span(0x3800, 0x3803)},
    {"matmania", {0x3000, 0x3010, 0x3020, 0x3030}},
    {"maniach", {0x3000, 0x3010, 0x3020, 0x3030}},
    {"renegade", span(0x3800, 0x3803)},
    {"xsleena", span(0x3a00, 0x3a05)},
    {"battlane", span(0x1c00, 0x1c03)},
    {"chinagat", span(0x3f00, 0x3f04)},
    {"spdodgeb", {0x3000, 0x3001, 0x3801, 0x3802, 0x3803, 0x3804, 0x3805}, 0x3800},
    {"wwfsstar", span(0x180000, 0x180009)},
    {"vball", span(0x1000, 0x1006)},
    {"vball2pj", span(0x1000, 0x1004)},
    {"blockout", span(0x100000, 0x100009)},
    {"blckoutj", span(0x100000, 0x100009)},
    {"wwfwfest", span(0x140020, 0x140027)},
};

TEST(TechnosControls, EveryControlReachesTheBytesTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            if (wiring.command) board.write(wiring.command, 1);
            std::vector<u8> values;
            for (const u32 address : wiring.addresses) values.push_back(board.read(address));
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
