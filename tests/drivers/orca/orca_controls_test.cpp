// Orca's Z80 boards: every coin, start, stick direction and button that a game's ports hold
// reaches a byte that its program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::vector<u32> addresses;  // the bytes that hold the controls
    int cpu = 0;
};

const std::vector<u32> marineb_ports = {0xa000, 0xa800, 0xb000, 0xb800};
const std::vector<u32> espial_ports = {0x6081, 0x6082, 0x6083, 0x6084};

const Wiring wirings[] = {
    {"marineb", marineb_ports},
    {"changes", marineb_ports},
    {"springer", marineb_ports},
    {"hoccer", marineb_ports},
    {"bcruzm12", marineb_ports},
    {"hopprobo", marineb_ports},
    {"wanted", marineb_ports},
    {"espial", espial_ports},
    {"zodiack", espial_ports},
    {"dogfight", espial_ports},
    {"moguchan", espial_ports},
    {"percuss", espial_ports},
    {"bounty", espial_ports},
    {"funkybee", {0xf800, 0xf801, 0xf802}},
    {"skylancr", {0xf800, 0xf801, 0xf802}},
    {"vastar", {0x8000, 0x8040, 0x8080}, 1},
};

TEST(OrcaControls, EveryControlReachesTheBytesTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_bytes(board, wiring.addresses, wiring.cpu),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
