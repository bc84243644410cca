// Destroyer: the ships that enter from the edge, and the input ports that are not there.
#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(Destroyer, AnInputPortThatIsNotThereReadsZero) {
    BoardRig board("destroyr");
    EXPECT_EQ(board.read(0x1002), 0);
    EXPECT_EQ(board.read(0x100f), 0);
}

TEST(Destroyer, AShipOnlyEntersFromTheEdgeWhenItsAttributeSaysSo) {
    BoardRig board("destroyr");
    for (u32 offset = 0; offset < 0x100; ++offset) board.write(0x3000 + offset, 0);
    board.write(0x4000, 0xfb);  // inverted: bit 2 set
    board.write(0x4001, 0x50);
    board.draw();
    const Rectangle hidden = board.extent_of(1).intersect({0, 255, 0, 15});
    board.write(0x4001, 0xd0);
    board.draw();
    const Rectangle shown = board.extent_of(1).intersect({0, 255, 0, 15});
    EXPECT_TRUE(hidden.empty());
    EXPECT_FALSE(shown.empty());
}

}  // namespace
}  // namespace vesk
