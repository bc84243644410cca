// The Incredible Technologies boards: every coin, start, stick direction and button that a game's
// ports hold reaches an address that its main program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    int width;  // of the main CPU's reads: 8, 16 or 32 bits
    std::vector<u32> addresses;
    std::vector<std::string> elsewhere = {};  // controls that reach the board, not the program
};

// The 8-bit boards' I/O block: ports 0-2, then ports 3-6 in pairs.
std::vector<u32> io_block(u32 base, std::vector<u32> extra = {}) {
    std::vector<u32> addresses = {base + 0x40, base + 0x60, base + 0x80, base + 0xd8,
                                  base + 0xda, base + 0xdc, base + 0xde};
    addresses.insert(addresses.end(), extra.begin(), extra.end());
    return addresses;
}

const std::vector<u32> bloodstm_ports = {0x080000, 0x100000, 0x180000,
                                         0x200000, 0x280000, 0x780000};
const std::vector<u32> sftm_ports = {0x080000, 0x100000, 0x180000, 0x200000, 0x280000};

// The sensor-ball games' "Roll" button launches the ball that the board's sensor times.
const std::string roll = "type " + std::to_string(IPT_BUTTON3) + " player 1 mask 1";

const Wiring wirings[] = {
    {"wfortune", 8, io_block(0x100)},
    {"stratab", 8, io_block(0x100)},
    {"sstrike", 8, io_block(0x1100), {roll}},
    {"gtg", 8, io_block(0x100)},
    {"slikshot", 8, io_block(0x100), {roll}},
    {"hstennis", 8, io_block(0x100)},
    {"arlingtn", 8, io_block(0x100)},
    {"peggle", 8, io_block(0x1100)},
    {"pegglet", 8, io_block(0x1100)},
    {"rimrockn", 8, io_block(0x100, {0x161, 0x162, 0x163, 0x164, 0x165})},
    {"ninclown", 16, {0x100100, 0x100180, 0x100280}},
    {"gtg2", 8, {0x100, 0x120, 0x140, 0x198, 0x19a, 0x19c, 0x19e}},
    {"gtg2t", 8, io_block(0x100)},
    {"gtg2j", 8, io_block(0x1100)},
    {"neckneck", 8, io_block(0x1100)},
    {"capbowl", 8, {0x7000, 0x7800}},
    {"bowlrama", 8, {0x7000, 0x7800}},
    {"timekill", 16, {0x040000, 0x048000, 0x050000, 0x058000}},
    {"hardyard", 16, bloodstm_ports},
    {"bloodstm", 16, bloodstm_ports},
    {"pairs", 16, bloodstm_ports},
    {"sftm", 32, sftm_ports},
    {"shufshot", 32, sftm_ports},
};

TEST(ItechControls, EveryControlReachesAnAddressTheProgramReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            std::vector<u32> values;
            for (const u32 address : wiring.addresses) {
                switch (wiring.width) {
                case 8: values.push_back(board.read<u8>(address)); break;
                case 16: values.push_back(board.read<u16>(address)); break;
                default: values.push_back(board.read<u32>(address)); break;
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u32>(board, reads), wiring.elsewhere);
        EXPECT_EQ(analog_controls_that_cannot_move(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
