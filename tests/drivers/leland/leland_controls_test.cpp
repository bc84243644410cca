// The Leland and Ataxx boards: every coin, start, stick direction and button that a game's ports
// hold reaches a port that its master reads, directly or through the analog select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/machine.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct Wiring {
    const char* game;
    std::vector<u32> ports;     // the master's ports that hold the controls
    bool analog_select = true;  // ports 4 and up also reached through 0xFE and 0xFD
};

// The I/O window's four input offsets, wherever the game puts it.
std::vector<u32> io_window(u32 base, std::vector<u32> extra = {}) {
    std::vector<u32> ports = {base, base + 1, base + 0x10, base + 0x11};
    ports.insert(ports.end(), extra.begin(), extra.end());
    return ports;
}

const Wiring wirings[] = {
    {"cerberus", io_window(0x80, {0x90})},
    {"mayhem", io_window(0xc0)},
    {"powrplay", io_window(0x80)},
    {"wseries", io_window(0x80)},
    {"alleymas", io_window(0xc0)},
    {"dangerz", io_window(0x80)},
    {"basebal2", io_window(0xc0)},
    {"dblplay", io_window(0x40)},
    {"strkzone", io_window(0x40)},
    {"redlin2p", io_window(0xc0)},
    {"quarterb", io_window(0x80)},
    {"viper", io_window(0xc0)},
    {"teamqb", io_window(0x80, {0x7c, 0x7f})},
    {"aafb", io_window(0xc0, {0x7c, 0x7f})},
    {"aafbd2p", io_window(0x40, {0x7c, 0x7f})},
    {"aafbb", io_window(0x40, {0x7c, 0x7f})},
    {"offroad", io_window(0xc0)},
    {"offroadt", io_window(0x40)},
    {"pigout", io_window(0x40, {0x7f})},
    {"ataxx", {0xf6, 0xf7, 0x20}, false},
    {"wsf", {0xf6, 0xf7, 0x20, 0x0d, 0x0e, 0x0f}, false},
    {"indyheat", {0xf6, 0xf7, 0x20, 0x0d, 0x0e, 0x0f}, false},
    {"brutforc", {0xf6, 0xf7, 0x20, 0x0d, 0x0e, 0x0f}, false},
};

TEST(LelandControls, EveryControlReachesAPortTheMasterReads) {
    for (const Wiring& wiring : wirings) {
        SCOPED_TRACE(wiring.game);
        BoardRig board(wiring.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const auto reads = [&] {
            std::vector<u8> values = in_each(board, wiring.ports);
            if (wiring.analog_select) {
                for (u8 select = 0; select < 16; ++select) {
                    board.out(0xfe, select);
                    values.push_back(board.in(0xfd));
                }
            }
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u8>(board, reads), std::vector<std::string>{});
        EXPECT_EQ(analog_controls_that_cannot_move(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vesk
