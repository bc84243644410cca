// Irem's M72, M90, M92 and M107 boards and the Sichuan II board: every coin, start, stick direction
// and button that a game's ports hold reaches the ports that its program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::vector<u32> ports;  // the main CPU's ports that hold the controls, in the order read
};

const Wiring wirings[] = {
    {"rtype", {0x00, 0x01, 0x02}},
    {"rtype2", {0x00, 0x01, 0x02}},
    {"poundfor", {0x08, 0x02, 0x0a, 0x0b}},  // the buttons ride on the trackballs' high bytes
    {"sichuan2", {0x02, 0x03, 0x04}},
    {"hasamu", {0x00, 0x01, 0x02, 0x07}},
    {"gunforce", {0x00, 0x01, 0x02}},
    {"bmaster", {0x00, 0x01, 0x02, 0x06, 0x07}},
    {"firebarr", {0x00, 0x01, 0x02, 0x06, 0x07}},
};

TEST(IremControls, EveryControlReachesThePortsTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        EXPECT_EQ(controls_out_of_ports(board, wiring.ports), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
