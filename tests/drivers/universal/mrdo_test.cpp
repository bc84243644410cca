#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A sprite whose y byte is 0 is not drawn, whatever its other bytes hold.
TEST(MrDo, ASpriteAtYZeroIsHidden) {
    BoardRig board("mrdo");
    const std::vector<u32> without = draw_picture();
    board.write_bytes(0x9000, {0x01, 0x80, 0x03, 0x80});
    EXPECT_NE(draw_picture(), without);
    board.write(0x9001, 0x00);
    EXPECT_EQ(draw_picture(), without);
}

}  // namespace
}  // namespace vesk
