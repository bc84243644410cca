// Data East's 6809 boards: which of each game's controls its program can read. Super Real Darwin,
// Gondomania and Garyo Retsuden keep their coins on a port that no address of the main CPU reads,
// so they cannot be played and are marked so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_record.h"
#include "core/machine.h"
#include "support/board_rig.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

struct ControlRows {
    const char* game;
    std::vector<u32> addresses;  // every address at which the main CPU reads a port
    size_t coins_unseen;
};

TEST(Dec8Boards, EveryControlReachesTheProgramOrTheGameIsNotWorking) {
    for (const ControlRows& rows : {
             ControlRows{"cobracom", {0x3800, 0x3801, 0x3802, 0x3803, 0x3a00}, 0},
             ControlRows{"oscar", {0x3c00, 0x3c01, 0x3c02, 0x3c03, 0x3c04}, 0},
             ControlRows{"lastmisn", {0x1800, 0x1801, 0x1802, 0x1803, 0x1804}, 0},
             ControlRows{"shackled", {0x1800, 0x1801, 0x1802, 0x1803, 0x1804}, 0},
             ControlRows{"csilver", {0x1800, 0x1801, 0x1803, 0x1804, 0x1805}, 0},
             ControlRows{"srdarwin", {0x3800, 0x3801, 0x3802, 0x3803}, 1},
             ControlRows{
                 "gondo", {0x3800, 0x3801, 0x380a, 0x380b, 0x380c, 0x380d, 0x380e, 0x380f}, 2},
             ControlRows{"garyoret", {0x3800, 0x3801, 0x380a, 0x380b}, 2},
         }) {
        SCOPED_TRACE(rows.game);
        BoardRig board(rows.game);
        EXPECT_TRUE(ports_take_coin_and_start(*Machine->game));
        const std::vector<std::string> missed = controls_out_of_reach<u8>(board, [&] {
            std::vector<u8> values;
            for (const u32 address : rows.addresses) values.push_back(board.read(address));
            return values;
        });
        EXPECT_EQ(missed.size(), rows.coins_unseen);
        for (const std::string& control : missed) {
            EXPECT_TRUE(control.starts_with("type " + std::to_string(input_type(IPT_COIN1))) ||
                        control.starts_with("type " + std::to_string(input_type(IPT_COIN2))))
                << control;
        }
        EXPECT_EQ(bool(Machine->game->flags & GAMEFLAG_NOT_WORKING), rows.coins_unseen > 0);
    }
}

}  // namespace
}  // namespace vesk
