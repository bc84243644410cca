// Gauntlet: each player's second button, which shares its bit with that player's start; and the
// one stick that stands in for Vindicators' two, a cheat in each of its directions.
#include <gtest/gtest.h>

#include "base/bits.h"
#include "core/input_port_list.h"
#include "support/control_probe.h"

namespace vesk {
namespace {

constexpr u32 player_port(int player) { return 0x803000 + 2 * u32(player - 1); }

TEST(Gauntlet, EachPlayersSecondButtonReadsOnTheStartBit) {
    BoardRig board("gauntlet");
    for (int player = 1; player <= 4; ++player) {
        SCOPED_TRACE(player);
        hold_active_low(IPT_BUTTON2, player, true);
        board.run_frames(1);
        for (int other = 1; other <= 4; ++other) {
            const bool pressed = !bit(board.read<u16>(player_port(other)), 0);
            EXPECT_EQ(pressed, other == player) << "player " << other << "'s port";
        }
        EXPECT_TRUE(bit(board.read<u16>(player_port(player)), 1)) << "button 1 stays up";
        hold_active_low(IPT_BUTTON2, player, false);
    }
}

TEST(Gauntlet, TheOneStickOfTheTanksIsACheatInEachDirection) {
    for (const char* game : {"vindctr2", "vindictr"}) {
        SCOPED_TRACE(game);
        BoardRig board(game);
        int directions = 0;
        for (const InputPort& entry : input_port_entries()) {
            const u32 type = input_type(entry.type);
            if (type < IPT_STICK_UP || type > IPT_STICK_RIGHT) continue;
            ++directions;
            EXPECT_TRUE(entry.type & IPF_CHEAT_ONLY) << "direction " << type - IPT_STICK_UP;
        }
        EXPECT_EQ(directions, 8) << "two players' sticks";
    }
}

}  // namespace
}  // namespace vesk
