// Flyball: the program ROMs as the inverted address lines see them, and page 1 as page 0.
#include <gtest/gtest.h>

#include "core/regions.h"
#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Flyball, TheLowNineAddressLinesOfTheProgramAreInverted) {
    BoardRig board("flyball");
    const u8* const region = region_base(REGION_TYPE_CPU1);
    EXPECT_EQ(board.read(0x1000), region[0x101ff]);
    EXPECT_EQ(board.read(0xf000), region[0x101ff]);
    EXPECT_EQ(board.read(0x11ff), region[0x10000]);
    EXPECT_EQ(board.read(0x1200), region[0x103ff]);
}

TEST(Flyball, PageOneIsPageZero) {
    BoardRig board("flyball");
    board.write(0x0142, 0x5a);
    EXPECT_EQ(board.read(0x0042), 0x5a);
}

}  // namespace
}  // namespace vesk
