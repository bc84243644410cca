#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

constexpr u32 cmos = 0x280000;
constexpr u32 cmos_unlock = 0x290000;
constexpr u32 iochip = 0x300000;

// One unlock lets one write through; the next is refused.
TEST(WolfUnit, CmosTakesOneWriteForEachUnlock) {
    BoardRig board("mk3");
    board.write<u16>(cmos_unlock, 0);
    board.write<u16>(cmos + 2, 0x1234);
    board.write<u16>(cmos + 2, 0x5678);
    EXPECT_EQ(board.read<u16>(cmos + 2), 0x1234);
}

// Wrestlemania's switch value 3 moves the sound status from offset 4 to offset 5, which
// otherwise reads nothing.
TEST(WolfUnit, WrestlemaniaSwitchesWhereItsItemsAreRead) {
    BoardRig board("wwfmania");
    const auto item_at = [&](u32 offset) { return board.read<u16>(iochip + 2 * offset); };
    const u16 status = item_at(4);
    ASSERT_NE(status, 0xffff);
    EXPECT_EQ(item_at(5), 0xffff);
    board.write<u16>(iochip, 3);
    EXPECT_EQ(item_at(5), status);
}

}  // namespace
}  // namespace vesk
