#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// Sprites in the first two blocks of 64 bytes are never shown; the third block's are.
TEST(LadyBug, TheFirstTwoSpriteBlocksAreNotShown) {
    BoardRig board("ladybug");
    const std::vector<u32> empty = draw_picture();
    board.write_bytes(0x7040, {0xc0, 0x04, 0x03, 0x80});
    EXPECT_EQ(draw_picture(), empty);
    board.write_bytes(0x7080, {0xc0, 0x04, 0x03, 0x80});
    EXPECT_NE(draw_picture(), empty);
}

// An entry after the end of a block's list is not drawn, active or not.
TEST(LadyBug, ABlocksListEndsAtItsFirstEmptyEntry) {
    BoardRig board("ladybug");
    const std::vector<u32> empty = draw_picture();
    board.write_bytes(0x7084, {0xc0, 0x04, 0x03, 0x80});
    EXPECT_EQ(draw_picture(), empty);
}

}  // namespace
}  // namespace vesk
