// The System 16A, 16B and 18 boards: each coin, start, stick direction, button and switch of a
// game reaches its program where that game's map or hook reads it.
#include <gtest/gtest.h>

#include "core/input_port.h"
#include "core/input_port_list.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct InputReads {
    const char* game;
    std::vector<u32> addresses;
    std::vector<std::string> unseen{};
};

// Quartet's players each have button 1 and their start on one bit: a press of either key clears
// it, but the probe's rest value for the bit is the start's, which it leaves alone.
const std::vector<std::string> quartet_shared_bits{
    "type 15 player 1 mask 16", "type 15 player 2 mask 16", "type 15 player 3 mask 16",
    "type 15 player 4 mask 16"};

const InputReads input_reads[] = {
    {"shinobi", {0xc41000, 0xc41002, 0xc41006, 0xc42000, 0xc42002}},
    {"alexkidd", {0xc41000, 0xc41002, 0xc41006, 0xc42000, 0xc42002}},
    {"mjleague", {0xc41000, 0xc41002, 0xc41004, 0xc41006, 0xc42000, 0xc42002}},
    {"quartet", {0xc41000, 0xc41002, 0xc41004, 0xc41006, 0xc42000, 0xc42002}, quartet_shared_bits},
    {"quartet2", {0xc41000, 0xc41002, 0xc41006, 0xc42000, 0xc42002}},
    {"sdi", {0xc41000, 0xc41002, 0xc41004, 0xc42000, 0xc42002}},
    {"passsht", {0xc41000, 0xc41002, 0xc41004, 0xc42000, 0xc42002}},
    {"passht4b", {0xc41000, 0xc41002, 0xc41004, 0xc41006, 0xc42000, 0xc42002}},
    {"atomicp", {0xc41000, 0xc41002, 0xc41004, 0xc41006}},
    {"goldnaxe", {0xffecd0, 0xffec96, 0xc42000, 0xc42002}},
    {"wrestwar", {0xc41002, 0xc41006, 0xffe082, 0xc42000, 0xc42002}},
    {"bayroute", {0x901000, 0x901002, 0x901006, 0x902000, 0x902002}},
    {"riotcity", {0xf81000, 0xf81002, 0xf81006, 0xf82000, 0xf82002}},
    {"toryumon", {0xe41000, 0xe41002, 0xe41006, 0xe42000, 0xe42002}},
    {"tturf", {0x2001e6, 0x2001e8, 0x2001ea, 0x602000, 0x602002}},
    {"fpoint", {0x601000, 0x601002, 0x601004, 0x600000, 0x600002}},
    {"timscanr", {0xc41000, 0xc41002, 0xc41004, 0xc41006, 0xc42000, 0xc42002}},
    {"dduxbl", {0xc41000, 0xc41002, 0xc41004, 0xc42000, 0xc42002}},
    {"astorm", {0xa01000, 0xa01002, 0xa01004, 0xa01006, 0xa00000, 0xa00002}},
    {"moonwalk", {0xc41000, 0xc41002, 0xc41004, 0xc41006, 0xc40000, 0xc40002}},
    {"shdancer", {0xe40000, 0xe40002, 0xe40008, 0xe4000a, 0xe4000c}},
    {"shdancbl", {0xc41000, 0xc41002, 0xc41004, 0xc40000, 0xc40002}},
};

TEST(System16, EveryControlAndSwitchReachesTheProgram) {
    for (const auto& [game, addresses, unseen] : input_reads) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        const std::function<std::vector<u16>()> reads = [&] {
            std::vector<u16> values;
            for (const u32 address : addresses) values.push_back(board.read<u16>(address));
            return values;
        };
        EXPECT_EQ(controls_out_of_reach<u16>(board, reads), unseen);

        const std::vector<u16> idle = reads();
        for (InputPort& entry : input_port_entries()) {
            if (input_type(entry.type) != IPT_DIP_NAME) continue;
            entry.default_value ^= entry.mask;
            board.run_frames(1);
            EXPECT_NE(reads(), idle) << entry.name << " " << entry.mask;
            entry.default_value ^= entry.mask;
        }
    }
}

}  // namespace
}  // namespace vesk
