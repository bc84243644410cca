#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

// A background x of 0 turns the background off, whatever is painted in it.
TEST(Popeye, AnXOfZeroBlanksTheBackground) {
    BoardRig board("popeye");
    board.write(0x8c00, 0x00);
    const std::vector<u32> blank = draw_picture();
    for (u32 block = 0; block < 0x2000; block += 7) board.write(0xc000 + block, 0x1f);
    EXPECT_EQ(draw_picture(), blank);
    board.write(0x8c00, 0x01);
    EXPECT_NE(draw_picture(), blank);
}

}  // namespace
}  // namespace vesk
