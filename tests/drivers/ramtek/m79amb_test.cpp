#include <gtest/gtest.h>

#include "support/board_rig.h"

namespace vesk {
namespace {

TEST(M79Ambush, TheMaskClearsBitsOfWhatIsWritten) {
    BoardRig board("m79amb");
    board.write(0x8001, 0x0f);
    board.write(0x4400, 0xff);
    EXPECT_EQ(board.read(0x4400), 0xf0);
    board.draw();
    EXPECT_EQ(board.extent_of(1), (Rectangle{0, 3, 0, 0}));  // the highest bit is leftmost
}

}  // namespace
}  // namespace vesk
