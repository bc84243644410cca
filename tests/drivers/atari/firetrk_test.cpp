// Fire Truck: the switches' multiplexer and the collision latches.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(FireTruck, EachSwitchReadGivesTheCoinageAndOnePairMore) {
    BoardRig board("firetrk");
    // The defaults: 0x16, so the coinage 2 and the pairs from the top 0, 1 and 1.
    EXPECT_EQ(board.read(0x1c00), 0x08);
    EXPECT_EQ(board.read(0x1c01), 0x09);
    EXPECT_EQ(board.read(0x1c02), 0x09);
}

// A vehicle over the patterned playfield changes pixels of both kinds.
TEST(FireTruck, TheVehiclesSetTheCollisionLatchesAndTheResetsClearThem) {
    BoardRig board("firetrk");
    board.draw();
    const auto latched = [&](u32 offset) { return board.read(0x1806) >> offset & 1; };
    EXPECT_EQ(latched(0) | latched(7), 1);
    board.write(0x1048, 0);
    board.write(0x1060, 0);
    EXPECT_EQ(latched(0), 0);
    EXPECT_EQ(latched(7), 0);
}

}  // namespace
}  // namespace vesk
